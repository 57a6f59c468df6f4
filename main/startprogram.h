#pragma once
// The program's entry once the platform has started: the draw tables allocated, their release
// registered as the exit routine, the first window opened and the message loop run until the last
// window is gone. The context (runtime, registry, databases, folders) is built by the caller.
#include "app/context.h"

namespace program {

// The first window: the sign-in window when the program has one, else the draw screen.
QString FirstWindowName(const platform::WindowRegistry& windows);

// Returns 0 when the message loop has ended (the exit routine has run by then). A first window
// that cannot be loaded ends in the runtime's fatal box "载入启动窗口失败".
int StartProgram(app::Context& ctx);

}  // namespace program
