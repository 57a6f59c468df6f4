#pragma once
// Brings the program-wide draw state and, when it is open, the draw screen into line with
// setting.ini and 中奖名单.txt. Called by the draw screen's opening, by restart and by the
// draw-settings window's save.
#include "app/context.h"
#include "draw/drawengine.h"

namespace draw {

// Reads setting.ini into the prize table, the draw mode and the draw form; the rest of what it
// read is returned for the screen. `counts`, when given, learns where the drawn counts stand.
DrawEngine::Loaded ReadDrawSettings(app::Context& ctx, app::DrawnCounts* counts = nullptr);
// With the draw screen open its engine loads, board included, and the screen follows; while it is
// closed only the table and the options load, its opening loads the rest.
void LoadDrawSettings(app::Context& ctx);

}  // namespace draw
