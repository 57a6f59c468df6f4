// The stored form of a password and the protected form of a remembered password.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Hashing the same text twice must give two different stored strings that both verify it. Each
// must be longer than 20 and at most 128 bytes, must be accepted by isStoredForm, and must not
// contain the password text.
TEST(PasswordHash, StoredFormIsTaggedHexWithAFreshSalt) {
    const auto a = HashPassword(gbk("密码 1"));
    const auto b = HashPassword(gbk("密码 1"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "a new salt for every password";
    for (const auto& s : {*a, *b}) {
        EXPECT_GT(s.size(), 20u);
        EXPECT_LE(s.size(), 128u);
        EXPECT_TRUE(isStoredForm(s));
        // Searches the stored bytes for the password's leading characters, so a stored form that
        // carried the plain text would fail here.
        EXPECT_EQ(s.view().find(gbk("密码").view()), std::string::npos);
    }
    EXPECT_TRUE(VerifyPassword(gbk("密码 1"), *a));
    EXPECT_TRUE(VerifyPassword(gbk("密码 1"), *b));
    // Near misses against the first hash: the last character dropped, a space added, the inner
    // space removed, and the empty string.
    for (const char* wrong : {"密码 ", "密码 1 ", "密码1", ""})
        EXPECT_FALSE(VerifyPassword(gbk(wrong), *a));
}

// isStoredForm accepts only the exact output of HashPassword. Every altered copy counts as a plain
// password, which VerifyPassword compares byte for byte with the typed text.
TEST(PasswordHash, AnythingNotExactlyTheStoredFormIsAPlainPassword) {
    const std::string good = HashPassword("x")->bytes();
    std::string upper = good;  // hex in capitals is not the form either
    // Starts at index 5, so the first five characters keep their case and only the characters
    // after them change.
    for (std::size_t i = 5; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    // The cases are the empty string, a short word, the stored form one character short, one
    // character longer, with its first character replaced by 'x', and in capitals.
    const std::vector<std::string> plain = {
        "", "pw123", good.substr(0, good.size() - 1), good + "0", "x" + good.substr(1), upper};
    for (const auto& value : plain) {
        EXPECT_FALSE(isStoredForm(Gbk(value))) << value;
        // A value that is not in stored form can only match by equality, so each one must verify
        // against itself.
        EXPECT_TRUE(VerifyPassword(Gbk(value), Gbk(value))) << "a plain value matches itself";
    }
    // Plain comparison is exact: a change of case, a missing character or a trailing space each
    // fail.
    EXPECT_FALSE(VerifyPassword("PW123", "pw123"));
    EXPECT_FALSE(VerifyPassword("pw12", "pw123"));
    EXPECT_FALSE(VerifyPassword("pw123 ", "pw123"));
    // The cut-off stored form is compared as plain text, so "x" fails even though the full form
    // verifies "x".
    EXPECT_FALSE(VerifyPassword("x", Gbk(good.substr(0, good.size() - 1))));
}

// Each test gets a fresh temporary root, and folder(name) gives a path under it; the shown tests
// use these paths as key folders for ProtectPassword and UnprotectPassword.
class RememberedPassword : public ::testing::Test {
protected:
    fs::path folder(const char* name) const { return m_root / name; }
    test::TempFolder m_root;
};

// Protecting must give a tagged string of printable ASCII without the secret in it. The same
// folder opens it back to the secret, the empty secret included. The key file and its folder must
// end with no group or other permission bits.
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
    // An empty secret round trips to an empty value rather than nullopt.
    EXPECT_EQ(UnprotectPassword(ProtectPassword("", me), me), Gbk());

    const auto key = me / ".key";
    ASSERT_TRUE(fs::exists(key));
    // Only the group and others bits are kept by the mask; the owner's bits may be anything.
    EXPECT_EQ(fs::status(key).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    EXPECT_EQ(fs::status(me).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

// A value opens only under the folder whose key made it. A folder with no key, a folder with its
// own key, a changed character, a shortened value, an empty body after the tag and a body of
// non-hex letters all give nullopt.
TEST_F(RememberedPassword, OtherKeysDamageAndMissingKeysFail) {
    const std::string p = ProtectPassword("secret", folder("me")).bytes();
    EXPECT_EQ(UnprotectPassword(Gbk(p), folder("someone else")), std::nullopt);
    EXPECT_FALSE(fs::exists(folder("someone else") / ".key")) << "reading makes no key";
    ProtectPassword("x", folder("other"));
    EXPECT_EQ(UnprotectPassword(Gbk(p), folder("other")), std::nullopt);

    // Changes the character right after the tag, one in the middle and the last one.
    for (std::size_t at : {std::size_t{5}, p.size() / 2, p.size() - 1}) {
        std::string damaged = p;
        // Writes 'b' over an 'a' and 'a' over anything else, so the character always differs.
        damaged[at] = damaged[at] == 'a' ? 'b' : 'a';
        EXPECT_EQ(UnprotectPassword(Gbk(damaged), folder("me")), std::nullopt) << at;
    }
    EXPECT_EQ(UnprotectPassword(Gbk(p.substr(0, p.size() - 2)), folder("me")), std::nullopt);
    EXPECT_EQ(UnprotectPassword("VXR1:", folder("me")), std::nullopt);
    EXPECT_EQ(UnprotectPassword("VXR1:zz", folder("me")), std::nullopt);
}

// A value lacking the tag comes back unchanged, the empty value included, instead of nullopt.
TEST_F(RememberedPassword, AValueWithoutTheTagIsUsedAsItIs) {
    EXPECT_EQ(UnprotectPassword(gbk("旧的明文"), folder("me")), gbk("旧的明文"));
    EXPECT_EQ(UnprotectPassword("", folder("me")), Gbk());
}

// For each bad key file, protecting must still succeed, its result must open, and the key file
// must have been rewritten.
TEST_F(RememberedPassword, ADamagedKeyFileIsReplacedForNewValues) {
    // Too short, and of a key's length with hex that breaks off part way.
    const std::string damaged[] = {"not a key", std::string(40, 'a') + std::string(24, 'z')};
    // Recreates the folder each round so the key rewritten in the first round does not carry into
    // the second.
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

// Opens `p` with the key folder `me` as a computer whose machine id is `id` would: in a child
// process with the id files bound over in a mount namespace of its own (needs root). 0: opened to
// "secret", 1: not opened, 2: that computer could not be stood up here.
int openOnMachine(const Gbk& p, const fs::path& me, const std::string& id,
                  const fs::path& scratch) {
    const fs::path idFile = scratch / "machine-id";
    std::ofstream(idFile) << id << "\n";
    // The child unshares its mount namespace and makes every mount under / private, so the bind
    // mounts below stay inside the child.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(2);
        // Binds the fake id over each of the two paths that exists; a missing path is skipped, and
        // a failed bind exits with 2.
        for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
            if (fs::exists(file) && ::mount(idFile.c_str(), file, nullptr, MS_BIND, nullptr) != 0)
                _exit(2);
        // _exit ends the child without running the exit handlers or static destructors it
        // inherited from the test process.
        _exit(UnprotectPassword(p, me) == std::optional<Gbk>(Gbk("secret")) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that did not exit normally gives 3, apart from the child's own codes 0 to 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// The same machine id must open the value in the child, while an id differing in its first
// character must not.
TEST_F(RememberedPassword, TheKeyFileAloneOpensNothingOnAnotherComputer) {
    const auto me = folder("me");
    const Gbk p = ProtectPassword("secret", me);
    std::string thisId = platform::files::readAll("/etc/machine-id");
    while (!thisId.empty() && thisId.back() == '\n') thisId.pop_back();
    if (thisId.empty()) GTEST_SKIP() << "this computer has no machine id";
    const int sameComputer = openOnMachine(p, me, thisId, m_root.path());
    // A result of 2 with the real id means no namespace or bind mount was possible, so the test is
    // skipped rather than failed.
    if (sameComputer == 2) GTEST_SKIP() << "no mount namespace here (needs root)";
    EXPECT_EQ(sameComputer, 0) << "the same id opens it";
    std::string otherId = thisId;
    // Changes only the first character: '0' becomes '1', and anything else becomes '0'.
    otherId[0] = otherId[0] == '0' ? '1' : '0';
    EXPECT_EQ(openOnMachine(p, me, otherId, m_root.path()), 1) << "another id does not";
}

// Each round adds group and others read to the key file. It then checks that opening in the first
// round, and protecting in the second, clear those bits again.
TEST_F(RememberedPassword, AKeyFileMadeReadableByOthersIsMadePrivateAgain) {
    const auto me = folder("me");
    const Gbk p = ProtectPassword("secret", me);
    const auto key = me / ".key";
    const auto othersMayRead = fs::perms::group_read | fs::perms::others_read;
    for (const bool protecting : {false, true}) {
        fs::permissions(key, othersMayRead, fs::perm_options::add);
        if (protecting)
            ASSERT_FALSE(ProtectPassword("secret", me).empty());
        else
            ASSERT_EQ(UnprotectPassword(p, me), Gbk("secret"));
        EXPECT_EQ(fs::status(key).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << (protecting ? "after protecting" : "after opening");
    }
}

}  // namespace
}  // namespace accounts
