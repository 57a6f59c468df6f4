#pragma once
// The user database userinfo.edb of the run folder, as the Accounts handlers use it: a handle of
// its own (never the participants' one), opened by path with the program's user-database password
// when constructed and closed when it goes out of scope, so no handler can leave it open. Records
// are the accounts (UserRecord) in append order: 用户名, 密码 (stored form), 旺旺名.
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/context.h"
#include "platform/recorddb.h"

namespace accounts {

class UserDatabase {
public:
    explicit UserDatabase(app::Context& ctx);
    ~UserDatabase() { close(); }
    UserDatabase(const UserDatabase&) = delete;
    UserDatabase& operator=(const UserDatabase&) = delete;

    static std::filesystem::path file(const app::Context& ctx);
    // Creates the empty database and protects it with the password; on failure no file is left.
    [[nodiscard]] static bool create(app::Context& ctx);

    bool isOpen() const { return m_db.isOpen(); }
    // The open at construction: a refusal says why, naming the file.
    const platform::Result<>& opened() const { return m_opened; }
    void close() { m_db.closeAll(); }
    int count() const { return m_db.count(); }

    // The first account (1-based, record order) whose 用户名 equals the name byte for byte.
    std::optional<int> FindAccount(const platform::Gbk& name);
    // The first account whose 旺旺名 equals the handle byte for byte.
    std::optional<int> findByHandle(const platform::Gbk& handle);

    platform::Gbk userName(int record) { return value(record, 1); }
    platform::Gbk storedPassword(int record) { return value(record, 2); }
    platform::Gbk handle(int record) { return value(record, 3); }

    // Whether the 密码 field is wide enough for the stored form (a database made elsewhere may
    // have a 20-byte field, which would cut a digest and lock the account out).
    bool passwordFieldFits() const;
    [[nodiscard]] bool setStoredPassword(int record, const platform::Gbk& stored);
    [[nodiscard]] bool add(const platform::Gbk& name, const platform::Gbk& stored,
                           const platform::Gbk& handle);
    // Marks the account deleted and purges it from the file.
    [[nodiscard]] bool remove(int record);

private:
    platform::Gbk value(int record, int field);
    std::optional<int> findFirst(int field, const platform::Gbk& text);

    platform::RecordDatabase m_db;
    platform::Result<> m_opened;
};

}  // namespace accounts
