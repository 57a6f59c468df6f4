#pragma once
// Registers every window of the program with the window registry by its name, each built with the
// context. The program calls it at start-up; tests call it on their harness.
#include "app/context.h"

namespace app {

void RegisterWindows(Context& ctx);

}  // namespace app
