// The control buttons of every window's frame, clicked with the pointer at points across their
// whole drawn area: the click reaches the button whatever control of the template lies below it.
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "platform/kit/exframe.h"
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
    for (const char* name : test::kFramedWindows) {
        Harness h;
        QPointer<ExWindow> window;
        for (int value :
             {ExFrame::Settings, ExFrame::Minimise, ExFrame::Maximise, ExFrame::Close}) {
            for (test::Spot spot : test::kSpots) {
                if (!window) {
                    test::answerFirstOpening(h, name);
                    window = h.open(QString::fromUtf8(name));
                }
                ASSERT_TRUE(window) << name;
                window->showNormal();
                const QRect area = window->frame()->buttonRect(value);
                if (area.isEmpty()) break;
                const QPoint at = test::spotIn(area, spot);
                SCOPED_TRACE(::testing::Message()
                             << name << " button " << value << " at " << at.x() << "," << at.y());
                QSignalSpy pressed(window->frame(), &ExFrame::controlButton);
                if (value == ExFrame::Settings) h.rt().answerMenu(-1);
                clickAt(window, at);
                ASSERT_EQ(pressed.count(), 1);
                EXPECT_EQ(pressed.at(0).at(0).toInt(), value);
                switch (value) {
                    case ExFrame::Minimise:
                        EXPECT_TRUE(window->isMinimized());
                        break;
                    case ExFrame::Maximise:
                        EXPECT_TRUE(window->isMaximized());
                        break;
                    case ExFrame::Close:
                        EXPECT_TRUE(!window || !window->isVisible());
                        break;
                    default:
                        EXPECT_TRUE(h.rt().allAnswersUsed());
                        break;
                }
            }
        }
    }
}

}  // namespace
