/*
 * Puts up a window's tray icon from the bytes of an icon file and turns Qt's activation reasons
 * into the program's tray event codes. The codes are handed to the window's callback through fire,
 * which tests may also call directly. The icon is shown on construction and hidden on destruction.
 */
#include "platform/runtime/qttray.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace platform {

QtTray::QtTray(std::string_view iconBytes, std::function<void(int code)> onEvent)
    : m_onEvent(std::move(onEvent)) {
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(iconBytes.data()),
                                    static_cast<int>(iconBytes.size()));
    m_icon.setIcon(QIcon(QPixmap::fromImage(image)));
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Reasons that map to 0 are dropped before they reach the callback.
                if (int code = eventCode(reason)) fire(code);
            });
    m_icon.show();
}

QtTray::~QtTray() { m_icon.hide(); }

int QtTray::eventCode(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return LeftClick;
        case QSystemTrayIcon::DoubleClick:
            return DoubleClick;
        case QSystemTrayIcon::Context:
            return RightClick;
        default:
            return 0;
    }
}

void QtTray::fire(int code) {
    if (m_onEvent) m_onEvent(code);
}

}  // namespace platform
