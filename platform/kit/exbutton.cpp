#include "platform/kit/exbutton.h"

#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/kit/skin.h"

ExButton::ExButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ExButton::setText(const platform::Gbk& text) { QPushButton::setText(m_gbk.set(text, true)); }

platform::Gbk ExButton::text() const { return m_gbk.get(QPushButton::text(), true); }

void ExButton::setRound(bool on) {
    m_round = on;
    // The disc shows its own face; the style sheet's box would only show around it.
    setAttribute(Qt::WA_TranslucentBackground, on);
    setFlat(on);
    update();
}

void ExButton::setScaleFont(bool on) {
    m_scaleFont = on;
    m_designHeight = 0;
    if (on && testAttribute(Qt::WA_Resized) && height() > 0) {
        m_designHeight = height();
        m_designPointSize = font().pointSizeF();
    }
}

void ExButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    if (!m_scaleFont || height() <= 0) return;
    if (m_designHeight <= 0) {
        m_designHeight = height();
        m_designPointSize = font().pointSizeF();
        return;
    }
    if (m_designPointSize <= 0) return;
    QFont f = font();
    f.setPointSizeF(std::max(1.0, m_designPointSize * height() / m_designHeight));
    setFont(f);
}

void ExButton::paintEvent(QPaintEvent* event) {
    if (!m_round) return QPushButton::paintEvent(event);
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

    p.setFont(font());
    p.setPen(isEnabled() ? kRedDeep : QColor(0x6a, 0x5a, 0x4a));
    p.drawText(disc, Qt::AlignCenter, QPushButton::text());
}
