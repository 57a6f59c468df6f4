#pragma once
// Brings the program-wide draw state and, when it is open, the draw screen into line with
// setting.ini and 中奖名单.txt. Called by the draw-settings window's save.
#include "app/context.h"

namespace draw {

// With the draw screen open its engine loads, board included, and the screen follows; while it is
// closed only the table and the options load, its opening loads the rest.
void LoadDrawSettings(app::Context& ctx);

}  // namespace draw
