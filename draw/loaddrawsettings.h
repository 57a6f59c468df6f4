#pragma once
// Brings the program-wide draw state and, when it is open, the draw screen into line with
// setting.ini and 中奖名单.txt. Called by the draw screen's opening, by restart and by the
// draw-settings window's save.
#include "app/context.h"

namespace draw {

void LoadDrawSettings(app::Context& ctx);

}  // namespace draw
