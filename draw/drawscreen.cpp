// Placeholder until the draw screen lands: a window that links.
#include "draw/drawscreen.h"

#include "ui_drawscreen.h"

namespace draw {

DrawScreen::DrawScreen(app::Context& ctx)
    : 时钟1(ctx.runtime.clock(), this),
      时钟2(ctx.runtime.clock(), this),
      时钟3(ctx.runtime.clock(), this),
      m_ctx(ctx),
      m_state(ctx.state),
      ui(std::make_unique<Ui::DrawScreen>()) {
    ui->setupUi(this);
}

DrawScreen::~DrawScreen() = default;

void DrawScreen::OnDrawScreenCreated() {}

}  // namespace draw
