// ScriptedRuntime: boxes answered from the queue and recorded, the unexpected-box path, the other
// queues (input, files, menus, random numbers), the tray and the fatal error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/exclock.h"
#include "tests/support/scriptedruntime.h"

namespace {

using platform::Buttons;
using platform::gbk;
using platform::Icon;
using platform::answer::Cancel;
using platform::answer::No;
using platform::answer::Ok;
using platform::answer::Retry;
using platform::answer::Yes;
using test::ScriptedRuntime;

// Collects every text the runtime reports through onUnexpected, so a test can assert that nothing
// unplanned happened (an empty list) or count exactly which reports were made.
struct Unexpected {
    std::vector<platform::Gbk> texts;
    void watch(ScriptedRuntime& rt) {
        // The lambda captures this, so the Unexpected must stay alive for as long as rt can report
        // through it.
        rt.onUnexpected = [this](const platform::Gbk& what) { texts.push_back(what); };
    }
};

TEST(ScriptedRuntime, AnswersBoxesInOrderAndRecordsThem) {
    ScriptedRuntime rt;
    Unexpected unexpected;
    unexpected.watch(rt);
    // Answers are consumed in the order boxes appear: Yes goes to the first box, Cancel to the
    // second, and the function decides the third.
    rt.answer(Yes);
    rt.answer(Cancel);
    // A callable answer is handed the recorded Box and picks the result from it; here the third
    // box's text is "重试？", so it returns Retry.
    rt.answer(
        [](const ScriptedRuntime::Box& box) { return box.text == gbk("重试？") ? Retry : Cancel; });
    EXPECT_EQ(rt.message(nullptr, gbk("删除吗？"), Icon::Question, Buttons::YesNo), Yes);
    EXPECT_EQ(rt.messageBox(nullptr, gbk("继续？"), Icon::Warning, Buttons::OkCancel, gbk("警告")),
              Cancel);
    EXPECT_EQ(rt.message(nullptr, gbk("重试？"), Icon::Error, Buttons::RetryCancel), Retry);
    // Three answers were queued and three boxes shown, so the queue is exhausted.
    EXPECT_TRUE(rt.allAnswersUsed());
    EXPECT_TRUE(unexpected.texts.empty());

    ASSERT_EQ(rt.boxes().size(), 3u);
    // message is given no caption, so the default one is recorded; messageBox at index 1 passes
    // its own.
    EXPECT_EQ(rt.boxes()[0].caption, gbk("信息："));  // the default caption, full-width colon
    EXPECT_EQ(rt.boxes()[0].icon, Icon::Question);
    EXPECT_EQ(rt.boxes()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(rt.boxes()[1].caption, gbk("警告"));
    EXPECT_EQ(rt.boxes()[1].text, gbk("继续？"));
    // Boxes from message and messageBox are recorded with styled false; styledBox sets it true, as
    // the styled-box test checks.
    EXPECT_FALSE(rt.boxes()[2].styled);
}

TEST(ScriptedRuntime, UnexpectedBoxFailsWithItsTextAndTakesTheFirstButton) {
    struct Case {
        Buttons buttons;
        int first;
    };
    // Each case pairs a button set with the answer expected when nothing is queued: the first
    // button of that set.
    const Case cases[] = {{Buttons::Ok, Ok},
                          {Buttons::OkCancel, Ok},
                          {Buttons::YesNo, Yes},
                          {Buttons::RetryCancel, Retry}};
    for (const Case& c : cases) {
        // Labels any failure with the numeric button set, so the failing case can be told apart.
        SCOPED_TRACE(static_cast<int>(c.buttons));
        // A fresh runtime each round, so the answer queue and the box record both start empty.
        ScriptedRuntime rt;
        Unexpected unexpected;
        unexpected.watch(rt);
        // With an empty queue the box is reported through onUnexpected with its text, yet it is
        // still recorded and returns the first button.
        EXPECT_EQ(rt.message(nullptr, gbk("没想到"), Icon::None, c.buttons), c.first);
        ASSERT_EQ(unexpected.texts.size(), 1u);
        EXPECT_EQ(unexpected.texts[0], gbk("没想到"));
        EXPECT_EQ(rt.boxes().size(), 1u);
    }
}

TEST(ScriptedRuntime, AnAnswerMayShowBoxesAndMoveTimeWhileTheBoxIsOpen) {
    ScriptedRuntime rt;
    Unexpected unexpected;
    unexpected.watch(rt);
    ExClock clock(rt.clock());
    int ticks = 0;
    QObject::connect(&clock, &ExClock::tick, [&] { ++ticks; });
    clock.setPeriod(100);
    int inner = -1;
    // This answer runs while the outer box is open: it moves the virtual clock and shows an inner
    // box, which takes the next queued answer.
    rt.answer([&](const ScriptedRuntime::Box&) {
        rt.virtualClock().advance(350);  // the clocks keep running under a modal box
        inner = rt.message(nullptr, gbk("里面"), Icon::None, Buttons::YesNo);
        return No;
    });
    rt.answer(Yes);  // taken by the box shown from inside the first answer
    EXPECT_EQ(rt.message(nullptr, gbk("外面"), Icon::Question, Buttons::YesNo), No);
    EXPECT_EQ(inner, Yes);
    // A 100 ms period over 350 ms gives ticks at 100, 200 and 300, so three.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(rt.clock().nowMs(), 350);
    EXPECT_TRUE(unexpected.texts.empty());
}

TEST(ScriptedRuntime, StyledBoxesNeedNoAnswerAndAutoCloseTakesItsTime) {
    ScriptedRuntime rt;
    Unexpected unexpected;
    unexpected.watch(rt);
    // styledBox takes no queued answer, so it causes no report even though the queue is empty.
    rt.styledBox(nullptr, gbk("帮助"), platform::style::None, gbk("说明："));
    // The trailing 1000 is recorded as autoCloseMs and moves the virtual clock by that much; nowMs
    // ends at exactly 1000, so the first box moves it by nothing.
    rt.styledBox(nullptr, gbk("正在上传"), platform::style::Information, gbk("照片上传中…"), 1000);
    EXPECT_TRUE(unexpected.texts.empty());
    ASSERT_EQ(rt.boxes().size(), 2u);
    EXPECT_TRUE(rt.boxes()[0].styled);
    EXPECT_EQ(rt.boxes()[0].icon, Icon::None);
    // style::Information is recorded as Icon::Information, just as style::None became Icon::None.
    EXPECT_EQ(rt.boxes()[1].icon, Icon::Information);
    EXPECT_EQ(rt.boxes()[1].caption, gbk("照片上传中…"));
    EXPECT_EQ(rt.boxes()[1].autoCloseMs, 1000);
    EXPECT_EQ(rt.clock().nowMs(), 1000);
}

TEST(ScriptedRuntime, DialogsAndMenusAnswerFromTheirQueues) {
    ScriptedRuntime rt;
    Unexpected unexpected;
    unexpected.watch(rt);
    rt.answerInput(gbk("旺旺"));
    // A queued nullopt is a deliberate cancel and causes no report, unlike the empty queue at the
    // end of this test.
    rt.answerInput(std::nullopt);
    rt.answerFile(std::filesystem::path("/tmp/a.jpg"));
    rt.answerFiles({"/tmp/b.jpg", "/tmp/c.png"});
    rt.answerMenu(2);
    // Fixes the position that the tray menu is recorded as opening at, checked through menuPoints.
    rt.setPointer({40, 50});

    EXPECT_EQ(rt.inputBox(nullptr, gbk("密码重置"), gbk("旺旺名：")), gbk("旺旺"));
    EXPECT_EQ(rt.inputBox(nullptr, gbk("密码重置"), gbk("旺旺名：")), std::nullopt);
    EXPECT_EQ(rt.openFile(nullptr, gbk("图片文件(*.*)")), std::filesystem::path("/tmp/a.jpg"));
    EXPECT_EQ(rt.openFiles(nullptr, gbk("批量添加参选人"), gbk("所有图片格式文件（*.*）")),
              (std::vector<std::filesystem::path>{"/tmp/b.jpg", "/tmp/c.png"}));
    EXPECT_EQ(rt.trayMenu(nullptr, {gbk("添加参选人"), gbk("退出系统")}), 2);
    EXPECT_TRUE(rt.allAnswersUsed());
    EXPECT_TRUE(unexpected.texts.empty());

    ASSERT_EQ(rt.inputBoxes().size(), 2u);
    EXPECT_EQ(rt.inputBoxes()[0].caption, gbk("密码重置"));
    // dialogs records the texts of the file dialogs in order: one from openFile, then two from
    // openFiles.
    EXPECT_EQ(rt.dialogs(), (std::vector<platform::Gbk>{gbk("图片文件(*.*)"), gbk("批量添加参选人"),
                                                        gbk("所有图片格式文件（*.*）")}));
    ASSERT_EQ(rt.menus().size(), 1u);
    EXPECT_EQ(rt.menus()[0][1], gbk("退出系统"));
    EXPECT_EQ(rt.menuPoints()[0], QPoint(40, 50));  // a tray menu opens at the pointer

    // Nothing queued: the test is told, and the dialog reads as cancelled.
    EXPECT_EQ(rt.inputBox(nullptr, gbk("t"), gbk("p")), std::nullopt);
    EXPECT_EQ(rt.openFile(nullptr, gbk("f")), std::nullopt);
    EXPECT_TRUE(rt.openFiles(nullptr, gbk("t"), gbk("f")).empty());
    // An empty menu queue returns -1.
    EXPECT_EQ(rt.popupMenu(nullptr, {gbk("x")}, {1, 2}), -1);
    // One report for each empty queue: input, file, files and popup menu.
    EXPECT_EQ(unexpected.texts.size(), 4u);
}

TEST(ScriptedRuntime, RandomTakesQueuedValuesClampedThenTheEngine) {
    ScriptedRuntime rt;
    // Queued values come out first and are clamped into [lo, hi]: 7 stays 7, -3 becomes 1 and 99
    // becomes 10.
    rt.queueRandom(7);
    rt.queueRandom(-3);
    rt.queueRandom(99);
    EXPECT_EQ(rt.random().between(1, 10), 7);
    EXPECT_EQ(rt.random().between(1, 10), 1);
    EXPECT_EQ(rt.random().between(1, 10), 10);
    EXPECT_EQ(rt.random().between(5, 2), 5);  // hi < lo gives lo
    // Indexed directly by the drawn value 1..3, so index 0 is unused; the 200 draws must hit every
    // value.
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        int v = rt.random().between(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);

    // The same seed gives the same draws.
    ScriptedRuntime a, b;
    // Seeding both runtimes alike must make them draw the same sequence.
    a.seedRandom(42);
    b.seedRandom(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.random().between(0, 1000), b.random().between(0, 1000));
}

TEST(ScriptedRuntime, TrayDeliversEventsWhileItIsUp) {
    ScriptedRuntime rt;
    std::vector<int> events;
    // The runtime points at the tray only while the returned owner holds it; the callback gets
    // each fired event's code.
    auto tray = rt.createTray(nullptr, "ICO!", [&](int code) { events.push_back(code); });
    ASSERT_EQ(rt.tray(), tray.get());
    EXPECT_EQ(rt.trayIconBytes(), "ICO!");
    rt.tray()->fire(platform::Tray::LeftClick);
    rt.tray()->fire(platform::Tray::RightClick);
    // LeftClick and RightClick arrive as codes 1 and 3.
    EXPECT_EQ(events, (std::vector<int>{1, 3}));
    // Releasing the owner takes the tray down, and rt.tray() becomes null again.
    tray.reset();
    EXPECT_EQ(rt.tray(), nullptr);
}

TEST(ScriptedRuntime, FatalIsRecordedReportedAndThrown) {
    ScriptedRuntime rt;
    Unexpected unexpected;
    unexpected.watch(rt);
    try {
        // fatal records an Error box, reports its text as unexpected and throws a FatalError that
        // carries the same text.
        rt.fatal(gbk("载入启动窗口失败"));
        FAIL() << "fatal returned";
    } catch (const ScriptedRuntime::FatalError& e) {
        EXPECT_EQ(e.text, gbk("载入启动窗口失败"));
    }
    EXPECT_TRUE(rt.fatalShown());
    EXPECT_EQ(unexpected.texts, (std::vector<platform::Gbk>{gbk("载入启动窗口失败")}));
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].icon, Icon::Error);
}

}  // namespace
