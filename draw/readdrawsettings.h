#pragma once
// setting.ini read into the program-wide draw state. Below the engine: the engine's load calls it,
// and so does LoadDrawSettings while the draw screen is closed.
#include "app/context.h"
#include "draw/drawengine.h"

namespace draw {

// Reads setting.ini into the prize table, the draw mode and the draw form; the rest of what it
// read is returned for the screen. `counts`, when given, learns where the drawn counts stand.
DrawEngine::Loaded ReadDrawSettings(app::Context& ctx, app::DrawnCounts* counts = nullptr);

}  // namespace draw
