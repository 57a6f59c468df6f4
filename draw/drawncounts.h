#pragma once
// Deleting the five stored drawn counts (已抽名额 of 项目0 .. 项目4), shared by restart and the
// settings window's reset to defaults.
#include "app/context.h"

namespace draw {

// One replacement of setting.ini, so a crash never clears only some. False when it could not be
// written (the file is then as it was).
bool DeleteDrawnCounts(const app::Context& ctx);

}  // namespace draw
