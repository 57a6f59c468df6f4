// The frame's control buttons on a real X desktop (Xvfb and openbox): the pointer, moved and
// clicked by xdotool, at points across each button's whole drawn area in every window, and the
// window state the window manager reports afterwards, maximised draw screen included.
#include <gtest/gtest.h>

#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "platform/kit/exframe.h"
#include "tests/desktop/settle.h"
#include "tests/desktop/xserver.h"
#include "tests/support/framebuttons.h"

namespace {

using test::Harness;

// A real pointer click at a point of the window, through the X server and the window manager.
void clickAt(QWidget* window, QPoint at) {
    const QPoint screen = window->mapToGlobal(at);
    QProcess::execute(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
         QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Opens a window and waits until the window manager has it on the screen, in its normal state.
ExWindow* openShown(Harness& h, const char* name) {
    ExWindow* window = test::findOrOpen(h, name);
    if (!window) return nullptr;
    window->showNormal();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window, 20000)) return nullptr;
    const bool normal =
        test::settles(window, [&] { return !window->isMaximized() && !window->isMinimized(); });
    return normal ? window : nullptr;
}

class TitleBar : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::xServerProblem.empty())
            GTEST_SKIP() << "no real X desktop: " << test::xServerProblem;
    }
};

TEST_F(TitleBar, EveryPointOfEveryButtonOfEveryWindowActs) {
    test::forEverySpotOfEveryButton(
        openShown, [](Harness& h, QPointer<ExWindow>& window, int value, QPoint at) {
            EXPECT_EQ(test::raisedBy(window, [&] { clickAt(window, at); }), value)
                << "the click did not reach the button";
            EXPECT_TRUE(test::buttonActed(h, window, value));
        });
}

// Maximised on the projector, the draw screen still goes to the tray with its minimise button,
// and the tray brings it back maximised.
TEST_F(TitleBar, MaximisedDrawScreenMinimisesAndComesBackFromTheTray) {
    Harness h;
    QPointer<ExWindow> screen = openShown(h, "DrawScreen");
    ASSERT_TRUE(screen);
    clickAt(screen, screen->frame()->buttonRect(ExFrame::Maximise).center());
    ASSERT_TRUE(test::settles(screen, [&] { return screen->isMaximized(); }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        clickAt(screen, screen->frame()->buttonRect(ExFrame::Minimise).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->isMinimized(); }, 10000));
        EXPECT_FALSE(screen->shownInTaskbar());
        ASSERT_NE(h.rt().tray(), nullptr);
        h.rt().tray()->fire(platform::Tray::LeftClick);
        EXPECT_TRUE(test::broughtBack(screen, [&] {
            return !screen->isMinimized() && screen->isVisible() && screen->isMaximized();
        })) << "the tray brings it back maximised";
    }
}

}  // namespace
