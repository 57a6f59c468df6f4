// The settings window's way into the draw after a save: with the draw screen open, through its
// engine, so that the screen follows.
#include "draw/loaddrawsettings.h"

#include "draw/drawscreen.h"
#include "draw/readdrawsettings.h"

namespace draw {

void LoadDrawSettings(app::Context& ctx) {
    if (DrawScreen* screen = ctx.windows.find<DrawScreen>("DrawScreen"))
        screen->engine().load();
    else
        (void)ReadDrawSettings(ctx);  // no screen to show the slogan: the draw state is all
}

}  // namespace draw
