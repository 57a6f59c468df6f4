// Loading setting.ini and 中奖名单.txt into the draw state and the draw screen.
#include "draw/loaddrawsettings.h"

#include "draw/drawscreen.h"

namespace draw {

void LoadDrawSettings(app::Context& ctx) { (void)ctx; }

}  // namespace draw
