// Draw mode 1 across a closing and an opening of the draw screen: who won which item comes from
// database.edb, so neither two items of one name nor an item renamed between runs lets a winner
// win the same item again.
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;

struct WhoWonCase {
    const char* name;
    std::vector<Item> items;
    int item;                  // the item drawn before the screen is reopened
    std::vector<int> first;    // its winners
    int after;                 // the item drawn after
    const char* renamed;       // its name in setting.ini after, or none
    std::vector<int> queued;   // the picks offered after, in order
    std::string expectedLine;  // the board's last line after
};
void PrintTo(const WhoWonCase& c, std::ostream* os) { *os << c.name; }

// Items 4 and 5 of one name.
const std::vector<Item> kTwoOfOneName = {{"一等奖", "2", "1", {}},
                                         {"二等奖", "2", "1", {}},
                                         {"三等奖", "2", "1", {}},
                                         {"鼓励奖", "10", "5", {}},
                                         {"鼓励奖", "10", "5", {}}};

class WhoWon : public DrawEngineTest, public ::testing::WithParamInterface<WhoWonCase> {};

TEST_P(WhoWon, AWinnerNeverWinsTheSameItemTwiceInModeOne) {
    const WhoWonCase& c = GetParam();
    Options mode1;
    mode1.mode = "1";
    settings(c.items, mode1);
    roster(12);
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    open();
    drawRun(c.item, c.first);
    s->CloseDrawScreen();
    test::Harness::pump();
    if (*c.renamed) {
        std::vector<Item> items = c.items;
        items[c.item - 1].name = c.renamed;
        items[c.item - 1].drawn = std::to_string(c.first.size());
        settings(items, mode1);
    }
    open();
    runToPause(c.after);
    for (int n : c.queued) h.rt().queueRandom(n);
    waitWinners(1);
    EXPECT_TRUE(board().ends_with(c.expectedLine)) << board();
    const int before = c.after == c.item ? static_cast<int>(c.first.size()) : 0;
    EXPECT_EQ(state().item(c.after).已抽名额, before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Items, WhoWon,
    ::testing::Values(
        WhoWonCase{"TwoItemsOfOneName",
                   kTwoOfOneName,
                   5,
                   {1, 2, 3, 4, 5},
                   5,
                   "",
                   {1, 2, 3, 4, 5, 6},
                   "\r\n\r\n6、人6"},
        WhoWonCase{"ItemRenamedBetweenRuns",
                   {{"一等奖", "2", "1", {}}, {"二等奖", "5", "2", {}}},
                   2,
                   {1, 2},
                   2,
                   "二等奖品",
                   {1, 2, 3},
                   "\r\n\r\n3、人3"},
        // Another item of the same name is another item: its winner may be drawn there.
        WhoWonCase{"TheOtherItemOfThatName",
                   kTwoOfOneName,
                   5,
                   {1, 2, 3, 4, 5},
                   4,
                   "",
                   {1},
                   "\r\n\r\n鼓励奖\r\n\r\n1、人1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
