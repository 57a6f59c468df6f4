// The stored form of a password and the protected form of a remembered password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "accounts/passwords.h"
#include "platform/files.h"
#include "tests/support/tempfolder.h"

namespace accounts {
namespace {

namespace fs = std::filesystem;
using platform::gbk;
using platform::Gbk;

TEST(PasswordHash, StoredFormIsTaggedHexWithAFreshSalt) {
    const auto a = HashPassword(gbk("密码 1"));
    const auto b = HashPassword(gbk("密码 1"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "a new salt for every password";
    for (const auto& s : {*a, *b}) {
        EXPECT_GT(s.size(), 20u);
        EXPECT_LE(s.size(), 128u);
        EXPECT_TRUE(isStoredForm(s));
        EXPECT_EQ(s.view().find(gbk("密码").view()), std::string::npos);
    }
    EXPECT_TRUE(VerifyPassword(gbk("密码 1"), *a));
    EXPECT_TRUE(VerifyPassword(gbk("密码 1"), *b));
    for (const char* wrong : {"密码 ", "密码 1 ", "密码1", ""})
        EXPECT_FALSE(VerifyPassword(gbk(wrong), *a));
}

TEST(PasswordHash, AnythingNotExactlyTheStoredFormIsAPlainPassword) {
    const std::string good = HashPassword("x")->bytes();
    std::string upper = good;  // hex in capitals is not the form either
    for (std::size_t i = 5; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    const std::vector<std::string> plain = {
        "", "pw123", good.substr(0, good.size() - 1), good + "0", "x" + good.substr(1), upper};
    for (const auto& value : plain) {
        EXPECT_FALSE(isStoredForm(Gbk(value))) << value;
        EXPECT_TRUE(VerifyPassword(Gbk(value), Gbk(value))) << "a plain value matches itself";
    }
    EXPECT_FALSE(VerifyPassword("PW123", "pw123"));
    EXPECT_FALSE(VerifyPassword("pw12", "pw123"));
    EXPECT_FALSE(VerifyPassword("pw123 ", "pw123"));
    EXPECT_FALSE(VerifyPassword("x", Gbk(good.substr(0, good.size() - 1))));
}

class RememberedPassword : public ::testing::Test {
protected:
    fs::path folder(const char* name) const { return m_root / name; }
    test::TempFolder m_root;
};

TEST_F(RememberedPassword, RoundTripsUnderAPrivateKeyFile) {
    const auto me = folder("me");
    const Gbk secret = gbk("抽奖 secret");
    const std::string p1 = ProtectPassword(secret, me).bytes();
    const std::string p2 = ProtectPassword(secret, me).bytes();
    ASSERT_TRUE(p1.starts_with("VXR1:"));
    EXPECT_NE(p1, p2) << "a fresh nonce every time";
    EXPECT_EQ(p1.find("secret"), std::string::npos);
    for (unsigned char c : p1) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "plain text characters";
    EXPECT_EQ(UnprotectPassword(Gbk(p1), me), secret);
    EXPECT_EQ(UnprotectPassword(ProtectPassword("", me), me), Gbk());

    const auto key = me / ".key";
    ASSERT_TRUE(fs::exists(key));
    EXPECT_EQ(fs::status(key).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    EXPECT_EQ(fs::status(me).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(RememberedPassword, OtherKeysDamageAndMissingKeysFail) {
    const std::string p = ProtectPassword("secret", folder("me")).bytes();
    EXPECT_EQ(UnprotectPassword(Gbk(p), folder("someone else")), std::nullopt);
    EXPECT_FALSE(fs::exists(folder("someone else") / ".key")) << "reading makes no key";
    ProtectPassword("x", folder("other"));
    EXPECT_EQ(UnprotectPassword(Gbk(p), folder("other")), std::nullopt);

    for (std::size_t at : {std::size_t{5}, p.size() / 2, p.size() - 1}) {
        std::string damaged = p;
        damaged[at] = damaged[at] == 'a' ? 'b' : 'a';
        EXPECT_EQ(UnprotectPassword(Gbk(damaged), folder("me")), std::nullopt) << at;
    }
    EXPECT_EQ(UnprotectPassword(Gbk(p.substr(0, p.size() - 2)), folder("me")), std::nullopt);
    EXPECT_EQ(UnprotectPassword("VXR1:", folder("me")), std::nullopt);
    EXPECT_EQ(UnprotectPassword("VXR1:zz", folder("me")), std::nullopt);
}

TEST_F(RememberedPassword, AValueWithoutTheTagIsUsedAsItIs) {
    EXPECT_EQ(UnprotectPassword(gbk("旧的明文"), folder("me")), gbk("旧的明文"));
    EXPECT_EQ(UnprotectPassword("", folder("me")), Gbk());
}

TEST_F(RememberedPassword, ADamagedKeyFileIsReplacedForNewValues) {
    // Too short, and of a key's length with hex that breaks off part way.
    const std::string damaged[] = {"not a key", std::string(40, 'a') + std::string(24, 'z')};
    for (const std::string& bad : damaged) {
        const auto me = folder("me");
        fs::remove_all(me);
        fs::create_directories(me);
        std::ofstream(me / ".key") << bad;
        const Gbk p = ProtectPassword("secret", me);
        ASSERT_FALSE(p.empty()) << bad;
        EXPECT_EQ(UnprotectPassword(p, me), Gbk("secret")) << bad;
        EXPECT_NE(platform::files::readAll(me / ".key"), bad);
    }
}

}  // namespace
}  // namespace accounts
