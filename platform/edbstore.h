#pragma once
// One .edb file on SQLite: checks that a file is a record database this program can use, loads
// every record into memory and writes each change through as its own committed transaction.
// Sharing stores between handles and the handles' current records are RecordFiles' and
// RecordDatabase's business.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/recorddb.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class EdbStore final : public RecordStore {
public:
    // The format this code writes; files of a higher version are refused. Version 2 adds the
    // records' tags and the notes; a version 1 file is read as before and becomes version 2 with
    // the first commit that writes a tag or a note.
    static constexpr int kFormatVersion = 2;

    // Creates a new database file (never replacing one).
    static Result<> create(const fs::path& file, const std::vector<FieldDef>& fields);
    // Opens and loads a database file; refused (missing, not a record database, damaged, too new,
    // wrong password) with the reason and the file. A refused file is never modified.
    static Result<std::shared_ptr<EdbStore>> open(const fs::path& file, const Gbk& password);

    // Finishes what a writer killed in the middle of a change left beside the file: its journal
    // rolled back into the file (SQLite's own recovery, which runs only when the file is read)
    // or, never made valid, removed. No journal: nothing is opened. A failure while one is left.
    static Result<> recover(const fs::path& file);

    ~EdbStore() override;
    EdbStore(const EdbStore&) = delete;
    EdbStore& operator=(const EdbStore&) = delete;

    // True when the password opens this database (any password opens an unprotected one).
    bool passwordMatches(const Gbk& password) const;
    // True while the file on disk is still the one this store loaded (not deleted or replaced).
    bool sameFileOnDisk() const;

    const fs::path& path() const override { return m_path; }
    const std::vector<FieldDef>& fields() const override { return m_fields; }
    int count() const override { return static_cast<int>(m_rows.size()); }
    Gbk value(int record, int field) const override;
    bool marked(int record) const override;
    Result<> setValue(int record, int field, const Gbk& value) override;
    Result<> setMarked(int record, bool marked) override;
    std::uint32_t tags(int record) const override;
    std::string note(std::string_view name) const override;
    Result<> commit(const Changes& changes) override;
    Result<int> append(const std::vector<Gbk>& values) override;
    Result<int> appendMany(const std::vector<std::vector<Gbk>>& records) override;
    Result<> purge() override;
    Result<> removeAll() override;
    Result<> setPassword(const Gbk& password) override;
    std::uint64_t generation() const override { return m_generation; }

private:
    struct Row {
        std::int64_t id = 0;
        bool marked = false;
        std::uint32_t tags = 0;
        std::vector<Gbk> values;
    };
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modified = 0;  // ns
        bool operator==(const Identity&) const = default;
    };

    EdbStore(fs::path path, sqlite3* db);
    // The checks of open(), in their order; each only reads until the file is known sound.
    static Result<> checkFileKind(const fs::path& file);
    static Result<sqlite3*> connect(const fs::path& file);
    Result<> checkHeader();
    Result<> checkPassword(const Gbk& password) const;
    Result<> checkSchema();
    Result<> checkIntegrity();
    Result<> loadRows();
    Result<> makeReady();
    Failure refuse(const char* utf8Reason) const;
    Failure notWritten() const;
    Failure failed(sqlite3_stmt* st, int rc) const;
    Failure notPrepared() const;
    sqlite3_stmt* statement(const std::string& sql);
    bool insert(const std::vector<Gbk>& values, std::int64_t* id);
    bool execute(const char* sql);
    bool execute(const std::string& sql) { return execute(sql.c_str()); }
    // The statements of commit(), inside its transaction.
    bool writeChanges(const Changes& changes);
    bool upgrade();
    void changed();
    static bool identify(const fs::path& path, Identity* identity);

    fs::path m_path;
    sqlite3* m_db;
    std::vector<FieldDef> m_fields;
    std::vector<Row> m_rows;
    std::map<std::string, std::string, std::less<>> m_notes;
    int m_version = kFormatVersion;
    std::string m_verifier;  // salt + digest; empty when the file has no password
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
    std::uint64_t m_generation = 0;
    Identity m_identity;
};

}  // namespace platform
