// The draw screen's opening and proportional layout: what the capture records, how a re-layout
// truncates, negative fractions, repeatable places after shrinking and growing, the stacking order,
// and a screen closed and opened again.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw/drawscreen.h"
#include "platform/kit/childwindows.h"
#include "platform/kit/exframe.h"
#include "tests/support/harness.h"
#include "ui_drawscreen.h"

namespace {

using test::Harness;

// Place of a control in the screen's client coordinates (origin 4, 32 of the outer corner).
QPoint clientPos(QWidget* w) { return w->pos() - QPoint(4, 32); }

// Every fraction and pixel expected below is worked out from the 960 x 540 opening size asserted
// here.
class DrawScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        screen = h.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->size(), QSize(960, 540));
    }

    // Captures the screen as it stands now, as the opening does.
    void recapture() { h.state().LayoutChildCount = screen->CaptureChildLayout(screen); }

    // The result is -1 for a widget that was not captured, such as the frame 窗口EX1.
    int indexOf(QWidget* w) {
        const auto& handles = h.state().LayoutHandles;
        const auto it = std::find(handles.begin(), handles.end(), w);
        return it == handles.end() ? -1 : static_cast<int>(it - handles.begin());
    }

    // The pump lets the layout triggered by the resize run before any checks, and the assert
    // confirms the size actually took.
    void resizeScreen(int w, int h_) {
        screen->resize(w, h_);
        Harness::pump();
        ASSERT_EQ(screen->size(), QSize(w, h_));
    }

    Harness h;
    draw::DrawScreen* screen = nullptr;
};

// The capture stores 23 controls in three parallel vectors indexed alike, plus the count. Hidden
// controls such as the board, the pause button and the sound picture are included, and the frame
// is left out.
TEST_F(DrawScreenLayout, OpeningCapturesEveryControlHiddenOnesIncludedButNotTheFrame) {
    const auto& s = h.state();
    auto& ui = screen->controls();
    EXPECT_EQ(s.LayoutChildCount, 23);
    EXPECT_EQ(s.LayoutHandles.size(), 23u);
    EXPECT_EQ(s.LayoutRects.size(), 23u);
    EXPECT_EQ(s.LayoutFractions.size(), 23u);
    EXPECT_GE(indexOf(ui.编辑框EX_榜单), 0) << "the board is hidden at opening";
    EXPECT_GE(indexOf(ui.按钮EX_暂停), 0);
    EXPECT_GE(indexOf(ui.图片框EX_声音), 0);
    EXPECT_EQ(indexOf(ui.窗口EX1), -1);
}

// The photo goes at client (100, 60), which is outer (104, 92). The rectangle is stored in screen
// coordinates: outer corner plus (104, 92), keeping the size 140 x 180. The fractions divide the
// client offset and size by the outer size, e.g. x = 100 / 960 and height = 180 / 540.
TEST_F(DrawScreenLayout, CaptureRecordsScreenRectangleAndFractionsOfTheOuterSize) {
    QWidget* photo = screen->controls().图片框EX_照片;
    photo->setGeometry(4 + 100, 32 + 60, 140, 180);
    recapture();

    const int i = indexOf(photo);
    ASSERT_GE(i, 0);
    const platform::ScreenRect outer = platform::outerRect(screen);
    const app::LayoutRect& r = h.state().LayoutRects[i];
    EXPECT_EQ(r.left, outer.left + 104);
    EXPECT_EQ(r.top, outer.top + 92);
    EXPECT_EQ(r.right - r.left, 140);
    EXPECT_EQ(r.bottom - r.top, 180);

    const app::LayoutFraction& f = h.state().LayoutFractions[i];
    EXPECT_DOUBLE_EQ(f.x, 100.0 / 960);
    EXPECT_DOUBLE_EQ(f.y, 60.0 / 540);
    EXPECT_DOUBLE_EQ(f.width, 140.0 / 960);
    EXPECT_DOUBLE_EQ(f.height, 180.0 / 540);
}

// At the captured size, fraction times size should give the place back, but a product can land
// just under the whole number and be truncated. Captured 123 returns as 122, and 247,100 loses a
// pixel only in x. 100 and 60 return exactly, and the 200 x 40 size is kept each time.
TEST_F(DrawScreenLayout, ReLayoutAtTheCapturedSizeTruncatesTheKnownCases) {
    QWidget* label = screen->controls().标签EX_幸运星;
    struct Case {
        int x, y;  // captured, client coordinates
        int wantX, wantY;
    };
    const Case cases[] = {
        {123, 39, 122, 38},   {245, 78, 244, 77}, {246, 156, 245, 155},
        {247, 100, 246, 100}, {100, 60, 100, 60},  // 100 and 60 come back as they were
    };
    for (const Case& c : cases) {
        label->setGeometry(4 + c.x, 32 + c.y, 200, 40);
        recapture();
        screen->ApplyChildLayout();
        EXPECT_EQ(clientPos(label), QPoint(c.wantX, c.wantY))
            << "captured at " << c.x << "," << c.y;
        EXPECT_EQ(label->size(), QSize(200, 40));
    }
}

TEST_F(DrawScreenLayout, NegativeFractionsTruncateTowardZero) {
    QWidget* label = screen->controls().标签EX_幸运星;
    // The outer point (0, 28) is client (-4, -4), so both fractions come out negative.
    label->setGeometry(0, 28, 200, 40);  // 4 px left of and above the client origin
    recapture();
    const app::LayoutFraction& f = h.state().LayoutFractions[indexOf(label)];
    EXPECT_DOUBLE_EQ(f.x, -4.0 / 960);
    EXPECT_DOUBLE_EQ(f.y, -4.0 / 540);

    // 936 x -4/960 = -3.9 and 351 x -4/540 = -2.6: toward zero, not down.
    resizeScreen(936, 351);
    EXPECT_EQ(clientPos(label), QPoint(-3, -2));
}

// Places are recomputed from the captured fractions, not from the current geometry, so a shrink to
// 500 x 300 that visibly moves 标签EX_显示 leaves no drift once 1000 x 600 comes back.
TEST_F(DrawScreenLayout, ShrinkingAndGrowingGivesTheSamePlacesForTheSameSize) {
    resizeScreen(1000, 600);
    std::vector<QRect> first;
    for (QWidget* w : h.state().LayoutHandles) first.push_back(w->geometry());

    resizeScreen(500, 300);
    EXPECT_NE(screen->controls().标签EX_显示->geometry(),
              first[indexOf(screen->controls().标签EX_显示)]);
    resizeScreen(1920, 1080);
    resizeScreen(1000, 600);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(h.state().LayoutHandles[i]->geometry(), first[i])
            << h.state().LayoutHandles[i]->objectName().toStdString();
}

// Doubling both sides doubles the start button's client position within 1 px. Its size is about
// 180 at double size, so about 90 at the design size.
TEST_F(DrawScreenLayout, ProportionsFollowTheScreenSize) {
    auto& ui = screen->controls();
    const QRect before = ui.按钮EX_开始->geometry();
    resizeScreen(1920, 1080);
    const QPoint c = clientPos(ui.按钮EX_开始);
    const QPoint c0 = before.topLeft() - QPoint(4, 32);
    EXPECT_NEAR(c.x(), 2 * c0.x(), 1);
    EXPECT_NEAR(c.y(), 2 * c0.y(), 1);
    EXPECT_NEAR(ui.按钮EX_开始->width(), 180, 1);
    EXPECT_NEAR(ui.按钮EX_开始->height(), 180, 1);
}

// The capture order matches the stacking order, topmost first. The first re-layout reverses that
// order, and a later resize does not flip it back.
TEST_F(DrawScreenLayout, AfterAReLayoutTheStackingOrderIsReversedAndStaysSo) {
    const std::vector<platform::WindowHandle> captured = h.state().LayoutHandles;
    ASSERT_EQ(platform::childWindows(screen), captured) << "captured topmost first";
    const std::vector<platform::WindowHandle> reversed(captured.rbegin(), captured.rend());

    screen->ApplyChildLayout();
    EXPECT_EQ(platform::childWindows(screen), reversed);
    resizeScreen(1200, 700);
    EXPECT_EQ(platform::childWindows(screen), reversed);
}

// Controls that share a rectangle with another keep sharing it after a resize, whether hidden or
// shown: the board with the winners panel, the pause button and 标签EX_过度状态 with the start button,
// and the sound picture with the mute picture.
TEST_F(DrawScreenLayout, HiddenControlsAreMovedLikeShownOnes) {
    auto& ui = screen->controls();
    ASSERT_TRUE(ui.编辑框EX_榜单->isHidden());
    resizeScreen(1920, 1080);
    EXPECT_EQ(ui.编辑框EX_榜单->geometry(), ui.标签EX_中奖名单->geometry());
    EXPECT_EQ(ui.按钮EX_暂停->geometry(), ui.按钮EX_开始->geometry());
    EXPECT_EQ(ui.标签EX_过度状态->geometry(), ui.按钮EX_开始->geometry());
    EXPECT_EQ(ui.图片框EX_声音->geometry(), ui.图片框EX_静音->geometry());
}

// Ten ticks of the 200 ms slogan clock move the slogan. The resize then places it at the truncated
// 1920 * f.x, dropping the marquee's offset.
TEST_F(DrawScreenLayout, ASizeChangePutsTheSloganBackAtItsCapturedPlace) {
    QWidget* slogan = screen->controls().标签EX_活动语;
    const int i = indexOf(slogan);
    h.advance(200 * 10);  // the marquee has moved it
    resizeScreen(1920, 1080);
    const app::LayoutFraction& f = h.state().LayoutFractions[i];
    EXPECT_EQ(clientPos(slogan).x(), static_cast<int>(1920 * f.x));
    EXPECT_EQ(slogan->width(), static_cast<int>(f.width * 1920));
}

TEST_F(DrawScreenLayout, AScreenOpenedAgainCapturesAfreshAndRestartsTheMusic) {
    // Another window keeps the program running while the screen is away.
    h.windows().registerWindow("KeepAlive", [] {
        auto* w = new ExWindow;
        w->setObjectName("KeepAlive");
        return w;
    });
    ASSERT_NE(h.open("KeepAlive"), nullptr);
    h.rt().answerMenu(4);  // 退出系统
    h.frameButton(screen, ExFrame::Settings);
    ASSERT_EQ(h.find("DrawScreen"), nullptr);
    // Closing the screen resets the captured count to 0.
    EXPECT_EQ(h.state().LayoutChildCount, 0) << "no handles left that point at the closed screen";

    h.rt().recordedSound().clear();
    // The reopened screen captures 23 controls again, and each captured handle is parented to the
    // new screen. Resizing it then works through those fresh handles.
    auto* again = h.open<draw::DrawScreen>("DrawScreen");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(h.state().LayoutChildCount, 23);
    for (QWidget* w : h.state().LayoutHandles) EXPECT_EQ(w->parentWidget(), again);
    ASSERT_FALSE(h.rt().recordedSound().calls().empty());
    EXPECT_EQ(h.rt().recordedSound().calls().front().kind, test::SoundCall::PlayMusic);

    again->resize(1920, 1080);
    Harness::pump();
    EXPECT_NEAR(again->controls().按钮EX_开始->width(), 180, 1);
}

// The lambda compares positions in the topmost-first child list, so a smaller position means
// higher in the stack. The board must stay above the winners panel both after the first
// re-layout's reversal and after the resize back.
TEST_F(DrawScreenLayout, AShownBoardStaysAboveTheWinnersPanelItCovers) {
    auto& ui = screen->controls();
    const auto above = [&](QWidget* a, QWidget* b) {
        const auto order = platform::childWindows(screen);  // topmost first
        return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
    };
    h.enter(screen, "标签EX_查看榜单");
    h.press(screen, "标签EX_查看榜单");
    ASSERT_TRUE(h.shown(screen, "编辑框EX_榜单"));
    EXPECT_TRUE(above(ui.编辑框EX_榜单, ui.标签EX_中奖名单));
    for (QSize size : {QSize(1920, 1080), QSize(960, 540)}) {
        resizeScreen(size.width(), size.height());
        EXPECT_TRUE(above(ui.编辑框EX_榜单, ui.标签EX_中奖名单)) << size.width();
    }
}

// The prize radio's point size follows the screen height: doubling the height doubles the size
// within 0.2, and shrinking back returns it to the design size.
TEST_F(DrawScreenLayout, PrizeListFontsFollowTheirHeight) {
    QWidget* radio = h.control(screen, "单选框EX1");
    const qreal design = radio->font().pointSizeF();
    resizeScreen(1920, 1080);
    EXPECT_NEAR(radio->font().pointSizeF(), 2 * design, 0.2);
    resizeScreen(960, 540);
    EXPECT_NEAR(radio->font().pointSizeF(), design, 0.2);
}

}  // namespace
