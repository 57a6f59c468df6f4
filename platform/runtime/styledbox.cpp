/*
 * Builds the skinned styled box. With an auto-close time, a precise timer steps the countdown in
 * the title down second by second and then closes the box as if OK were pressed.
 */
#include "platform/runtime/styledbox.h"

#include <algorithm>

#include "platform/kit/qtext.h"
#include "platform/runtime/boxskin.h"

namespace platform {

namespace {
constexpr int kSecond = 1000;

QMessageBox::Icon iconOfStyle(int style) {
    // The icon bits of the style, as the desktop's own message box numbers them.
    switch (style & 0xF0) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}
}  // namespace

StyledBox::StyledBox(const Gbk& text, int style, const Gbk& title, int autoCloseMs)
    : m_title(qstr(title)), m_msLeft(autoCloseMs) {
    applyBoxSkin(this);
    setIcon(iconOfStyle(style));
    setText(qstrLines(text));
    setStandardButtons(QMessageBox::Ok);
    nameButtons(this);
    setEscapeButton(QMessageBox::Ok);
    if (m_msLeft > 0) {
        setWindowTitle(countdownTitle(m_title, m_msLeft));
        m_timer.setTimerType(Qt::PreciseTimer);
        // The first step is at most one second, so a 400 ms box closes after 400 ms.
        m_timer.setInterval(std::min(m_msLeft, kSecond));
        connect(&m_timer, &QTimer::timeout, this, &StyledBox::tick);
        m_timer.start();
    } else {
        setWindowTitle(m_title);
    }
}

QString StyledBox::countdownTitle(const QString& title, int msLeft) {
    // Rounds up, so 1500 ms shows 2 and 1 ms still shows 1, never 0.
    int seconds = (msLeft + kSecond - 1) / kSecond;
    return title + QStringLiteral("  (%1秒)").arg(seconds);
}

void StyledBox::tick() {
    // Subtracts the interval just waited. For 2500 ms the ticks leave 1500 and then 500, and the
    // last interval of 500 closes the box at 2500.
    m_msLeft -= m_timer.interval();
    if (m_msLeft <= 0) {
        m_timer.stop();
        done(QMessageBox::Ok);
        return;
    }
    setWindowTitle(countdownTitle(m_title, m_msLeft));
    m_timer.setInterval(std::min(m_msLeft, kSecond));
}

}  // namespace platform
