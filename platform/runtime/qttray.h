#pragma once
// A window's tray icon on QSystemTrayIcon: the icon from the bytes of an ICO file, no tooltip, and
// Qt's activation reasons delivered as the program's tray events (1 click, 2 double click,
// 3 context). The window decides what each event does.
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <string_view>

#include "platform/runtime/tray.h"

namespace platform {

class QtTray final : public QObject, public Tray {
    Q_OBJECT
public:
    QtTray(std::string_view iconBytes, std::function<void(int code)> onEvent);
    ~QtTray() override;
    void fire(int code) override;
    // The program's event code of an activation reason, 0 for reasons it does not use.
    static int eventCode(QSystemTrayIcon::ActivationReason reason);

private:
    QSystemTrayIcon m_icon;
    std::function<void(int)> m_onEvent;
};

}  // namespace platform
