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

inline const int kButtonValues[] = {ExFrame::Settings, ExFrame::Minimise, ExFrame::Maximise,
                                    ExFrame::Close};

// Calls check(h, window, value, at) for each spot of each control button of each framed window,
// with the window opened afresh by open(h, name) (a close takes it away). A settings click is
// answered by dismissing its menu.
template <class Open, class Check>
void forEverySpotOfEveryButton(Open open, Check check) {
    for (const char* name : kFramedWindows) {
        Harness h;
        for (int value : kButtonValues) {
            for (Spot spot : kSpots) {
                QPointer<ExWindow> window = open(h, name);
                ASSERT_TRUE(window) << name;
                const QRect area = window->frame()->buttonRect(value);
                if (area.isEmpty()) break;  // this window has no such button
                const QPoint at = spotIn(area, spot);
                SCOPED_TRACE(::testing::Message()
                             << name << " button " << value << " at " << at.x() << "," << at.y());
                if (value == ExFrame::Settings) h.rt().answerMenu(-1);
                check(h, window, value, at);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

// The value the frame raised for a click, or -1 when none came.
template <class Click>
int raisedBy(ExWindow* window, Click click) {
    QSignalSpy pressed(window->frame(), &ExFrame::controlButton);
    click();
    if (!QTest::qWaitFor([&] { return pressed.count() == 1; }, 10000)) return -1;
    return pressed.at(0).at(0).toInt();
}

// Whether the window did what its button `value` is for: minimised, maximised, closed, or its
// settings menu shown (and answered).
inline bool buttonActed(Harness& h, QPointer<ExWindow>& window, int value) {
    switch (value) {
        case ExFrame::Minimise:
            return QTest::qWaitFor([&] { return window->isMinimized(); }, 10000);
        case ExFrame::Maximise:
            return QTest::qWaitFor([&] { return window->isMaximized(); }, 10000);
        case ExFrame::Close: {
            const bool closed =
                QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 10000);
            Harness::pump();
            return closed;
        }
        default:
            return h.rt().allAnswersUsed();
    }
}

}  // namespace test
