// The draw run on the screen: Start's refusals, the state after each step, the reveal timeline,
// the draw tunes, the rolling speed and the rolling display by name, photo and note.
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
using test::SoundCall;

class DrawRun : public DrawEngineTest {
protected:
    // Every test starts from three items and 20 participants named 人1 to 人20. The fields are name,
    // quota, winners per run and count drawn, so item 3 (5 drawn of 5) is complete, and item 2
    // reveals three winners a run in the tests below.
    void SetUp() override {
        settings({{"特等奖", "1", "1", {}}, {"一等奖", "10", "3", {}}, {"二等奖", "5", "5", "5"}});
        roster(20);
    }
};

// With no item chosen, Start only raises an information box. The Ok answer is queued before the
// click so the box is dismissed. Nothing else moves: no rolling timer, no sound, and every radio
// stays enabled.
TEST_F(DrawRun, StartRefusesWithoutAChosenItem) {
    open();
    h.rt().answer(platform::answer::Ok);
    start();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"请选择抽奖项目。"});
    EXPECT_EQ(h.rt().boxes()[0].icon, platform::Icon::Information);
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(s->rollingPeriod(), 0);
    EXPECT_TRUE(h.rt().recordedSound().calls().empty());
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(enabled(radio(n)));
}

TEST_F(DrawRun, StartRefusesAnEmptyRosterAndClosesTheDatabase) {
    // A fresh harness for each case, since the fixture's harness already holds a 20-record roster.
    // A roster file without records and no roster file at all must give the same box, close the
    // database, leave item 1 unticked and start no timer.
    for (bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "roster without records" : "no roster file");
        test::Harness fresh;
        fresh.write("setting.ini", settingsText({{"特等奖", "1", "1", {}}}));
        if (fileThere) fresh.makeRoster({});
        auto* screen = fresh.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
        fresh.click(screen, "单选框EX1");
        fresh.rt().answer(platform::answer::Ok);
        fresh.click(screen, "按钮EX_开始");
        ASSERT_EQ(fresh.rt().boxes().size(), 1u);
        EXPECT_EQ(platform::utf8(fresh.rt().boxes()[0].text),
                  "参选人为空，请先添加参选人并设置抽奖参数。");
        EXPECT_FALSE(fresh.ctx().participants.isOpen());
        EXPECT_TRUE(fresh.shown(screen, "按钮EX_开始"));
        EXPECT_FALSE(fresh.control<ExCheckBox>(screen, "选择框EX1")->isChecked());
        EXPECT_EQ(screen->rollingPeriod(), 0);
    }
}

// Item 3 is complete (5 of 5), so Start refuses it. Unlike the empty roster, the database stays
// open here.
TEST_F(DrawRun, StartRefusesACompleteItemAndKeepsTheDatabaseOpen) {
    open();
    choose(3);
    h.rt().answer(platform::answer::Ok);
    start();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"该奖项已抽奖完毕！"});
    EXPECT_TRUE(h.ctx().participants.isOpen());
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_TRUE(enabled(radio(1)));
    EXPECT_EQ(s->rollingPeriod(), 0);
}

// The five states of a run as the controls show them.
struct StateRow {
    const char* name;
    bool startShown;
    bool transitionShown;
    const char* transitionText;
    bool pauseShown;
    // The rolling timer's period in ms, 0 while it is stopped. The reveal field below works the
    // same way.
    int rolling;
    int reveal;
    // Whether radios 1, 3, 4 and 5 are enabled. Radio 2, the chosen item, stays enabled in every
    // state.
    bool othersEnabled;
};

TEST_F(DrawRun, EachStepLeavesTheStateOfTheStateTable) {
    open();
    auto expectState = [&](const StateRow& r) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(shown("按钮EX_开始"), r.startShown);
        EXPECT_EQ(shown("标签EX_过度状态"), r.transitionShown);
        if (r.transitionShown) {
            EXPECT_EQ(text("标签EX_过度状态"), r.transitionText);
        }
        EXPECT_EQ(shown("按钮EX_暂停"), r.pauseShown);
        EXPECT_EQ(s->rollingPeriod(), r.rolling);
        EXPECT_EQ(s->revealPeriod(), r.reveal);
        for (int n : {1, 3, 4, 5}) EXPECT_EQ(enabled(radio(n)), r.othersEnabled) << n;
        EXPECT_TRUE(enabled(radio(2)));
    };
    const StateRow idle{"idle", true, false, "", false, 0, 0, true};
    // The default settings give a 100 ms rolling period, so each 100 ms advance below is one tick.
    const StateRow rolling{"rolling", false, true, "正在\r\n抽奖", false, 100, 0, false};
    const StateRow pausable{"rolling, pausable", false, false, "", true, 100, 0, false};
    const StateRow revealing{"revealing", false, true, "即将\r\n揭晓", false, 0, 1000, false};

    expectState(idle);
    choose(2);
    EXPECT_EQ(state().CurrentPrizeItem, 2);
    // Choosing only sets CurrentPrizeItem. No control changes until Start.
    expectState(idle);  // choosing does nothing else
    start();
    expectState(rolling);
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(shown("标签EX_中奖名单"));
    EXPECT_EQ(text("标签EX_中奖名单"), "本次中奖名单");
    EXPECT_TRUE(shown("图片框EX_静音"));
    EXPECT_FALSE(shown("图片框EX_声音"));
    // Each rolling tick shows one participant; the 15th brings the pause button, not before.
    for (int tick = 1; tick <= 15; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        // The queued random number picks record `tick`, so the display reads 人1, 人2 and so on in
        // step with the loop.
        h.rt().queueRandom(tick);
        h.advance(100);
        EXPECT_EQ(text("标签EX_显示"), "人" + std::to_string(tick));
        expectState(tick < 15 ? rolling : pausable);
    }
    // Pause stops rolling and starts the one-second reveal timer. Both labels read 读取中… and the
    // photo box holds a 140 by 180 image until the first winner shows.
    pause();
    expectState(revealing);
    EXPECT_EQ(text("标签EX_显示"), "读取中…");
    EXPECT_EQ(text("标签EX_幸运星"), "读取中…");
    EXPECT_EQ(h.control<ExPicture>(s, "图片框EX_照片")->image().size(), QSize(140, 180));
    waitWinners(3);
    expectState(idle);
    // The end of the run sets the run's tick count back to 0.
    EXPECT_EQ(state().RunCounter, 0);
    EXPECT_EQ(state().CurrentPrizeItem, 2);  // stays chosen
}

TEST_F(DrawRun, TheRevealFollowsItsTimeline) {
    open();
    runToPause(2);
    struct Second {
        int t;
        const char* heard;  // the sounds started in this second
        bool loading;       // the labels read 读取中…
        int winners;        // winners on the panel
        bool over;          // the run has ended: Start is back
    };
    // Each winner takes five seconds: a tick sound, three seconds of 读取中…, then the reveal sound
    // with the winner's line. Winners appear at seconds 4, 9 and 14, and the third reveal ends the
    // run at once, so Start is back from second 14.
    const Second timeline[] = {
        {1, "tick", true, 0, false},    {2, "", true, 0, false},
        {3, "", true, 0, false},        {4, "reveal", false, 1, false},
        {5, "", false, 1, false},       {6, "tick", false, 1, false},
        {7, "", true, 1, false},        {8, "", true, 1, false},
        {9, "reveal", false, 2, false}, {10, "", false, 2, false},
        {11, "tick", false, 2, false},  {12, "", true, 2, false},
        {13, "", true, 2, false},       {14, "reveal", false, 3, true},
        {15, "", false, 3, true},       {20, "", false, 3, true},
    };
    int now = 0;
    for (const Second& row : timeline) {
        // Cleared each row, so `heard` holds only the sounds started since the previous row.
        h.rt().recordedSound().clear();
        // The step is the gap to the row's second. For example, going from second 15 to 20
        // advances 5000 ms in one call.
        h.advance((row.t - now) * 1000);
        now = row.t;
        SCOPED_TRACE("second " + std::to_string(row.t));
        std::string heard;
        for (const SoundCall& call : h.rt().recordedSound().calls()) {
            if (!heard.empty()) heard += " ";
            if (call.kind != SoundCall::PlayWav)
                heard += "other";
            else if (call.wav == draw::media::TickSound())
                heard += call.loop ? "tick looped" : "tick";
            else if (call.wav == draw::media::RevealSound())
                heard += call.loop ? "reveal looped" : "reveal";
            else
                heard += "wav";
        }
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(text("标签EX_显示") == "读取中…", row.loading);
        EXPECT_EQ(text("标签EX_幸运星") == "读取中…", row.loading);
        const std::string panel = text("标签EX_中奖名单");
        // Counts the winners on the panel by the blank-line separator before each 人 name.
        // Searching again from at + 1 counts each match once.
        int lines = 0;
        for (auto at = panel.find("\r\n\r\n人"); at != std::string::npos;
             at = panel.find("\r\n\r\n人", at + 1))
            ++lines;
        EXPECT_EQ(lines, row.winners);
        EXPECT_EQ(shown("按钮EX_开始"), row.over);
        EXPECT_EQ(shown("标签EX_过度状态"), !row.over);
        EXPECT_FALSE(shown("按钮EX_暂停"));
    }
    EXPECT_EQ(s->revealPeriod(), 0);
}

TEST_F(DrawRun, StartsPlayTunesABAAndStopTheMusicFirst) {
    open();
    // Successive Starts alternate the two draw tunes, A, B, A. Each Start stops all sound first
    // and then loops the tune, with no music left loaded.
    const std::string* expected[] = {&draw::media::DrawTuneA(), &draw::media::DrawTuneB(),
                                     &draw::media::DrawTuneA()};
    for (const std::string* tune : expected) {
        h.rt().recordedSound().clear();
        choose(2);
        start();
        const auto& calls = h.rt().recordedSound().calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, SoundCall::StopAll);
        EXPECT_EQ(calls[1].kind, SoundCall::PlayWav);
        EXPECT_TRUE(calls[1].wav == *tune);
        EXPECT_TRUE(calls[1].loop);
        EXPECT_FALSE(h.rt().recordedSound().musicLoaded());
        // 1500 ms is 15 ticks at 100 ms, enough to bring the pause button.
        h.advance(1500);
        pause();
        EXPECT_TRUE(h.rt().recordedSound().wavPlaying().empty());  // Pause stops the tune
        waitWinners(3);
    }
}

TEST_F(DrawRun, TheSpeedIsReadAtEveryStartAsANumber) {
    struct Case {
        std::optional<std::string> speed;
        int period;
    };
    // Only a leading number counts: "100ms" reads as 100. A missing, empty or negative speed gives
    // no usable period, which is expected as 0.
    for (const Case& c : {Case{"50", 50}, Case{"100ms", 100}, Case{"75", 75}, Case{{}, 0},
                          Case{"", 0}, Case{"-5", 0}}) {
        SCOPED_TRACE(c.speed.value_or("(missing)"));
        test::Harness fresh;
        Options o;
        o.speed = c.speed;
        fresh.write("setting.ini", settingsText({{"特等奖", "9", "9", {}}}, o));
        fresh.makeRoster({{g("甲"), {}, {}}});
        auto* screen = fresh.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
        fresh.click(screen, "单选框EX1");
        // The Ok answer is queued only when a refusal box is expected.
        if (c.period == 0) fresh.rt().answer(platform::answer::Ok);
        fresh.click(screen, "按钮EX_开始");
        // Clamping at 0 lets a refused Start match the expected period of 0.
        EXPECT_EQ(std::max(screen->rollingPeriod(), 0), c.period);
        // Ten seconds is far beyond 15 ticks at any of these periods, for example 0.75 s at 50 ms.
        fresh.advance(10000);
        EXPECT_EQ(fresh.shown(screen, "按钮EX_暂停"), c.period > 0);
        EXPECT_EQ(fresh.textUtf8(screen, "标签EX_显示") == "甲", c.period > 0);
        // A period that never ticks is refused before anything starts, with a word on why.
        EXPECT_EQ(fresh.shown(screen, "按钮EX_开始"), c.period == 0);
        EXPECT_EQ(fresh.control<ExCheckBox>(screen, "选择框EX1")->isChecked(), c.period > 0);
        // Radio 2 stays enabled only when Start was refused, because a running draw disables the
        // radios of other items.
        EXPECT_EQ(fresh.control(screen, "单选框EX2")->isEnabled(), c.period == 0);
        if (c.period == 0) {
            ASSERT_EQ(fresh.rt().boxes().size(), 1u);
            EXPECT_EQ(platform::utf8(fresh.rt().boxes()[0].text),
                      "抽奖速度“" + c.speed.value_or("") +
                          "”无效，抽奖未开始。\r\n请在“设置抽奖”中选择抽奖速度并保存（文件：" +
                          fresh.path("setting.ini").string() + "）。");
        } else {
            EXPECT_TRUE(fresh.rt().boxes().empty());
        }
    }
}

TEST_F(DrawRun, TheSpeedSavedBetweenTwoStartsTakesEffectAtTheNextStart) {
    open();
    choose(2);
    start();
    EXPECT_EQ(s->rollingPeriod(), 100);
    // The new speed is written mid-run. The current run keeps 100, and only the next Start reads
    // 200.
    ASSERT_TRUE(platform::IniFile(h.path("setting.ini")).write(g("抽奖"), g("抽奖速度"), g("200")));
    h.advance(1500);
    pause();
    waitWinners(3);
    start();
    EXPECT_EQ(s->rollingPeriod(), 200);
}

// Form 1 shows the name and form 3 the note. Form 2 shows only the photo, leaving the label empty.
// The unknown form 9 shows nothing, and 标签EX_幸运星 keeps its own text.
TEST_F(DrawRun, RollingShowsByTheDrawForm) {
    // Record 1 has a photo, record 2's file is missing, record 3 has no photo at all.
    struct Case {
        const char* form;
        int record;
        const char* display;  // 标签EX_显示 afterwards
        bool picture;
    };
    const Case cases[] = {{"1", 1, "甲", false}, {"3", 1, "备甲", false}, {"2", 1, "", true},
                          {"2", 2, "", false},   {"2", 3, "", false},     {"9", 1, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("form ") + c.form + ", record " + std::to_string(c.record));
        test::Harness fresh;
        Options o;
        o.form = c.form;
        fresh.write("setting.ini", settingsText({{"特等奖", "9", "9", {}}}, o));
        fresh.makeRoster({{g("甲"), g("备甲"), g("甲.jpg")},
                          {g("乙"), g("备乙"), g("乙.jpg")},
                          {g("丙"), g("备丙"), {}}});
        fresh.putPhoto("甲.jpg", test::makeJpeg(300, 400));
        auto* screen = fresh.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
        fresh.click(screen, "单选框EX1");
        fresh.click(screen, "按钮EX_开始");
        // Record 1 first, so a tick that finds no photo must clear the one shown.
        for (int i = 0; i < 14; ++i) fresh.rt().queueRandom(1);
        fresh.rt().queueRandom(c.record);
        fresh.advance(1500);
        EXPECT_EQ(fresh.state().RunCounter, 15);
        EXPECT_TRUE(fresh.shown(screen, "按钮EX_暂停"));  // counted in every form
        EXPECT_EQ(fresh.textUtf8(screen, "标签EX_显示"), c.display);
        const bool known = std::string(c.form) != "9";
        // Indexed by record number, so entry 0 is never read.
        const char* names[] = {"", "甲", "乙", "丙"};
        EXPECT_EQ(fresh.textUtf8(screen, "标签EX_幸运星"), known ? names[c.record] : "幸运星");
        EXPECT_EQ(fresh.control<ExPicture>(screen, "图片框EX_照片")->hasPicture(), c.picture);
    }
}

// Record 7 is already marked as drawn, yet rolling may still land on it and show it.
TEST_F(DrawRun, RollingShowsDrawnParticipantsToo) {
    open();
    markRecord(7);
    choose(2);
    start();
    h.rt().queueRandom(7);
    h.advance(100);
    EXPECT_EQ(text("标签EX_显示"), "人7");
}

TEST_F(DrawRun, ARosterRemovedDuringTheRunNeverCrashesAndHaltsTheRun) {
    open();
    choose(2);
    start();
    // 500 ms is five ticks, before the pause button shows.
    h.advance(500);
    // The roster's file goes away under the run (the roster window closes it by path first).
    h.ctx().participants.close();
    std::filesystem::remove(h.path("database.edb"));
    // Ticks that find no roster show an empty display but still count toward the pause button.
    h.advance(1000);
    EXPECT_EQ(text("标签EX_显示"), "");
    ASSERT_TRUE(shown("按钮EX_暂停"));
    pause();
    h.rt().answer(platform::answer::No);
    // After Pause, the check before the first winner finds no participants. Its box is answered
    // No, the reveal timer stops, nothing is counted for item 2, and Start stays hidden.
    h.advance(3000);  // the check finds no participants
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(s->revealPeriod(), 0);
    h.advance(10000);
    EXPECT_EQ(state().item(2).已抽名额, 0);
    EXPECT_FALSE(shown("按钮EX_开始"));
}

}  // namespace
