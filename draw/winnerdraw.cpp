// The winner draw: the 80% rule, one winner at a time, the end of a run and the winners file.
#include "draw/drawscreen.h"

namespace draw {

void DrawScreen::CheckEightyPercentRule() {}
void DrawScreen::DrawWinner() {}
void DrawScreen::FinishDrawRun(int item) { (void)item; }
void DrawScreen::WriteWinnersFile() {}

}  // namespace draw
