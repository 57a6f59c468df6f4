#pragma once
// Tells an X11 window manager whether a window belongs on the taskbar: the _NET_WM_STATE state
// SKIP_TASKBAR that panels read. Qt has no window flag for it (its tool windows are still listed by
// many panels); elsewhere (offscreen, Wayland) this does nothing.
class QWidget;

namespace platform {

// Sets or clears the state on the window's native X window: in the property, which the window
// manager reads when it maps the window, and by a request to the window manager that keeps it
// while the window is mapped or minimised.
void setSkipTaskbarHint(QWidget* window, bool skip);

}  // namespace platform
