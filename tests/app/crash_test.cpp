// Crash safety of the real windows and files: the crash driver (tools/crashdriver.cpp) runs draws,
// saves of the settings, batch imports and new accounts as fast as it can in a run folder of its
// own and is killed with SIGKILL after a seeded random delay, again and again. After every kill
// the files must be usable as the next start finds them: both record databases open and pass
// SQLite's integrity check, setting.ini holds one whole save (never a mix of two), the winners
// file is whole, and every winner that setting.ini counts is on the board in the winners file.
// Three lanes (run folders) run side by side; a fixed number of kills, whatever the machine's
// speed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/programsettings.h"
#include "platform/files.h"
#include "platform/recorddb.h"
#include "platform/text.h"
#include "tests/support/crashphase.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::gbk;

constexpr int kLanes = 3;
constexpr int kKills = 60;

fs::path driverProgram() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "tools" /
           "crashdriver";
}

fs::path sourceDir() {
    if (const char* dir = std::getenv("VEXLO_SOURCE_DIR")) return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Starts the driver with its output appended to a log; the child's pid.
pid_t spawn(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string readText(const fs::path& file) { return platform::files::readAll(file); }

// Everything wrong with a database file, or nothing.
std::string checkDatabase(const fs::path& file, const std::string& password,
                          std::vector<std::string>* names = nullptr) {
    platform::RecordFiles files;
    std::string error;
    auto store = files.acquire(file, password, &error);
    if (!store) return file.filename().string() + " refused: " + platform::utf8(error);
    if (names)
        for (int i = 1; i <= store->count(); ++i) names->push_back(store->value(i, 1));
    store.reset();
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result == "ok" ? std::string() : file.filename().string() + " integrity: " + result;
}

// setting.ini as sections of keys, refusing any line a whole save could not have written.
bool parseIni(const std::string& text,
              std::map<std::string, std::map<std::string, std::string>>* out, std::string* why) {
    std::string section;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || section.empty()) {
            *why = "stray line: " + platform::utf8(line);
            return false;
        }
        (*out)[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return true;
}

// Everything wrong with the files of a run folder after a kill, or nothing.
std::string checkRunFolder(const fs::path& run) {
    const auto settings = app::ProgramSettings::load(run);
    std::vector<std::string> names;
    if (std::string e = checkDatabase(run / "database.edb", {}, &names); !e.empty()) return e;
    if (std::string e = checkDatabase(run / "userinfo.edb", settings.UserDatabasePassword);
        !e.empty())
        return e;

    // setting.ini: one of the two saves, whole.
    std::map<std::string, std::map<std::string, std::string>> ini;
    std::string why;
    const std::string iniText = readText(run / "setting.ini");
    if (iniText.empty()) return "setting.ini is empty";
    if (!parseIni(iniText, &ini, &why)) return "setting.ini: " + why;
    int whole = -1;
    for (int version = 0; version < 2 && whole < 0; ++version) {
        const test::SettingsVersion& v = test::settingsVersion(version == 1);
        bool same = ini[gbk("抽奖")][gbk("抽奖方式")] == v.mode &&
                    ini[gbk("抽奖")][gbk("抽奖形式")] == v.form &&
                    ini[gbk("抽奖")][gbk("抽奖速度")] == v.speed &&
                    ini[gbk("抽奖")][gbk("活动语句")] == gbk(v.slogan);
        for (int row = 0; row < 5; ++row) {
            auto& keys = ini[gbk("项目") + std::to_string(row)];
            same = same && keys[gbk("项目名称")] == gbk(v.items[row].name) &&
                   keys[gbk("名额")] == v.items[row].quota &&
                   keys[gbk("单次名额")] == v.items[row].perRun &&
                   keys[gbk("奖品")] == gbk(v.items[row].prize);
        }
        if (same) whole = version;
    }
    if (whole < 0) return "setting.ini is a mix of two saves:\n" + platform::utf8(iniText);

    // 中奖名单.txt: the board's title, then item headings and numbered winners of the roster.
    const std::string board = readText(run / "中奖名单.txt");
    const std::string title = gbk(" 幸运星榜单"), gap = "\r\n\r\n", mark = gbk("、");
    if (!board.starts_with(title)) return "winners file lost its title: " + platform::utf8(board);
    const std::set<std::string> roster(names.begin(), names.end());
    const test::SettingsVersion& v = test::settingsVersion(whole == 1);
    std::map<int, std::set<int>> numbers;  // by item, -1 before the first heading
    int item = -1;
    for (std::size_t at = title.size(); at < board.size();) {
        if (board.compare(at, gap.size(), gap) != 0)
            return "winners file is torn at byte " + std::to_string(at);
        at += gap.size();
        const std::size_t end = std::min(board.find(gap, at), board.size());
        const std::string entry = board.substr(at, end - at);
        at = end;
        int heading = -1;
        for (int n = 0; n < 5; ++n)
            if (entry == gbk(v.items[n].name)) heading = n + 1;
        if (heading > 0) {
            item = heading;
            continue;
        }
        const auto m = entry.find(mark);
        const std::string number = entry.substr(0, m);
        if (m == std::string::npos || number.empty() ||
            number.find_first_not_of("0123456789") != std::string::npos ||
            !roster.count(entry.substr(m + mark.size())))
            return "winners file holds a line no draw wrote: " + platform::utf8(entry);
        numbers[item].insert(std::stoi(number));
    }
    // Every winner counted is on the board: the numbers 1..count under the item's heading (or
    // before any heading, where a restart leaves the item that was being drawn).
    for (int n = 1; n <= 5; ++n) {
        const std::string counted = ini[gbk("项目") + std::to_string(n - 1)][gbk("已抽名额")];
        const int count = counted.empty() ? 0 : std::stoi(counted);
        for (int k = 1; k <= count; ++k)
            if (!numbers[n].count(k) && !numbers[-1].count(k))
                return "item " + std::to_string(n) + " counts " + std::to_string(count) +
                       " winners, but winner " + std::to_string(k) + " is not on the board:\n" +
                       platform::utf8(board) + "\nsetting.ini:\n" + platform::utf8(iniText);
    }
    return {};
}

struct Lane {
    fs::path root, run, allUsers, scratch, phase, log;
    pid_t pid = -1;
    Clock::time_point killAt;
};

TEST(CrashSafety, EveryFileStaysWholeWhenTheProgramIsKilledAtRandom) {
    const fs::path driver = driverProgram();
    ASSERT_TRUE(fs::exists(driver)) << driver << " is missing: build the target crashdriver";
    const fs::path images = sourceDir() / "resources" / "images";
    ASSERT_TRUE(fs::exists(images)) << images;

    std::string pattern = (fs::temp_directory_path() / "vexlo-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path top = pattern;

    std::vector<Lane> lanes(kLanes);
    for (int i = 0; i < kLanes; ++i) {
        Lane& lane = lanes[i];
        lane.root = top / ("lane" + std::to_string(i));
        lane.run = lane.root / "run";
        lane.allUsers = lane.root / "allusers";
        lane.scratch = lane.root / "scratch";
        lane.phase = lane.root / "phase";
        lane.log = lane.root / "driver.log";
        fs::create_directories(lane.run);
        fs::create_directories(lane.scratch);
        fs::copy(images, lane.run / "images", fs::copy_options::recursive);
        lane.pid = spawn({driver.string(), "setup", "--run", lane.run.string(), "--allusers",
                          lane.allUsers.string()},
                         lane.log);
    }
    for (Lane& lane : lanes) {
        int status = 0;
        ASSERT_EQ(::waitpid(lane.pid, &status, 0), lane.pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "setup failed:\n"
                                                                   << readText(lane.log);
        lane.pid = -1;
        ASSERT_EQ(checkRunFolder(lane.run), "");
    }

    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> delayMs(500, 2500);
    std::map<std::uint32_t, int> killedIn;
    int kills = 0, launched = 0;
    std::string failure;

    while (failure.empty()) {
        bool running = false;
        for (Lane& lane : lanes) {
            if (!failure.empty()) break;
            if (lane.pid < 0) {
                if (launched == kKills) continue;
                ++launched;
                lane.pid =
                    spawn({driver.string(), "run", "--run", lane.run.string(), "--allusers",
                           lane.allUsers.string(), "--scratch", lane.scratch.string(), "--seed",
                           std::to_string(launched), "--phase", lane.phase.string()},
                          lane.log);
                lane.killAt = Clock::now() + std::chrono::milliseconds(delayMs(random));
            }
            running = true;
            int status = 0;
            if (::waitpid(lane.pid, &status, WNOHANG) == lane.pid) {
                failure = "the driver ended by itself (status " + std::to_string(status) + "):\n" +
                          readText(lane.log);
                lane.pid = -1;
                break;
            }
            if (Clock::now() < lane.killAt) continue;
            ::kill(lane.pid, SIGKILL);
            ::waitpid(lane.pid, &status, 0);
            lane.pid = -1;
            ++kills;
            test::CrashNote note;
            const std::string bytes = readText(lane.phase);
            if (bytes.size() >= sizeof note) std::memcpy(&note, bytes.data(), sizeof note);
            ++killedIn[note.phase];
            if (std::string e = checkRunFolder(lane.run); !e.empty())
                failure = "after kill " + std::to_string(kills) + " (in " +
                          test::phaseName(note.phase) + "): " + e;
            else if (readText(lane.log).find("UNEXPECTED") != std::string::npos ||
                     readText(lane.log).find("crashdriver:") != std::string::npos)
                failure = "the driver went astray:\n" + readText(lane.log);
        }
        if (!running) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (Lane& lane : lanes)
        if (lane.pid > 0) {
            ::kill(lane.pid, SIGKILL);
            ::waitpid(lane.pid, nullptr, 0);
        }

    std::ostringstream summary;
    summary << kills - (failure.empty() ? 0 : 1) << " kills survived; killed during:";
    for (const auto& [phase, n] : killedIn) summary << " " << test::phaseName(phase) << " " << n;
    std::cout << summary.str() << std::endl;
    RecordProperty("kills", kills);
    EXPECT_EQ(failure, "") << summary.str() << "\nrun folders kept in " << top;
    if (failure.empty()) EXPECT_EQ(kills, kKills) << summary.str();
    if (failure.empty()) fs::remove_all(top);
}

}  // namespace
