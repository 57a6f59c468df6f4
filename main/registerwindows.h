#pragma once
// Registers every window of the program with the window registry by its name, each built with the
// context. The program calls it at start-up; tests call it on their harness.
#include <string>

#include "app/context.h"

namespace program {

void RegisterWindows(app::Context& ctx);
// The program's icon (the tray icon's picture) as the bytes of an image file, for every window.
const std::string& ProgramIcon();

}  // namespace program
