// The draw engine without the draw screen: what a load gives its follower, the order of a winner's
// records with what each failure reports, and what the next opening makes of a winner or a
// restart cut short after each of its writes.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <stdexcept>

#include "draw/drawengine.h"
#include "draw/engine.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
namespace fs = std::filesystem;

// The file a write of the engine failed on, none when it succeeded.
fs::path failedFile(const platform::Result<>& result) {
    return result ? fs::path() : result.failure().file;
}

// Stands for the end of the program right after a write: the engine goes, the files stay.
struct Killed : std::runtime_error {
    Killed() : std::runtime_error("killed") {}
};

class DrawEngine : public DrawEngineTest {
protected:
    // The program ends (Killed) right after the engine's write of that name.
    void killAfter(std::string step) {
        engine.setStepHook([step = std::move(step)](std::string_view at) {
            if (at == step) throw Killed();
        });
    }
    // Item 1 of quota 5 with two winners over three participants, loaded; record `n` current as
    // the first winner of a run that goes on with the item.
    void ready(int n) {
        settings({{"一等奖", "5", "1", "2"}});
        roster(3);
        h.write("中奖名单.txt", g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人2\r\n\r\n2、人3"));
        engine.load();
        state().CurrentPrizeItem = 1;
        state().RunCounter = 1;
        state().HeadingItem = 1;  // the item goes on: no heading before its line
        draw::engine::openParticipants(h.ctx());
        h.ctx().participants.go(n);
    }

    draw::DrawEngine engine{h.ctx()};
};

struct LoadCase {
    const char* name;
    std::optional<std::string> form;
    bool formRead;
    std::int16_t drawForm;  // the state's form after the load, from 2 before it
};

TEST_F(DrawEngine, ALoadFillsTheStateAndTheBoardAndTellsTheFollower) {
    const LoadCase cases[] = {{"ByName", "1", true, 1},
                              {"ByNote", "3", true, 3},
                              {"Unknown", "4", false, 2},
                              {"Absent", std::nullopt, false, 2}};
    for (const LoadCase& c : cases) {
        Options o;
        o.form = c.form;
        o.slogan = "年会";
        settings({{"一等奖", "5", "1", "2"}}, o);
        h.write("中奖名单.txt", g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人1\r\n\r\n2、人2"));
        state().DrawForm = 2;
        std::optional<draw::DrawEngine::Loaded> told;
        engine.setFollower([&](const draw::DrawEngine::Loaded& l) { told = l; });
        engine.load();

        ASSERT_TRUE(told) << c.name;
        EXPECT_EQ(platform::utf8(told->slogan), "年会") << c.name;
        EXPECT_EQ(told->formRead, c.formRead) << c.name;
        EXPECT_EQ(state().DrawForm, c.drawForm) << c.name;
        EXPECT_EQ(state().item(1).已抽名额, 2) << c.name;
        EXPECT_EQ(engine.records().board(), test::raw(h.read("中奖名单.txt"))) << c.name;
    }
}

struct RecordCase {
    const char* name;
    const char* blocked;  // what is blocked in the run folder; none when empty
    const char* failed;   // the file reported; none when empty
    bool onBoard, marked, counted;
    int runWinners;  // the count less the one read from the file before the run's first winner
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class DrawEngineRecord : public DrawEngine, public ::testing::WithParamInterface<RecordCase> {};

// Mark, board, count: each failure stops there, reports its file, and leaves no board line
// without its mark and no count without its line.
TEST_P(DrawEngineRecord, WritesMarkBoardCountInOrderAndReportsTheFirstFailure) {
    const RecordCase& c = GetParam();
    ready(1);
    const platform::Gbk boardBefore = test::raw(h.read("中奖名单.txt"));
    const std::string settingsBefore = h.read("setting.ini");
    if (*c.blocked) {
        fs::remove(h.path(c.blocked));
        fs::create_directories(h.path(c.blocked) / "block");
    }

    const draw::DrawEngine::Recorded r = engine.recordWinner(1, person(1));

    EXPECT_EQ(failedFile(r.written), *c.failed ? h.path(c.failed) : fs::path());
    EXPECT_EQ(r.onBoard, c.onBoard);
    if (*c.blocked) fs::remove_all(h.path(c.blocked));
    EXPECT_EQ(marked(1), c.marked);
    const std::string line = "\r\n\r\n3、人1";
    EXPECT_EQ(platform::utf8(engine.records().board()),
              platform::utf8(boardBefore) + (c.onBoard ? line : ""));
    if (std::string(c.blocked) != "中奖名单.txt") {
        EXPECT_EQ(test::raw(h.read("中奖名单.txt")), engine.records().board());
    }
    EXPECT_EQ(state().item(1).已抽名额, c.onBoard ? 3 : 2);
    if (std::string(c.blocked) != "setting.ini") {
        EXPECT_EQ(iniValue(1, "已抽名额"), c.counted ? "3" : "2");
    }
    EXPECT_EQ(engine.runWinners(1), c.runWinners);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DrawEngineRecord,
    ::testing::Values(RecordCase{"Recorded", "", "", true, true, true, 1},
                      RecordCase{"Mark", "database.edb-journal", "database.edb", false, false,
                                 false, 0},
                      RecordCase{"Board", "中奖名单.txt", "中奖名单.txt", false, false, false, 0},
                      // The blocked file reads no stored count: 3 less 0.
                      RecordCase{"Count", "setting.ini", "setting.ini", true, true, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct KillCase {
    const char* step;  // the write after which the program ends
    const char* torn;  // bytes of the winner's entries that reached the board before a tear
    bool boardByHand;  // the board replaced by hand before the next opening
    bool recorded;     // the opening finishes him (else undoes him)
};
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.step << (c.boardByHand ? "+hand" : "");
}

class DrawEngineKilled : public DrawEngine, public ::testing::WithParamInterface<KillCase> {};

// Whatever write a winner's recording was cut after, the next opening leaves him on the board
// once, counted and marked for his item, or (his board gone) neither on it, counted nor marked.
TEST_P(DrawEngineKilled, TheOpeningFinishesOrUndoesTheWinner) {
    const KillCase& c = GetParam();
    ready(1);
    const std::string before = h.read("中奖名单.txt");
    killAfter(c.step);
    EXPECT_THROW(engine.recordWinner(1, person(1)), Killed);
    if (*c.torn) h.write("中奖名单.txt", before + platform::gbk(c.torn).bytes());
    const std::string byHand = platform::gbk(" 幸运星榜单\r\n\r\n手写").bytes();
    if (c.boardByHand) h.write("中奖名单.txt", byHand);

    draw::DrawEngine next(h.ctx());
    EXPECT_EQ(failedFile(next.completeInterrupted()), fs::path());
    next.load();
    const std::string line = platform::gbk("\r\n\r\n3、人1").bytes();
    EXPECT_EQ(h.read("中奖名单.txt"), c.boardByHand ? byHand : before + (c.recorded ? line : ""));
    EXPECT_EQ(iniValue(1, "已抽名额"), c.recorded ? "3" : "2");
    EXPECT_EQ(marked(1), c.recorded);
    auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
    EXPECT_EQ(store->tags(1), c.recorded ? 1u : 0u);
    EXPECT_EQ(store->note(draw::WinnerIntent::kNote), "");
    // A second opening finds nothing left to do.
    EXPECT_EQ(failedFile(draw::DrawEngine(h.ctx()).completeInterrupted()), fs::path());
    EXPECT_EQ(iniValue(1, "已抽名额"), c.recorded ? "3" : "2");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DrawEngineKilled,
    ::testing::Values(KillCase{"winner.mark", "", false, true},
                      KillCase{"winner.mark", "\r\n\r\n3", false, true},  // a torn append
                      KillCase{"winner.mark", "", true, false},
                      KillCase{"winner.board", "", false, true},   // the count one behind
                      KillCase{"winner.count", "", false, true}),  // a finished intent left
    [](const auto& info) {
        std::string name = info.param.step;
        name.erase(name.find('.'), 1);
        return name + (*info.param.torn ? "Torn" : "") + (info.param.boardByHand ? "ByHand" : "");
    });

// Mode 1: record 1 has won item 2 and is drawn for item 1; the program ends right after his mark
// and the board is replaced by hand before the next opening. The opening undoes only this draw:
// he keeps his mark and item 2.
TEST_F(DrawEngine, AnUndoneWinnerOfAnEarlierItemKeepsHisMarkAndThatItem) {
    settings({{"一等奖", "5", "1", "0"}, {"二等奖", "5", "1", "1"}}, Options{"1", "1", "100", {}});
    roster(3);
    h.write("中奖名单.txt", g(" 幸运星榜单\r\n\r\n二等奖\r\n\r\n1、人1"));
    markRecordWon(1, 0b10);
    engine.load();
    state().CurrentPrizeItem = 1;
    state().RunCounter = 1;
    draw::engine::openParticipants(h.ctx());
    h.ctx().participants.go(1);
    killAfter("winner.mark");
    EXPECT_THROW(engine.recordWinner(1, person(1)), Killed);
    EXPECT_EQ(storedRecord(h.path("database.edb"), 1), (StoredRecord{true, 0b11}));
    h.ctx().participants.closeAll();
    const std::string byHand = platform::gbk(" 幸运星榜单\r\n\r\n手写").bytes();
    h.write("中奖名单.txt", byHand);

    draw::DrawEngine next(h.ctx());
    EXPECT_EQ(failedFile(next.completeInterrupted()), fs::path());
    EXPECT_EQ(storedRecord(h.path("database.edb"), 1), (StoredRecord{true, 0b10}));
    EXPECT_EQ(h.read("中奖名单.txt"), byHand);
    EXPECT_EQ(iniValue(1, "已抽名额"), "0");
    EXPECT_EQ(iniValue(2, "已抽名额"), "1");
}

class DrawEngineKilledAtRestart : public DrawEngine,
                                  public ::testing::WithParamInterface<const char*> {};

// A restart cut short after any of its writes is finished at the next opening: no count, the
// fresh board, nobody marked.
TEST_P(DrawEngineKilledAtRestart, TheOpeningFinishesTheRestart) {
    ready(1);
    markRecord(2);
    markRecord(3);
    killAfter(GetParam());
    EXPECT_THROW(engine.restart(), Killed);
    h.ctx().participants.closeAll();

    draw::DrawEngine next(h.ctx());
    EXPECT_EQ(failedFile(next.completeInterrupted()), fs::path());
    EXPECT_EQ(iniValue(1, "已抽名额"), "");
    EXPECT_EQ(winnersFile(), " 幸运星榜单");
    EXPECT_EQ(markedCount(), 0);
    auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
    EXPECT_EQ(store->note(draw::WinnerIntent::kRestartNote), "");
}

INSTANTIATE_TEST_SUITE_P(Steps, DrawEngineKilledAtRestart,
                         ::testing::Values("restart.intent", "restart.counts", "restart.board"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

struct LastRecordCase {
    const char* step;  // the write after which the restart was cut short
    int records;
};
void PrintTo(const LastRecordCase& c, std::ostream* os) {
    *os << c.step << ", " << c.records << " records";
}

class DrawEngineKilledAtRestartLastRecord : public DrawEngine,
                                            public ::testing::WithParamInterface<LastRecordCase> {};

// The opening finishes a restart cut short up to the roster's last record: with only the last
// participant marked (a mode 1 winner of items 1 and 3), database.edb holds no mark and no item
// afterwards, and every item may draw him again.
TEST_P(DrawEngineKilledAtRestartLastRecord, TheLastParticipantIsClearedToo) {
    const LastRecordCase& c = GetParam();
    settings({{"一等奖", "5", "1", "1"}, {"二等奖", "5", "1", "0"}, {"三等奖", "5", "1", "1"}},
             Options{"1", "1", "100", {}});
    roster(c.records);
    const int last = c.records;
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    markRecordWon(last, 0b101);
    engine.load();
    killAfter(c.step);
    EXPECT_THROW(engine.restart(), Killed);
    h.ctx().participants.closeAll();
    EXPECT_TRUE(storedRecord(h.path("database.edb"), last).marked) << "the marks go last";

    draw::DrawEngine next(h.ctx());
    EXPECT_EQ(failedFile(next.completeInterrupted()), fs::path());
    for (int r = 1; r <= last; ++r)
        EXPECT_EQ(storedRecord(h.path("database.edb"), r), StoredRecord{}) << r;
    EXPECT_EQ(iniValue(1, "已抽名额"), "");
    EXPECT_EQ(iniValue(3, "已抽名额"), "");
    EXPECT_EQ(winnersFile(), " 幸运星榜单");

    // Item 3, which he had won, draws him again at the first offer.
    next.load();
    state().CurrentPrizeItem = 3;
    h.rt().queueRandom(last);
    ASSERT_TRUE(next.pickWinner());
    EXPECT_EQ(h.ctx().participants.position(), last);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DrawEngineKilledAtRestartLastRecord,
    ::testing::Values(LastRecordCase{"restart.intent", 1}, LastRecordCase{"restart.intent", 4},
                      LastRecordCase{"restart.counts", 4}, LastRecordCase{"restart.board", 4}),
    [](const auto& info) {
        std::string name = info.param.step;
        return name.substr(name.find('.') + 1) + std::to_string(info.param.records);
    });

// A board of only its title beside marks is no sign of a restart cut short (a winners file
// emptied or replaced by hand looks the same): the marks stay. Only a restart's intent in
// database.edb is finished at the opening.
TEST_F(DrawEngine, OnlyARestartsIntentClearsTheMarksAtTheOpening) {
    struct Case {
        const char* board;
        bool intent;
        bool marksCleared;
    };
    const Case cases[] = {{" 幸运星榜单", false, false},
                          {"", false, false},
                          {" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人1", false, false},
                          {" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人1", true, true}};
    for (const Case& c : cases) {
        settings({{"一等奖", "5", "1", "1"}});
        roster(3);
        markRecord(1);
        h.write("中奖名单.txt", g(c.board));
        if (c.intent) {
            auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
            ASSERT_TRUE(store->commit(
                platform::RecordStore::Changes().note(draw::WinnerIntent::kRestartNote, "1")));
        }

        EXPECT_EQ(failedFile(engine.completeInterrupted()), fs::path()) << c.board;
        EXPECT_EQ(marked(1), !c.marksCleared) << c.board;
        EXPECT_EQ(iniValue(1, "已抽名额"), c.marksCleared ? "" : "1") << c.board;
        EXPECT_EQ(winnersFile(), c.marksCleared ? " 幸运星榜单" : c.board);
        EXPECT_FALSE(h.ctx().participants.isOpen()) << "closed again, as it was found";
    }
}

}  // namespace
