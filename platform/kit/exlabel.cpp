#include "platform/kit/exlabel.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/kit/qtext.h"
#include "platform/kit/textfit.h"

ExLabel::ExLabel(QWidget* parent) : QLabel(parent) {
    // The background is painted in paintEvent, at the label's transparency, not by Qt beforehand.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ExLabel::setGbkText(const platform::Gbk& text) {
    m_text = text;
    QLabel::setText(platform::qstrLines(text));
}

platform::Gbk ExLabel::gbkText() const {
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

void ExLabel::setFitLines(bool on) {
    m_fitLines = on;
    update();
}

void ExLabel::setBreakBefore(const QString& text) {
    m_breakBefore = text;
    update();
}

void ExLabel::setEntryList(bool on) {
    m_entryList = on;
    update();
}

QRect ExLabel::textRect() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

const platform::ListLayout& ExLabel::listLayout() const {
    ListKey key{QLabel::text(), font(), textRect(), alignment(), m_breakBefore};
    if (m_listKey != key) {
        m_list = platform::layoutList(key.font, key.text.split(QLatin1Char('\n')), key.room,
                                      key.alignment, key.breakBefore);
        m_listKey = std::move(key);
    }
    return m_list;
}

QStringList ExLabel::shownLines() const {
    if (m_entryList) {
        QStringList out;
        for (const platform::LaidLine& line : listLayout().lines) out << line.text;
        return out;
    }
    const QStringList lines = QLabel::text().split(QLatin1Char('\n'));
    if (!m_fitLines) return lines;
    return platform::breakLines(lines, font(), textRect().width(), m_breakBefore);
}

QFont ExLabel::shownFont() const {
    if (m_entryList) return listLayout().font;
    if (!m_fitLines) return font();
    return platform::fittedFont(font(), shownLines(), textRect().size());
}

platform::LaidLines ExLabel::shownLayout() const {
    if (m_entryList) return listLayout().lines;
    if (!m_fitLines) return {};
    // The lines are broken once: fitting the font and stacking them use the same ones.
    const QStringList lines = shownLines();
    return platform::stackLines(platform::fittedFont(font(), lines, textRect().size()), lines,
                                textRect(), alignment());
}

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

void ExLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
            m_skin.drop();
            break;
        default:
            break;
    }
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
    // The rolled name changes twenty times a second over a background that does not: a style
    // sheet gradient the size of the name box, which cost more than the text to draw again.
    p.drawPixmap(0, 0, m_skin.of(*this, [this](QPainter& skin) {
        QStyleOption opt;
        opt.initFrom(this);
        if (autoFillBackground()) skin.fillRect(rect(), palette().brush(backgroundRole()));
        style()->drawPrimitive(QStyle::PE_Widget, &opt, &skin, this);
        if (frameShape() != QFrame::NoFrame) drawFrame(&skin);
    }));
    int flags = static_cast<int>(alignment());
    if (m_fitLines || m_entryList) {
        p.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        for (const platform::LaidLine& line : shownLayout()) {
            p.setFont(line.font);
            p.drawText(line.origin, line.text);
        }
        return;
    }
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&p, textRect(), flags, palette(), isEnabled(), QLabel::text(),
                          foregroundRole());
}
