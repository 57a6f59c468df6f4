// A whole evening on the draw screen with the shipped default prize items: every item drawn to its
// quota in as many runs as it takes, nobody drawn twice, the board and the file in step, then
// restart and the draw begins again.
#include <set>

#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;

class DrawEvening : public DrawEngineTest {
protected:
    // Runs the item until it is complete; returns the number of runs.
    int drawToQuota(int item) {
        int runs = 0;
        while (!state().item(item).complete() && runs < 10) {
            runToPause(item);
            for (int s = 0; s < 60 && !shown("按钮EX_开始"); ++s) h.advance(1000);
            EXPECT_TRUE(shown("按钮EX_开始")) << "run of item " << item << " did not end";
            ++runs;
        }
        return runs;
    }
};

TEST_F(DrawEvening, EveryItemToItsQuotaThenRestartAndAgain) {
    settings({{"特等奖", "1", "1", {}, "iPhone 6 手机1部"},
              {"一等奖", "4", "2", {}, "小米平板电脑1台"},
              {"二等奖", "8", "3", {}, "时尚万向轮旅行箱1只"},
              {"三等奖", "12", "4", {}, "精美床上用品4件套"},
              {"鼓励奖", "20", "5", {}, "超市商场购物券100元"}});
    roster(60);  // 45 winners stay below four fifths of 60 until the last
    h.write("中奖名单.txt", g(" 幸运星榜单"));
    open();

    const int expectedRuns[] = {1, 2, 3, 3, 4};
    for (int item = 1; item <= 5; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(drawToQuota(item), expectedRuns[item - 1]);
        EXPECT_TRUE(ticked(item));
        EXPECT_EQ(iniValue(item, "已抽名额"), std::to_string(state().item(item).名额));
    }
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_EQ(markedCount(), 45);

    // The board: one heading per item and 45 winner lines with 45 different names.
    const std::string file = winnersFile();
    EXPECT_EQ(file, board());
    std::set<std::string> names;
    int headings = 0;
    for (std::size_t at = 0; (at = file.find("\r\n\r\n", at)) != std::string::npos;) {
        at += 4;
        const std::string entry = file.substr(at, file.find("\r\n", at) - at);
        if (const auto mark = entry.find("、"); mark != std::string::npos)
            names.insert(entry.substr(mark + std::string("、").size()));
        else
            ++headings;
    }
    EXPECT_EQ(headings, 5);
    EXPECT_EQ(names.size(), 45u);
    EXPECT_EQ(text(radio(5)), " 鼓励奖(20/20)");

    h.rt().answer(platform::answer::Ok);
    choose(1);
    start();
    EXPECT_EQ(boxTexts().back(), "该奖项已抽奖完毕！");

    restart();
    EXPECT_EQ(markedCount(), 0);
    EXPECT_EQ(text(radio(5)), " 鼓励奖(0/20)");
    EXPECT_EQ(drawToQuota(1), 1);
    EXPECT_EQ(drawToQuota(2), 2);
    EXPECT_TRUE(winnersFile().starts_with(" 幸运星榜单\r\n\r\n特等奖\r\n\r\n1、人"));
    EXPECT_EQ(markedCount(), 5);
}

}  // namespace
