#pragma once
// A window's icon in the notification area. Events: 1 left button released, 2 double click,
// 3 right button released (or the context-menu key). Removed when destroyed.
#include <functional>

namespace platform {

class Tray {
public:
    virtual ~Tray() = default;
    // Delivers an event as the tray would (tests, scripted use).
    virtual void fire(int code) = 0;
};

}  // namespace platform
