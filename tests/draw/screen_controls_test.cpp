// The draw screen's controls around the draw: the opening's tray icon and music, the menu 设置
// from the frame and the tray, the information boxes, the tray's left click, the frame's minimise
// button with and without a system tray, the sound pictures, the hover transparencies, the board
// toggle and 退出系统.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "draw/drawscreen.h"
#include "draw/loaddrawsettings.h"
#include "draw/media.h"
#include "platform/kit/exlabel.h"
#include "tests/support/harness.h"
#include "ui_drawscreen.h"

namespace {

using test::g;
using test::Harness;
using test::SoundCall;

const std::vector<platform::Gbk> kMenu = {g("添加参选人"), g("设置抽奖"), g("关于我们"),
                                          g("检查更新"), g("退出系统")};

// A plain window standing in for another window of the program.
void registerStandIn(Harness& h, const char* name) {
    // The name is copied into the closure by value because the factory runs later, each time the
    // window is opened, long after this function's locals are gone.
    const QString n = QString::fromUtf8(name);
    h.windows().registerWindow(n, [n] {
        auto* w = new ExWindow;
        w->setObjectName(n);
        return w;
    });
}

// Each test starts with a fresh harness and a draw screen already open. Tests that close the
// screen call open() again to check what a second opening does.
class DrawScreenControls : public ::testing::Test {
protected:
    void open() {
        screen = h.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
    }
    void SetUp() override { open(); }

    // Only the kind of each recorded call is kept, so a whole run of sound calls can be compared
    // in a single expectation.
    std::vector<SoundCall::Kind> soundKinds() {
        std::vector<SoundCall::Kind> kinds;
        for (const SoundCall& c : h.rt().recordedSound().calls()) kinds.push_back(c.kind);
        return kinds;
    }
    // The calls accumulate from the opening onwards. Tests that check only their own calls clear
    // the recording first, which drops the opening's PlayMusic.
    test::RecordingSound& sound() { return h.rt().recordedSound(); }
    ExLabel* label(const char* name) { return h.control<ExLabel>(screen, name); }
    // A run of a one-participant item rolling at 100 ms.
    void startRolling() {
        h.write("setting.ini", g("[项目0]\r\n项目名称=一等奖\r\n名额=1\r\n单次名额=1\r\n"
                                 "[抽奖]\r\n抽奖形式=1\r\n抽奖速度=100\r\n"));
        h.makeRoster({{g("人1"), g("备1"), g("人1.jpg")}});
        draw::LoadDrawSettings(h.ctx());
        h.click(screen, "单选框EX1");
        h.click(screen, "按钮EX_开始");
        ASSERT_EQ(screen->rollingPeriod(), 100);
    }

    Harness h;
    draw::DrawScreen* screen = nullptr;
};

// A period of 0 is how a stopped clock reads; the pause in a later test leaves the rolling clock
// at 0 too. Only the slogan clock runs at opening. The music count of -1 is the looping case the
// test name refers to.
TEST_F(DrawScreenControls, OpeningPutsUpTheTrayAndLoopsTheBackgroundMusic) {
    ASSERT_NE(h.rt().tray(), nullptr);
    EXPECT_EQ(h.rt().trayIconBytes(), draw::media::TrayIcon());
    ASSERT_FALSE(sound().calls().empty());
    const SoundCall& music = sound().calls().front();
    EXPECT_EQ(music.kind, SoundCall::PlayMusic);
    ASSERT_EQ(music.files.size(), 1u);
    EXPECT_EQ(music.files[0], h.runFolder() / "music" / "Backmusic.mp3");
    EXPECT_EQ(music.count, -1);
    EXPECT_FALSE(h.state().ToggleFlag);
    EXPECT_EQ(screen->sloganPeriod(), 200);
    EXPECT_EQ(screen->rollingPeriod(), 0);
    EXPECT_EQ(screen->revealPeriod(), 0);
}

// Without the KeepAlive window, closing the screen would end the program, as the quit test below
// shows. The flag is set to true before reopening, so the check shows that the opening clears it,
// rather than just reading a default false.
TEST_F(DrawScreenControls, OpeningClearsToggleFlag) {
    registerStandIn(h, "KeepAlive");
    ASSERT_NE(h.open("KeepAlive"), nullptr);
    screen->CloseDrawScreen();
    Harness::pump();
    ASSERT_EQ(h.find("DrawScreen"), nullptr);
    h.state().ToggleFlag = true;
    open();
    EXPECT_FALSE(h.state().ToggleFlag);
}

// An answer of -1 dismisses the menu without choosing an item. Nothing else may happen: no box
// appears and the screen stays open.
TEST_F(DrawScreenControls, FrameSettingsButtonPopsTheMenuUpAtThePointer) {
    h.rt().setPointer({321, 123});
    h.rt().answerMenu(-1);
    h.frameButton(screen, ExFrame::Settings);
    ASSERT_EQ(h.rt().menus().size(), 1u);
    EXPECT_EQ(h.rt().menus()[0], kMenu);
    EXPECT_EQ(h.rt().menuPoints().back(), QPoint(321, 123));
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_NE(h.find("DrawScreen"), nullptr);
}

// Both the frame's Settings button and the tray's right click pop up the same five-item menu. Each
// pop-up takes the next queued answer: 0 opens only the roster window, and 1 opens the draw
// settings window. The tray path is checked after a pump, while the frame path is checked at once.
TEST_F(DrawScreenControls, MenuItemsOpenTheirWindows) {
    registerStandIn(h, "RosterWindow");
    registerStandIn(h, "DrawSettingsWindow");
    h.rt().answerMenu(0);
    h.frameButton(screen, ExFrame::Settings);
    EXPECT_NE(h.find("RosterWindow"), nullptr);
    EXPECT_EQ(h.find("DrawSettingsWindow"), nullptr);
    h.rt().answerMenu(1);
    h.rt().tray()->fire(platform::Tray::RightClick);
    Harness::pump();
    EXPECT_NE(h.find("DrawSettingsWindow"), nullptr);
    EXPECT_EQ(h.rt().menus().size(), 2u);
    EXPECT_EQ(h.rt().menus()[1], kMenu);
}

// Each pass clears the boxes and queues one Ok answer for the box to take. Because of the
// clearing, after the loop boxes()[0] is the box from item 3, the update item. The text must be
// exactly two lines split by \r\n, with the thanks line second.
TEST_F(DrawScreenControls, AboutAndUpdateShowTwoLineInformationBoxes) {
    const std::string thanks = "感谢您对本软件的支持与关注！";
    for (int item : {2, 3}) {
        h.rt().clearBoxes();
        h.rt().answer(platform::answer::Ok);
        h.rt().answerMenu(item);
        h.frameButton(screen, ExFrame::Settings);
        ASSERT_EQ(h.rt().boxes().size(), 1u) << "item " << item;
        const auto& box = h.rt().boxes()[0];
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(box.buttons, platform::Buttons::Ok);
        EXPECT_EQ(box.caption, g("信息："));
        EXPECT_FALSE(box.styled);
        const std::string text = platform::utf8(box.text);
        const auto br = text.find("\r\n");
        ASSERT_NE(br, std::string::npos);
        EXPECT_EQ(text.find("\r\n", br + 2), std::string::npos) << "exactly two lines";
        EXPECT_EQ(text.substr(br + 2), thanks);
        EXPECT_NE(text.find("Vexlo"), std::string::npos);
        EXPECT_NE(text.find("000-0000-0000"), std::string::npos) << "contact details are named";
    }
    EXPECT_NE(platform::utf8(h.rt().boxes()[0].text).find("www.vexlo.example"), std::string::npos)
        << "the update box names the website";
    // Each queued Ok must have been consumed, so each item showed exactly one box that waited for
    // an answer.
    EXPECT_TRUE(h.rt().allAnswersUsed());
}

TEST_F(DrawScreenControls, QuitClosesTheScreenAndAnotherWindowKeepsTheProgramRunning) {
    registerStandIn(h, "RosterWindow");
    h.rt().answerMenu(0);
    h.frameButton(screen, ExFrame::Settings);
    ASSERT_NE(h.find("RosterWindow"), nullptr);

    // A spy, not a lambda on a local: the harness closes the roster after this body has returned.
    QSignalSpy ended(&h.windows(), &platform::WindowRegistry::lastWindowClosed);
    // Item 4 is 退出系统, chosen here through the tray. The open roster window is what keeps
    // lastWindowClosed from firing and keeps exit from being requested.
    h.rt().answerMenu(4);
    h.rt().tray()->fire(platform::Tray::RightClick);
    Harness::pump();
    EXPECT_EQ(h.find("DrawScreen"), nullptr);
    EXPECT_EQ(h.rt().tray(), nullptr) << "the tray icon goes with the screen";
    EXPECT_NE(h.find("RosterWindow"), nullptr);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(h.windows().exitRequested());
}

// With no other window open, quitting closes the last window, so lastWindowClosed fires exactly
// once. The frame path needs no pump.
TEST_F(DrawScreenControls, QuitWithNoOtherWindowEndsTheProgram) {
    QSignalSpy ended(&h.windows(), &platform::WindowRegistry::lastWindowClosed);
    h.rt().answerMenu(4);
    h.frameButton(screen, ExFrame::Settings);
    EXPECT_EQ(h.find("DrawScreen"), nullptr);
    EXPECT_EQ(ended.count(), 1);
}

// With a system tray, minimising hides the screen from the taskbar and pauses the music. A left
// click on the tray restores the screen but keeps it off the taskbar, and resumes the music. These
// two calls are the only sound calls made.
TEST_F(DrawScreenControls, MinimiseTakesTheScreenOffTheTaskbarAndTheTrayBringsItBack) {
    sound().clear();
    h.frameButton(screen, ExFrame::Minimise);
    EXPECT_TRUE(screen->isMinimized());
    EXPECT_FALSE(screen->shownInTaskbar());
    EXPECT_EQ(soundKinds(), std::vector{SoundCall::PauseMusic});
    EXPECT_FALSE(sound().musicPlaying());

    h.rt().tray()->fire(platform::Tray::LeftClick);
    Harness::pump();
    EXPECT_FALSE(screen->isMinimized());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->shownInTaskbar()) << "stays off the taskbar";
    EXPECT_EQ(soundKinds(), (std::vector{SoundCall::PauseMusic, SoundCall::ResumeMusic}));
    EXPECT_TRUE(sound().musicPlaying());
}

// With the system tray switched off before opening, the minimised screen stays on the taskbar. The
// music is still paused, as a single call.
TEST(DrawScreenWithoutTray, MinimiseKeepsTheScreenOnTheTaskbar) {
    Harness h;
    h.rt().setSystemTray(false);
    auto* screen = h.open<draw::DrawScreen>("DrawScreen");
    ASSERT_NE(screen, nullptr);
    h.rt().recordedSound().clear();
    h.frameButton(screen, ExFrame::Minimise);
    EXPECT_TRUE(screen->isMinimized());
    EXPECT_TRUE(screen->shownInTaskbar());
    ASSERT_EQ(h.rt().recordedSound().calls().size(), 1u);
    EXPECT_EQ(h.rt().recordedSound().calls()[0].kind, SoundCall::PauseMusic);
}

// Double click, the unknown code 7, and Maximise pressed twice must not pop a menu, make a sound
// call, or take the screen off the taskbar.
TEST_F(DrawScreenControls, OtherTrayCodesAndFrameValuesDoNothingHere) {
    sound().clear();
    h.rt().tray()->fire(platform::Tray::DoubleClick);
    h.rt().tray()->fire(7);
    h.frameButton(screen, ExFrame::Maximise);  // maximise: the frame's own business
    h.frameButton(screen, ExFrame::Maximise);
    Harness::pump();
    EXPECT_TRUE(sound().calls().empty());
    EXPECT_TRUE(h.rt().menus().empty());
    EXPECT_TRUE(screen->shownInTaskbar());
}

// While idle, the two sound pictures swap visibility on each press. Mute pauses the background
// music and sound-on resumes it.
TEST_F(DrawScreenControls, MuteAndSoundOnWhileIdlePauseAndResumeTheMusic) {
    sound().clear();
    h.press(screen, "图片框EX_静音");
    EXPECT_FALSE(h.shown(screen, "图片框EX_静音"));
    EXPECT_TRUE(h.shown(screen, "图片框EX_声音"));
    EXPECT_FALSE(sound().musicPlaying());

    h.press(screen, "图片框EX_声音");
    EXPECT_TRUE(h.shown(screen, "图片框EX_静音"));
    EXPECT_FALSE(h.shown(screen, "图片框EX_声音"));
    EXPECT_TRUE(sound().musicPlaying());
    EXPECT_EQ(soundKinds(), (std::vector{SoundCall::PauseMusic, SoundCall::ResumeMusic}));
}

// While rolling, mute stops all sound. Sound-on then replays a looping draw tune chosen by
// ToggleFlag: true gives DrawTuneA and false gives DrawTuneB. Both flag values run in one rolling
// session, and the recording is cleared between them.
TEST_F(DrawScreenControls, MuteAndSoundOnWhileRollingStopAndReplayTheDrawTune) {
    struct Case {
        bool flag;
        const std::string& tune;
    };
    const Case cases[] = {{true, draw::media::DrawTuneA()}, {false, draw::media::DrawTuneB()}};
    startRolling();
    for (const Case& c : cases) {
        h.state().ToggleFlag = c.flag;
        sound().clear();
        h.press(screen, "图片框EX_静音");
        h.press(screen, "图片框EX_声音");
        const auto& calls = sound().calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, SoundCall::StopAll);
        EXPECT_EQ(calls[1].kind, SoundCall::PlayWav);
        EXPECT_TRUE(calls[1].loop);
        EXPECT_TRUE(calls[1].wav == c.tune) << "flag " << c.flag;
        EXPECT_TRUE(h.shown(screen, "图片框EX_静音"));
    }
}

// Mute during rolling stops the music player along with the rest. At 100 ms a tick, 1500 ms is 15
// ticks, and the pause leaves the rolling clock at 0. Sound-on then issues only ResumeMusic: no
// draw tune, since nothing rolls, and the music stays silent because it was stopped rather than
// paused.
TEST_F(DrawScreenControls, SoundOnAfterThePauseOnlyResumesReleasedMusic) {
    startRolling();
    h.press(screen, "图片框EX_静音");  // stops all sound, the music player too
    h.advance(1500);                   // the pause button comes at the 15th tick
    h.click(screen, "按钮EX_暂停");
    ASSERT_EQ(screen->rollingPeriod(), 0);
    sound().clear();
    h.press(screen, "图片框EX_声音");
    EXPECT_EQ(soundKinds(), std::vector{SoundCall::ResumeMusic});
    EXPECT_FALSE(sound().musicPlaying()) << "nothing to resume";
    EXPECT_TRUE(h.shown(screen, "图片框EX_静音"));
}

// The two labels rest at different values, 225 and 255. Entering sets each to 180, and leaving
// restores each label's own resting value, not a shared one.
TEST_F(DrawScreenControls, HoverTransparencies) {
    EXPECT_EQ(label("标签EX_查看榜单")->transparency(), 225);
    EXPECT_EQ(label("标签EX_重新开始")->transparency(), 255);
    struct Step {
        // A pointer to a Harness member lets one table mix enter and leave steps, called through
        // (h.*s.act).
        void (Harness::*act)(QWidget*, const char*);
        const char* control;
        int alpha;
    };
    const Step steps[] = {
        {&Harness::enter, "标签EX_重新开始", 180},
        {&Harness::leave, "标签EX_重新开始", 255},
        {&Harness::enter, "标签EX_查看榜单", 180},
        {&Harness::leave, "标签EX_查看榜单", 225},
    };
    for (const Step& s : steps) {
        (h.*s.act)(screen, s.control);
        EXPECT_EQ(label(s.control)->transparency(), s.alpha) << s.control;
    }
}

// Each press toggles by the flag: false shows the board and sets the flag, and true hides it and
// clears the flag. Entering only clears the flag. Trace: the enter gives false; the press shows
// the board (true); the next press hides it (false); the next shows it (true). Then the leave and
// enter give false, so the last press shows the board again instead of hiding it.
TEST_F(DrawScreenControls, BoardToggleSequence) {
    h.state().ToggleFlag = true;  // as a Start leaves it
    h.enter(screen, "标签EX_查看榜单");
    EXPECT_FALSE(h.state().ToggleFlag) << "entering clears the flag";
    EXPECT_FALSE(h.shown(screen, "编辑框EX_榜单"));

    h.press(screen, "标签EX_查看榜单");
    EXPECT_TRUE(h.shown(screen, "编辑框EX_榜单"));
    EXPECT_TRUE(h.state().ToggleFlag);
    h.press(screen, "标签EX_查看榜单");
    EXPECT_FALSE(h.shown(screen, "编辑框EX_榜单"));
    EXPECT_FALSE(h.state().ToggleFlag);
    h.press(screen, "标签EX_查看榜单");
    EXPECT_TRUE(h.shown(screen, "编辑框EX_榜单"));

    h.leave(screen, "标签EX_查看榜单");
    h.enter(screen, "标签EX_查看榜单");
    EXPECT_TRUE(h.shown(screen, "编辑框EX_榜单")) << "entering alone changes nothing visible";
    h.press(screen, "标签EX_查看榜单");
    EXPECT_TRUE(h.shown(screen, "编辑框EX_榜单")) << "the first press after entering shows it";
}

}  // namespace
