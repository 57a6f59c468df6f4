// The draw's records when a file cannot be written: a winner whose mark, board line or count
// cannot be stored stops the run with a box naming the file, is shown only when it is on the
// board, and leaves the three records agreeing; restart and the reset to defaults say so too.
// Writes are made to fail without special rights: a folder where SQLite puts its journal, or where
// a file is replaced.
#include <cstdint>
#include <filesystem>

#include "draw/loaddrawsettings.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
namespace fs = std::filesystem;

// A folder in place of the file (or of the database's journal), with something in it, so that
// neither a rename nor a create can take its place.
void blockWith(const fs::path& place) {
    fs::remove(place);
    fs::create_directories(place / "block");
}

struct WinnerFailure {
    const char* name;
    const char* blocked;  // what is blocked, in the run folder
    const char* file;     // the file the box names
    bool shown;           // the winner reached the board, so is shown and marked
};
void PrintTo(const WinnerFailure& c, std::ostream* os) { *os << c.name; }

class RecordFailure : public DrawEngineTest, public ::testing::WithParamInterface<WinnerFailure> {};

TEST_P(RecordFailure, StopsTheRunAndKeepsTheRecordsAgreeing) {
    const WinnerFailure& c = GetParam();
    settings({{"一等奖", "5", "1", {}}});
    roster(6);
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    open();
    drawRun(1, {1});  // a first run of one winner goes through: 1、人1
    runToPause(1);
    const std::string settingsBefore = h.read("setting.ini");
    blockWith(h.path(c.blocked));
    h.rt().queueRandom(2);
    h.rt().answer(platform::answer::Ok);
    waitWinners(1);
    h.advance(20000);  // nothing further comes

    ASSERT_EQ(boxTexts().size(), 1u);
    const std::string said = boxTexts()[0];
    EXPECT_NE(said.find("无法写入文件：" + h.path(c.file).string()), std::string::npos) << said;
    EXPECT_EQ(h.rt().boxes()[0].icon, platform::Icon::Error);
    // The run is over, the operator can start again once the file is mended.
    EXPECT_EQ(s->revealPeriod(), 0);
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_FALSE(shown("标签EX_过度状态"));
    for (int n = 2; n <= 5; ++n) EXPECT_TRUE(enabled(radio(n)));
    EXPECT_EQ(state().RunCounter, 0);

    const std::string recorded = " 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人1";
    if (c.shown) {
        EXPECT_EQ(text("标签EX_幸运星"), "人2");
        EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单\r\n\r\n人2");
        EXPECT_EQ(board(), recorded + "\r\n\r\n2、人2");
        EXPECT_EQ(text(radio(1)), " 一等奖(2/5)");
        EXPECT_TRUE(marked(2));
    } else {
        EXPECT_EQ(text("标签EX_幸运星"), "读取中…");
        EXPECT_EQ(board(), recorded);
        EXPECT_EQ(text(radio(1)), " 一等奖(1/5)");
        EXPECT_FALSE(marked(2));
        EXPECT_EQ(state().item(1).已抽名额, 1);
    }
    if (fs::is_regular_file(h.path("中奖名单.txt"))) {
        EXPECT_EQ(winnersFile(), board());
    }
    if (fs::is_regular_file(h.path("setting.ini"))) {
        EXPECT_EQ(h.read("setting.ini"), settingsBefore);
    }
    EXPECT_TRUE(marked(1));

    // Mended, the next run goes on from what is recorded.
    fs::remove_all(h.path(c.blocked));
    if (!fs::exists(h.path("setting.ini"))) h.write("setting.ini", settingsBefore);
    h.rt().clearBoxes();
    drawRun(1, {3});
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(state().item(1).已抽名额, c.shown ? 3 : 2);
    EXPECT_EQ(iniValue(1, "已抽名额"), c.shown ? "3" : "2");
    EXPECT_EQ(winnersFile(), board());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordFailure,
    ::testing::Values(WinnerFailure{"Mark", "database.edb-journal", "database.edb", false},
                      WinnerFailure{"Board", "中奖名单.txt", "中奖名单.txt", false},
                      WinnerFailure{"Count", "setting.ini", "setting.ini", true}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordFailureOfAnEarlierWinner : public DrawEngineTest {};

// Mode 1: the winner of item 1, drawn again for item 2, cannot go on the board: only what this
// draw added goes. He stays marked as item 1's winner, so item 1 still passes him over and
// item 2 may still draw him.
TEST_F(RecordFailureOfAnEarlierWinner, KeepsHisMarkAndHisEarlierItem) {
    settings({{"特等奖", "5", "1", {}}, {"一等奖", "5", "1", {}}}, Options{"1", "1", "100", {}});
    roster(6);
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    open();
    drawRun(1, {2});
    const std::string won = " 幸运星榜单\r\n\r\n特等奖\r\n\r\n1、人2";
    ASSERT_EQ(winnersFile(), won);
    ASSERT_EQ(storedRecord(h.path("database.edb"), 2), (StoredRecord{true, 0b01}));

    runToPause(2);
    blockWith(h.path("中奖名单.txt"));
    h.rt().queueRandom(2);
    h.rt().answer(platform::answer::Ok);
    waitWinners(1);
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find("无法写入文件：" + h.path("中奖名单.txt").string()),
              std::string::npos)
        << boxTexts()[0];
    EXPECT_EQ(text("标签EX_幸运星"), "读取中…");
    EXPECT_EQ(text(radio(2)), " 一等奖(0/5)");
    EXPECT_EQ(board(), won);
    fs::remove_all(h.path("中奖名单.txt"));  // mended: the draw writes its board whole again
    EXPECT_EQ(storedRecord(h.path("database.edb"), 2), (StoredRecord{true, 0b01}));
    EXPECT_EQ(markedCount(), 1);

    // Item 1 passes him over; item 2 takes him.
    h.rt().clearBoxes();
    drawRun(1, {2, 3});
    drawRun(2, {2});
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(winnersFile(), won + "\r\n\r\n2、人3\r\n\r\n一等奖\r\n\r\n1、人2");
    EXPECT_EQ(storedRecord(h.path("database.edb"), 2), (StoredRecord{true, 0b11}));
}

struct RestartFailure {
    const char* name;
    const char* blocked;
    const char* file;
    bool boardKept;
    bool countsKept;  // the restart stopped before it touched any file
};
void PrintTo(const RestartFailure& c, std::ostream* os) { *os << c.name; }

class RecordFailureAtRestart : public DrawEngineTest,
                               public ::testing::WithParamInterface<RestartFailure> {};

// Whatever step fails, every winner on the board stays marked and no count exceeds the board.
TEST_P(RecordFailureAtRestart, AFailedWriteIsToldAndTheFilesStillAgree) {
    const RestartFailure& c = GetParam();
    settings({{"一等奖", "5", "2", {}}});
    roster(6);
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    open();
    drawRun(1, {1, 2});
    const std::string wonBoard = board();
    blockWith(h.path(c.blocked));
    h.rt().answer(platform::answer::Ok);
    restart();

    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find("无法写入文件：" + h.path(c.file).string()), std::string::npos)
        << boxTexts()[0];
    if (fs::is_regular_file(h.path("setting.ini"))) {
        // Deleted before the board was touched, unless database.edb refused the restart's intent.
        EXPECT_EQ(iniValue(1, "已抽名额"), c.countsKept ? "2" : "");
    }
    if (fs::is_regular_file(h.path("中奖名单.txt"))) {
        EXPECT_EQ(winnersFile(), c.boardKept ? wonBoard : " 幸运星榜单");
    }
    // The marks go last, so each failure leaves them all.
    fs::remove_all(h.path(c.blocked));
    EXPECT_TRUE(marked(1) && marked(2));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordFailureAtRestart,
    ::testing::Values(RestartFailure{"Counts", "setting.ini", "setting.ini", true, false},
                      RestartFailure{"Board", "中奖名单.txt", "中奖名单.txt", true, false},
                      RestartFailure{"Marks", "database.edb-journal", "database.edb", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordOrderAtRestart : public DrawEngineTest {};

// A fresh board beside marks, with no restart begun (the winners file emptied by hand): the
// opening keeps the evening's marks.
TEST_F(RecordOrderAtRestart, AFreshBoardBesideMarksIsNoRestartCutShort) {
    settings({{"一等奖", "5", "2", {}}}, Options{"2", "1", "100", {}});
    roster(4);
    for (int n : {1, 2, 3}) markRecord(n);
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    open();
    EXPECT_EQ(markedCount(), 3);
    EXPECT_TRUE(h.rt().boxes().empty());
}

TEST_F(RecordOrderAtRestart, AnOpeningWithWinnersOnTheBoardKeepsTheirMarks) {
    settings({{"一等奖", "5", "2", "1"}}, Options{"2", "1", "100", {}});
    roster(4);
    markRecord(3);
    h.write("中奖名单.txt", g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人3"));
    open();
    EXPECT_TRUE(marked(3));
    EXPECT_EQ(markedCount(), 1);
}

class RecordReadAtStart : public DrawEngineTest {};

// A database.edb that cannot be read is not an empty roster: Start names the file and keeps it.
TEST_F(RecordReadAtStart, AFolderInPlaceOfTheDatabaseIsToldAsUnreadable) {
    settings({{"一等奖", "5", "2", {}}});
    blockWith(h.path("database.edb"));
    open();
    choose(1);
    h.rt().answer(platform::answer::Ok);
    start();
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].starts_with("参选人数据库无法读取，抽奖未开始。\r\n"))
        << boxTexts()[0];
    EXPECT_NE(boxTexts()[0].find(h.path("database.edb").string()), std::string::npos);
    EXPECT_TRUE(boxTexts()[0].ends_with("\r\n该文件未作任何改动。"));
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_FALSE(ticked(1));
    EXPECT_TRUE(fs::is_directory(h.path("database.edb") / "block"));
}

TEST_F(RecordReadAtStart, AMissingDatabaseIsStillAnEmptyRoster) {
    settings({{"一等奖", "5", "2", {}}});
    open();
    choose(1);
    h.rt().answer(platform::answer::Ok);
    start();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"参选人为空，请先添加参选人并设置抽奖参数。"});
}

class RecordFailureAtReset : public DrawEngineTest {};

TEST_F(RecordFailureAtReset, AFailedDeleteOfTheCountsIsTold) {
    settings({{"一等奖", "5", "2", "2"}});
    roster(4);
    open();
    ExWindow* w = h.open("DrawSettingsWindow");
    ASSERT_NE(w, nullptr);
    blockWith(h.path("setting.ini"));
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_重置默认");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].starts_with("无法写入文件：" + h.path("setting.ini").string()))
        << boxTexts()[0];
}

}  // namespace
