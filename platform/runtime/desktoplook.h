#pragma once
// The program's look on a Linux desktop, set once at start before any window opens: Qt's own
// Chinese translations (standard dialogs, buttons, a text box's right-click menu), the program's
// font, and the program's icon for every window. The windows' own skins are the kit's.
#include <QApplication>
#include <string_view>

namespace platform {

// iconBytes: an icon file (ICO or PNG) that every window and the taskbar show.
void applyDesktopLook(QApplication& app, std::string_view iconBytes);

}  // namespace platform
