// The .edb file format: an SQLite database marked with our application id, a `meta` table (format
// name, format version, field list, password verifier) and a `records` table with one BLOB column
// per field. SQL text is built only from our own column names (f1, f2, ...); every value is bound.
#include "platform/edbstore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <set>

#include "platform/files.h"

namespace platform {

namespace {

constexpr int kApplicationId = 0x56584C45;  // "VXLE"
constexpr char kFormatName[] = "Vexlo record database";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
constexpr int kMaxWidth = 1 << 20;

// A file refused or not made, as the message box names it: "数据库文件已损坏：PATH".
Failure refusal(const char* utf8Reason, const fs::path& file) {
    return {gbk(utf8Reason), file, Gbk()};
}

// Why SQLite could not read a file that is not known to be ours yet, or could not read ours.
const char* reasonFor(int code) {
    // Masking with 0xFF keeps SQLite's primary result code, so an extended code maps like its
    // base: SQLITE_BUSY_RECOVERY (261) becomes 261 & 0xFF = 5, SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
            return "不是本程序的数据库文件：";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "数据库文件正被其他程序使用：";
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a table or column of the format is missing
            return "数据库文件已损坏：";
        default:
            return "无法读取数据库文件：";
    }
}

// A NULL cell and a zero-length blob both come back as an empty string. The size is read after the
// blob pointer, the order SQLite expects for a blob read.
std::string column(sqlite3_stmt* st, int i) {
    const void* data = sqlite3_column_blob(st, i);
    int size = sqlite3_column_bytes(st, i);
    return data && size > 0 ? std::string(static_cast<const char*>(data), size) : std::string();
}

// A zero-length blob needs a non-null pointer, else SQLite binds NULL.
int bindBytes(sqlite3_stmt* st, int i, std::string_view bytes) {
    // SQLITE_STATIC means SQLite does not copy the bytes, so the caller's storage must stay alive
    // until the statement is stepped. Every caller here steps before its string goes out of scope.
    return sqlite3_bind_blob(st, i, bytes.empty() ? "" : bytes.data(),
                             static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// crypto_generichash with the salt as its key gives a 32-byte digest of the password. The 16-byte
// salt is within the key lengths libsodium accepts.
std::string digest(std::string_view salt, std::string_view password) {
    unsigned char out[kDigestBytes];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                       salt.size());
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

// A fresh random salt is drawn on each call, so the same password gives a different verifier each
// time. The result is 16 + 32 = 48 bytes.
std::string makeVerifier(std::string_view password) {
    std::string salt(kSaltBytes, '\0');
    randombytes_buf(salt.data(), salt.size());
    return salt + digest(salt, password);
}

// The field list as stored in meta: one "width<TAB>name<LF>" per field.
std::string encodeFields(const std::vector<FieldDef>& fields) {
    // For example, fields {10, "ID"} and {20, "Name"} encode as "10\tID\n20\tName\n". decodeFields
    // reads this exact shape back.
    std::string out;
    for (const FieldDef& f : fields) out += std::to_string(f.width) + "\t" + f.name.bytes() + "\n";
    return out;
}

// This is used both before create() and after decoding a stored list. A list passes with 1 to 1000
// fields, each with a non-empty unique name and a width from 1 to kMaxWidth (1048576).
bool validFields(const std::vector<FieldDef>& fields) {
    if (fields.empty() || fields.size() > 1000) return false;
    std::set<Gbk> names;
    for (const FieldDef& f : fields) {
        // Tab and LF are the separators of the stored encoding, so a name holding one could not be
        // read back. The explicit length 3 keeps the NUL in the set, which a plain literal would
        // cut off.
        if (f.name.empty() ||
            f.name.view().find_first_of(std::string_view("\t\n\0", 3)) != std::string::npos)
            return false;
        if (f.width < 1 || f.width > kMaxWidth || !names.insert(f.name).second) return false;
    }
    return true;
}

// Entries are appended to *fields one by one. Text that is empty, or whose last entry has no LF,
// fails: the empty case through validFields, the other here.
bool decodeFields(std::string_view text, std::vector<FieldDef>* fields) {
    while (!text.empty()) {
        std::size_t tab = text.find('\t'), lf = text.find('\n');
        // tab > lf is a line whose first tab lies past its newline, that is, a line with no tab of
        // its own.
        if (tab == std::string_view::npos || lf == std::string_view::npos || tab > lf) return false;
        FieldDef f;
        // The parse must consume everything up to the tab, so "10x" or " 10" is refused. "-5"
        // parses but is then rejected by validFields.
        auto [end, ec] = std::from_chars(text.data(), text.data() + tab, f.width);
        if (ec != std::errc() || end != text.data() + tab) return false;
        f.name = Gbk(text.substr(tab + 1, lf - tab - 1));
        fields->push_back(std::move(f));
        text.remove_prefix(lf + 1);
    }
    return validFields(*fields);
}

// checkSchema compares sqlite_master's stored SQL against these very strings, so changing their
// text changes which files count as sound.
constexpr char kMetaTable[] = "CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB NOT NULL)";
// Version 2: bits beside a marked record, and named notes beside the records.
constexpr char kTagsTable[] = "CREATE TABLE tags(id INTEGER PRIMARY KEY, bits INTEGER NOT NULL)";
// The TEXT primary key makes SQLite add sqlite_autoindex_notes_1, which checkSchema expects for
// version 2 files.
constexpr char kNotesTable[] = "CREATE TABLE notes(name TEXT PRIMARY KEY, value BLOB NOT NULL)";

// For 2 fields this yields "...marked INTEGER NOT NULL DEFAULT 0,f1 BLOB NOT NULL DEFAULT x'',f2
// BLOB NOT NULL DEFAULT x'')". id INTEGER PRIMARY KEY is the rowid, which
// sqlite3_last_insert_rowid reports.
std::string recordsTable(std::size_t fields) {
    std::string sql =
        "CREATE TABLE records(id INTEGER PRIMARY KEY, marked INTEGER NOT NULL DEFAULT 0";
    for (std::size_t i = 1; i <= fields; ++i)
        sql += ",f" + std::to_string(i) + " BLOB NOT NULL DEFAULT x''";
    return sql + ")";
}

// columnList(3) gives "f1,f2,f3".
std::string columnList(std::size_t n) {
    std::string out;
    for (std::size_t i = 1; i <= n; ++i) out += (i > 1 ? ",f" : "f") + std::to_string(i);
    return out;
}

// Rows and error text are discarded. This suits one-off statements on a bare connection, while
// EdbStore::execute caches prepared statements.
bool run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Rollback journal with full syncs: one file at rest, every commit survives a crash.
bool setDurability(sqlite3* db) {
    return run(db, "PRAGMA journal_mode=DELETE") && run(db, "PRAGMA synchronous=FULL");
}

// "data.edb" gives "data.edb-journal", the name SQLite uses for a rollback journal.
fs::path journalOf(const fs::path& file) {
    fs::path journal = file;
    journal += "-journal";
    return journal;
}

// A writer killed before its journal was synced leaves a journal without a valid header: SQLite
// ignores it (the database was not touched yet) but keeps the file until the next commit. Under
// the write lock no live writer can own it, so it goes now.
void dropStaleJournal(sqlite3* db, const fs::path& file) {
    const fs::path journal = journalOf(file);
    struct stat st {};
    // With no journal there is nothing to remove and no lock is taken.
    if (::stat(journal.c_str(), &st) != 0) return;
    sqlite3_busy_timeout(db, 0);  // another writer at work owns it: leave it be
    // BEGIN IMMEDIATE takes the write lock. If another writer holds it, this fails at once because
    // of the zero timeout, and the journal stays.
    if (run(db, "BEGIN IMMEDIATE")) {
        ::unlink(journal.c_str());
        run(db, "COMMIT");
    }
    // Restores the same wait that connect() sets.
    sqlite3_busy_timeout(db, 2000);
}

bool ensureSodium() {
    // A function-local static runs sodium_init once per process. Its results 0 (first call) and 1
    // (already done) both count as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

Result<> EdbStore::create(const fs::path& file, const std::vector<FieldDef>& fields) {
    struct stat st {};
    // lstat does not follow links, so even a dangling symlink at the name counts as existing.
    if (::lstat(file.c_str(), &st) == 0) return refusal("数据库文件已存在：", file);
    if (!validFields(fields)) return refusal("数据库字段定义无效：", file);
    // Built under a temporary name and moved into place, so the target name never shows a
    // half-made database.
    fs::path temp = files::temporaryName(file);
    // Owner only: a user database holds password hashes, and SQLite gives its journal the same
    // permissions.
    const int made = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes this fail if the temporary name already exists, rather than reuse that file.
    if (made < 0) return refusal("无法创建数据库文件：", file);
    ::close(made);
    sqlite3* db = nullptr;
    // The empty file just made is opened as a new, empty database.
    int rc =
        sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The steps short-circuit, so the first failure skips the rest. All the tables are made inside
    // one transaction.
    bool ok = rc == SQLITE_OK && setDurability(db) && run(db, "BEGIN") &&
              run(db, "PRAGMA application_id=" + std::to_string(kApplicationId)) &&
              run(db, kMetaTable) && run(db, recordsTable(fields.size())) && run(db, kTagsTable) &&
              run(db, kNotesTable);
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "INSERT INTO meta(key,value) VALUES(?1,?2)", -1, &st,
                                nullptr) == SQLITE_OK;
        std::string fieldText = encodeFields(fields), version = std::to_string(kFormatVersion);
        // The bound views point into fieldText and version, which outlive the loop.
        const std::pair<const char*, std::string_view> rows[] = {
            {"format", kFormatName}, {"version", version}, {"fields", fieldText}};
        // The statement is reset after each row so it can be stepped again for the next key.
        for (const auto& [key, value] : rows) {
            if (!ok) break;
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            bindBytes(st, 2, value);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    // Without COMMIT the open transaction is dropped with the connection. The temporary file is
    // unlinked below in any case.
    ok = ok && run(db, "COMMIT");
    // sqlite3_close is placed first so that it runs even after a failure, including a failed open
    // that still handed back a handle.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    // moveFile never replaces: a file made meanwhile under the same name is kept.
    if (!ok || !files::moveFile(temp, file)) {
        ::unlink(temp.c_str());
        // The name is reported as taken only when the database itself was built and the move
        // failed because a file now holds the target name.
        return refusal(ok && files::exists(file) ? "数据库文件已存在：" : "无法创建数据库文件：",
                       file);
    }
    // Syncing the directory makes the rename itself durable. A bare file name like "data.edb" uses
    // ".".
    int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Opening is a row of checks, each reading only: a refused file stays untouched.
Result<std::shared_ptr<EdbStore>> EdbStore::open(const fs::path& file, const Gbk& password) {
    // Each step runs only if the one before succeeded. checkHeader fills m_fields, m_verifier and
    // m_version, which the later steps rely on.
    if (Result<> kind = checkFileKind(file); !kind) return kind.failure();
    Result<sqlite3*> db = connect(file);
    if (!db) return db.failure();
    // new is used because the constructor is private. On any failure below, the store's destructor
    // closes the connection.
    std::shared_ptr<EdbStore> store(new EdbStore(file, *db));
    Result<> checked = store->checkHeader();
    // The password is checked before the schema and integrity scans, so a wrong password is
    // reported without reading the whole file.
    if (checked) checked = store->checkPassword(password);
    if (checked) checked = store->checkSchema();
    if (checked) checked = store->checkIntegrity();
    if (checked) checked = store->loadRows();
    if (checked) checked = store->makeReady();
    if (!checked) return checked.failure();
    return store;
}

Result<> EdbStore::checkFileKind(const fs::path& file) {
    struct stat st {};
    // stat follows symlinks, so a link to a regular file is accepted here.
    if (::stat(file.c_str(), &st) != 0) return refusal("数据库文件不存在：", file);
    if (S_ISDIR(st.st_mode)) return refusal("同名的文件夹占用了数据库文件名：", file);
    if (!S_ISREG(st.st_mode)) return refusal("数据库文件不是普通文件：", file);
    return {};
}

Result<sqlite3*> EdbStore::connect(const fs::path& file) {
    if (!ensureSodium()) return refusal("无法打开数据库文件：", file);
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails rather than being created. NOMUTEX puts this
    // connection in SQLite's multi-thread mode.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return refusal("无法打开数据库文件：", file);
    }
    // Lock waits last up to 2000 ms before SQLITE_BUSY is returned.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

Failure EdbStore::refuse(const char* utf8Reason) const { return refusal(utf8Reason, m_path); }

// Every write that fails leaves the file as it was and is told the same way.
Failure EdbStore::notWritten() const { return refusal("无法写入数据库文件：", m_path); }

// A statement that could not be prepared or stepped: refused for what SQLite says.
Failure EdbStore::failed(sqlite3_stmt* st, int rc) const {
    // Resetting returns the cached statement to a state where the next call can step it again.
    if (st) sqlite3_reset(st);
    return refuse(reasonFor(rc));
}

// When prepare fails there is no statement to read, so the connection's last error code is used
// instead.
Failure EdbStore::notPrepared() const { return failed(nullptr, sqlite3_errcode(m_db)); }

// Our application id, then the meta table: format name, version (not newer than ours), fields and
// the password verifier.
Result<> EdbStore::checkHeader() {
    sqlite3_stmt* s = statement("PRAGMA application_id");
    // If the statement could not be prepared, the connection's error code stands in for the step
    // result.
    int rc = s ? sqlite3_step(s) : sqlite3_errcode(m_db);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(s, rc);
    int id = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_reset(s);
    if (id != kApplicationId) return refuse(reasonFor(SQLITE_NOTADB));

    std::string format, version, fieldText;
    bool hasFields = false;
    // key is the table's primary key, so each key appears at most once. Keys other than these four
    // are ignored.
    s = statement("SELECT key, value FROM meta");
    if (!s) return notPrepared();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = column(s, 0);
        if (key == "format") format = column(s, 1);
        if (key == "version") version = column(s, 1);
        if (key == "fields") fieldText = column(s, 1), hasFields = true;
        // With no password row, m_verifier stays empty and any password is accepted.
        if (key == "password") m_verifier = column(s, 1);
    }
    if (rc != SQLITE_DONE) return failed(s, rc);
    sqlite3_reset(s);
    const char* damaged = reasonFor(SQLITE_CORRUPT);
    if (format != kFormatName) return refuse(damaged);
    int versionNumber = 0;
    // "2" gives 2, and so does "02". " 2", "2a" and "0" are all refused.
    auto [end, ec] =
        std::from_chars(version.data(), version.data() + version.size(), versionNumber);
    if (ec != std::errc() || end != version.data() + version.size() || versionNumber < 1)
        return refuse(damaged);
    if (versionNumber > kFormatVersion) return refuse("数据库文件来自更新版本的程序，无法打开：");
    if (!hasFields || !decodeFields(fieldText, &m_fields)) return refuse(damaged);
    // A verifier must be exactly 48 bytes (16 salt + 32 digest) before passwordMatches slices it.
    if (!m_verifier.empty() && m_verifier.size() != kSaltBytes + kDigestBytes)
        return refuse(damaged);
    m_version = versionNumber;
    return {};
}

Result<> EdbStore::checkPassword(const Gbk& password) const {
    if (!passwordMatches(password)) return refuse("数据库密码不正确：");
    return {};
}

// Exactly the tables create() makes: with `id` no longer the row key, or with a trigger, writes
// would report success and change nothing, or change more.
Result<> EdbStore::checkSchema() {
    // Each object becomes "type name sql". An autoindex has NULL sql, which column() turns into
    // "", leaving the trailing space. Any extra table, index, view or trigger makes the multisets
    // differ.
    std::multiset<std::string> schema, expected{std::string("index sqlite_autoindex_meta_1 "),
                                                std::string("table meta ") + kMetaTable,
                                                "table records " + recordsTable(m_fields.size())};
    sqlite3_stmt* s = statement("SELECT type, name, sql FROM sqlite_master");
    if (!s) return notPrepared();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        schema.insert(column(s, 0) + " " + column(s, 1) + " " + column(s, 2));
    if (rc != SQLITE_DONE) return failed(s, rc);
    sqlite3_reset(s);
    if (m_version >= 2) {
        expected.insert(std::string("table tags ") + kTagsTable);
        expected.insert(std::string("table notes ") + kNotesTable);
        expected.insert("index sqlite_autoindex_notes_1 ");
    }
    if (schema != expected) return refuse(reasonFor(SQLITE_CORRUPT));
    return {};
}

Result<> EdbStore::checkIntegrity() {
    // quick_check answers with the single row "ok" when sound. Otherwise it lists problems, and
    // only the first row is read here.
    sqlite3_stmt* s = statement("PRAGMA quick_check");
    if (!s) return notPrepared();
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) return failed(s, rc);
    bool sound = column(s, 0) == "ok";
    sqlite3_reset(s);
    if (!sound) return refuse(reasonFor(SQLITE_CORRUPT));
    return {};
}

// The records, then (version 2) their tags and the notes, into memory.
Result<> EdbStore::loadRows() {
    // Rows are loaded in id order. Record number n (1-based) is m_rows[n-1], and ids can have gaps
    // where records were purged.
    std::size_t n = m_fields.size();
    sqlite3_stmt* s =
        statement("SELECT id, marked, " + columnList(n) + " FROM records ORDER BY id");
    if (!s) return notPrepared();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Row row;
        row.id = sqlite3_column_int64(s, 0);
        row.marked = sqlite3_column_int(s, 1) != 0;
        row.values.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            row.values.push_back(Gbk(column(s, static_cast<int>(i) + 2)));
        m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return failed(s, rc);
    sqlite3_reset(s);
    if (m_version < 2) return {};

    // Tags by record id: the rows are in id order.
    s = statement("SELECT id, bits FROM tags ORDER BY id");
    if (!s) return notPrepared();
    // The iterator carries over between loop passes. Because tags also arrive in id order, each
    // lower_bound searches only the rows not yet passed. A tag whose id has no record is skipped.
    auto row = m_rows.begin();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::int64_t id = sqlite3_column_int64(s, 0);
        row = std::lower_bound(row, m_rows.end(), id,
                               [](const Row& r, std::int64_t v) { return r.id < v; });
        if (row != m_rows.end() && row->id == id)
            row->tags = static_cast<std::uint32_t>(sqlite3_column_int64(s, 1));
    }
    if (rc != SQLITE_DONE) return failed(s, rc);
    sqlite3_reset(s);
    s = statement("SELECT name, value FROM notes");
    if (!s) return notPrepared();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) m_notes[column(s, 0)] = column(s, 1);
    if (rc != SQLITE_DONE) return failed(s, rc);
    sqlite3_reset(s);
    return {};
}

// Known sound: durable writes from now on, the file's identity kept, a stale journal gone.
Result<> EdbStore::makeReady() {
    if (!setDurability(m_db) || !identify(m_path, &m_identity))
        return refuse("无法打开数据库文件：");
    dropStaleJournal(m_db, m_path);
    return {};
}

EdbStore::EdbStore(fs::path path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

EdbStore::~EdbStore() {
    // Every cached statement is finalized first, because sqlite3_close returns SQLITE_BUSY while
    // any statement is still open.
    for (auto& [sql, st] : m_statements) sqlite3_finalize(st);
    sqlite3_close(m_db);
}

// Statements are cached by their SQL text and owned by m_statements. Callers reset them and must
// not finalize them. A failed prepare is not cached, so it is tried again on the next call.
sqlite3_stmt* EdbStore::statement(const std::string& sql) {
    if (auto it = m_statements.find(sql); it != m_statements.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    m_statements.emplace(sql, st);
    return st;
}

Result<> EdbStore::recover(const fs::path& file) {
    struct stat st {};
    // With no journal the file is not opened at all.
    if (::stat(journalOf(file).c_str(), &st) != 0) return {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refusal("无法打开数据库文件：", file);
    Result<sqlite3*> connected = connect(file);
    if (!connected) return connected.failure();
    sqlite3* db = *connected;
    // The first read takes SQLite's shared lock, and with it SQLite rolls a hot journal back
    // into the file, as for any reader; only a file of ours loses a journal never made valid.
    sqlite3_stmt* s = nullptr;
    int id = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        id = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    if (id == kApplicationId) dropStaleJournal(db, file);
    sqlite3_close(db);
    // Any journal still present at this point is reported as a failure to open.
    if (::stat(journalOf(file).c_str(), &st) == 0) return refusal("无法打开数据库文件：", file);
    return {};
}

// This is only for statements that return no rows: one that yields SQLITE_ROW counts as a failure.
bool EdbStore::execute(const char* sql) {
    sqlite3_stmt* st = statement(sql);
    if (!st) return false;
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return ok;
}

// The modification time is kept in nanoseconds. For example, tv_sec 1 and tv_nsec 5 give
// 1000000005.
bool EdbStore::identify(const fs::path& path, Identity* identity) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    *identity = {st.st_dev, st.st_ino, st.st_size,
                 static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return true;
}

// generation rises with every successful write, while a call that changes nothing leaves it as it
// was.
void EdbStore::changed() {
    ++m_generation;
    identify(m_path, &m_identity);  // our own commit is no foreign replacement
}

// The result is false when stat fails, or when any of device, inode, size or modification time has
// changed since the last identify.
bool EdbStore::sameFileOnDisk() const {
    Identity now;
    return identify(m_path, &now) && now == m_identity;
}

// The first 16 bytes of the verifier are the salt, and bytes 16 to 47 are compared with
// sodium_memcmp, whose running time does not depend on where the bytes differ.
bool EdbStore::passwordMatches(const Gbk& password) const {
    if (m_verifier.empty()) return true;
    std::string_view salt = std::string_view(m_verifier).substr(0, kSaltBytes);
    std::string expected = digest(salt, password.view());
    return sodium_memcmp(expected.data(), m_verifier.data() + kSaltBytes, kDigestBytes) == 0;
}

// Record and field are both 1-based. Any index out of range gives an empty Gbk.
Gbk EdbStore::value(int record, int field) const {
    if (record < 1 || record > count() || field < 1 || field > static_cast<int>(m_fields.size()))
        return {};
    return m_rows[record - 1].values[field - 1];
}

bool EdbStore::marked(int record) const {
    return record >= 1 && record <= count() && m_rows[record - 1].marked;
}

Result<> EdbStore::setValue(int record, int field, const Gbk& value) {
    if (record < 1 || record > count() || field < 1 || field > static_cast<int>(m_fields.size()))
        return notWritten();
    // The value is cut to the field's width first, so memory and file hold the same bytes and an
    // equal cut value writes nothing.
    Gbk cut = cutToWidth(value, static_cast<std::size_t>(m_fields[field - 1].width));
    Row& row = m_rows[record - 1];
    if (row.values[field - 1] == cut) return {};
    sqlite3_stmt* st =
        statement("UPDATE records SET f" + std::to_string(field) + "=?1 WHERE id=?2");
    if (!st) return notWritten();
    bindBytes(st, 1, cut.view());
    sqlite3_bind_int64(st, 2, row.id);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    if (!ok) return notWritten();
    row.values[field - 1] = std::move(cut);
    changed();
    return {};
}

Result<> EdbStore::setMarked(int record, bool marked) {
    if (record < 1 || record > count()) return notWritten();
    const Row& row = m_rows[record - 1];
    // Marking keeps the record's existing tags, while unmarking clears them to 0.
    return commit(Changes().mark(record, marked, marked ? row.tags : 0));
}

std::uint32_t EdbStore::tags(int record) const {
    return record >= 1 && record <= count() ? m_rows[record - 1].tags : 0;
}

std::string EdbStore::note(std::string_view name) const {
    const auto it = m_notes.find(name);
    return it == m_notes.end() ? std::string() : it->second;
}

// upgrade runs inside commit's transaction, so a rollback also undoes the new tables. The version
// is stored as a blob, matching how checkHeader reads it.
bool EdbStore::upgrade() {
    return execute(kTagsTable) && execute(kNotesTable) &&
           execute("UPDATE meta SET value=CAST('2' AS BLOB) WHERE key='version'");
}

bool EdbStore::writeChanges(const Changes& changes) {
    const bool tagged = m_version >= 2;
    // unmarkAll is applied before the individual marks, so a mark in the same Changes survives the
    // reset.
    if (changes.unmarkAll) {
        if (!execute("UPDATE records SET marked=0 WHERE marked<>0")) return false;
        if (tagged && !execute("DELETE FROM tags")) return false;
    }
    for (const Changes::Mark& m : changes.marks) {
        const Row& row = m_rows[m.record - 1];
        sqlite3_stmt* st = statement("UPDATE records SET marked=?1 WHERE id=?2");
        if (!st) return false;
        sqlite3_bind_int(st, 1, m.marked ? 1 : 0);
        sqlite3_bind_int64(st, 2, row.id);
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        if (!ok) return false;
        if (!tagged) continue;
        // Tag bits of 0 delete the record's tags row instead of storing a zero.
        st = statement(m.tags ? "INSERT OR REPLACE INTO tags(id,bits) VALUES(?1,?2)"
                              : "DELETE FROM tags WHERE id=?1");
        if (!st) return false;
        sqlite3_bind_int64(st, 1, row.id);
        // The DELETE statement has only ?1, so ?2 is bound only for the insert.
        if (m.tags) sqlite3_bind_int64(st, 2, m.tags);
        const bool tagOk = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        if (!tagOk) return false;
    }
    for (const auto& [name, value] : changes.notes) {
        if (!tagged) continue;  // only removals reach here: a version 1 file has no notes
        sqlite3_stmt* st =
            statement(value ? "INSERT OR REPLACE INTO notes(name,value) VALUES(?1,?2)"
                            : "DELETE FROM notes WHERE name=?1");
        if (!st) return false;
        sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        if (value) bindBytes(st, 2, *value);
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        if (!ok) return false;
    }
    return true;
}

Result<> EdbStore::commit(const Changes& changes) {
    // Every record number is checked before any write, so a bad number writes nothing at all.
    for (const Changes::Mark& m : changes.marks)
        if (m.record < 1 || m.record > count()) return notWritten();
    // What would change: nothing written when nothing would.
    bool any = changes.unmarkAll && std::any_of(m_rows.begin(), m_rows.end(),
                                                [](const Row& r) { return r.marked || r.tags; });
    bool needsTags = false;
    for (const Changes::Mark& m : changes.marks) {
        const Row& row = m_rows[m.record - 1];
        // With unmarkAll set, every listed mark counts as a change.
        any = any || changes.unmarkAll || row.marked != m.marked || row.tags != m.tags;
        needsTags = needsTags || m.tags != 0;
    }
    for (const auto& [name, value] : changes.notes) {
        const auto it = m_notes.find(name);
        // Setting a note to its stored value, or removing a note that does not exist, is not a
        // change.
        const bool differs =
            value ? it == m_notes.end() || it->second != *value : it != m_notes.end();
        any = any || differs;
        // Only setting a note, not removing one, requires the version 2 tables.
        needsTags = needsTags || value.has_value();
    }
    if (!any) return {};
    // BEGIN IMMEDIATE takes the write lock up front, waiting up to the busy timeout for it.
    if (!execute("BEGIN IMMEDIATE")) return notWritten();
    const int version = m_version;
    bool ok = true;
    if (needsTags && m_version < 2) {
        ok = upgrade();
        m_version = 2;  // the statements below write the new tables
    }
    // If upgrade() fails, the writes are skipped and the whole transaction is rolled back.
    ok = ok && writeChanges(changes) && execute("COMMIT");
    if (!ok) {
        execute("ROLLBACK");
        // The rollback undoes the upgrade, so the in-memory version goes back as well.
        m_version = version;
        return notWritten();
    }
    // Memory is updated only after COMMIT succeeds, so a failed commit leaves the in-memory rows
    // as they were.
    if (changes.unmarkAll)
        for (Row& row : m_rows) row.marked = false, row.tags = 0;
    for (const Changes::Mark& m : changes.marks) {
        Row& row = m_rows[m.record - 1];
        row.marked = m.marked;
        // A version 1 file that was not upgraded only reaches this point with every m.tags equal
        // to 0.
        row.tags = m_version >= 2 ? m.tags : 0;
    }
    for (const auto& [name, value] : changes.notes) {
        if (value)
            m_notes[name] = *value;
        else if (const auto it = m_notes.find(name); it != m_notes.end())
            m_notes.erase(it);
    }
    changed();
    return {};
}

// The SQL depends only on the field count, so each call reuses one cached statement. Values beyond
// the fields are ignored, and missing ones are stored as empty.
bool EdbStore::insert(const std::vector<Gbk>& values, std::int64_t* id) {
    std::size_t n = m_fields.size();
    std::string sql = "INSERT INTO records(marked," + columnList(n) + ") VALUES(0";
    for (std::size_t i = 1; i <= n; ++i) sql += ",?" + std::to_string(i);
    sql += ")";
    sqlite3_stmt* st = statement(sql);
    if (!st) return false;
    std::vector<Gbk> cut(n);
    for (std::size_t i = 0; i < n && i < values.size(); ++i)
        cut[i] = cutToWidth(values[i], static_cast<std::size_t>(m_fields[i].width));
    for (std::size_t i = 0; i < n; ++i) bindBytes(st, static_cast<int>(i) + 1, cut[i].view());
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    if (ok) *id = sqlite3_last_insert_rowid(m_db);
    return ok;
}

Result<int> EdbStore::append(const std::vector<Gbk>& values) {
    std::int64_t id = 0;
    if (!insert(values, &id)) return notWritten();
    // The fields are in Row's order: id, marked, tags, values. The values are cut exactly as
    // insert() cut them.
    Row row{id, false, 0, std::vector<Gbk>(m_fields.size())};
    for (std::size_t i = 0; i < row.values.size() && i < values.size(); ++i)
        row.values[i] = cutToWidth(values[i], static_cast<std::size_t>(m_fields[i].width));
    m_rows.push_back(std::move(row));
    changed();
    // The new record's number is its 1-based position, which equals the new count.
    return count();
}

Result<int> EdbStore::appendMany(const std::vector<std::vector<Gbk>>& records) {
    // Nothing is written. The result is the number the next appended record would receive.
    if (records.empty()) return count() + 1;
    // All records go in under one transaction, so either all are stored or none are.
    if (!execute("BEGIN IMMEDIATE")) return notWritten();
    std::vector<std::int64_t> ids(records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (!insert(records[r], &ids[r])) {
            execute("ROLLBACK");
            return notWritten();
        }
    }
    if (!execute("COMMIT")) {
        execute("ROLLBACK");
        return notWritten();
    }
    // The in-memory rows are added only after the commit, and numbering continues from the current
    // count.
    int first = count() + 1;
    for (std::size_t r = 0; r < records.size(); ++r) {
        Row row{ids[r], false, 0, std::vector<Gbk>(m_fields.size())};
        for (std::size_t i = 0; i < row.values.size() && i < records[r].size(); ++i)
            row.values[i] = cutToWidth(records[r][i], static_cast<std::size_t>(m_fields[i].width));
        m_rows.push_back(std::move(row));
    }
    changed();
    return first;
}

Result<> EdbStore::purge() {
    // When no record is marked, the call returns without writing or bumping generation.
    if (std::none_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.marked; }))
        return {};
    if (!execute("BEGIN IMMEDIATE")) return notWritten();
    if (!execute("DELETE FROM records WHERE marked<>0") ||
        (m_version >= 2 && !execute("DELETE FROM tags WHERE id NOT IN (SELECT id FROM records)")) ||
        !execute("COMMIT")) {
        execute("ROLLBACK");
        return notWritten();
    }
    std::erase_if(m_rows, [](const Row& r) { return r.marked; });
    changed();
    return {};
}

Result<> EdbStore::removeAll() {
    // An empty store writes nothing.
    if (m_rows.empty()) return {};
    if (!execute("BEGIN IMMEDIATE")) return notWritten();
    if (!execute("DELETE FROM records") || (m_version >= 2 && !execute("DELETE FROM tags")) ||
        !execute("COMMIT")) {
        execute("ROLLBACK");
        return notWritten();
    }
    m_rows.clear();
    changed();
    return {};
}

Result<> EdbStore::setPassword(const Gbk& password) {
    if (!ensureSodium()) return notWritten();
    // An empty password removes the verifier row, leaving the file unprotected. Any other password
    // gets a newly salted verifier.
    std::string verifier = password.empty() ? std::string() : makeVerifier(password.view());
    bool ok;
    if (verifier.empty()) {
        ok = execute("DELETE FROM meta WHERE key='password'");
    } else {
        sqlite3_stmt* st =
            statement("INSERT OR REPLACE INTO meta(key,value) VALUES('password',?1)");
        if (!st) return notWritten();
        bindBytes(st, 1, verifier);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    if (!ok) return notWritten();
    // m_verifier is replaced only after the write succeeds, so passwordMatches keeps following
    // what the file holds.
    m_verifier = std::move(verifier);
    changed();
    return {};
}

}  // namespace platform
