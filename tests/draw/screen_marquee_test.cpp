// The slogan marquee on the draw screen's slogan clock: the full cycle at 960 px, the centre of
// labels wider than the screen, a width off the 10 px grid, and a screen opened again that goes
// on with the cycle it left.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "draw/drawscreen.h"
#include "draw/sloganlabel.h"
#include "tests/support/harness.h"
#include "ui_drawscreen.h"

namespace {

using test::Harness;

// The marquee numbers below depend on these three asserted values: a 960 px screen, a 600 px
// slogan and a 200 ms clock.
class SloganMarquee : public ::testing::Test {
protected:
    void SetUp() override {
        screen = h.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
        slogan = screen->controls().标签EX_活动语;
        ASSERT_EQ(screen->width(), 960);
        ASSERT_EQ(slogan->width(), 600);
        ASSERT_EQ(screen->sloganPeriod(), 200);
    }
    // Each call advances the clock by exactly one slogan period.
    void tick() { h.advance(200); }

    Harness h;
    draw::DrawScreen* screen = nullptr;
    QWidget* slogan = nullptr;
};

TEST_F(SloganMarquee, OneFullCycleAtNineHundredSixtyPixels) {
    tick();
    EXPECT_EQ(slogan->x(), 955) << "placed at S = 960 and moved on the same tick";
    for (int t = 2; t <= 155; ++t) tick();
    EXPECT_EQ(slogan->x(), 185);
    tick();  // 156th
    EXPECT_EQ(slogan->x(), 180);
    EXPECT_EQ(h.state().MarqueeState, 1);

    for (int t = 157; t <= 274; ++t) {
        tick();
        ASSERT_EQ(slogan->x(), 180) << "held at tick " << t;
    }
    EXPECT_EQ(h.state().MarqueeState, 119);
    tick();  // 275th: the hold is over
    EXPECT_EQ(slogan->x(), 175);
    EXPECT_EQ(h.state().MarqueeState, 120);

    for (int t = 276; t <= 431; ++t) tick();
    EXPECT_EQ(slogan->x(), -605);
    EXPECT_EQ(h.state().MarqueeState, 120);
    tick();  // 432nd finds it below -600
    EXPECT_EQ(slogan->x(), -610);
    EXPECT_EQ(h.state().MarqueeState, 0);
    tick();  // the next cycle begins
    EXPECT_EQ(slogan->x(), 955);
    EXPECT_EQ(h.state().MarqueeState, 1);
}

// The centre is floor((screen - label) / 20) x 10. For 960 and 1000 that is -40 / 20 = -2, giving
// -20; for 960 and 100 it is 860 / 20 = 43, giving 430. Starting 10 px right of the centre in
// state 1, two ticks reach the centre and the third holds it there, setting state 2.
TEST_F(SloganMarquee, ItStopsAtTheCentreOfItsOwnWidth) {
    struct Case {
        int screenWidth, labelWidth, centre;
    };
    const Case cases[] = {
        {960, 600, 180},  {960, 970, -10},  // wider than the screen: floor(-0.5) x 10
        {960, 1000, -20}, {965, 600, 180},  // floor(365 / 20) x 10
        {960, 100, 430},                    // a narrow label
    };
    for (const Case& c : cases) {
        screen->resize(c.screenWidth, 540);
        Harness::pump();
        slogan->setGeometry(c.centre + 10, slogan->y(), c.labelWidth, slogan->height());
        h.state().MarqueeState = 1;
        tick();
        tick();
        EXPECT_EQ(slogan->x(), c.centre) << c.screenWidth << " / " << c.labelWidth;
        tick();
        EXPECT_EQ(slogan->x(), c.centre);
        EXPECT_EQ(h.state().MarqueeState, 2);
    }
}

// In state 0 the start is the width rounded down to ten: 965 becomes 960, and the same tick moves
// it to 955.
TEST_F(SloganMarquee, StartsAtTheScreenWidthRoundedDownToTen) {
    screen->resize(965, 540);
    Harness::pump();
    h.state().MarqueeState = 0;
    tick();
    EXPECT_EQ(slogan->x(), 955);
}

// From 193 the 5 px steps give 188, 183, 178 and so on, never landing on 180. After 10 ticks the
// slogan is at 143 and the state is still 1.
TEST_F(SloganMarquee, OffTheGridItPassesTheCentreAndIsHeldOnlyInTheNextCycle) {
    h.state().MarqueeState = 1;
    slogan->move(193, slogan->y());  // not on the 5 px grid of 180
    for (int t = 0; t < 10; ++t) tick();
    EXPECT_EQ(slogan->x(), 143) << "went past 180 without stopping";
    EXPECT_EQ(h.state().MarqueeState, 1);
}

// In state 120, being at the centre only advances the count to 121 while the slogan keeps moving;
// the hold applies only below 120.
TEST_F(SloganMarquee, AfterTheHoldTheCentreDoesNotHoldItAgainInTheSameCycle) {
    h.state().MarqueeState = 120;
    slogan->move(185, slogan->y());
    tick();
    EXPECT_EQ(slogan->x(), 180);
    tick();
    EXPECT_EQ(slogan->x(), 175);
    EXPECT_EQ(h.state().MarqueeState, 121) << "counted on, not held";
}

// Twenty ticks from opening give 955 - 19 x 5 = 860. MarqueeState lives in the shared state, so it
// survives the close. The reopened screen's first tick keeps moving left instead of placing the
// slogan at 955 again.
TEST_F(SloganMarquee, AScreenOpenedAgainContinuesTheCycle) {
    h.windows().registerWindow("KeepAlive", [] {
        auto* w = new ExWindow;
        w->setObjectName("KeepAlive");
        return w;
    });
    ASSERT_NE(h.open("KeepAlive"), nullptr);
    for (int t = 0; t < 20; ++t) tick();
    ASSERT_EQ(slogan->x(), 860);
    ASSERT_EQ(h.state().MarqueeState, 1);

    screen->CloseDrawScreen();
    Harness::pump();
    ASSERT_EQ(h.find("DrawScreen"), nullptr);
    h.advance(1000);  // its clock died with it

    auto* again = h.open<draw::DrawScreen>("DrawScreen");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(h.state().MarqueeState, 1) << "not reset by the opening";
    QWidget* label = again->controls().标签EX_活动语;
    const int from = label->x();
    tick();
    EXPECT_NE(label->x(), 955) << "not placed at the right edge again";
    EXPECT_LE(label->x(), from);
}

// The fitted font shrinks a long slogan until its width is at most 600, while a short slogan keeps
// the 18 pt design size. The label's own font stays at 18 either way.
TEST(SloganLabel, ALongSloganShrinksToTheRibbonAndAShortOneKeepsItsFont) {
    draw::SloganLabel label;
    label.resize(600, 40);
    QFont design = label.font();
    design.setPointSizeF(18);
    label.setFont(design);

    label.setGbkText(test::g("祝你好运"));
    EXPECT_DOUBLE_EQ(label.fittedFont().pointSizeF(), 18);

    label.setGbkText(test::g("庆典一堂喜,花开四化荣;改革春风催劲羽,振兴喜庆鼓鹏程.祝你好运!"));
    const QFont fitted = label.fittedFont();
    EXPECT_LT(fitted.pointSizeF(), 18);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(label.QLabel::text()), 600);
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 18) << "the label's own font is left alone";
}

}  // namespace
