/*
 * Sets the application-wide look once: it loads Qt's Chinese translation catalogues from Qt's own
 * translations folder, sets the program font, and sets the window icon from bytes held in memory.
 */
#include "platform/runtime/desktoplook.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include "platform/kit/skin.h"

namespace platform {

void applyDesktopLook(QApplication& app, std::string_view iconBytes) {
    // qtbase holds the file dialog's, the message box's and the text boxes' menu texts.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Both catalogue names are tried. Each one that loads is installed and owned by app, and one
    // that fails is deleted at once, so a missing file leaves Qt's English texts.
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder))
            QApplication::installTranslator(translator);
        else
            delete translator;
    }
    QApplication::setFont(skin::font(10));

    QPixmap icon;
    // An icon that cannot be decoded is skipped silently, leaving the default icon.
    if (icon.loadFromData(reinterpret_cast<const uchar*>(iconBytes.data()),
                          static_cast<uint>(iconBytes.size())))
        QApplication::setWindowIcon(QIcon(icon));
}

}  // namespace platform
