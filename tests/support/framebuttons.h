#pragma once
// What the title-bar tests share: every window of the program with a frame, and the points across
// a control button's drawn area (its four corners one pixel in, and its centre) where they click.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <string_view>

#include "platform/kit/exframe.h"
#include "platform/runtime/runtime.h"
#include "tests/support/harness.h"

namespace test {

inline const char* const kFramedWindows[] = {"LoginWindow",          "DrawScreen",
                                             "RosterWindow",         "DrawSettingsWindow",
                                             "ChangePasswordWindow", "UserManagementWindow"};

enum class Spot { TopLeft, TopRight, Centre, BottomLeft, BottomRight };
inline const Spot kSpots[] = {Spot::TopLeft, Spot::TopRight, Spot::Centre, Spot::BottomLeft,
                              Spot::BottomRight};

inline QPoint spotIn(const QRect& r, Spot spot) {
    switch (spot) {
        case Spot::TopLeft:
            return r.topLeft() + QPoint(1, 1);
        case Spot::TopRight:
            return r.topRight() + QPoint(-1, 1);
        case Spot::BottomLeft:
            return r.bottomLeft() + QPoint(1, -1);
        case Spot::BottomRight:
            return r.bottomRight() + QPoint(-1, -1);
        case Spot::Centre:
            break;
    }
    return r.center();
}

// The sign-in window creates its user database at its first opening, asking first.
inline void answerFirstOpening(Harness& h, const char* window) {
    if (std::string_view(window) != "LoginWindow" ||
        std::filesystem::exists(h.path("userinfo.edb")))
        return;
    h.rt().answer(platform::answer::Yes);
    h.rt().answer(platform::answer::Ok);
}

// The window of that name, opened when it is not open.
inline ExWindow* findOrOpen(Harness& h, const char* name) {
    if (ExWindow* window = h.find(QString::fromUtf8(name))) return window;
    answerFirstOpening(h, name);
    return h.open(QString::fromUtf8(name));
}

// Clicks each spot of each control button of each framed window and checks that the button acted:
// its event raised with its value, and the window minimised, maximised or closed. open gives the
// window ready for a click (opening it again after a close), click clicks at a point of it.
template <class Open, class Click>
void clickEverySpotOfEveryButton(Open open, Click click) {
    for (const char* name : kFramedWindows) {
        Harness h;
        for (int value :
             {ExFrame::Settings, ExFrame::Minimise, ExFrame::Maximise, ExFrame::Close}) {
            for (Spot spot : kSpots) {
                QPointer<ExWindow> window = open(h, name);
                ASSERT_TRUE(window) << name;
                const QRect area = window->frame()->buttonRect(value);
                if (area.isEmpty()) break;
                const QPoint at = spotIn(area, spot);
                SCOPED_TRACE(::testing::Message()
                             << name << " button " << value << " at " << at.x() << "," << at.y());
                QSignalSpy pressed(window->frame(), &ExFrame::controlButton);
                if (value == ExFrame::Settings) h.rt().answerMenu(-1);
                click(window.data(), at);
                ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; }, 10000))
                    << "the click did not reach the button";
                EXPECT_EQ(pressed.at(0).at(0).toInt(), value);
                switch (value) {
                    case ExFrame::Minimise:
                        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 10000));
                        break;
                    case ExFrame::Maximise:
                        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 10000));
                        break;
                    case ExFrame::Close:
                        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); },
                                                    10000));
                        Harness::pump();
                        break;
                    default:
                        EXPECT_TRUE(h.rt().allAnswersUsed());
                        break;
                }
            }
        }
    }
}

}  // namespace test
