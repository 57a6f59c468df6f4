// Crash safety of the real windows and files: the crash driver (tools/crashdriver.cpp) runs draws
// in draw modes 2 and 1, restarts, resets of the settings to their defaults, saves of the
// settings, batch imports and new accounts as fast as it can in a run folder of its own and is
// killed with SIGKILL after a seeded random delay, again and again. After every kill the program
// is started as an operator would start it (crashdriver start: start-up, sign-in, the draw
// screen's opening) and the files must then hold the draw's invariant: both record databases open
// and pass SQLite's integrity check, setting.ini holds one whole save (never a mix of two), the
// winners file is whole, every winner on the board is marked in database.edb with the item he is
// on the board for, everyone marked is on the board, each item's 已抽名额 equals its winners on
// the board (only a reset of the settings to their defaults, until the restart after it, may
// leave it smaller), every place number once per item, nobody twice on one item, and no
// temporary file or journal is left. Half of the kills are aimed: at a phase of the driver, or,
// by the driver itself, right after one write of a winner's or a restart's records. Three lanes
// (run folders) run side by side; VEXLO_CRASH_KILLS sets how many kills (60 by default), whatever
// the machine's speed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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
#include "tests/support/hotjournal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// The checks read the files as bytes: the GBK texts they look for are bytes too.
std::string gbk(std::string_view utf8) { return platform::gbk(utf8).bytes(); }

constexpr int kLanes = 3;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}
const int kKills = fromEnvironment("VEXLO_CRASH_KILLS", 60);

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
std::string checkDatabase(const fs::path& file, const platform::Gbk& password,
                          std::vector<std::string>* names = nullptr,
                          std::map<std::string, std::uint32_t>* marked = nullptr) {
    platform::RecordFiles files;
    auto acquired = files.acquire(file, password);
    if (!acquired)
        return file.filename().string() + " refused: " + platform::utf8(acquired.failure().text());
    auto store = *acquired;
    for (int i = 1; i <= store->count(); ++i) {
        if (names) names->push_back(store->value(i, 1).bytes());
        if (marked && store->marked(i)) (*marked)[store->value(i, 1).bytes()] |= store->tags(i);
    }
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
            *why = "stray line: " + platform::utf8(platform::Gbk(line));
            return false;
        }
        (*out)[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return true;
}

// Everything wrong with the files of a run folder after a kill, or nothing.
// `countsReset`: the settings were reset to their defaults since the last restart, so the counts
// may be smaller than the board's winners.
std::string checkRunFolder(const fs::path& run, bool countsReset = false) {
    const auto settings = app::ProgramSettings::load(run);
    std::vector<std::string> names;
    std::map<std::string, std::uint32_t> marked;  // name -> the items his record says he won
    if (std::string e = checkDatabase(run / "database.edb", {}, &names, &marked); !e.empty())
        return e;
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
    if (whole < 0)
        return "setting.ini is a mix of two saves:\n" + platform::utf8(platform::Gbk(iniText));

    // 中奖名单.txt: the board's title, then item headings and numbered winners of the roster.
    const std::string board = readText(run / "中奖名单.txt");
    const std::string title = gbk(" 幸运星榜单"), gap = "\r\n\r\n", mark = gbk("、");
    if (!board.starts_with(title))
        return "winners file lost its title: " + platform::utf8(platform::Gbk(board));
    const std::set<std::string> roster(names.begin(), names.end());
    const test::SettingsVersion& v = test::settingsVersion(whole == 1);
    std::array<int, 6> counted{};  // by item 1..5
    for (int n = 1; n <= 5; ++n) {
        const std::string value = ini[gbk("项目") + std::to_string(n - 1)][gbk("已抽名额")];
        counted[n] = value.empty() ? 0 : std::stoi(value);
    }
    // Which item a line belongs to: the heading's item for the line right after a heading (the
    // count may have been reset), the block's item when its number goes on from that item's, else
    // the item whose numbering it continues (a run of the item last left incomplete adds no
    // heading, also after another item's block or at the top of a fresh board).
    std::map<int, std::multiset<int>> numbers;
    std::map<int, std::set<std::string>> winners;  // by item
    std::set<std::string> onBoard;
    std::array<int, 6> last{};
    int item = 0, lines = 0;
    bool headed = false;  // the line follows its item's heading: a run's first winner
    for (std::size_t at = title.size(); at < board.size();) {
        if (board.compare(at, gap.size(), gap) != 0)
            return "winners file is torn at byte " + std::to_string(at);
        at += gap.size();
        const std::size_t end = std::min(board.find(gap, at), board.size());
        const std::string entry = board.substr(at, end - at);
        at = end;
        int heading = 0;
        for (int n = 0; n < 5; ++n)
            if (entry == gbk(v.items[n].name)) heading = n + 1;
        if (heading > 0) {
            item = heading;
            headed = true;
            continue;
        }
        const auto m = entry.find(mark);
        const std::string number = entry.substr(0, m);
        if (m == std::string::npos || number.empty() ||
            number.find_first_not_of("0123456789") != std::string::npos ||
            !roster.count(entry.substr(m + mark.size())))
            return "winners file holds a line no draw wrote: " +
                   platform::utf8(platform::Gbk(entry));
        const int k = std::stoi(number);
        if (!headed && (item == 0 || k != last[item] + 1)) {
            int next = 0;
            for (int n = 1; n <= 5 && next == 0; ++n)
                if (k == last[n] + 1 && counted[n] >= k) next = n;
            for (int n = 1; n <= 5 && next == 0; ++n)
                if (k == last[n] + 1) next = n;
            if (next != 0) item = next;
        }
        headed = false;
        last[item] = k;
        numbers[item].insert(k);
        ++lines;
        const std::string name = entry.substr(m + mark.size());
        onBoard.insert(name);
        if (!winners[item].insert(name).second && !countsReset)
            return "winner " + platform::utf8(platform::Gbk(entry)) + " is twice on item " +
                   std::to_string(item) + ":\n" + platform::utf8(platform::Gbk(board));
        // A winner on the board can never be drawn again where the system says he may not.
        const auto it = marked.find(name);
        if (it == marked.end())
            return "winner " + platform::utf8(platform::Gbk(entry)) +
                   " is on the board but not marked";
        if (item >= 1 && !(it->second & (1u << (item - 1))))
            return "winner " + platform::utf8(platform::Gbk(entry)) + " is on the board for item " +
                   std::to_string(item) + ", which his record does not list";
    }
    for (const auto& [name, items] : marked)
        if (!onBoard.count(name))
            return platform::utf8(platform::Gbk(name)) + " is marked but on no board:\n" +
                   platform::utf8(platform::Gbk(board));
    if (lines == 0 && !marked.empty())
        return "the board lists no winner, yet " + std::to_string(marked.size()) +
               " participants are marked as drawn";
    // Each item's lines hold the numbers 1..count, each once; after a reset of the counts only
    // those up to the count are sure to be there.
    for (int n = 1; n <= 5; ++n) {
        if (!countsReset && static_cast<int>(numbers[n].size()) != counted[n])
            return "item " + std::to_string(n) + " counts " + std::to_string(counted[n]) +
                   " winners, but the board lists " + std::to_string(numbers[n].size()) + ":\n" +
                   platform::utf8(platform::Gbk(board)) + "\nsetting.ini:\n" +
                   platform::utf8(platform::Gbk(iniText));
        for (int k = 1; k <= counted[n]; ++k)
            if (!numbers[n].count(k) || (!countsReset && numbers[n].count(k) != 1))
                return "item " + std::to_string(n) + " counts " + std::to_string(counted[n]) +
                       " winners, but winner " + std::to_string(k) +
                       " is not on the board once:\n" + platform::utf8(platform::Gbk(board)) +
                       "\nsetting.ini:\n" + platform::utf8(platform::Gbk(iniText));
    }
    return {};
}

// Temporary files of ours in a folder: a replacement's ".NAME.PID.N.tmp", a key's ".key.XXXXXX",
// and SQLite's journals beside a database (a copy of the .edb alone must hold every commit).
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with(".") && name.ends_with(".tmp")) || name.starts_with(".key.") ||
            name.ends_with("-journal") || name.ends_with("-wal") || name.ends_with("-shm"))
            found.push_back(name);
    }
    return found;
}

// Runs the program's start (crashdriver start) to its orderly exit; what went wrong, or nothing.
std::string startProgram(const fs::path& driver, const fs::path& run, const fs::path& allUsers,
                         const fs::path& log) {
    const pid_t pid = spawn(
        {driver.string(), "start", "--run", run.string(), "--allusers", allUsers.string()}, log);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return "the start did not end within three minutes";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the start failed (status " + std::to_string(status) + ")";
    return {};
}

struct Lane {
    fs::path root, run, allUsers, scratch, phase, log;
    pid_t pid = -1;
    Clock::time_point killAt;
    // Half of the kills wait for a phase where the draw writes its records, then strike within
    // a few milliseconds; killAt bounds the wait.
    std::optional<test::CrashPhase> target;
    std::string dieAt;  // the step after which the driver kills itself, if any
};

// The writes of a winner's and a restart's records, in the order the draw makes them.
const char* const kSteps[] = {"winner.mark",    "winner.board",   "winner.count",
                              "restart.intent", "restart.counts", "restart.board"};

test::CrashNote readNote(const fs::path& file) {
    test::CrashNote note;
    const std::string bytes = readText(file);
    if (bytes.size() >= sizeof note) std::memcpy(&note, bytes.data(), sizeof note);
    return note;
}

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

    // The start removes the temporary files a kill leaves: a planted one shows it does.
    const fs::path planted = lanes[0].run / ".中奖名单.txt.999999.0.tmp";
    ASSERT_TRUE(platform::files::writeAtomic(planted, "x"));
    ASSERT_EQ(startProgram(driver, lanes[0].run, lanes[0].allUsers, lanes[0].log), "")
        << readText(lanes[0].log);
    ASSERT_FALSE(fs::exists(planted)) << "the start left a killed writer's temporary file";

    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> delayMs(500, 2500);
    std::map<std::uint32_t, int> killedIn;
    std::map<std::string, int> killedAt;  // kills right after a write, by step
    int kills = 0, launched = 0;
    std::string failure;

    while (failure.empty()) {
        bool running = false;
        for (Lane& lane : lanes) {
            if (!failure.empty()) break;
            if (lane.pid < 0) {
                if (launched == kKills) continue;
                ++launched;
                const test::CrashPhase targets[] = {
                    test::CrashPhase::Reveal, test::CrashPhase::EndOfRun, test::CrashPhase::Restart,
                    test::CrashPhase::ResetDefaults};
                const int pick = std::uniform_int_distribution<int>(0, 15)(random);
                std::vector<std::string> args = {driver.string(), "run",
                                                 "--run",         lane.run.string(),
                                                 "--allusers",    lane.allUsers.string(),
                                                 "--scratch",     lane.scratch.string(),
                                                 "--seed",        std::to_string(launched),
                                                 "--phase",       lane.phase.string()};
                lane.target.reset();
                lane.dieAt.clear();
                lane.killAt = Clock::now() + std::chrono::milliseconds(delayMs(random));
                if (pick < 4) {
                    lane.target = targets[pick];
                    lane.killAt += std::chrono::seconds(4);
                } else if (pick < 10) {
                    // The driver dies at the step itself; the delay only bounds the wait.
                    lane.dieAt = kSteps[pick - 4];
                    const bool ofWinner = lane.dieAt.starts_with("winner.");
                    const int after =
                        ofWinner ? std::uniform_int_distribution<int>(1, 4)(random) : 1;
                    args.insert(args.end(),
                                {"--die-at", lane.dieAt, "--die-after", std::to_string(after)});
                    lane.killAt += std::chrono::seconds(ofWinner ? 60 : 120);
                }
                lane.pid = spawn(args, lane.log);
            }
            running = true;
            int status = 0;
            bool died = false;
            if (::waitpid(lane.pid, &status, WNOHANG) == lane.pid) {
                died = !lane.dieAt.empty() && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                if (!died) {
                    failure = "the driver ended by itself (status " + std::to_string(status) +
                              "):\n" + readText(lane.log);
                    lane.pid = -1;
                    break;
                }
            }
            if (lane.target &&
                readNote(lane.phase).phase == static_cast<std::uint32_t>(*lane.target)) {
                lane.target.reset();
                lane.killAt =
                    Clock::now() +
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random));
            }
            if (!died && Clock::now() < lane.killAt) continue;
            if (!died) {
                ::kill(lane.pid, SIGKILL);
                ::waitpid(lane.pid, &status, 0);
            }
            lane.pid = -1;
            ++kills;
            const test::CrashNote note = readNote(lane.phase);
            ++killedIn[note.phase];
            if (died) ++killedAt[lane.dieAt];
            std::string e = startProgram(driver, lane.run, lane.allUsers, lane.log);
            if (e.empty()) e = checkRunFolder(lane.run, note.countsReset != 0);
            if (e.empty())
                for (const fs::path& folder : {lane.run, lane.allUsers})
                    for (const std::string& name : leftovers(folder))
                        e += "left after the start: " + (folder / name).string() + "\n";
            if (!e.empty())
                failure = "after kill " + std::to_string(kills) + " (in " +
                          test::phaseName(note.phase) +
                          (died ? ", right after " + lane.dieAt : std::string()) + "): " + e;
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

    // The journal of a mark a kill cut short, beside a board with winners (whose opening has no
    // reason to read the database): rolled back by the start all the same.
    const auto withWinners = std::find_if(lanes.begin(), lanes.end(), [](const Lane& lane) {
        return readText(lane.run / "中奖名单.txt") != gbk(" 幸运星榜单");
    });
    std::string afterPlant;
    if (failure.empty() && withWinners != lanes.end()) {
        const Lane& lane = *withWinners;
        // The lane may have been killed between a reset of the settings and the restart after it.
        const bool countsReset = readNote(lane.phase).countsReset != 0;
        const fs::path database = lane.run / "database.edb", copy = lane.scratch / "copy.edb";
        fs::copy_file(database, copy, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(test::copyWithHotJournal(copy, database));
        fs::remove(copy);
        afterPlant = startProgram(driver, lane.run, lane.allUsers, lane.log);
        for (const std::string& name : leftovers(lane.run))
            afterPlant += "a planted journal was left after the start: " + name + "\n";
        if (afterPlant.empty()) afterPlant = checkRunFolder(lane.run, countsReset);
    }

    std::ostringstream summary;
    summary << kills - (failure.empty() ? 0 : 1) << " kills survived; killed during:";
    for (const auto& [phase, n] : killedIn) summary << " " << test::phaseName(phase) << " " << n;
    summary << "; right after:";
    for (const auto& [step, n] : killedAt) summary << " " << step << " " << n;
    std::cout << summary.str() << std::endl;
    RecordProperty("kills", kills);
    EXPECT_EQ(failure, "") << summary.str() << "\nrun folders kept in " << top;
    EXPECT_EQ(afterPlant, "") << "run folders kept in " << top;
    if (failure.empty()) {
        EXPECT_EQ(kills, kKills) << summary.str();
    }
    if (failure.empty() && afterPlant.empty()) fs::remove_all(top);
}

}  // namespace
