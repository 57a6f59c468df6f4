// The ProportionalLayout of the draw screen: at opening, every direct child's place and size
// is taken as fractions of the screen's outer size; at every size change the children are put
// back at those fractions of the new size. The arithmetic (the frame's border and title bar as the
// client origin, truncation toward zero) is kept exactly, so the places are reproducible at any
// size.
#include "draw/drawscreen.h"

#include "platform/kit/childwindows.h"
#include "platform/kit/exframe.h"

namespace draw {

int DrawScreen::CaptureChildLayout(platform::WindowHandle screen) {
    m_state.LayoutRects.clear();
    m_state.LayoutHandles = platform::childWindows(screen);
    m_state.LayoutFractions.clear();

    for (platform::WindowHandle child : m_state.LayoutHandles) {
        const platform::ScreenRect r = platform::outerRect(child);
        m_state.LayoutRects.push_back({r.left, r.top, r.right, r.bottom});

        const platform::ScreenRect outer = platform::outerRect(screen);
        const int L = outer.left, T = outer.top;
        const double W = outer.right - outer.left, H = outer.bottom - outer.top;
        m_state.LayoutFractions.push_back({(r.left - L - ExFrame::kBorder) / W,
                                           (r.top - T - ExFrame::kTitleHeight) / H,
                                           (r.right - r.left) / W, (r.bottom - r.top) / H});
    }
    return static_cast<int>(m_state.LayoutRects.size());
}

void DrawScreen::ApplyChildLayout() {
    // The tables may hold fewer entries than the count says only if something else touched them;
    // never read past them.
    const int count =
        std::min<int>(m_state.LayoutChildCount, static_cast<int>(m_state.LayoutFractions.size()));
    for (int i = 0; i < count; ++i) {
        const platform::ScreenRect outer = platform::outerRect(this);
        const double W = outer.right - outer.left, H = outer.bottom - outer.top;
        const app::LayoutFraction& f = m_state.LayoutFractions[i];
        // static_cast truncates toward zero, as the layout needs (-3.9 gives -3).
        platform::setClientPosition(m_state.LayoutHandles[i], static_cast<int>(W * f.x),
                                    static_cast<int>(H * f.y), static_cast<int>(f.width * W),
                                    static_cast<int>(f.height * H));
    }
}

}  // namespace draw
