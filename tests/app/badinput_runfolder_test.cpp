// Hostile run folders met by the settings window, the roster window and the sign-in window: a
// read-only file, a folder, a FIFO or a link to a device in a file's place, a full disk, and
// damaged databases. Each is told in a clear box that names the file and says what is wrong, and
// the file is left byte for byte as it was, with nothing added beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recorddb.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using test::g;

// The state of a path as the test compares it: a file's bytes, or what else stands there.
std::string snapshot(const fs::path& p) {
    switch (fs::symlink_status(p).type()) {
        case fs::file_type::regular:
            return "file:" + platform::files::readAll(p);
        case fs::file_type::not_found:
            return "missing";
        default:
            return "type " + std::to_string(static_cast<int>(fs::symlink_status(p).type()));
    }
}

using test::namesIn;

std::string randomBytes(std::size_t n) {
    std::mt19937 random(20240601);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void rawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// "reason PATH" + that the file was left as it was, as the boxes say it.
std::string untouched(const char* reason, const fs::path& file) {
    return platform::utf8(platform::files::untouchedText(
        g(reason) + platform::files::gbkName(platform::RecordFiles::canonical(file))));
}

std::string failed(const char* what, const fs::path& file, const char* reason) {
    return platform::utf8(platform::files::untouchedText(g(what) + platform::files::gbkName(file) +
                                                         g("（") + g(reason) + g("）")));
}

// Writes of this process fail past a few bytes, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

struct DamagedDatabase {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* reason;
};

class HostileRunFolder : public ::testing::Test {
protected:
    test::Harness h;

    std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : h.rt().boxes()) {
            texts.push_back(platform::utf8(box.text));
            EXPECT_EQ(box.icon, platform::Icon::Error) << texts.back();
        }
        return texts;
    }
    // The sound file of that path damaged as the case says; the file's state and the run folder's
    // names, which must stay so, and no box yet.
    std::pair<std::string, std::vector<std::string>> damage(const fs::path& file,
                                                            const std::string& sound,
                                                            const DamagedDatabase& c) {
        fs::remove_all(file);
        EXPECT_TRUE(platform::files::writeAtomic(file, sound));
        c.damage(file);
        h.rt().clearBoxes();
        return {snapshot(file), namesIn(h.runFolder())};
    }
    // Opens a window whose opening may show boxes, answering each.
    ExWindow* openAnswering(const char* name, std::size_t boxes) {
        for (std::size_t i = 0; i < boxes; ++i) h.rt().answer(platform::answer::Ok);
        return h.open(QString::fromUtf8(name));
    }
};

// --- setting.ini -----------------------------------------------------------------------------

struct SettingsCase {
    const char* what;
    std::function<void(const fs::path&)> occupy;
    const char* readReason;   // shown at the opening; nullptr when the file reads as it is
    const char* writeReason;  // shown by the save and by the reset
};

const std::string kSettings =
    g("[项目0]\r\n项目名称=一等奖\r\n名额=3\r\n单次名额=1\r\n已抽名额=2\r\n奖品=书\r\n").bytes();

// setting.ini made unwritable, or unreadable too, in each way the run folder can hold it.
std::vector<SettingsCase> occupiedSettings() {
    return {
        {"read-only (0444)",
         [](const fs::path& p) {
             ASSERT_TRUE(platform::files::writeAtomic(p, kSettings));
             ::chmod(p.c_str(), 0444);
         },
         nullptr, "文件为只读"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); },
         "同名的文件夹占用了该文件名", "同名的文件夹占用了该文件名"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "不是普通文件", "不是普通文件"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "不是普通文件", "不是普通文件"},
    };
}

TEST_F(HostileRunFolder, SettingsWindowTellsWhySettingIniCannotBeReadOrWritten) {
    const fs::path file = h.path("setting.ini");
    for (const SettingsCase& c : occupiedSettings()) {
        SCOPED_TRACE(c.what);
        c.occupy(file);
        const std::string before = snapshot(file);
        const auto names = namesIn(h.runFolder());
        h.rt().clearBoxes();

        ExWindow* w = openAnswering("DrawSettingsWindow", c.readReason ? 1 : 0);
        ASSERT_NE(w, nullptr);
        h.type(w, "编辑框EX_奖项0", "特等奖");
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_保存");
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_重置默认");

        std::vector<std::string> expected;
        if (c.readReason) expected.push_back(failed("无法读取文件：", file, c.readReason));
        expected.push_back(failed("无法写入文件：", file, c.writeReason));
        expected.push_back(failed("无法写入文件：", file, c.writeReason));
        EXPECT_EQ(boxTexts(), expected);
        EXPECT_TRUE(h.rt().allAnswersUsed());
        EXPECT_EQ(snapshot(file), before);
        EXPECT_EQ(namesIn(h.runFolder()), names) << "a temporary file was left";
        h.windows().close(w);
        h.pump();
        fs::remove_all(file);
    }
}

TEST_F(HostileRunFolder, SettingsWindowTellsOfAFullDiskAndKeepsTheOldFile) {
    const fs::path file = h.path("setting.ini");
    h.write("setting.ini", kSettings);
    ExWindow* w = h.open("DrawSettingsWindow");
    ASSERT_NE(w, nullptr);
    h.type(w, "编辑框EX_奖项0", "特等奖");
    {
        FullDisk full;
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_保存");
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_重置默认");
    }
    const std::string box = failed("无法写入文件：", file, "磁盘空间不足");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{box, box}));
    EXPECT_EQ(h.read("setting.ini"), kSettings);
    EXPECT_EQ(namesIn(h.runFolder()), std::vector<std::string>{"setting.ini"});
}

// The draw screen opens at once over a setting.ini it cannot read, with blank items as for no
// file, and says why in the box the settings window shows for it; nothing is written in its place.
TEST_F(HostileRunFolder, TheDrawScreenTellsASettingsFileItCannotRead) {
    const fs::path file = h.path("setting.ini");
    for (const SettingsCase& c : occupiedSettings()) {
        if (!c.readReason) continue;  // read as it is: nothing to tell
        SCOPED_TRACE(c.what);
        c.occupy(file);
        const std::string before = snapshot(file);
        const auto names = namesIn(h.runFolder());
        h.rt().clearBoxes();

        ExWindow* screen = openAnswering("DrawScreen", 1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{failed("无法读取文件：", file, c.readReason)});
        EXPECT_TRUE(h.rt().allAnswersUsed());
        EXPECT_EQ(h.textUtf8(screen, "单选框EX1"), " (0/0)");
        EXPECT_EQ(snapshot(file), before);
        EXPECT_EQ(namesIn(h.runFolder()), names);
        h.windows().close(screen);
        h.pump();
        fs::remove_all(file);
    }
}

// --- database.edb and userinfo.edb -----------------------------------------------------------

std::vector<DamagedDatabase> damagedDatabases(const std::string& sound) {
    const auto replaceWith = [](std::string bytes) {
        return [bytes](const fs::path& file) {
            ASSERT_TRUE(platform::files::writeAtomic(file, bytes));
        };
    };
    return {
        {"0 bytes", replaceWith(""), "不是本程序的数据库文件："},
        {"64 KB of random bytes", replaceWith(randomBytes(64 * 1024)), "不是本程序的数据库文件："},
        {"cut to its first page", replaceWith(sound.substr(0, 4096)), "数据库文件已损坏："},
        {"a newer format",
         [](const fs::path& file) {
             rawSql(file, "UPDATE meta SET value='3' WHERE key='version'");
         },
         "数据库文件来自更新版本的程序，无法打开："},
        {"another program's SQLite file",
         [](const fs::path& file) {
             fs::remove(file);
             rawSql(file, "CREATE TABLE records(f1 BLOB, f2 BLOB, f3 BLOB)");
         },
         "不是本程序的数据库文件："},
        {"a folder",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "同名的文件夹占用了数据库文件名："},
    };
}

TEST_F(HostileRunFolder, RosterWindowTellsWhyDatabaseEdbIsRefusedAndChangesNothing) {
    const fs::path file = h.path("database.edb");
    std::vector<std::vector<platform::Gbk>> records;
    for (int n = 1; n <= 200; ++n) records.push_back({g("人") + platform::fromInt(n), {}, {}});
    h.makeRoster(records);
    const std::string sound = h.read("database.edb");

    for (const DamagedDatabase& c : damagedDatabases(sound)) {
        SCOPED_TRACE(c.what);
        const auto [before, names] = damage(file, sound, c);

        // Opening, 初始化默认设置, an add and 清空数据 each say it once and do nothing else.
        ExWindow* w = openAnswering("RosterWindow", 1);
        ASSERT_NE(w, nullptr);
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_初始化");
        h.type(w, "编辑框EX_姓名", "新来的");
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_确认添加");
        h.rt().answer(platform::answer::Ok);
        h.click(w, "按钮EX_清空数据");

        EXPECT_EQ(boxTexts(), std::vector<std::string>(4, untouched(c.reason, file)));
        EXPECT_TRUE(h.rt().allAnswersUsed());
        EXPECT_EQ(snapshot(file), before) << "the database was changed";
        EXPECT_EQ(namesIn(h.runFolder()), names) << "a file was added or removed";
        h.windows().close(w);
        h.pump();
    }
}

TEST_F(HostileRunFolder, SignInTellsWhyUserinfoEdbIsRefusedAndChangesNothing) {
    const fs::path file = h.path("userinfo.edb");
    const auto makeUsers = [&](const char* password) {
        fs::remove_all(file);
        ASSERT_TRUE(h.recordFiles().create(file, {{g("用户名"), 20}, {g("密码"), 128}}));
        platform::RecordDatabase db(h.recordFiles());
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.append({g("张三"), g("123")}));
        ASSERT_TRUE(db.setPassword(g(password)));
    };
    makeUsers("413072");
    const std::string sound = h.read("userinfo.edb");

    std::vector<DamagedDatabase> cases = damagedDatabases(sound);
    cases.push_back({"protected with another password",
                     [&](const fs::path&) { makeUsers("654321"); }, "数据库密码不正确："});
    for (const DamagedDatabase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [before, names] = damage(file, sound, c);

        ExWindow* login = h.open("LoginWindow");
        ASSERT_NE(login, nullptr);
        h.type(login, "编辑框EX_用户名", "张三");
        h.type(login, "编辑框EX_密码", "123");
        h.rt().answer(platform::answer::Ok);
        h.click(login, "按钮EX_登录");

        EXPECT_EQ(boxTexts(), std::vector<std::string>{untouched(c.reason, file)});
        EXPECT_EQ(h.find("DrawScreen"), nullptr);
        EXPECT_EQ(snapshot(file), before) << "the user database was changed";
        EXPECT_EQ(namesIn(h.runFolder()), names);
        h.windows().close(login);
        h.pump();
    }
}

TEST_F(HostileRunFolder, AnAddWithoutADatabaseSaysSoAndCreatesNothing) {
    ExWindow* w = h.open("RosterWindow");
    ASSERT_NE(w, nullptr);
    h.type(w, "编辑框EX_姓名", "新来的");
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_确认添加");
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{untouched("数据库文件不存在：", h.path("database.edb"))});
    EXPECT_TRUE(namesIn(h.runFolder()).empty());
}

// --- 中奖名单.txt ----------------------------------------------------------------------------

TEST_F(HostileRunFolder, AReadOnlyWinnersFileIsNotReplacedByTheDemoRosterAndThatIsTold) {
    h.makeRoster({{g("人1"), {}, {}}});
    fs::create_directories(h.path("photos"));
    const std::string board = g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人1").bytes();
    h.write("中奖名单.txt", board);
    ::chmod(h.path("中奖名单.txt").c_str(), 0444);

    ExWindow* w = h.open("RosterWindow");
    ASSERT_NE(w, nullptr);
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_初始化");

    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              failed("无法写入文件：", h.path("中奖名单.txt"), "文件为只读")});
    EXPECT_EQ(h.read("中奖名单.txt"), board);
    EXPECT_EQ(h.ctx().participants.count(), 0);  // closed again by the re-bind
}

}  // namespace
