// The control buttons of every window's frame, clicked with the pointer at points across their
// whole drawn area: the click reaches the button whatever control of the template lies below it.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/framebuttons.h"

namespace {

using test::Harness;

// A pointer click at a point of the window, delivered to the widget there as Qt delivers it.
void clickAt(QWidget* window, QPoint at) {
    QWidget* target = window->childAt(at);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    Harness::pump();
}

TEST(FrameButtons, EveryPointOfEveryButtonOfEveryWindowActs) {
    auto open = [](Harness& h, const char* name) {
        ExWindow* window = test::findOrOpen(h, name);
        if (window) window->showNormal();
        return window;
    };
    test::forEverySpotOfEveryButton(
        open, [](Harness& h, QPointer<ExWindow>& window, int value, QPoint at) {
            EXPECT_EQ(test::raisedBy(window, [&] { clickAt(window, at); }), value)
                << "the click did not reach the button";
            EXPECT_TRUE(test::buttonActed(h, window, value));
        });
}

}  // namespace
