#pragma once
// The kit's styled message box: one OK button, no icon or the information icon, a title of its
// own, and an optional auto-close time during which the title counts the seconds left
// ("title  (N秒)") before the box closes itself. Skinned like every other box.
#include <QMessageBox>
#include <QTimer>

#include "platform/text.h"

namespace platform {

class StyledBox final : public QMessageBox {
    Q_OBJECT
public:
    StyledBox(const Gbk& text, int style, const Gbk& title, int autoCloseMs);
    // The title shown with ms left of the auto-close time.
    static QString countdownTitle(const QString& title, int msLeft);

private:
    void tick();

    QString m_title;
    int m_msLeft = 0;
    QTimer m_timer;
};

}  // namespace platform
