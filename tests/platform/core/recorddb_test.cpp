/*
 * Exercises the record database layer through its handles. A RecordFiles creates files, recovers
 * what a killed writer left beside them and keeps one store per open file. Each handle
 * (RecordDatabase, here Handle) opens files, keeps the last opened one current and keeps a current
 * record in it, numbered from 1. Reads, field writes, marks, tags, notes, purges and batch commits
 * are checked in memory and again through a fresh RecordFiles, which must read them from the file
 * itself. Direct SQLite access plays another program and checks file structure, and forked
 * children stand in for a writer killed mid-change.
 */
#include "platform/recorddb.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/support/hotjournal.h"
#include "tests/support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using platform::FieldDef;
using platform::gbk;
using platform::Gbk;
using platform::RecordFiles;
using test::readBytes;
using test::writeBytes;
using Handle = platform::RecordDatabase;

// Three fields, numbered 1 to 3 in this order by field() and setField(); 20 is the byte width that
// the cutting test checks.
const std::vector<FieldDef> kParticipant = {
    {gbk("姓名"), 20}, {gbk("备注"), 20}, {gbk("照片"), 20}};

// Runs statements on a file with SQLite directly, as another program would.
void rawSql(const fs::path& file, const char* sql) {
    // An ASSERT inside a void helper returns from the helper only; the calling test is still
    // marked failed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite's own message is shown when a statement fails, so a broken fixture names its cause.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Opens read-only so the check cannot change the file. The callback keeps the first column of the
// last row, which is "ok" for a sound file. "cannot open" stays when the open fails, as for a
// missing file.
std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    // Reached on both paths: sqlite3_close also releases a handle that a failed open may leave,
    // and does nothing on null.
    sqlite3_close(db);
    return result;
}

class RecordDatabase : public ::testing::Test {
protected:
    // A participant database holding these names (备注 "n" + name, no photo).
    fs::path makeRoster(const std::vector<std::string>& utf8Names, const char* name = "database") {
        // The file is created and filled through a handle bound to m_files, so later handles from
        // the fixture share its store. Field 3 is left out and so reads empty, and makeRoster({})
        // gives an empty table.
        fs::path file = m_folder / name;
        EXPECT_TRUE(m_files.create(file, kParticipant));
        Handle db(m_files);
        EXPECT_TRUE(db.open(file));
        for (const auto& n : utf8Names)
            EXPECT_TRUE(db.append({gbk(n.c_str()), gbk(("n" + n).c_str())}));
        return RecordFiles::canonical(file);
    }
    // The names in record order, a "*" after each marked one.
    static std::vector<std::string> names(Handle& db) {
        std::vector<std::string> out;
        // The current record is saved here and restored by go(keep), so listing leaves the
        // caller's position as it was. On an empty table keep is 0, and go clamps it.
        int keep = db.position();
        for (int i = 1; i <= db.count(); ++i) {
            db.go(i);
            out.push_back(platform::utf8(db.field(1)) + (db.isMarked() ? "*" : ""));
        }
        db.go(keep);
        return out;
    }
    static std::vector<std::string> list(std::initializer_list<const char*> items) {
        return std::vector<std::string>(items.begin(), items.end());
    }

    // Declared in this order so the folder is made before the store set and the handle bound to
    // it, and outlives both when members are destroyed in reverse.
    test::TempFolder m_folder;
    RecordFiles m_files;
    Handle m_db{m_files};
};

// create adds ".edb" to a bare name and never replaces anything at the target, whether a database
// or foreign bytes.
TEST_F(RecordDatabase, CreateAddsTheExtensionAndNeverReplaces) {
    ASSERT_TRUE(m_files.create(m_folder / "database", kParticipant));
    EXPECT_TRUE(fs::exists(m_folder / "database.edb"));
    const platform::Result<> again = m_files.create(m_folder / "database.edb", kParticipant);
    ASSERT_FALSE(again);
    EXPECT_FALSE(again.failure().text().empty());
    writeBytes(m_folder / "other.edb", "keep me");
    EXPECT_FALSE(m_files.create(m_folder / "other", kParticipant));
    EXPECT_EQ(readBytes(m_folder / "other.edb"), "keep me");

    // Refused field lists: none at all, a repeated name, a zero width, an empty name and a name
    // with a tab; none of them leaves bad.edb behind.
    const std::vector<std::vector<FieldDef>> invalid = {
        {}, {{"a", 20}, {"a", 20}}, {{"a", 0}}, {{"", 20}}, {{"a\tb", 20}}};
    for (const auto& fields : invalid) EXPECT_FALSE(m_files.create(m_folder / "bad", fields));
    EXPECT_FALSE(fs::exists(m_folder / "bad.edb"));
    // A create into a missing folder fails; the count of two below, database.edb and other.edb,
    // also shows that no folder was made.
    EXPECT_FALSE(m_files.create(m_folder / "absent" / "database", kParticipant));
    // Nothing but the databases is left in the folder (no temporary or journal file).
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.path()), fs::directory_iterator()), 2);
}

// A handle with nothing open reads as an empty table at position 0, every write returns false and
// store() is null; go on it does not fail.
TEST_F(RecordDatabase, NothingOpenReadsEmptyAndWritesNothing) {
    EXPECT_FALSE(m_db.isOpen());
    EXPECT_EQ(m_db.count(), 0);
    EXPECT_EQ(m_db.position(), 0);
    m_db.go(3);
    EXPECT_EQ(m_db.field(1), platform::Gbk(""));
    EXPECT_FALSE(m_db.setField(1, "x"));
    EXPECT_FALSE(m_db.append({"x"}));
    EXPECT_FALSE(m_db.mark());
    EXPECT_FALSE(m_db.isMarked());
    EXPECT_FALSE(m_db.findNext([] { return true; }));
    EXPECT_FALSE(m_db.purge());
    EXPECT_EQ(m_db.store(), nullptr);
}

TEST_F(RecordDatabase, OpenIsRefusedForMissingOrAlreadyOpenFiles) {
    fs::path roster = makeRoster({"张三", "李四"});
    fs::path users = makeRoster({"a"}, "userinfo.edb");

    // A missing file is refused with a reason, and open never creates it.
    const platform::Result<> absent = m_db.open(m_folder / "absent");
    ASSERT_FALSE(absent);
    EXPECT_FALSE(absent.failure().text().empty());
    EXPECT_FALSE(fs::exists(m_folder / "absent.edb"));

    ASSERT_TRUE(m_db.open(m_folder / "database"));  // the extension is added
    m_db.go(2);
    // The second open makes the user database current; closing it returns to the roster at the
    // record it had, 2.
    ASSERT_TRUE(m_db.open(users));
    EXPECT_EQ(m_db.count(), 1);  // the new one is current
    m_db.close(users);
    EXPECT_EQ(m_db.field(1), gbk("李四"));  // back on the roster, its record kept

    // The same database by another spelling of its path: refused, nothing changes.
    for (fs::path same : {roster, fs::path(m_folder / "DataBase.EDB"),
                          fs::path(m_folder.path() / "." / "database")}) {
        const platform::Result<> opened = m_db.open(same);
        ASSERT_FALSE(opened) << same;
        EXPECT_FALSE(opened.failure().text().empty());
        EXPECT_EQ(m_db.position(), 2);
    }
    EXPECT_FALSE(m_db.open(m_folder / "absent"));
    EXPECT_EQ(m_db.field(1), gbk("李四"));
}

TEST_F(RecordDatabase, CloseCurrentByPathOrAll) {
    fs::path roster = makeRoster({"张三"});
    fs::path users = makeRoster({"a", "b"}, "userinfo");
    ASSERT_TRUE(m_db.open(roster));
    ASSERT_TRUE(m_db.open(users));
    // close(path) closes an open database that is not current, here named in upper case, and
    // leaves the current one alone.
    m_db.close(m_folder / "DATABASE");  // not current: the current one stays
    EXPECT_EQ(m_db.count(), 2);
    ASSERT_TRUE(m_db.open(roster));
    // close() with no path closes the current database, and the remaining open one, the user
    // database, becomes current.
    m_db.close();  // the roster goes, the user database becomes current
    EXPECT_EQ(m_db.count(), 2);
    // An unknown path closes nothing.
    m_db.close(m_folder / "absent");
    EXPECT_TRUE(m_db.isOpen());
    m_db.closeAll();
    EXPECT_FALSE(m_db.isOpen());
    EXPECT_EQ(m_db.count(), 0);
    EXPECT_TRUE(m_db.open(roster));  // a closed database opens again
}

TEST_F(RecordDatabase, GoClampsToTheTableAndNeverFails) {
    ASSERT_TRUE(m_db.open(makeRoster({"a", "b", "c"})));
    EXPECT_EQ(m_db.position(), 1);
    struct Case {
        int to, expected;
    } cases[] = {{2, 2}, {0, 1}, {-7, 1}, {3, 3}, {4, 3}, {1000, 3}};
    for (const Case& c : cases) {
        m_db.go(c.to);
        EXPECT_EQ(m_db.position(), c.expected) << c.to;
    }
    m_db.first();
    EXPECT_EQ(m_db.field(1), platform::Gbk("a"));

    Handle empty(m_files);
    ASSERT_TRUE(empty.open(makeRoster({}, "empty")));
    // On an empty table go leaves position 0, reads are empty and setField has no record to
    // change.
    empty.go(5);
    EXPECT_EQ(empty.position(), 0);
    EXPECT_EQ(empty.field(1), platform::Gbk(""));
    EXPECT_FALSE(empty.setField(1, "x"));
}

TEST_F(RecordDatabase, FieldsReadAndWrittenByNumber) {
    ASSERT_TRUE(m_db.open(makeRoster({"张三"})));
    EXPECT_EQ(m_db.field(2), gbk("n张三"));
    EXPECT_EQ(m_db.field(3), platform::Gbk(""));
    // Field numbers start at 1. Numbers 0 and 4, outside the three fields, read empty and cannot
    // be written, and writing field 3 leaves field 1 alone.
    EXPECT_EQ(m_db.field(4), platform::Gbk(""));
    EXPECT_EQ(m_db.field(0), platform::Gbk(""));
    EXPECT_FALSE(m_db.setField(4, "x"));
    ASSERT_TRUE(m_db.setField(3, gbk("张三.jpg")));
    EXPECT_EQ(m_db.field(3), gbk("张三.jpg"));
    EXPECT_EQ(m_db.field(1), gbk("张三"));
}

TEST_F(RecordDatabase, TextIsCutToWholeCharactersWithinTwentyBytesAndSurvivesReopening) {
    fs::path file = makeRoster({});
    ASSERT_TRUE(m_db.open(file));
    // GBK takes two bytes per Chinese character: eleven characters are 22 bytes, and the first
    // ten, 20 bytes, are kept.
    const Gbk eleven = gbk("一二三四五六七八九十百");    // 22 bytes
    const Gbk twentyOne = gbk("a一二三四五六七八九十");  // 21 bytes: 20 would split 十
    const Gbk cut = gbk("a一二三四五六七八九");          // 19 bytes
    ASSERT_TRUE(m_db.append({eleven, twentyOne, gbk("张三.jpg")}));
    ASSERT_TRUE(m_db.append({}));
    ASSERT_TRUE(m_db.setField(1, Gbk(std::string(30, 'x'))));
    ASSERT_TRUE(m_db.setField(2, Gbk(std::string("a\0b", 3))));  // bytes, not C strings
    ASSERT_TRUE(m_db.setField(3, twentyOne));
    // appendMany through the store with only field 1 given; the other fields stay empty.
    ASSERT_TRUE(m_db.store()->appendMany({{twentyOne}}));
    m_db.closeAll();

    RecordFiles fresh;  // read back from the file itself
    Handle db(fresh);
    ASSERT_TRUE(db.open(file));
    // Three records: the first append, the empty append whose fields were then set, and the
    // store's appendMany.
    ASSERT_EQ(db.count(), 3);
    EXPECT_EQ(db.field(1), eleven.substr(0, 20));
    EXPECT_EQ(db.field(2), cut);
    EXPECT_EQ(db.field(3), gbk("张三.jpg"));
    db.go(2);
    // Thirty single-byte x are cut to 20, with no character to split.
    EXPECT_EQ(db.field(1), Gbk(std::string(20, 'x')));
    EXPECT_EQ(db.field(2), Gbk(std::string("a\0b", 3)));
    EXPECT_EQ(db.field(3), cut);
    db.go(3);
    EXPECT_EQ(db.field(1), cut);
}

TEST_F(RecordDatabase, AppendFillsFieldsInOrderAndMakesTheNewRecordCurrent) {
    ASSERT_TRUE(m_db.open(makeRoster({"a", "b"})));
    ASSERT_TRUE(m_db.append({"c"}));  // values left out are empty
    EXPECT_EQ(m_db.position(), 3);
    EXPECT_EQ(m_db.field(1), platform::Gbk("c"));
    EXPECT_EQ(m_db.field(2), platform::Gbk(""));
    // Values beyond the third field are dropped.
    ASSERT_TRUE(m_db.append({"d", "dn", "d.jpg", "ignored"}));
    EXPECT_EQ(m_db.position(), 4);
    EXPECT_EQ(m_db.field(3), platform::Gbk("d.jpg"));
    // An empty list appends a record whose fields are all empty.
    ASSERT_TRUE(m_db.append({}));
    EXPECT_EQ(m_db.count(), 5);
    EXPECT_EQ(m_db.field(1), platform::Gbk(""));
}

TEST_F(RecordDatabase, FindNextStartsAtTheCurrentRecordAndSeesMarkedOnes) {
    // Records 2 and 4 hold "x" and both are marked, to show that findNext does not pass over
    // marked records.
    ASSERT_TRUE(m_db.open(makeRoster({"a", "x", "b", "x", "c"})));
    m_db.go(2);
    ASSERT_TRUE(m_db.mark());
    m_db.go(4);
    ASSERT_TRUE(m_db.mark());
    auto isX = [&] { return m_db.field(1) == "x"; };

    m_db.first();
    EXPECT_TRUE(m_db.findNext(isX));
    EXPECT_EQ(m_db.position(), 2);  // a marked record is found
    EXPECT_TRUE(m_db.findNext(isX));
    EXPECT_EQ(m_db.position(), 2);  // the current record itself is tested first
    m_db.go(3);
    EXPECT_TRUE(m_db.findNext(isX));
    EXPECT_EQ(m_db.position(), 4);
    m_db.go(5);
    EXPECT_FALSE(m_db.findNext(isX));  // nothing after: the current record stays
    EXPECT_EQ(m_db.position(), 5);

    int tested = 0;
    m_db.go(2);
    // From record 2 the predicate runs on records 2 to 5, four times. The current record stays 2
    // when none matches.
    EXPECT_FALSE(m_db.findNext([&] { return ++tested, false; }));
    EXPECT_EQ(tested, 4);
    EXPECT_EQ(m_db.position(), 2);
}

TEST_F(RecordDatabase, MarksAreKeptInTheFile) {
    fs::path file = makeRoster({"a", "b", "c"});
    ASSERT_TRUE(m_db.open(file));
    m_db.go(2);
    ASSERT_TRUE(m_db.mark());
    m_db.go(3);
    ASSERT_TRUE(m_db.mark());
    // Records 2 and 3 are marked one by one, then a commit unmarks 3, leaving only b marked.
    ASSERT_TRUE(m_db.commit(platform::RecordStore::Changes().mark(3, false, 0)));
    EXPECT_EQ(names(m_db), list({"a", "b*", "c"}));
    EXPECT_EQ(m_db.count(), 3);  // marked records count
    {
        // A fresh RecordFiles shares no store with m_files, so these names come from the file.
        RecordFiles fresh;
        Handle db(fresh);
        ASSERT_TRUE(db.open(file));
        EXPECT_EQ(names(db), list({"a", "b*", "c"}));
    }
    m_db.first();
    ASSERT_TRUE(m_db.mark());
    // clearMarks drops every mark, including the one just set on record 1.
    ASSERT_TRUE(m_db.commit(platform::RecordStore::Changes().clearMarks()));
    EXPECT_EQ(names(m_db), list({"a", "b", "c"}));
    RecordFiles fresh;
    Handle db(fresh);
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(names(db), list({"a", "b", "c"}));
}

// A record's tags and the notes: kept in the file, changed together with marks in one commit,
// tags dropped with the mark and with the record.
TEST_F(RecordDatabase, TagsAndNotesGoWithTheirCommitAndTheirRecords) {
    using Changes = platform::RecordStore::Changes;
    fs::path file = makeRoster({"a", "b", "c"});
    ASSERT_TRUE(m_db.open(file));
    // Tags are a bit set per marked record (0b101 is 5, 0b10 is 2), and the note value holds a NUL
    // byte, so the expected strings are sized in bytes: 14 below.
    ASSERT_TRUE(m_db.commit(
        Changes().mark(2, true, 0b101).mark(3, true, 0b10).note("n", std::string("x\0y", 3))));
    // Reads everything through a fresh store. Each record gives its name, "*" if marked, its tags
    // and a space, followed by the note.
    auto reopened = [&] {
        RecordFiles fresh;
        Handle db(fresh);
        EXPECT_TRUE(db.open(file));
        std::string out;
        for (int r = 1; r <= db.count(); ++r) {
            db.go(r);
            out +=
                db.field(1).bytes() + (db.isMarked() ? "*" : "") + std::to_string(db.tags()) + " ";
        }
        return out + db.note("n");
    };
    EXPECT_EQ(reopened(), std::string("a0 b*5 c*2 x\0y", 14));
    ASSERT_TRUE(m_db.store()->setMarked(3, false));  // the tags go with the mark
    EXPECT_EQ(reopened(), std::string("a0 b*5 c0 x\0y", 13));
    ASSERT_TRUE(m_db.commit(Changes().mark(3, true, 0b1000)));
    m_db.go(2);
    ASSERT_TRUE(m_db.purge());  // b and c go, with their tags
    ASSERT_TRUE(m_db.append({"d"}));
    // Clearing marks and removing the note in one commit leaves a and d untagged and an empty
    // note.
    ASSERT_TRUE(m_db.commit(Changes().clearMarks().note("n", std::nullopt)));
    EXPECT_EQ(reopened(), "a0 d0 ");
}

// A commit that cannot be written changes nothing, in the file or in memory.
TEST_F(RecordDatabase, ACommitIsAllOrNothing) {
    using Changes = platform::RecordStore::Changes;
    fs::path file = makeRoster({"a", "b"});
    ASSERT_TRUE(m_db.open(file));
    ASSERT_TRUE(m_db.commit(Changes().mark(1, true, 1).note("n", "old")));
    const fs::path journal = test::journalOf(file);
    fs::create_directories(journal / "block");  // no journal, no transaction
    // Both commits must fail here, the first of which would have changed marks, tags and the note
    // together.
    EXPECT_FALSE(m_db.commit(Changes().clearMarks().mark(2, true, 2).note("n", "new")));
    EXPECT_FALSE(m_db.commit(Changes().mark(1, true, 3)));
    // With the journal path free again, memory and a fresh read must still show the state after
    // the first commit: a marked with tag 1, b unmarked, note "old".
    fs::remove_all(journal);
    m_db.go(1);
    EXPECT_TRUE(m_db.isMarked());
    EXPECT_EQ(m_db.tags(), 1u);
    EXPECT_EQ(m_db.note("n"), "old");
    m_db.go(2);
    EXPECT_FALSE(m_db.isMarked());
    RecordFiles fresh;
    Handle db(fresh);
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(names(db), list({"a*", "b"}));
    EXPECT_EQ(db.note("n"), "old");
}

// A file of the first format (no tags, no notes) opens and is written as before; it takes the
// newer format only with the first commit that writes a tag or a note, in that same commit.
TEST_F(RecordDatabase, AnOlderFileOpensAsBeforeAndIsUpgradedByItsFirstTag) {
    using Changes = platform::RecordStore::Changes;
    fs::path file = makeRoster({"a", "b"});
    // Turns the new file into the first format: the tag and note tables go, and the version
    // becomes 1, stored as a blob, which version() reads back as text.
    rawSql(file,
           "DROP TABLE tags; DROP TABLE notes; UPDATE meta SET value=CAST('1' AS BLOB) "
           "WHERE key='version'");
    auto version = [&] {
        sqlite3* db = nullptr;
        std::string v;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db, "SELECT CAST(value AS TEXT) FROM meta WHERE key='version'",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &v, nullptr);
        sqlite3_close(db);
        return v;
    };
    ASSERT_TRUE(m_db.open(file));
    m_db.go(1);
    // Neither this mark nor removing an absent note moves the file off version 1.
    ASSERT_TRUE(m_db.mark());
    ASSERT_TRUE(m_db.commit(Changes().note("n", std::nullopt)));  // nothing to remove
    EXPECT_EQ(version(), "1");
    EXPECT_EQ(m_db.tags(), 0u);
    // A tag and a note in one commit raise the version to 2 in that same commit, and the file
    // stays sound.
    ASSERT_TRUE(m_db.commit(Changes().mark(2, true, 4).note("n", "v")));
    EXPECT_EQ(version(), "2");
    EXPECT_EQ(integrity(file), "ok");
    RecordFiles fresh;
    Handle db(fresh);
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(names(db), list({"a*", "b*"}));
    db.go(2);
    EXPECT_EQ(db.tags(), 4u);
    EXPECT_EQ(db.note("n"), "v");
}

TEST_F(RecordDatabase, PurgeRemovesMarkedRecordsAndNumbersTheRestAgain) {
    fs::path file = makeRoster({"a", "b", "c", "d", "e"});
    ASSERT_TRUE(m_db.open(file));
    for (int n : {1, 3, 4}) {
        m_db.go(n);
        ASSERT_TRUE(m_db.mark());
    }
    // Records 1, 3 and 4 are marked and the current record is 5. After the purge, b and e remain
    // as records 1 and 2, and the current record becomes 1.
    m_db.go(5);
    ASSERT_TRUE(m_db.purge());
    EXPECT_EQ(m_db.position(), 1);  // the first record becomes current
    EXPECT_EQ(names(m_db), list({"b", "e"}));
    m_db.go(2);
    // Record 2 is now e, carrying its own note.
    EXPECT_EQ(m_db.field(2), platform::Gbk("ne"));
    ASSERT_TRUE(m_db.append({"f"}));  // appends go after the survivors
    EXPECT_EQ(names(m_db), list({"b", "e", "f"}));

    RecordFiles fresh;
    Handle db(fresh);
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(names(db), list({"b", "e", "f"}));
}

TEST_F(RecordDatabase, RemoveAllEmptiesTheTable) {
    fs::path file = makeRoster({"a", "b"});
    ASSERT_TRUE(m_db.open(file));
    // removeAll leaves an empty table at position 0; the next append becomes record 1.
    ASSERT_TRUE(m_db.removeAll());
    EXPECT_EQ(m_db.count(), 0);
    EXPECT_EQ(m_db.position(), 0);
    ASSERT_TRUE(m_db.append({"c"}));
    EXPECT_EQ(m_db.position(), 1);
    RecordFiles fresh;
    Handle db(fresh);
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(names(db), list({"c"}));
}

TEST_F(RecordDatabase, HandlesShareOneStorePerFile) {
    fs::path file = makeRoster({"a", "b", "c"});
    // Both handles come from m_files, and the second opens by another spelling, so both get the
    // same store object.
    Handle draw(m_files), roster(m_files);
    ASSERT_TRUE(draw.open(file));
    ASSERT_TRUE(roster.open(m_folder / "Database"));
    EXPECT_EQ(draw.store(), roster.store());
    // generation rises with each change, here a mark.
    std::uint64_t generation = draw.store()->generation();

    draw.go(3);
    ASSERT_TRUE(draw.mark());
    EXPECT_GT(draw.store()->generation(), generation);
    roster.go(3);
    EXPECT_TRUE(roster.isMarked());
    // A purge by one handle leaves the other's current record inside the table.
    ASSERT_TRUE(roster.purge());
    // draw was on record 3, which the purge removed; it now stands on record 2, b.
    EXPECT_EQ(draw.position(), 2);
    EXPECT_EQ(draw.field(1), platform::Gbk("b"));
    // Closing one handle leaves the other's database open.
    roster.closeAll();
    EXPECT_EQ(draw.count(), 2);
}

TEST_F(RecordDatabase, FileReplacedOnDiskIsOpenedAfresh) {
    fs::path file = makeRoster({"old"});
    // holder keeps the old store open while another database is renamed over its path.
    Handle holder(m_files);
    ASSERT_TRUE(holder.open(file));
    fs::path other = makeRoster({"new1", "new2"}, "other.edb");
    fs::rename(other, file);

    Handle db(m_files);
    // A new open sees the renamed file, not the store the holder still uses.
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(names(db), list({"new1", "new2"}));
    fs::remove(file);
    Handle late(m_files);
    EXPECT_FALSE(late.open(file));  // deleted: missing, even while a handle still holds it
}

TEST_F(RecordDatabase, PasswordIsCheckedOnOpenAndNeverStored) {
    fs::path file = makeRoster({"特权操作员"}, "userinfo");
    const Gbk password = "s3cret-pass";
    ASSERT_TRUE(m_db.open(file));
    ASSERT_TRUE(m_db.setPassword(password));
    // The password's bytes must not appear anywhere in the file.
    EXPECT_EQ(readBytes(file).find(password.view()), std::string::npos);

    Handle other(m_files);  // same store, other handle: the password is still checked
    EXPECT_FALSE(other.open(file));
    const platform::Result<> wrong = other.open(file, "wrong");
    ASSERT_FALSE(wrong);
    EXPECT_FALSE(wrong.failure().text().empty());
    EXPECT_TRUE(other.open(file, password));
    other.closeAll();
    m_db.closeAll();

    RecordFiles fresh;
    Handle db(fresh);
    EXPECT_FALSE(db.open(file));
    // The comparison keeps letter case: the upper-cased password is refused.
    EXPECT_FALSE(db.open(file, "S3CRET-PASS"));
    ASSERT_TRUE(db.open(file, password));
    EXPECT_EQ(names(db), list({"特权操作员"}));
    ASSERT_TRUE(db.setPassword(""));  // an empty password lifts the protection
    db.closeAll();
    RecordFiles again;
    Handle open(again);
    // After the password is lifted, a fresh store opens the file without one.
    EXPECT_TRUE(open.open(file));
}

TEST_F(RecordDatabase, ForeignOrDamagedFilesAreRefusedAndLeftUnchanged) {
    fs::path good = makeRoster({"a", "b", "c"});
    std::string goodBytes = readBytes(good);

    // Build one record database with many records, for damage deep inside.
    fs::path big = m_folder / "big.edb";
    ASSERT_TRUE(m_files.create(big, kParticipant));
    {
        Handle db(m_files);
        ASSERT_TRUE(db.open(big));
        // Two thousand records make a file of tens of kilobytes, so damage can be placed well
        // inside it.
        std::vector<std::vector<Gbk>> rows(2000, {gbk("张三丰"), "note", "x.jpg"});
        const platform::Result<int> first = db.store()->appendMany(rows);
        ASSERT_TRUE(first);
        ASSERT_GT(*first, 0);
        EXPECT_EQ(db.count(), 2000);
    }
    std::string bigBytes = readBytes(big);
    ASSERT_GT(bigBytes.size(), 40000u);

    std::string garbagePage = bigBytes;
    // Overwrites the 4096 bytes that start 8192 bytes before the end with one fill byte, leaving
    // the start of the file as it was.
    std::fill(garbagePage.end() - 8192, garbagePage.end() - 4096, '\xAB');
    const Gbk notOurs = gbk("不是本程序的数据库文件"), damaged = gbk("数据库文件已损坏");
    struct Case {
        const char* name;
        std::string bytes;
        Gbk reason;
    } cases[] = {
        {"text.edb", gbk("[项目0]\r\n名额=1\r\n").bytes(), notOurs},
        {"empty.edb", "", notOurs},
        {"header.edb", "XX" + goodBytes.substr(2), notOurs},
        {"page.edb", garbagePage, damaged},
        {"truncated.edb", bigBytes.substr(0, bigBytes.size() / 2), damaged},
    };
    for (const Case& c : cases) {
        fs::path file = m_folder / c.name;
        writeBytes(file, c.bytes);
        Handle db(m_files);
        const platform::Result<> opened = db.open(file);
        ASSERT_FALSE(opened) << c.name;
        // rfind at position 0 tests whether the failure text starts with the expected reason.
        EXPECT_EQ(opened.failure().text().view().rfind(c.reason.view(), 0), 0u)
            << c.name << ": " << platform::utf8(opened.failure().text());
        EXPECT_FALSE(db.isOpen());
        // A refused file stays byte for byte as it was, and the handle holds nothing open.
        EXPECT_EQ(readBytes(file), c.bytes) << c.name;
    }

    // An SQLite file of another program, and one of ours from a newer format.
    fs::path foreign = m_folder / "foreign.edb";
    // An SQLite file holding only a records table is refused as not ours.
    rawSql(foreign, "CREATE TABLE records(f1 BLOB); INSERT INTO records VALUES('x')");
    fs::path future = m_folder / "future.edb";
    fs::copy_file(good, future);
    // A copy of a good file that claims version 3 is refused as coming from a newer format.
    rawSql(future, "UPDATE meta SET value='3' WHERE key='version'");
    for (auto [file, reason] :
         {std::pair{foreign, notOurs}, {future, gbk("数据库文件来自更新版本")}}) {
        std::string before = readBytes(file);
        Handle db(m_files);
        const platform::Result<> opened = db.open(file);
        ASSERT_FALSE(opened) << file;
        EXPECT_EQ(opened.failure().text().view().rfind(reason.view(), 0), 0u)
            << platform::utf8(opened.failure().text());
        EXPECT_EQ(readBytes(file), before);
    }
    Handle db(m_files);
    EXPECT_TRUE(db.open(good));  // the sound file still opens
}

TEST_F(RecordDatabase, KilledWriterLeavesAConsistentFile) {
    fs::path file = makeRoster({});
    // The parent reads from progress[0]; the child writes one byte to progress[1] after its 20th
    // record.
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A writer that never stops by itself: append, then rewrite the first record. It says
        // when some records are in, so the kill comes mid-write however slow the machine is.
        ::close(progress[0]);
        RecordFiles files;
        Handle db(files);
        // _exit ends the forked copy of the test process without running the parent's exit
        // handlers; codes 2 to 5 name the step that failed.
        if (!db.open(file)) ::_exit(2);
        for (int i = 1;; ++i) {
            const Gbk n = platform::fromInt(i);
            if (!db.append({"r" + n, "n" + n})) ::_exit(3);
            db.first();
            if (!db.setField(3, "p" + n)) ::_exit(4);
            if (i == 20 && ::write(progress[1], "w", 1) != 1) ::_exit(5);
        }
    }
    ::close(progress[1]);
    // The parent's write end is closed just above, so if the child exits early no write end stays
    // open and the read returns 0 instead of blocking.
    char written = 0;
    const bool wrote = ::read(progress[0], &written, 1) == 1;  // end of file: the writer failed
    ::close(progress[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Both must hold: the byte came, and the child died by the signal. WEXITSTATUS is shown only
    // to explain an early exit.
    ASSERT_TRUE(wrote && WIFSIGNALED(status))
        << "writer stopped early with " << WEXITSTATUS(status);

    RecordFiles files;  // opening rolls back a change that was cut off
    Handle db(files);
    const platform::Result<> opened = db.open(file);
    ASSERT_TRUE(opened) << platform::utf8(opened.failure().text());
    int n = db.count();
    ASSERT_GT(n, 1);
    // Every record must be whole and in sequence, so no append was left half done.
    for (int i = 1; i <= n; ++i) {
        db.go(i);
        ASSERT_EQ(db.field(1), "r" + platform::fromInt(i));
        ASSERT_EQ(db.field(2), "n" + platform::fromInt(i));
    }
    db.first();
    const Gbk photo = db.field(3);
    // The last append and the rewrite of record 1 that follows are separate changes, so the kill
    // can fall between them. With n = 25, record 1 shows p25 or p24.
    EXPECT_TRUE(photo == "p" + platform::fromInt(n) || photo == "p" + platform::fromInt(n - 1))
        << photo;
    db.closeAll();
    EXPECT_EQ(integrity(file), "ok");
    EXPECT_FALSE(fs::exists(test::journalOf(file)));  // one file at rest
}

// What a kill during a change leaves beside the file is finished by recover() alone, without an
// open: a hot journal rolled back into the file (a copy of the file alone then holds no part of
// the change), a journal never made valid removed, and nothing touched where there is nothing to
// finish.
TEST_F(RecordDatabase, RecoverFinishesWhatAKilledWriterLeftBesideTheFile) {
    std::vector<std::vector<Gbk>> many;
    // Each record has only a name. The 3000 records are written once into original.edb, and each
    // case copies from it.
    for (int i = 1; i <= 3000; ++i) many.push_back({"r" + platform::fromInt(i), {}, {}});
    const fs::path original = m_folder / "original.edb";
    ASSERT_TRUE(m_files.create(original, kParticipant));
    {
        Handle db(m_files);
        ASSERT_TRUE(db.open(original));
        ASSERT_TRUE(db.appendMany(many));
    }
    // Each case leaves files in its own folder and states what recover() must do: keep or remove
    // the journal (recover() reports failure exactly when the journal is kept) and leave or change
    // the database bytes.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> leave;
        bool journalLeft;  // by recover()
        bool fileUnchanged;
    };
    const Case cases[] = {
        {"a hot journal, part of the change in the file",
         [&](const fs::path& file) {
             ASSERT_TRUE(test::copyWithHotJournal(original, file));
             // Without part of the change in the file, a rollback would show nothing, so the
             // fixture itself is checked first.
             ASSERT_GT(test::markedInFileAlone(file), 0) << "the fixture shows no fault";
         },
         false, false},
        {"a journal never made valid",
         [&](const fs::path& file) {
             fs::copy_file(original, file);
             // A journal of zero bytes only, which recover() removes without touching the file.
             writeBytes(test::journalOf(file), std::string(512, '\0'));
         },
         false, true},
        {"no journal", [&](const fs::path& file) { fs::copy_file(original, file); }, false, true},
        {"a journal beside no database",
         [&](const fs::path& file) { writeBytes(test::journalOf(file), std::string(512, 'j')); },
         true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = m_folder.path() / ("case" + std::to_string(n++));
        fs::create_directories(folder);
        const fs::path file = folder / "database.edb";
        c.leave(file);
        // "missing" stands for an absent database, so the comparison after recover() also works
        // when there is no file.
        const std::string before = fs::exists(file) ? readBytes(file) : "missing";

        // recover() takes the path without its extension, as open does.
        EXPECT_EQ(RecordFiles::recover(folder / "database").ok(), !c.journalLeft);
        EXPECT_EQ(fs::exists(test::journalOf(file)), c.journalLeft);
        EXPECT_EQ((fs::exists(file) ? readBytes(file) : "missing") == before, c.fileUnchanged);
        // The remaining checks need a database file, which the last case does not have.
        if (!fs::exists(file)) continue;
        // After recovery the file alone holds no part of the change, is sound and opens with all
        // 3000 records.
        EXPECT_EQ(test::markedInFileAlone(file), 0);
        EXPECT_EQ(integrity(file), "ok");
        RecordFiles files;
        Handle db(files);
        const platform::Result<> opened = db.open(file);
        ASSERT_TRUE(opened) << platform::utf8(opened.failure().text());
        EXPECT_EQ(db.count(), 3000);
    }
}

}  // namespace
