#pragma once
// Shared set-up of the Accounts tests: a harness with the shipped program settings, a user
// database made directly in the run folder, config.ini read and written by key, and the message
// boxes shown so far.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/passwords.h"
#include "platform/ini.h"
#include "platform/recorddb.h"
#include "tests/support/harness.h"

namespace accounts::testing {

using test::g;

struct Account {
    std::string name;      // UTF-8
    platform::Gbk stored;  // as it goes into 密码
    std::string handle;    // UTF-8
};

class AccountsTest : public ::testing::Test {
protected:
    AccountsTest() { h.ctx().settings = app::ProgramSettings::load(h.runFolder()); }

    std::filesystem::path userDb() const { return h.path("userinfo.edb"); }

    // userinfo.edb as the sign-in window creates it, holding these accounts in this order.
    void makeUsers(const std::vector<Account>& accounts, int passwordWidth = 128) {
        ASSERT_TRUE(h.recordFiles().create(
            userDb(), {{g("用户名"), 20}, {g("密码"), passwordWidth}, {g("旺旺名"), 20}}));
        platform::RecordDatabase db(h.recordFiles());
        ASSERT_TRUE(db.open(userDb()));
        for (const auto& a : accounts)
            ASSERT_TRUE(db.append({g(a.name.c_str()), a.stored, g(a.handle.c_str())}));
        ASSERT_TRUE(db.setPassword("413072"));
        db.closeAll();
    }
    static platform::Gbk hashed(const char* utf8) { return *HashPassword(g(utf8)); }

    // The records of userinfo.edb: {用户名, 密码, 旺旺名} (GBK).
    std::vector<std::vector<platform::Gbk>> users() {
        platform::RecordDatabase db(h.recordFiles());
        const platform::Result<> opened = db.open(userDb(), "413072");
        EXPECT_TRUE(opened) << opened.failure().text();
        std::vector<std::vector<platform::Gbk>> out;
        for (int i = 1; i <= db.count(); ++i) {
            db.go(i);
            out.push_back({db.field(1), db.field(2), db.field(3)});
        }
        db.closeAll();
        return out;
    }

    platform::IniFile config() const {
        return platform::IniFile(h.allUsersFolder() / "config.ini");
    }
    platform::Gbk conf(const char* key) const { return config().read(g("用户信息"), g(key)); }
    void setConf(const char* key, const platform::Gbk& value) {
        ASSERT_TRUE(config().write(g("用户信息"), g(key), value));
    }

    // The texts (UTF-8) of every box shown so far.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : h.rt().boxes()) out.push_back(platform::utf8(b.text));
        return out;
    }
    const test::ScriptedRuntime::Box& lastBox() const { return h.rt().boxes().back(); }

    std::string text(QWidget* w, const char* control) const { return h.textUtf8(w, control); }

    mutable test::Harness h;
};

}  // namespace accounts::testing
