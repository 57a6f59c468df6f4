#pragma once
// A window's icon in the notification area, delivering the Event codes below. Removed when
// destroyed.
#include <functional>

namespace platform {

class Tray {
public:
    enum Event {
        LeftClick = 1,    // left button released
        DoubleClick = 2,  // double click
        RightClick = 3,   // right button released, or the context-menu key
    };

    virtual ~Tray() = default;
    // Delivers an event as the tray would (tests, scripted use).
    virtual void fire(int code) = 0;
};

}  // namespace platform
