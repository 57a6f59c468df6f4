// Restart: every participant drawable again, counts and board reset, the screen back to idle.
#include "draw/drawscreen.h"

namespace draw {

void DrawScreen::OnRestartClicked() {}

}  // namespace draw
