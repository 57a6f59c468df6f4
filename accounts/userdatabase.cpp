/*
 * Reads and writes the accounts kept in a record database, one record per account, with fields
 * user name, password and handle. Records are numbered from 1 to count(). Each read or write first
 * moves the current record with go(). The constructor opens the file under the program's database
 * password. create makes the file, sets that password, and deletes the file again if either step
 * fails. Password writes and additions are refused while the 密码 field is too narrow for the stored
 * form.
 */
#include "accounts/userdatabase.h"

#include "accounts/passwords.h"
#include "app/runfolder.h"
#include "platform/files.h"

namespace accounts {

namespace {

// 1-based positions in create's field list; passwordFieldFits indexes fields() with kPassword − 1.
constexpr int kUserName = 1;
constexpr int kPassword = 2;
constexpr int kHandle = 3;

}  // namespace

// A refusal leaves the handle closed, with its reason in opened() for the handler to show.
UserDatabase::UserDatabase(app::Context& ctx)
    : m_db(ctx.recordFiles), m_opened(m_db.open(file(ctx), ctx.settings.UserDatabasePassword)) {}

std::filesystem::path UserDatabase::file(const app::Context& ctx) {
    return app::runfolder::userDatabase(ctx);
}

bool UserDatabase::create(app::Context& ctx) {
    const auto path = file(ctx);
    const std::vector<platform::FieldDef> fields = {
        {platform::gbk("用户名"), 20}, {platform::gbk("密码"), 128}, {platform::gbk("旺旺名"), 20}};
    if (!ctx.recordFiles.create(path, fields)) return false;
    bool ok = false;
    {
        platform::RecordDatabase db(ctx.recordFiles);
        ok = db.open(path) && db.setPassword(ctx.settings.UserDatabasePassword);
        db.closeAll();
    }
    // An unprotected user database must not stay behind. Silent by rule: the caller tells the
    // failure, and a file that cannot be deleted cannot have been written either.
    if (!ok) (void)platform::files::deleteFile(path);
    return ok;
}

platform::Gbk UserDatabase::value(int record, int field) {
    // An out-of-range record gives empty text without moving the current record.
    if (record < 1 || record > m_db.count()) return {};
    m_db.go(record);
    return m_db.field(field);
}

std::optional<int> UserDatabase::findFirst(int field, const platform::Gbk& text) {
    const int n = m_db.count();
    // The lowest matching record wins, so a later record with the same value is never found.
    for (int record = 1; record <= n; ++record)
        if (value(record, field) == text) return record;
    return std::nullopt;
}

std::optional<int> UserDatabase::FindAccount(const platform::Gbk& name) {
    return findFirst(kUserName, name);
}

std::optional<int> UserDatabase::findByHandle(const platform::Gbk& handle) {
    return findFirst(kHandle, handle);
}

bool UserDatabase::passwordFieldFits() const {
    const auto store = m_db.store();
    // A store that is missing, or that has fewer than two fields, counts as not fitting, so
    // setStoredPassword and add refuse.
    if (!store || static_cast<int>(store->fields().size()) < kPassword) return false;
    // For example, a 20-byte field gives 20 < 102, which is false; a 128-byte field is true.
    return store->fields()[kPassword - 1].width >= static_cast<int>(storedFormLength());
}

bool UserDatabase::setStoredPassword(int record, const platform::Gbk& stored) {
    if (record < 1 || record > m_db.count() || !passwordFieldFits()) return false;
    m_db.go(record);
    return m_db.setField(kPassword, stored).ok();
}

bool UserDatabase::add(const platform::Gbk& name, const platform::Gbk& stored,
                       const platform::Gbk& handle) {
    if (!m_db.isOpen() || !passwordFieldFits()) return false;
    return m_db.append({name, stored, handle}).ok();
}

bool UserDatabase::remove(int record) {
    if (record < 1 || record > m_db.count()) return false;
    m_db.go(record);
    // If marking fails, purge is not called and remove reports false.
    return m_db.mark() && m_db.purge();
}

}  // namespace accounts
