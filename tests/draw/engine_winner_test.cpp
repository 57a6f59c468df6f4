// The winner draw: the 80% rule and the halted run, quotas and the end of a run, the winners
// panel's congratulation lines, the lucky-star board and 中奖名单.txt byte for byte, the two draw
// modes and the pick when nobody is left to draw.
#include <array>
#include <set>

#include "draw/loaddrawsettings.h"
#include "draw/readdrawsettings.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;

// The controls, clocks and counters of a run halted one second before a winner.
void expectHalted(test::Harness& h, draw::DrawScreen* s, int item) {
    EXPECT_FALSE(h.shown(s, "按钮EX_开始"));
    EXPECT_FALSE(h.shown(s, "按钮EX_暂停"));
    EXPECT_TRUE(h.shown(s, "标签EX_过度状态"));
    EXPECT_EQ(h.textUtf8(s, "标签EX_过度状态"), "即将\r\n揭晓");
    EXPECT_EQ(s->rollingPeriod(), 0);
    EXPECT_EQ(s->revealPeriod(), 0);
    for (int n = 1; n <= 5; ++n) {
        if (n != item) {
            EXPECT_FALSE(h.control(s, ("单选框EX" + std::to_string(n)).c_str())->isEnabled()) << n;
        }
    }
    EXPECT_TRUE(h.control<ExCheckBox>(s, ("选择框EX" + std::to_string(item)).c_str())->isChecked());
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

const char* const kEighty = "80%参选人均已中奖，候参选人太少，请添加参选人或者重新开始！";

// ---------------------------------------------------------------------------------------------

// Drawn counts per item (items 1 to 5) over a roster, and the item run: every item's count is
// summed, the run's own and item 5's included.
struct Threshold {
    int records;
    std::array<int, 5> drawn;
    int item;
    bool halts;
};
void PrintTo(const Threshold& t, std::ostream* os) {
    *os << t.records << " records, drawn";
    for (int d : t.drawn) *os << " " << d;
    *os << ", item " << t.item;
}

std::string thresholdName(const ::testing::TestParamInfo<Threshold>& info) {
    const Threshold& t = info.param;
    std::string drawn;
    for (int d : t.drawn) drawn += "_" + std::to_string(d);
    return "Records" + std::to_string(t.records) + "Drawn" + drawn + "_Item" +
           std::to_string(t.item) + (t.halts ? "Halts" : "GoesOn");
}

class EightyPercentRule : public DrawEngineTest, public ::testing::WithParamInterface<Threshold> {};

TEST_P(EightyPercentRule, HaltsOneSecondBeforeTheWinnerOnceTheCountsReachFourFifths) {
    const Threshold& c = GetParam();
    const char* names[] = {"特等奖", "一等奖", "二等奖", "三等奖", "四等奖"};
    std::vector<Item> items;
    for (int n = 1; n <= 5; ++n)
        items.push_back({names[n - 1], "100", "1", std::to_string(c.drawn[n - 1])});
    settings(items);
    roster(c.records);
    open();
    runToPause(c.item);
    if (c.halts) h.rt().answer(platform::answer::No);
    h.advance(2999);
    EXPECT_TRUE(h.rt().boxes().empty());
    h.advance(1);
    const std::string before =
        " " + std::string(names[c.item - 1]) + "(" + std::to_string(c.drawn[c.item - 1]) + "/100)";
    if (!c.halts) {
        EXPECT_TRUE(h.rt().boxes().empty());
        h.advance(1000);
        EXPECT_EQ(state().item(c.item).已抽名额, c.drawn[c.item - 1] + 1);
        EXPECT_EQ(text(radio(c.item)), " " + std::string(names[c.item - 1]) + "(" +
                                           std::to_string(c.drawn[c.item - 1] + 1) + "/100)");
        EXPECT_TRUE(shown("按钮EX_开始"));
        return;
    }
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    const auto& box = h.rt().boxes()[0];
    EXPECT_EQ(platform::utf8(box.text), kEighty);
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(platform::utf8(box.caption), "信息：");
    expectHalted(h, s, c.item);
    // Kept by the halted run as it stood: only Pause sets the countdown again (after a restart).
    EXPECT_EQ(state().RevealStep, 1);
    h.rt().recordedSound().clear();
    h.advance(20000);  // nothing more comes
    EXPECT_EQ(state().item(c.item).已抽名额, c.drawn[c.item - 1]);
    EXPECT_EQ(text(radio(c.item)), before);
    EXPECT_EQ(lastWav(), nullptr);
    EXPECT_EQ(h.rt().boxes().size(), 1u);
    EXPECT_EQ(markedCount(), 0);
    EXPECT_EQ(h.find("RosterWindow"), nullptr);  // No opens nothing
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, EightyPercentRule,
    ::testing::Values(
        // The counts of one other item.
        Threshold{10, {0, 7, 0, 0, 0}, 1, false}, Threshold{10, {0, 8, 0, 0, 0}, 1, true},
        Threshold{11, {0, 8, 0, 0, 0}, 1, false}, Threshold{11, {0, 9, 0, 0, 0}, 1, true},
        Threshold{16, {0, 12, 0, 0, 0}, 1, false}, Threshold{16, {0, 13, 0, 0, 0}, 1, true},
        // Item 5 alone, and as the one that tips the sum.
        Threshold{10, {0, 0, 0, 0, 7}, 1, false}, Threshold{10, {0, 0, 0, 0, 8}, 1, true},
        Threshold{10, {2, 2, 2, 0, 1}, 4, false}, Threshold{10, {2, 2, 2, 0, 2}, 4, true},
        Threshold{11, {1, 2, 3, 2, 1}, 5, true}, Threshold{16, {3, 3, 3, 3, 0}, 5, false},
        Threshold{16, {0, 0, 0, 0, 13}, 5, true},
        // Every item but the one run; item 1's count when another item is run.
        Threshold{16, {3, 3, 0, 3, 3}, 3, false}, Threshold{16, {3, 3, 1, 3, 3}, 3, true},
        Threshold{10, {8, 0, 0, 0, 0}, 2, true}, Threshold{11, {0, 0, 8, 0, 0}, 2, false}),
    thresholdName);

class EightyPercentHalt : public DrawEngineTest {};

TEST_F(EightyPercentHalt, YesOpensTheRosterAndTheRunsWinnersStayAsTheyWere) {
    settings({{"特等奖", "100", "3", {}}, {"一等奖", "100", "5", "7"}});
    roster(10);
    open();
    runToPause(1);
    h.rt().queueRandom(4);
    h.advance(4000);  // one winner: the counts now sum to 8
    EXPECT_EQ(state().item(1).已抽名额, 1);
    h.rt().answer(platform::answer::Yes);
    h.advance(4000);
    ASSERT_EQ(boxTexts(), std::vector<std::string>{kEighty});
    EXPECT_NE(h.find("RosterWindow"), nullptr);
    expectHalted(h, s, 1);
    EXPECT_EQ(state().RunCounter, 1);
    EXPECT_EQ(state().RevealStep, 1);
    // The winner before the halt was recorded as it was shown: marked, counted and listed.
    EXPECT_TRUE(marked(4));
    EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单\r\n\r\n人4");
    EXPECT_EQ(board(), "\r\n\r\n特等奖\r\n\r\n1、人4");
    EXPECT_EQ(iniValue(1, "已抽名额"), "1");
    EXPECT_EQ(winnersFile(), board());

    // Only restart leads on, and the same item starts at once.
    restart();
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_FALSE(shown("标签EX_过度状态"));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(enabled(radio(n)));
    EXPECT_EQ(markedCount(), 0);
    start();
    EXPECT_EQ(s->rollingPeriod(), 100);
}

TEST_F(EightyPercentHalt, ARosterEmptiedDuringTheRunHaltsAtTheNextCheck) {
    settings({{"特等奖", "100", "3", {}}});
    roster(5);
    open();
    runToPause(1);
    auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
    ASSERT_TRUE(store && store->removeAll());
    h.rt().answer(platform::answer::No);
    h.advance(3000);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kEighty});
    expectHalted(h, s, 1);
}

TEST_F(EightyPercentHalt, WhenEveryoneIsMarkedThePickHaltsInsteadOfWaiting) {
    // Marks left over while the counts went back to 0 (a reset of the stored counts).
    settings({{"特等奖", "100", "3", {}}});
    roster(6);
    for (int r = 1; r <= 6; ++r) markRecord(r);
    open();
    runToPause(1);
    h.rt().answer(platform::answer::No);
    h.advance(4000);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kEighty});
    expectHalted(h, s, 1);
    EXPECT_EQ(state().RunCounter, 0);  // no winner was drawn
    EXPECT_EQ(state().item(1).已抽名额, 0);
    EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单");
    h.advance(20000);
    EXPECT_EQ(h.rt().boxes().size(), 1u);
}

// ---------------------------------------------------------------------------------------------

class WinnerDraw : public DrawEngineTest {};

TEST_F(WinnerDraw, TheQuotaEndsTheRunBeforeThePerRunCount) {
    settings({{"特等奖", "1", "1", {}}, {"一等奖", "4", "3", "3"}});
    roster(20);
    open();
    drawRun(2, {6});
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(s->revealPeriod(), 0);
    EXPECT_TRUE(ticked(2));  // complete
    EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单\r\n\r\n人6\r\n\r\n   恭喜以上1位荣获一等奖。");
    EXPECT_EQ(text(radio(2)), " 一等奖(4/4)");
    EXPECT_EQ(iniValue(2, "已抽名额"), "4");
    EXPECT_EQ(state().HeadingItem, 0);  // a completed item leaves it
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(enabled(radio(n)));
}

TEST_F(WinnerDraw, APerRunCountOfZeroEndsOnlyAtTheQuota) {
    settings({{"特等奖", "1", "1", {}}, {"一等奖", "2", "0", {}}});
    roster(20);
    open();
    runToPause(2);
    waitWinners(1);
    EXPECT_FALSE(shown("按钮EX_开始"));
    h.advance(5000);
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(state().item(2).已抽名额, 2);
    EXPECT_TRUE(ticked(2));
}

TEST_F(WinnerDraw, AnItemOverItsQuotaIsNotCompleteAndRunsUntilTheEightyPercentRule) {
    settings({{"特等奖", "1", "1", {}}, {"一等奖", "2", "0", "3"}});
    roster(10);
    open();
    EXPECT_FALSE(ticked(2));
    runToPause(2);  // Start accepts it
    h.rt().answer(platform::answer::No);
    waitWinners(5);  // 3 + 5 = 8 of 10
    EXPECT_EQ(state().item(2).已抽名额, 8);
    EXPECT_TRUE(h.rt().boxes().empty());
    h.advance(4000);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kEighty});
    expectHalted(h, s, 2);
}

TEST_F(WinnerDraw, CongratulationLines) {
    struct Case {
        int item;
        std::vector<int> winners;
        std::string panel;
    };
    settings({{"特等奖", "5", "2", {}}, {"一等奖", "5", "2", {}}, {"二等奖", "8", "3", {}}});
    roster(30);
    open();
    const Case cases[] = {
        // Item 1 names its last winner only.
        {1, {3, 5}, "本次中奖名单\r\n\r\n人3\r\n\r\n人5\r\n\r\n   恭喜人5荣获特等奖。"},
        {3,
         {7, 8, 9},
         "本次中奖名单\r\n\r\n人7\r\n\r\n人8\r\n\r\n人9\r\n\r\n   恭喜以上3位荣获二等奖。"},
        {2, {10, 11}, "本次中奖名单\r\n\r\n人10\r\n\r\n人11\r\n\r\n   恭喜以上2位荣获一等奖。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        drawRun(c.item, c.winners);
        EXPECT_EQ(text("标签EX_中奖名单"), c.panel);
        EXPECT_TRUE(shown("标签EX_中奖名单"));
    }
    // A reset of the stored counts without a reload: items 2 to 5 then count every winner so far.
    ASSERT_TRUE(platform::IniFile(h.path("setting.ini")).remove(g("项目1"), g("已抽名额")));
    drawRun(2, {12, 13});
    EXPECT_EQ(text("标签EX_中奖名单"),
              "本次中奖名单\r\n\r\n人12\r\n\r\n人13\r\n\r\n   恭喜以上4位荣获一等奖。");
}

TEST_F(WinnerDraw, EachWinnerIsShownMarkedCountedAndOnTheRadio) {
    settings({{"特等奖", "1", "1", {}}, {"一等奖", "6", "3", {}}}, Options{"2", "3", "100", {}});
    roster(20);
    open();
    runToPause(2);
    h.rt().queueRandom(9);
    waitWinners(1);
    EXPECT_EQ(text("标签EX_显示"), "备9");  // form 3 shows the note
    EXPECT_EQ(text("标签EX_幸运星"), "人9");
    EXPECT_TRUE(marked(9));
    EXPECT_EQ(text(radio(2)), " 一等奖(1/6)");
    EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单\r\n\r\n人9");
}

TEST_F(WinnerDraw, WithAnUnknownFormTheListsGetTheLoadingText) {
    settings({{"特等奖", "2", "2", {}}}, Options{"2", {}, "100", {}});
    roster(20);
    open();
    drawRun(1, {2, 3});
    EXPECT_EQ(state().item(1).已抽名额, 2);
    EXPECT_TRUE(marked(2) && marked(3));
    EXPECT_EQ(board(), "\r\n\r\n特等奖\r\n\r\n1、读取中…\r\n\r\n2、读取中…");
}

TEST_F(WinnerDraw, AWinnerWithoutAPhotoIsStillNamedAndCounted) {
    settings({{"特等奖", "2", "2", {}}}, Options{"2", "2", "100", {}});
    roster(5);
    h.putPhoto("人1.jpg", test::makeJpeg(100, 100));
    open();
    drawRun(1, {1, 2});
    EXPECT_FALSE(h.control<ExPicture>(s, "图片框EX_照片")->hasPicture());  // 人2.jpg is missing
    EXPECT_EQ(text("标签EX_幸运星"), "人2");
    EXPECT_EQ(board(), "\r\n\r\n特等奖\r\n\r\n1、人1\r\n\r\n2、人2");
}

// ---------------------------------------------------------------------------------------------

class LuckyStarBoard : public DrawEngineTest {
protected:
    void SetUp() override {
        settings({{"特等奖", "1", "1", {}}, {"一等奖", "5", "2", {}}, {"二等奖", "1", "1", {}}});
        roster(30);
        open();
    }
    void expectBoard(const std::string& expected) {
        EXPECT_EQ(board(), expected);
        EXPECT_EQ(test::raw(h.read("中奖名单.txt")),
                  g(expected.c_str()));  // exactly the board's bytes
    }
};

TEST_F(LuckyStarBoard, AfterRestartOneRunAddsTheHeadingAndNumberedLines) {
    restart();
    state().HeadingItem = 3;
    drawRun(2, {4, 9});
    expectBoard(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人4\r\n\r\n2、人9");
}

TEST_F(LuckyStarBoard, AnIncompleteItemsNextRunGoesOnWithoutANewHeading) {
    drawRun(2, {1, 2});
    EXPECT_FALSE(ticked(2));
    EXPECT_EQ(state().HeadingItem, 2);
    drawRun(2, {3, 4});
    expectBoard("\r\n\r\n一等奖\r\n\r\n1、人1\r\n\r\n2、人2\r\n\r\n3、人3\r\n\r\n4、人4");
}

TEST_F(LuckyStarBoard, ACompletedItemInBetweenLeavesTheHeadingWithTheFirst) {
    drawRun(2, {1, 2});
    drawRun(3, {3});
    EXPECT_EQ(state().HeadingItem, 2);
    drawRun(2, {4, 5});
    expectBoard(
        "\r\n\r\n一等奖\r\n\r\n1、人1\r\n\r\n2、人2\r\n\r\n二等奖\r\n\r\n1、人3\r\n\r\n3、人4\r\n\r"
        "\n"
        "4、人5");
}

TEST_F(LuckyStarBoard, AfterRestartTheHeadingItemsRunAddsNoHeading) {
    drawRun(2, {1, 2});
    restart();
    drawRun(2, {3, 4});
    expectBoard(" 幸运星榜单\r\n\r\n1、人3\r\n\r\n2、人4");
}

TEST_F(LuckyStarBoard, EachWinnerIsInTheFileAndCountedWhenItIsShown) {
    h.write("中奖名单.txt", g("旧的内容"));
    draw::LoadDrawSettings(h.ctx());
    runToPause(2);
    h.rt().queueRandom(1);
    h.rt().queueRandom(2);
    waitWinners(1);
    EXPECT_EQ(text("标签EX_幸运星"), "人1");
    EXPECT_EQ(winnersFile(), "旧的内容\r\n\r\n一等奖\r\n\r\n1、人1");
    EXPECT_EQ(iniValue(2, "已抽名额"), "1");
    EXPECT_TRUE(marked(1));
    h.advance(5000);
    expectBoard("旧的内容\r\n\r\n一等奖\r\n\r\n1、人1\r\n\r\n2、人2");
    EXPECT_EQ(iniValue(2, "已抽名额"), "2");
    // The congratulation still counts the run's winners, not the stored count.
    EXPECT_TRUE(text("标签EX_中奖名单").ends_with("   恭喜以上2位荣获一等奖。"));
}

// ---------------------------------------------------------------------------------------------

class DrawMode : public DrawEngineTest {};

TEST_F(DrawMode, ModeTwoNeverDrawsAnyoneTwiceAcrossItems) {
    settings({{"特等奖", "2", "2", {}}, {"一等奖", "2", "2", {}}, {"二等奖", "2", "2", {}}},
             Options{"2", "1", "100", {}});
    roster(10);
    open();
    std::set<std::string> winners;
    for (int item = 1; item <= 3; ++item) {
        runToPause(item);
        for (int wait : {4000, 5000}) {
            h.rt().queueRandom(1);  // everyone's favourite: taken only once
            h.advance(wait);
            winners.insert(text("标签EX_幸运星"));
        }
    }
    EXPECT_EQ(winners.size(), 6u);
    EXPECT_TRUE(winners.count("人1"));
    EXPECT_EQ(markedCount(), 6);
}

// Mode 1: nobody wins one item twice before a restart, whatever the order of the runs; winners of
// other items may win. Each case draws runs in turn, every run offering the given records first
// (the pick passes over those who may not win), and names the board's winners of the last run.
// The board's entries after its title.
std::vector<std::string> entries(const std::string& board) {
    std::vector<std::string> out;
    const std::string gap = "\r\n\r\n";
    for (auto at = board.find(gap); at != std::string::npos;) {
        at += gap.size();
        const auto end = board.find(gap, at);
        out.push_back(board.substr(at, end == std::string::npos ? end : end - at));
        at = end;
    }
    return out;
}

struct ModeOneCase {
    const char* name;
    std::vector<std::pair<int, std::vector<int>>> runs;  // item, records offered
    bool reopen;  // the program closed and started again before the last run
    std::vector<std::string> lastWinners;
};
void PrintTo(const ModeOneCase& c, std::ostream* os) { *os << c.name; }

class ModeOne : public DrawEngineTest, public ::testing::WithParamInterface<ModeOneCase> {};

TEST_P(ModeOne, NobodyWinsTheSameItemTwice) {
    const ModeOneCase& c = GetParam();
    settings({{"特等奖", "6", "2", {}}, {"一等奖", "6", "2", {}}, {"二等奖", "6", "2", {}}},
             Options{"1", "1", "100", {}});
    roster(10);
    open();
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        if (r + 1 == c.runs.size() && c.reopen) {
            // What a new start of the program knows: the files, nothing in memory.
            h.windows().close(s);
            h.pump();
            h.ctx().participants.closeAll();
            state() = app::DrawState{};
            open();
        }
        drawRun(c.runs[r].first, c.runs[r].second);
    }
    std::vector<std::string> last;
    for (const std::string& entry : entries(board()))
        if (const auto mark = entry.find("、"); mark != std::string::npos)
            last.push_back(entry.substr(mark + std::string("、").size()));
    last.erase(last.begin(), last.end() - 2);
    EXPECT_EQ(last, c.lastWinners) << board();
    EXPECT_EQ(winnersFile(), board());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ModeOne,
    ::testing::Values(
        // Item 1, then item 2 (its first run must not let item 1's winners win item 1 again).
        ModeOneCase{
            "Interleaved", {{1, {1, 2}}, {2, {1, 3}}, {1, {1, 2, 3, 4}}}, false, {"人3", "人4"}},
        ModeOneCase{"OtherItemsWinnersMayWin", {{1, {1, 2}}, {2, {1, 2}}}, false, {"人1", "人2"}},
        ModeOneCase{"SameItemTwoRuns", {{1, {1, 2}}, {1, {2, 1, 5, 6}}}, false, {"人5", "人6"}},
        ModeOneCase{
            "AfterANewStart", {{1, {1, 2}}, {2, {1, 3}}, {1, {1, 2, 3, 4}}}, true, {"人3", "人4"}},
        ModeOneCase{"AfterANewStartSecondItem",
                    {{1, {1, 2}}, {2, {3, 1}}, {2, {1, 3, 2, 4}}},
                    true,
                    {"人2", "人4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 抽奖方式 other than exactly "1" or "2" leaves the draw mode as the last load set it: with none
// before (a program started on such a file) nobody wins twice, as in mode 2; after a load of
// mode 1 the winner of an earlier item may still win another.
struct UnknownModeCase {
    const char* name;
    std::optional<std::string> loadedBefore;  // 抽奖方式 of a load before; none: the first load
    std::optional<std::string> mode;          // 抽奖方式 then
    bool earlierWinnerMayWin;
};
void PrintTo(const UnknownModeCase& c, std::ostream* os) { *os << c.name; }

class UnknownDrawMode : public DrawEngineTest,
                        public ::testing::WithParamInterface<UnknownModeCase> {};

TEST_P(UnknownDrawMode, KeepsTheModeOfTheLastLoad) {
    const UnknownModeCase& c = GetParam();
    const std::vector<Item> items{{"特等奖", "6", "1", {}}, {"一等奖", "6", "1", {}}};
    const auto options = [](const std::optional<std::string>& mode) {
        Options o;
        o.mode = mode;
        return o;
    };
    settings(items, options(c.loadedBefore ? c.loadedBefore : c.mode));
    roster(10);
    open();
    if (c.loadedBefore) {
        settings(items, options(c.mode));
        draw::LoadDrawSettings(h.ctx());
    }
    drawRun(1, {1});
    drawRun(2, {1, 2});  // 人1 is offered first
    const std::string second = c.earlierWinnerMayWin ? "人1" : "人2";
    EXPECT_EQ(board(), "\r\n\r\n特等奖\r\n\r\n1、人1\r\n\r\n一等奖\r\n\r\n1、" + second);
    EXPECT_EQ(winnersFile(), board());
    EXPECT_EQ(text("标签EX_中奖名单"),
              "本次中奖名单\r\n\r\n" + second + "\r\n\r\n   恭喜以上1位荣获一等奖。");
    EXPECT_EQ(markedCount(), c.earlierWinnerMayWin ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Values, UnknownDrawMode,
                         ::testing::Values(UnknownModeCase{"Three", {}, "3", false},
                                           UnknownModeCase{"Empty", {}, "", false},
                                           UnknownModeCase{"Letters", {}, "abc", false},
                                           UnknownModeCase{"Zero", {}, "0", false},
                                           UnknownModeCase{"LeadingZero", {}, "01", false},
                                           UnknownModeCase{"Missing", {}, std::nullopt, false},
                                           UnknownModeCase{"ThreeAfterModeOne", "1", "3", true},
                                           UnknownModeCase{"EmptyAfterModeOne", "1", "", true},
                                           UnknownModeCase{"LettersAfterModeTwo", "2", "abc",
                                                           false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawMode, ModeOneAfterRestartLetsEveryoneWinAgain) {
    settings({{"特等奖", "6", "2", {}}}, Options{"1", "1", "100", {}});
    roster(10);
    open();
    drawRun(1, {1, 2});
    restart();
    drawRun(1, {1, 2});
    EXPECT_EQ(board(), " 幸运星榜单\r\n\r\n1、人1\r\n\r\n2、人2");
}

}  // namespace
