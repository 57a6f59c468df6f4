// StartProgram: the draw tables allocated, the first window opened, the loop run until the last
// window is gone, the exit routine (FreeGlobals) run once; a first window that cannot be loaded
// ends in the fatal box without the exit routine.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "main/globals.h"
#include "main/startprogram.h"
#include "platform/kit/exwindow.h"
#include "platform/recorddb.h"
#include "tests/support/scriptedruntime.h"
#include "tests/support/hotjournal.h"

namespace {

using platform::gbk;

// A first window whose opening runs a script of the test's.
class StubWindow final : public ExWindow {
public:
    explicit StubWindow(std::function<void(StubWindow*)> onOpen) : m_onOpen(std::move(onOpen)) {}
    void onCreated() override {
        if (m_onOpen) m_onOpen(this);
    }

private:
    std::function<void(StubWindow*)> m_onOpen;
};

// A context of the test's own with only stub windows registered, and a watchdog that ends a loop
// that would otherwise never end.
struct StartProgram : ::testing::Test {
    test::ScriptedRuntime runtime;
    platform::WindowRegistry windows;
    platform::RecordFiles files;
    platform::RecordDatabase participants{files};
    app::DrawState state;
    app::Context ctx{
        runtime, windows, files, participants, state, "/nonexistent/run", "/nonexistent/allusers",
        {}};
    std::vector<platform::Gbk> unexpected;
    bool watchdogFired = false;
    QTimer watchdog;

    void SetUp() override {
        runtime.onUnexpected = [this](const platform::Gbk& what) { unexpected.push_back(what); };
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            watchdogFired = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(3 * 60 * 1000);  // only a safety net for a loop that never ends
    }

    void registerStub(const QString& name, std::function<void(StubWindow*)> onOpen) {
        windows.registerWindow(name, [onOpen] { return new StubWindow(onOpen); });
    }
    // What the draw puts into the tables while the program runs.
    void useTables() {
        state.item(1).项目名称 = gbk("一等奖");
        state.item(5).奖品 = gbk("电视机");
        state.LayoutRects.resize(3);
        state.LayoutHandles.resize(3);
        state.LayoutFractions.resize(3);
        state.LayoutChildCount = 3;
    }
    // The exit routine's only trace: the process ends right after it, so no window, file or
    // sound can show that it ran, or that it ran once.
    bool tablesReleased() const {
        for (const app::PrizeItem& item : state.PrizeTable)
            if (!item.项目名称.empty() || !item.奖品.empty()) return false;
        return state.LayoutRects.empty() && state.LayoutHandles.empty() &&
               state.LayoutFractions.empty();
    }
};

TEST_F(StartProgram, RunsUntilTheFirstWindowClosesThenFreesTheTablesOnce) {
    registerStub("DrawScreen", [this](StubWindow* w) {
        useTables();
        windows.close(w);  // takes effect once this handler has returned
    });
    EXPECT_EQ(program::StartProgram(ctx), 0);
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(windows.openWindows().empty());
    EXPECT_TRUE(tablesReleased());

    // The exit routine does not run a second time.
    useTables();
    windows.runExitRoutine();
    EXPECT_FALSE(tablesReleased());
    EXPECT_TRUE(unexpected.empty());
}

TEST_F(StartProgram, TheLoopRunsWhileAnyWindowIsLeft) {
    bool secondClosed = false;
    registerStub("DrawScreen", [this](StubWindow* w) {
        windows.open("RosterWindow");
        windows.close(w);
    });
    registerStub("RosterWindow", [this, &secondClosed](StubWindow* w) {
        QTimer::singleShot(100, w, [this, w, &secondClosed] {
            secondClosed = true;
            windows.close(w);
        });
    });
    EXPECT_EQ(program::StartProgram(ctx), 0);
    EXPECT_TRUE(secondClosed);
    EXPECT_FALSE(watchdogFired);
}

TEST_F(StartProgram, AnOrderlyExitFromTheFirstOpeningEndsTheProgram) {
    registerStub("DrawScreen", [this](StubWindow*) {
        useTables();
        windows.exitProgram(0);
    });
    EXPECT_EQ(program::StartProgram(ctx), 0);
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(tablesReleased());
}

TEST_F(StartProgram, TheSignInWindowComesFirstWhenThereIsOne) {
    std::vector<QString> opened;
    for (const char* name : {"DrawScreen", "LoginWindow"})
        registerStub(name, [this, &opened](StubWindow* w) {
            opened.push_back(w->objectName());
            windows.close(w);
        });
    EXPECT_EQ(program::FirstWindowName(windows), "LoginWindow");
    EXPECT_EQ(program::StartProgram(ctx), 0);
    EXPECT_EQ(opened, std::vector<QString>{"LoginWindow"});
}

TEST_F(StartProgram, OurLeftoversOfAKilledRunAreGoneBeforeTheFirstWindowOpens) {
    // A writer that was killed: a process id that no longer runs.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);

    char runPattern[] = "/tmp/vexlo-start-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(runPattern);
    ctx.runFolder = root / "run";
    ctx.allUsersFolder = root / "VexloApp";
    const std::vector<std::filesystem::path> leftovers = {
        ctx.runFolder / (".中奖名单.txt." + dead + ".0.tmp"),
        ctx.runFolder / (".setting.ini." + dead + ".3.tmp"),
        ctx.runFolder / (".database.edb." + dead + ".0.new"),
        ctx.allUsersFolder / (".config.ini." + dead + ".1.tmp"),
        ctx.allUsersFolder / ("..key." + dead + ".0.tmp"),
    };
    const std::vector<std::filesystem::path> kept = {
        ctx.runFolder / "setting.ini", ctx.runFolder / "中奖名单.txt",
        ctx.allUsersFolder / "config.ini", ctx.allUsersFolder / ".key"};
    std::filesystem::create_directories(ctx.runFolder);
    std::filesystem::create_directories(ctx.allUsersFolder);
    for (const auto& list : {leftovers, kept})
        for (const auto& file : list) std::ofstream(file) << "x";

    std::vector<std::filesystem::path> presentAtOpening;
    registerStub("DrawScreen", [&](StubWindow* w) {
        for (const auto& folder : {ctx.runFolder, ctx.allUsersFolder})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                presentAtOpening.push_back(entry.path());
        windows.close(w);
    });
    EXPECT_EQ(program::StartProgram(ctx), 0);
    std::sort(presentAtOpening.begin(), presentAtOpening.end());
    std::vector<std::filesystem::path> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(presentAtOpening, expected);
    std::filesystem::remove_all(root);
}

// A kill in the middle of a change of database.edb or userinfo.edb leaves a hot journal; the
// start rolls both back before the first window opens, whether or not that run goes on to open
// the databases, so each file alone holds its last committed state.
TEST_F(StartProgram, HotJournalsOfAKilledWriteAreRolledBackBeforeTheFirstWindowOpens) {
    char runPattern[] = "/tmp/vexlo-start-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(runPattern);
    ctx.runFolder = root / "run";
    ctx.allUsersFolder = root / "VexloApp";
    std::filesystem::create_directories(ctx.runFolder);
    std::filesystem::create_directories(ctx.allUsersFolder);
    const std::filesystem::path original = root / "original.edb";
    ASSERT_TRUE(files.create(original, {{gbk("姓名"), 20}, {gbk("备注"), 20}, {gbk("照片"), 20}}));
    {
        platform::RecordDatabase db(files);
        std::vector<std::vector<platform::Gbk>> many;
        for (int i = 1; i <= 3000; ++i) many.push_back({gbk("人") + platform::fromInt(i), {}, {}});
        ASSERT_TRUE(db.open(original));
        ASSERT_TRUE(db.appendMany(many));
    }
    const std::vector<std::filesystem::path> databases = {ctx.runFolder / "database.edb",
                                                          ctx.runFolder / "userinfo.edb"};
    for (const auto& file : databases) {
        ASSERT_TRUE(test::copyWithHotJournal(original, file));
        ASSERT_GT(test::markedInFileAlone(file), 0) << "the fixture shows no fault";
    }

    std::vector<std::string> atOpening;
    registerStub("DrawScreen", [&](StubWindow* w) {
        for (const auto& file : databases) {
            if (std::filesystem::exists(test::journalOf(file)))
                atOpening.push_back(file.filename().string() + ": journal left");
            if (const int marked = test::markedInFileAlone(file); marked != 0)
                atOpening.push_back(file.filename().string() + ": " + std::to_string(marked) +
                                    " records marked by a change never committed");
        }
        windows.close(w);
    });
    EXPECT_EQ(program::StartProgram(ctx), 0);
    EXPECT_EQ(atOpening, std::vector<std::string>{});
    std::filesystem::remove_all(root);
}

TEST_F(StartProgram, AFirstWindowThatCannotBeLoadedIsFatal) {
    // The factory runs after the tables were allocated; it fills them and then fails.
    windows.registerWindow("DrawScreen", [this] {
        useTables();
        return static_cast<ExWindow*>(nullptr);
    });
    EXPECT_THROW(program::StartProgram(ctx), test::ScriptedRuntime::FatalError);
    EXPECT_EQ(unexpected, std::vector<platform::Gbk>{gbk("载入启动窗口失败")});
    EXPECT_TRUE(runtime.fatalShown());
    EXPECT_FALSE(tablesReleased());  // the fatal end skips the exit routine
}

TEST(Globals, AllocateGivesTheStartUpTablesAndKeepsTheScalars) {
    app::DrawState state;
    state.item(2).名额 = 9;
    state.item(3).项目名称 = gbk("二等奖");
    state.LayoutRects.resize(4);
    state.LayoutChildCount = 4;
    state.CurrentPrizeItem = 2;
    state.RunCounter = 7;
    program::AllocateGlobals(state);
    for (const app::PrizeItem& item : state.PrizeTable) {
        EXPECT_TRUE(item.项目名称.empty());
        EXPECT_EQ(item.名额, 0);
        EXPECT_EQ(item.单次名额, 0);
        EXPECT_EQ(item.已抽名额, 0);
        EXPECT_TRUE(item.奖品.empty());
    }
    EXPECT_TRUE(state.LayoutRects.empty());
    EXPECT_EQ(state.LayoutChildCount, 0);
    EXPECT_EQ(state.CurrentPrizeItem, 2);
    EXPECT_EQ(state.RunCounter, 7);
}

}  // namespace
