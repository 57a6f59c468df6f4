// Damaged and hostile database.edb files, each met by the draw: Start says which file cannot be
// read and why, and the file stays byte for byte as it was with nothing left beside it. The roster
// window's side is in badinput_runfolder_test.cpp.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/files.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
namespace fs = std::filesystem;

// Runs SQL on a database file behind the program's back.
void rawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string randomBytes(std::size_t n) {
    std::mt19937 random(20240601);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

class BadDatabaseFile : public DrawEngineTest {
protected:
    // A sound roster of n participants made by the program's own record database, then changed
    // by `damage` (which may rewrite the file); the bytes the test then expects to stay.
    std::string makeDamaged(int n, const std::function<void(const fs::path&)>& damage) {
        fs::remove(h.path("database.edb"));
        roster(n);
        damage(h.path("database.edb"));
        return h.read("database.edb");
    }
    // Only the file itself and setting.ini in the run folder: no journal, no copy.
    std::vector<std::string> runFolderFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(h.runFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BadDatabaseFile, StartSaysWhatIsWrongAndLeavesTheFileAsItWas) {
    const auto replaceWith = [](std::string bytes) {
        return [bytes](const fs::path& file) {
            ASSERT_TRUE(platform::files::writeAtomic(file, bytes));
        };
    };
    std::string sound;
    makeDamaged(200, [&](const fs::path& file) { sound = platform::files::readAll(file); });
    ASSERT_GT(sound.size(), 8192u);

    struct Case {
        const char* what;
        int records;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"a settings file under the database's name", 0,
         replaceWith(g("[项目0]\r\n名额=1\r\n").bytes())},
        {"0 bytes", 0, replaceWith("")},
        {"64 KB of random bytes", 0, replaceWith(randomBytes(64 * 1024))},
        {"random bytes after a true SQLite header", 0,
         replaceWith(sound.substr(0, 100) + randomBytes(sound.size() - 100))},
        {"cut in half", 0, replaceWith(sound.substr(0, sound.size() / 2))},
        {"cut to its first page", 0, replaceWith(sound.substr(0, 4096))},
        {"a newer format", 3,
         [](const fs::path& file) {
             rawSql(file, "UPDATE meta SET value='3' WHERE key='version'");
         }},
        {"another program's SQLite file", 3,
         [](const fs::path& file) {
             fs::remove(file);
             rawSql(file,
                    "CREATE TABLE records(f1 BLOB, f2 BLOB, f3 BLOB);"
                    "INSERT INTO records VALUES('a','b','c')");
         }},
        // Found by the record database's fuzz test: writes would change nothing yet succeed.
        {"records whose id is no longer the row key", 3,
         [](const fs::path& file) {
             rawSql(file,
                    "PRAGMA writable_schema=ON; UPDATE sqlite_master SET "
                    "sql=replace(sql,'id INTEGER PRIMARY KEY','id INTEGER') WHERE name='records'");
         }},
        // A mark would empty the roster.
        {"a trigger added", 3,
         [](const fs::path& file) {
             rawSql(file,
                    "CREATE TRIGGER wipe AFTER UPDATE ON records BEGIN DELETE FROM records; END");
         }},
    };

    settings({{"一等奖", "3", "1", {}}});
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = makeDamaged(c.records, c.damage);
        const auto files = runFolderFiles();
        h.rt().clearBoxes();

        choose(1);
        h.rt().answer(platform::answer::Ok);
        start();
        // Said as what it is, not as an empty roster: which file, why, and that it was kept.
        ASSERT_EQ(boxTexts().size(), 1u);
        const std::string said = boxTexts()[0];
        EXPECT_TRUE(said.starts_with("参选人数据库无法读取，抽奖未开始。\r\n")) << said;
        EXPECT_NE(said.find(h.path("database.edb").string()), std::string::npos) << said;
        EXPECT_TRUE(said.ends_with("\r\n该文件未作任何改动。")) << said;
        EXPECT_TRUE(shown("按钮EX_开始"));
        EXPECT_FALSE(h.ctx().participants.isOpen());

        EXPECT_TRUE(h.rt().allAnswersUsed());
        EXPECT_EQ(h.rt().boxes().size(), 1u);  // nothing beyond Start's
        EXPECT_TRUE(h.read("database.edb") == bytes) << "the file was changed";
        EXPECT_EQ(runFolderFiles(), files);
    }

    // A sound file in its place is the roster again.
    makeDamaged(3, [](const fs::path&) {});
    h.rt().clearBoxes();
    choose(1);
    start();
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_FALSE(shown("按钮EX_开始"));
}

}  // namespace
