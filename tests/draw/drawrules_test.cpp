// Rules of the draw that a small slip in the code would break without any other sign: what the
// end of a run leaves ticked, which refusal Start gives first, and where Start's rolling count
// begins after a halted run.
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;

// ---------------------------------------------------------------------------------------------
// The end of a run unticks the item only while its count is below its quota; an item drawn past
// its quota (the quota lowered in the settings) stays ticked like a complete one.

struct EndCase {
    const char* name;
    std::string quota, drawnBefore;
    bool tickedAfter;
    int headingAfter;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DrawRulesRunEnd : public DrawEngineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DrawRulesRunEnd, UnticksTheItemOnlyBelowItsQuota) {
    const EndCase& c = GetParam();
    settings({{"特等奖", c.quota, "1", c.drawnBefore}});
    roster(10);
    open();
    drawRun(1, {4});
    ASSERT_TRUE(shown("按钮EX_开始")) << "the run did not end";
    EXPECT_EQ(ticked(1), c.tickedAfter);
    EXPECT_EQ(state().HeadingItem, c.headingAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawRulesRunEnd,
                         ::testing::Values(EndCase{"BelowTheQuota", "3", "0", false, 1},
                                           EndCase{"ReachesTheQuota", "2", "1", true, 0},
                                           EndCase{"PastTheQuota", "2", "3", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

class DrawRules : public DrawEngineTest {};

TEST_F(DrawRules, StartNamesTheEmptyRosterBeforeTheCompleteItem) {
    settings({{"特等奖", "1", "1", "1"}});
    h.makeRoster({});
    open();
    choose(1);
    h.rt().answer(platform::answer::Ok);
    start();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"参选人为空，请先添加参选人并设置抽奖参数。"});
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

TEST_F(DrawRules, AfterAHaltedRunAndARestartThePauseButtonComesAtTheFifteenthTick) {
    settings({{"特等奖", "10", "10", {}}});
    roster(5);
    open();
    drawRun(1, {1, 2, 3, 4});  // 4 of 5: the check before the fifth winner halts
    h.rt().answer(platform::answer::No);
    h.advance(5000);
    ASSERT_EQ(boxTexts(), std::vector<std::string>{
                              "80%参选人均已中奖，候参选人太少，请添加参选人或者重新开始！"});
    restart();
    start();
    h.advance(1400);
    EXPECT_FALSE(shown("按钮EX_暂停")) << "after 14 ticks";
    h.advance(100);
    EXPECT_TRUE(shown("按钮EX_暂停")) << "after 15 ticks";
}

}  // namespace
