#include "platform/kit/exbutton.h"

#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "platform/kit/qtext.h"
#include "platform/kit/skin.h"
#include "platform/kit/textfit.h"

ExButton::ExButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ExButton::setGbkText(const platform::Gbk& text) {
    QPushButton::setText(platform::literalAmpersands(m_gbk.set(text, true)));
}

platform::Gbk ExButton::gbkText() const {
    return m_gbk.get(platform::undoLiteralAmpersands(QPushButton::text()), true);
}

void ExButton::setRound(bool on) {
    m_round = on;
    // The disc shows its own face; the style sheet's box would only show around it.
    setAttribute(Qt::WA_TranslucentBackground, on);
    setFlat(on);
    update();
}

void ExButton::setScaleFont(bool on) {
    m_ownFont = testAttribute(Qt::WA_SetFont);
    m_fontScale.setEnabled(this, on);
}

void ExButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // Whether the template chose a font is known before scaling starts setting one.
    const bool ownFontBefore = testAttribute(Qt::WA_SetFont);
    if (!m_fontScale.resized(this)) m_ownFont = m_ownFont || ownFontBefore;
}

void ExButton::paintEvent(QPaintEvent* event) {
    if (!m_round) {
        const QString caption = platform::undoLiteralAmpersands(QPushButton::text());
        // A template caption such as "找回密码" on a 60 px button stays whole.
        const QFont fitted = platform::fittedFont(font(), caption.split(QLatin1Char('\n')),
                                                  QSizeF(width() - 8, height() - 4));
        if (fitted == font()) return QPushButton::paintEvent(event);
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        p.setFont(fitted);
        opt.fontMetrics = QFontMetrics(fitted);
        p.drawControl(QStyle::CE_PushButton, opt);
        return;
    }
    using namespace platform::skin;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal side = std::min(width(), height()) - 2;
    QRectF disc((width() - side) / 2, (height() - side) / 2, side, side);
    const bool down = isDown();
    const bool hot = underMouse() && isEnabled();
    if (down) disc.translate(0, 1);

    // A soft shadow, a gold rim, the gold face with a highlight, a fine red ring inside.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x00, 0x00, 90));
    p.drawEllipse(disc.translated(0, 2));
    QRadialGradient face(disc.center() - QPointF(side * 0.18, side * 0.22), side * 0.75);
    if (isEnabled()) {
        face.setColorAt(0, hot ? QColor(0xff, 0xf8, 0xd6) : QColor(0xff, 0xf0, 0xb8));
        face.setColorAt(0.55, down ? kGoldDark : kGold);
        face.setColorAt(1, kGoldDark);
    } else {
        face.setColorAt(0, QColor(0xd8, 0xc9, 0xb0));
        face.setColorAt(1, QColor(0x9a, 0x88, 0x70));
    }
    p.setBrush(face);
    p.setPen(QPen(QColor(0x8a, 0x5c, 0x0c), 1.5));
    p.drawEllipse(disc.adjusted(1, 1, -1, -1));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kRed.red(), kRed.green(), kRed.blue(), isEnabled() ? 170 : 80), 1.5));
    const qreal inset = std::max(4.0, side * 0.08);
    p.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));

    // Without a font of the template's, the caption takes a size that suits the disc.
    QFont f = font();
    if (scaleFont() ? !m_ownFont : !testAttribute(Qt::WA_SetFont)) {
        f.setPixelSize(std::max(10, static_cast<int>(side * 0.24)));
        f.setBold(true);
    }
    const QString caption = platform::undoLiteralAmpersands(QPushButton::text());
    p.setFont(
        platform::fittedFont(f, caption.split(QLatin1Char('\n')), QSizeF(side * 0.78, side * 0.7)));
    p.setPen(isEnabled() ? kRedDeep : QColor(0x6a, 0x5a, 0x4a));
    p.drawText(disc, Qt::AlignCenter, caption);
}
