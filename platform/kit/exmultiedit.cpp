#include "platform/kit/exmultiedit.h"

#include <algorithm>

#include "platform/kit/qtext.h"

ExMultiEdit::ExMultiEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ExMultiEdit::setText(const platform::Gbk& text) {
    m_text = text;
    std::string_view shown = m_text;
    if (shown.size() > kMaxShownBytes) {
        shown.remove_prefix(shown.size() - kMaxShownBytes);
        // "\n" is never part of a GBK character: from there no character is cut.
        if (const auto lf = shown.find('\n'); lf != std::string_view::npos)
            shown.remove_prefix(lf + 1);
    }
    m_shown = platform::qstrLines(shown);
    setPlainText(m_shown);
}

platform::Gbk ExMultiEdit::text() const {
    const QString shown = toPlainText();
    if (shown == m_shown) return m_text;
    return platform::gbkOfLines(shown);
}

void ExMultiEdit::setScaleFont(bool on) {
    m_scaleFont = on;
    m_designHeight = 0;
    if (on && testAttribute(Qt::WA_Resized) && height() > 0) {
        m_designHeight = height();
        m_designPointSize = font().pointSizeF();
    }
}

void ExMultiEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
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
