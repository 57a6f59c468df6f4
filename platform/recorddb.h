#pragma once
// The record database behind database.edb and userinfo.edb, on SQLite: single-file tables of named
// text fields with a maximum width in bytes and a deleted mark per record. Every change is
// committed (rollback journal, full synchronous) before the call returns. Text is stored as bytes,
// never re-encoded. Records are read from memory after the open, so going to a record and reading a
// field are cheap; writes go through to the file at once.
//
// RecordFiles keeps one RecordStore per file, so every handle (and the roster grid) sees the same
// records. RecordDatabase is a handle as the handlers use it: the databases it has opened, one of
// them current, with a current record each.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "platform/text.h"

namespace platform {

namespace fs = std::filesystem;

struct FieldDef {
    Gbk name;
    int width = 20;  // bytes
};

// One open .edb file: its fields and its records in record order (record n is element n - 1).
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual const fs::path& path() const = 0;
    virtual const std::vector<FieldDef>& fields() const = 0;
    virtual int count() const = 0;
    // Field no (1-based) of record n (1-based); empty text outside the table.
    virtual Gbk value(int record, int field) const = 0;
    virtual bool marked(int record) const = 0;
    // Writes cut to the field's width. Every write below fails ("无法写入数据库文件：" on the
    // store's file) when the file could not be written, and then nothing changes.
    virtual Result<> setValue(int record, int field, const Gbk& value) = 0;
    // Unmarking also drops the record's tags.
    virtual Result<> setMarked(int record, bool marked) = 0;
    // Bits kept beside a record's mark (what it was marked for); 0 when none were given.
    virtual std::uint32_t tags(int record) const = 0;
    // Bytes kept in the file under a name, beside the records; empty when there are none.
    virtual std::string note(std::string_view name) const = 0;
    // Several changes committed as one transaction, all of them or none: first every mark (and
    // its tags) cleared when unmarkAll is set, then each record's mark and tags, then each note
    // written (or removed, without a value).
    struct Changes {
        struct Mark {
            int record = 0;
            bool marked = false;
            std::uint32_t tags = 0;
        };
        bool unmarkAll = false;
        std::vector<Mark> marks;
        std::vector<std::pair<std::string, std::optional<std::string>>> notes;

        Changes& clearMarks() {
            unmarkAll = true;
            return *this;
        }
        Changes& mark(int record, bool marked, std::uint32_t tags) {
            marks.push_back({record, marked, tags});
            return *this;
        }
        Changes& note(std::string_view name, std::optional<std::string> value) {
            notes.emplace_back(std::string(name), std::move(value));
            return *this;
        }
    };
    virtual Result<> commit(const Changes& changes) = 0;
    // Values in field order; missing ones are empty. Gives the new record's number.
    virtual Result<int> append(const std::vector<Gbk>& values) = 0;
    // Appends many records in one committed transaction (all or none; one sync instead of one
    // per record): the number of the first new record; an empty list changes nothing and gives
    // count() + 1.
    virtual Result<int> appendMany(const std::vector<std::vector<Gbk>>& records) = 0;
    // Removes every marked record; the rest keep their order and are numbered again from 1.
    virtual Result<> purge() = 0;
    virtual Result<> removeAll() = 0;
    // Protects the file with a password (a salted verifier is stored, never the password); an
    // empty password lifts the protection.
    virtual Result<> setPassword(const Gbk& password) = 0;
    // Incremented by every change, so views (the grid) know when to read again.
    virtual std::uint64_t generation() const = 0;
};

// The stores of one process, one per file. Passed in wherever databases are opened.
class RecordFiles {
public:
    RecordFiles();
    ~RecordFiles();
    RecordFiles(const RecordFiles&) = delete;
    RecordFiles& operator=(const RecordFiles&) = delete;

    // Creates a new database file with these fields (replacing nothing: fails when it exists).
    // Field names must be non-empty and distinct, widths 1 or more. A path without extension gets
    // ".edb". A failure says why it was not made.
    Result<> create(const fs::path& file, const std::vector<FieldDef>& fields);
    // The store of a file, opened when no handle holds it yet (or afresh when the file was deleted
    // or replaced since). Refused for a missing file, a file that is no record database, is
    // damaged or comes from a newer format, or a wrong password; a refused file is never
    // modified. A path without extension gets ".edb"; paths compare case-insensitively.
    Result<std::shared_ptr<RecordStore>> acquire(const fs::path& file, const Gbk& password = {});
    // The name under which a path is known: absolute, ".edb" added when it has no extension.
    static fs::path canonical(const fs::path& file);
    // Rolls back (or removes) the journal a process killed during a write left beside a database
    // file, so that the file alone holds the last committed state. A failure while a journal is
    // left; without a journal nothing is opened.
    static Result<> recover(const fs::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// A database handle: open by path (refused when that path is open in this handle already, or
// missing, or wrong password), one current database, a current record per database. With no
// database open the count is 0, reads give empty text and writes do nothing.
class RecordDatabase {
public:
    explicit RecordDatabase(RecordFiles& files);
    ~RecordDatabase();

    // Refused with the reason and the file as a message box names them (Failure::text()): a path
    // open in this handle already, or whatever RecordFiles::acquire refuses. Every write below
    // fails as "无法写入数据库文件：" on the current database's file.
    Result<> open(const fs::path& file, const Gbk& password = {});
    bool isOpen() const { return m_current != nullptr; }
    // True when this handle has the database of that path open (current or not).
    bool isOpen(const fs::path& file) const;
    // Closes the current database / the database of a path; the next open one (if any) becomes
    // current.
    void close();
    void close(const fs::path& file);
    void closeAll();

    int count() const;     // marked records included
    int position() const;  // current record, 0 when there is none
    void first();
    void go(int n);  // 1-based; outside the file: the first or the last record
    Gbk field(int no) const;
    Result<> setField(int no, const Gbk& value);
    Result<> append(const std::vector<Gbk>& values);  // the new record becomes current
    // Appends in one commit (all or none); the first new record becomes current.
    Result<> appendMany(const std::vector<std::vector<Gbk>>& records);
    // Tests the condition on every record from the current one to the last (marked ones
    // included); a hit becomes current and gives true; a miss leaves the current record.
    bool findNext(const std::function<bool()>& condition);
    bool isMarked() const;
    std::uint32_t tags() const;  // the current record's
    std::string note(std::string_view name) const;
    Result<> commit(const RecordStore::Changes& changes);
    Result<> mark();
    Result<> purge();  // afterwards the first record is current
    Result<> removeAll();
    Result<> setPassword(const Gbk& password);

    // The current database's store (for binding a grid), nullptr when none is open.
    std::shared_ptr<RecordStore> store() const;

private:
    struct Open {
        std::shared_ptr<RecordStore> store;
        int position = 0;
    };
    Open* current() const { return m_current; }
    // The current record, kept inside the table (another handle may have removed records).
    int place() const;
    // A write refused before it reached a store (no database or no record): told as the store
    // tells a failed write, on the current database's file.
    Result<> notWritten() const;

    RecordFiles& m_files;
    std::map<fs::path, Open> m_open;
    Open* m_current = nullptr;
};

}  // namespace platform
