// ExFrame and ExWindow, and what the proportional layout asks of a window's children.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "platform/kit/childwindows.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exwindow.h"

namespace {

class WindowFrame : public ::testing::Test {
protected:
    void SetUp() override {
        window = new ExWindow;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        frame = new ExFrame(window);
        frame->setObjectName(QStringLiteral("窗口EX1"));
        frame->setButtons("settings,minimise,maximise,close");
        frame->setTitle(QString::fromUtf8("Vexlo抽奖器"));
        a = new ExLabel(window);
        b = new ExLabel(window);
        c = new ExLabel(window);
        b->hide();
        window->setGeometry(100, 80, 960, 540);
        window->show();
    }
    void TearDown() override { delete window; }

    ExWindow* window = nullptr;
    ExFrame* frame = nullptr;
    ExLabel *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(WindowFrame, FrameFillsTheWindowAndStaysLowest) {
    EXPECT_EQ(window->frame(), frame);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Vexlo抽奖器"));
    window->resize(1200, 700);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 1200, 700));
    EXPECT_EQ(window->children().indexOf(frame), 0);
}

// The frame keeps its painted skin between paints: after each change of size, title or skin it
// shows what a frame made afresh in that state shows, whole and in any part repainted alone.
TEST_F(WindowFrame, KeptSkinFollowsEveryChangeOfSizeTitleAndSkin) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"first paint", [] {}},
        {"resized", [&] { window->resize(1200, 700); }},
        {"festive", [&] { frame->setSkin(QStringLiteral("festive")); }},
        {"retitled", [&] { frame->setTitle(QString::fromUtf8("幸运抽奖")); }},
        {"resized again", [&] { window->resize(1920, 1080); }},
        {"plain again", [&] { frame->setSkin(QStringLiteral("plain")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)frame->grab();  // the kept skin of the state before
        change.apply();
        ExWindow fresh;
        fresh.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* made = new ExFrame(&fresh);
        made->setSkin(frame->skin());
        made->setTitle(frame->titleQ());
        fresh.resize(window->size());
        const QImage expected = made->grab().toImage();
        const QImage shown = frame->grab().toImage();
        ASSERT_EQ(shown.size(), window->size());
        EXPECT_TRUE(shown == expected);
        // A part alone, as a label's change repaints it: the same pixels at the same place.
        const QRect part(window->width() / 3, 20, window->width() / 4, window->height() / 2);
        EXPECT_TRUE(frame->grab(part).toImage() == expected.copy(part));
    }
}

TEST_F(WindowFrame, ControlButtonsActThenCarryTheirValue) {
    QSignalSpy values(frame, &ExFrame::controlButton);
    frame->pressButton(ExFrame::Settings);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    frame->pressButton(ExFrame::Maximise);
    EXPECT_TRUE(window->isMaximized());
    frame->pressButton(ExFrame::Maximise);
    EXPECT_FALSE(window->isMaximized());
    frame->pressButton(ExFrame::Minimise);
    EXPECT_TRUE(window->isMinimized());
    window->showNormal();

    // The close button at the right end of the title bar, clicked with the pointer.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 20, 16));
    EXPECT_FALSE(window->isVisible());

    ASSERT_EQ(values.count(), 5);
    const int expected[] = {1, 3, 3, 2, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(values.at(i).at(0).toInt(), expected[i]) << i;
}

TEST_F(WindowFrame, TaskbarPropertyKeepsTheWindowShown) {
    window->setShownInTaskbar(false);
    EXPECT_FALSE(window->shownInTaskbar());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->isVisible());
    window->setShownInTaskbar(true);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->isVisible());

    // Minimised by its frame, then taken off the taskbar: it stays minimised until restored.
    frame->pressButton(ExFrame::Minimise);
    window->setShownInTaskbar(false);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

using ChildWindows = WindowFrame;

TEST_F(ChildWindows, ChildrenAreListedTopmostFirstWithHiddenOnesAndWithoutTheFrame) {
    a->raise();
    const std::vector<QWidget*> expected{a, c, b};
    EXPECT_EQ(platform::childWindows(window), expected);
}

TEST_F(ChildWindows, SetPositionTakesClientCoordinatesAndRaises) {
    platform::setClientPosition(b, 10, 20, 30, 40);
    EXPECT_EQ(b->geometry(), QRect(14, 52, 30, 40));
    EXPECT_EQ(platform::childWindows(window).front(), b);
    EXPECT_TRUE(b->isHidden());  // moving does not show it

    // Outer rectangles are screen pixels: a capture and a re-layout at the same size agree.
    const platform::ScreenRect w = platform::outerRect(window);
    const platform::ScreenRect r = platform::outerRect(b);
    EXPECT_EQ(w.right - w.left, 960);
    EXPECT_EQ(w.bottom - w.top, 540);
    EXPECT_EQ(r.left - w.left - ExFrame::kBorder, 10);
    EXPECT_EQ(r.top - w.top - ExFrame::kTitleHeight, 20);
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 40);
}

}  // namespace
