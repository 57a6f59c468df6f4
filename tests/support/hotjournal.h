#pragma once
// What a writer killed in the middle of a change leaves beside a record database: its journal,
// hot, and the file with part of the change already in it. Made with SQLite itself: a change
// larger than its page cache is spilled into the file while the transaction is open, the file and
// its journal are copied at that moment, and the original is rolled back.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test {

// The journal SQLite keeps beside a database file.
inline std::filesystem::path journalOf(const std::filesystem::path& file) {
    return file.string() + "-journal";
}

// Copies `from` (a record database of many records, unmarked) to `to` as a kill in the middle
// of marking every record would leave it. False when SQLite did not put the change into the file
// before the commit (the copy would then show no fault).
inline bool copyWithHotJournal(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(from.c_str(), &db) == SQLITE_OK;
    const auto run = [&](const char* sql) {
        ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    run("PRAGMA journal_mode=DELETE");
    run("PRAGMA synchronous=FULL");
    run("PRAGMA cache_size=10");
    run("BEGIN");
    run("UPDATE records SET marked=1");
    std::error_code ec;
    ok = ok && fs::exists(journalOf(from)) &&
         fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) &&
         fs::copy_file(journalOf(from), journalOf(to), fs::copy_options::overwrite_existing, ec);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ok;
}

// The marked records a copy of the file alone would show (its journal left behind); -1 when
// such a copy cannot be read.
inline int markedInFileAlone(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    static int copies = 0;
    const fs::path copy = fs::temp_directory_path() / ("vexlo-alone-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(copies++) + ".edb");
    std::error_code ec;
    fs::remove(journalOf(copy), ec);
    if (!fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec)) return -1;
    sqlite3* db = nullptr;
    int marked = -1;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records WHERE marked<>0", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            marked = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    fs::remove(copy, ec);
    return marked;
}

}  // namespace test
