#include "platform/kit/exlabel.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/kit/qtext.h"

ExLabel::ExLabel(QWidget* parent) : QLabel(parent) {
    // The background is painted in paintEvent, at the label's transparency, not by Qt beforehand.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ExLabel::setText(const platform::Gbk& text) {
    m_text = text;
    QLabel::setText(platform::qstrLines(text));
}

platform::Gbk ExLabel::text() const {
    // The bytes given last, unless the text was set from Qt's side since (a template).
    const QString shown = QLabel::text();
    if (shown == platform::qstrLines(m_text)) return m_text;
    return platform::gbkOfLines(shown);
}

void ExLabel::setTransparency(int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == m_transparency) return;
    m_transparency = alpha;
    update();
}

void ExLabel::setScaleFont(bool on) { m_fontScale.setEnabled(this, on); }

void ExLabel::simulateEnter() { emit pointerEntered(); }
void ExLabel::simulateLeave() { emit pointerLeft(); }
void ExLabel::simulatePress() { emit pressed(); }

void ExLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit pointerEntered();
}

void ExLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit pointerLeft();
}

void ExLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit pressed();
}

void ExLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    m_fontScale.resized(this);
}

void ExLabel::paintEvent(QPaintEvent*) {
    // Painted here rather than by QLabel so that the transparency applies to everything drawn:
    // the skin's background and border as well as the text.
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(m_transparency / 255.0);
    QStyleOption opt;
    opt.initFrom(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().brush(backgroundRole()));
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
    if (frameShape() != QFrame::NoFrame) drawFrame(&p);
    QRect r = contentsRect();
    const int m = margin();
    r.adjust(m, m, -m, -m);
    int flags = static_cast<int>(alignment());
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&p, r, flags, palette(), isEnabled(), QLabel::text(), foregroundRole());
}
