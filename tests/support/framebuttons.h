#pragma once
// What the title-bar tests share: every window of the program with a frame, and the points across
// a control button's drawn area (its four corners one pixel in, and its centre) where they click.
#include <QList>
#include <QRect>
#include <filesystem>
#include <string_view>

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

}  // namespace test
