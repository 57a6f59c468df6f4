// The SloganMarquee: 标签EX_活动语 scrolls in from the right edge 5 px a tick, rests centred for
// 119 ticks, scrolls out to the left and starts again once it is past -600. Only moves the label;
// its text is the settings' business. MarqueeState is program-wide, so a screen opened again
// continues the cycle.
#include "draw/drawscreen.h"

#include <cmath>

#include "ui_drawscreen.h"

namespace draw {

void DrawScreen::OnSloganTick() {
    ExLabel* label = ui->标签EX_活动语;
    std::int16_t& state = m_state.MarqueeState;

    if (state == 0) {
        const double W = width();
        label->move(static_cast<int>(std::floor(W / 10) * 10), label->y());
        state = 1;
    }

    const double W = width();
    const double w = label->width();
    const double C = std::floor((W - w) / 20) * 10;
    const double L = label->x();

    if (std::abs(L - C) < 1e-7) {
        ++state;
        if (state < 120) return;
    } else if (L < -600) {
        state = 0;
    }
    label->move(label->x() - 5, label->y());
}

}  // namespace draw
