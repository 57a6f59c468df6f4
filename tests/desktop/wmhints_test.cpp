// What the window manager reads from the program's windows on a real X desktop (Xvfb and
// openbox): where a box asked before its window is shown stands, and the taskbar state of the
// draw screen minimised to the tray and brought back, as `xprop` reports it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "platform/kit/exframe.h"
#include "platform/kit/exwindow.h"
#include "platform/kit/qtext.h"
#include "platform/runtime/qtruntime.h"
#include "tests/desktop/settle.h"
#include "tests/desktop/xserver.h"
#include "tests/support/framebuttons.h"

namespace {

using test::Harness;

class WindowManagerHints : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::xServerProblem.empty())
            GTEST_SKIP() << "no real X desktop: " << test::xServerProblem;
    }
};

// Where a question asked over the owner stands once the window manager has placed it, and whether
// the program placed it itself; the box is answered as soon as it has settled.
struct PlacedBox {
    QRect geometry;
    bool byProgram = false;
};
PlacedBox askOver(platform::QtRuntime& rt, ExWindow& owner) {
    PlacedBox placed;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&placed, poll] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        poll->stop();
        poll->deleteLater();
        placed.geometry = test::settledGeometry(box);
        placed.byProgram = box->testAttribute(Qt::WA_Moved);
        box->reject();
    });
    poll->start(10);
    rt.message(&owner, platform::gbk("系统数据库文件不存在，是否创建初始化系统文件！"),
               platform::Icon::Question, platform::Buttons::YesNo);
    return placed;
}

// The sign-in window asks whether to create its database before it is first shown, or while it
// is shown but not yet on the screen: the question stands in the middle of the screen, where the
// window will come, not in a corner.
TEST_F(WindowManagerHints, AQuestionAskedBeforeItsWindowIsOnTheScreenIsCentredOnTheScreen) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "asked right after show()" : "asked before show()");
        platform::QtRuntime rt;
        ExWindow owner;
        owner.setAttribute(Qt::WA_DeleteOnClose, false);
        owner.resize(400, 300);
        // Shown, the window is mapped but not exposed until the event loop runs: its own place
        // is still the top-left corner.
        if (shownFirst) owner.show();
        ASSERT_FALSE(owner.windowHandle() && owner.windowHandle()->isExposed());
        const PlacedBox placed = askOver(rt, owner);
        ASSERT_TRUE(placed.geometry.isValid());
        // Its place is the program's own: neither a desktop theme nor the window manager's
        // placement policy (which puts a new window in a corner on many desktops) decides it.
        EXPECT_TRUE(placed.byProgram);
        // Centred within the height of the window manager's title bar.
        const QPoint off = placed.geometry.center() - screen.center();
        EXPECT_LE(std::abs(off.x()), 24) << placed.geometry.x() << "," << placed.geometry.y();
        EXPECT_LE(std::abs(off.y()), 24) << placed.geometry.x() << "," << placed.geometry.y();
    }
}

// The window's _NET_WM_STATE as another program (a panel) reads it.
QString netWmState(QWidget* window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("_NET_WM_STATE")});
    xprop.waitForFinished(10000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// Waits until the window's state, as xprop reports it, has or lacks SKIP_TASKBAR and HIDDEN.
bool stateBecomes(QWidget* window, bool skipTaskbar, bool hidden, QString* last) {
    return QTest::qWaitFor(
        [&] {
            *last = netWmState(window);
            return last->contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")) == skipTaskbar &&
                   last->contains(QLatin1String("_NET_WM_STATE_HIDDEN")) == hidden;
        },
        10000);
}

// Minimised by the frame's button with a tray, the draw screen leaves the taskbar; brought back
// by the tray it is on the screen again and stays off the taskbar, round after round.
TEST_F(WindowManagerHints, TheDrawScreenMinimisedToTheTrayLeavesTheTaskbar) {
    Harness h;
    QPointer<ExWindow> screen = test::findOrOpen(h, "DrawScreen");
    ASSERT_TRUE(screen);
    screen->showNormal();
    ASSERT_TRUE(test::settledGeometry(screen).isValid());
    QString state = netWmState(screen);
    EXPECT_FALSE(state.contains(QLatin1String("SKIP_TASKBAR"))) << state.toStdString();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        h.frameButton(screen, ExFrame::Minimise);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isMinimized(); }, 10000));
        EXPECT_TRUE(stateBecomes(screen, true, true, &state)) << state.toStdString();
        ASSERT_NE(h.rt().tray(), nullptr);
        h.rt().tray()->fire(platform::Tray::LeftClick);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !screen->isMinimized() && screen->isVisible(); }, 10000));
        EXPECT_TRUE(stateBecomes(screen, true, false, &state)) << state.toStdString();
        ASSERT_TRUE(test::broughtBack(screen, [] { return true; }));
    }
}

}  // namespace
