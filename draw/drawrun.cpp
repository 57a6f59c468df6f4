// The draw run: prize-item choice, Start, the rolling display, Pause and the reveal countdown.
#include "draw/drawscreen.h"

namespace draw {

void DrawScreen::OnPrizeItemChosen(int n) { (void)n; }
void DrawScreen::OnStartClicked() {}
void DrawScreen::OnRollTick() {}
void DrawScreen::OnPauseClicked() {}
void DrawScreen::OnRevealTick() {}

}  // namespace draw
