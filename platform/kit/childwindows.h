#pragma once
// What the proportional layout needs of the window system: the child windows of a window, their
// outer rectangles in screen pixels, and set-position in client coordinates (on Windows these were
// FindWindowExA, GetWindowRect and SetWindowPos).
#include <vector>

class QWidget;

namespace platform {

using WindowHandle = QWidget*;

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The direct child controls of a window in stacking order, topmost first, hidden ones included;
// the window's frame (ExFrame) is the window's skin and is not listed.
std::vector<WindowHandle> childWindows(QWidget* window);
// The outer rectangle of a window or control in screen pixels.
ScreenRect outerRect(QWidget* widget);
// Moves and sizes a child in its window's client coordinates (origin 4 px right of and 32 px below
// the window's outer corner) and raises it to the top of its siblings.
void setClientPosition(WindowHandle child, int x, int y, int width, int height);

}  // namespace platform
