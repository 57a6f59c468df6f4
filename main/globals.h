#pragma once
// The lifetime of the program-wide draw tables: AllocateGlobals gives them their start-up form at
// the start of the program, FreeGlobals (the exit routine) releases them at its orderly end. The
// tables themselves are app::DrawState; the window registry runs the exit routine at most once.
#include "app/drawstate.h"

namespace program {

// The PrizeTable as five empty items and the three layout arrays empty (LayoutChildCount 0).
// The scalars of the draw keep the values they were created with.
void AllocateGlobals(app::DrawState& state);
// Releases each prize item's texts, then the layout arrays with their records.
void FreeGlobals(app::DrawState& state);

}  // namespace program
