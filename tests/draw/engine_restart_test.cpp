// Restart: every participant drawable again, the counts, panel, board and file reset, the screen
// idle and the music from its start; a run under way (rolling or revealing) goes on.
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
using test::SoundCall;

class Restart : public DrawEngineTest {
protected:
    void SetUp() override {
        settings({{"特等奖", "0", "1", {}}, {"一等奖", "5", "3", "2"}, {"二等奖", "2", "1", "2"}});
        roster(20);
        markRecord(3);
        markRecord(8);
        open();
    }
};

TEST_F(Restart, ResetsMarksCountsBoardFileAndScreen) {
    EXPECT_TRUE(ticked(3));
    restart();
    EXPECT_EQ(markedCount(), 0);
    EXPECT_FALSE(h.ctx().participants.isOpen());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(hasKey(n, "已抽名额")) << n;
    EXPECT_EQ(text(radio(2)), " 一等奖(0/5)");
    EXPECT_EQ(text(radio(3)), " 二等奖(0/2)");
    EXPECT_TRUE(ticked(1));  // only a quota of 0 stays complete
    EXPECT_FALSE(ticked(2));
    EXPECT_FALSE(ticked(3));
    EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单");
    EXPECT_EQ(board(), " 幸运星榜单");
    EXPECT_EQ(test::raw(h.read("中奖名单.txt")), g(" 幸运星榜单"));
    EXPECT_EQ(text("标签EX_幸运星"), "幸运星");
    EXPECT_EQ(h.control<ExPicture>(s, "图片框EX_照片")->image().size(), QSize(140, 180));
    EXPECT_TRUE(shown("图片框EX_静音"));
    EXPECT_FALSE(shown("图片框EX_声音"));
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_FALSE(shown("标签EX_过度状态"));
    const auto& calls = h.rt().recordedSound().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, SoundCall::PlayMusic);
    EXPECT_EQ(calls.back().files,
              std::vector<std::filesystem::path>{h.runFolder() / "music" / "Backmusic.mp3"});
    EXPECT_EQ(calls.back().count, -1);
    EXPECT_TRUE(h.rt().boxes().empty());
}

TEST_F(Restart, WhileRollingTheRunGoesOnWithTheStartButtonBack) {
    choose(2);
    start();
    h.advance(500);
    restart();
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_FALSE(shown("标签EX_过度状态"));
    EXPECT_EQ(s->rollingPeriod(), 100);
    EXPECT_EQ(h.rt().recordedSound().wavPlaying(), draw::media::DrawTuneA());
    EXPECT_TRUE(h.rt().recordedSound().musicPlaying());
    EXPECT_FALSE(shown("按钮EX_暂停"));
    h.advance(1000);  // the 15th tick still brings the pause button, beside Start
    EXPECT_TRUE(shown("按钮EX_暂停"));
    EXPECT_TRUE(shown("按钮EX_开始"));
    // Before the first winner the panel stays hidden.
    EXPECT_FALSE(shown("标签EX_中奖名单"));
}

TEST_F(Restart, WhileRevealingTheCountdownGoesOnAndTheRunEndsAfterItsPerRunCount) {
    runToPause(2);
    h.rt().queueRandom(1);
    waitWinners(1);
    EXPECT_EQ(state().item(2).已抽名额, 3);
    h.advance(1000);
    restart();
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(enabled(radio(n)));
    EXPECT_EQ(state().RunCounter, 1);
    h.rt().queueRandom(2);
    h.rt().queueRandom(4);
    h.advance(9000);  // winners at 9 and 14 s after Pause
    EXPECT_EQ(state().item(2).已抽名额, 2);
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(s->revealPeriod(), 0);
    EXPECT_EQ(board(), " 幸运星榜单\r\n\r\n1、人2\r\n\r\n2、人4");
    EXPECT_EQ(test::raw(h.read("中奖名单.txt")), g(" 幸运星榜单\r\n\r\n1、人2\r\n\r\n2、人4"));
    EXPECT_EQ(iniValue(2, "已抽名额"), "2");
}

TEST_F(Restart, WithoutAParticipantDatabaseTheOtherStepsStillRun) {
    h.ctx().participants.closeAll();
    std::filesystem::remove(h.path("database.edb"));
    restart();
    EXPECT_EQ(board(), " 幸运星榜单");
    EXPECT_FALSE(hasKey(2, "已抽名额"));
    EXPECT_TRUE(shown("按钮EX_开始"));
}

}  // namespace
