#include "platform/kit/exmultiedit.h"

#include <algorithm>

#include "platform/kit/qtext.h"

ExMultiEdit::ExMultiEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ExMultiEdit::setGbkText(const platform::Gbk& text) {
    setGbkText(std::make_shared<const platform::Gbk>(text));
}

void ExMultiEdit::setGbkText(std::shared_ptr<const platform::Gbk> text) {
    m_text = text ? std::move(text) : std::make_shared<const platform::Gbk>();
    std::string_view shown = m_text->view();
    if (shown.size() > kMaxShownBytes) {
        shown.remove_prefix(shown.size() - kMaxShownBytes);
        // "\n" is never part of a GBK character: from there no character is cut.
        if (const auto lf = shown.find('\n'); lf != std::string_view::npos)
            shown.remove_prefix(lf + 1);
    }
    m_shown = platform::qstrLines(platform::Gbk(shown));
    setPlainText(m_shown);
}

platform::Gbk ExMultiEdit::gbkText() const {
    const QString shown = toPlainText();
    if (shown == m_shown) return *m_text;
    return platform::gbkOfLines(shown);
}

void ExMultiEdit::setScaleFont(bool on) { m_fontScale.setEnabled(this, on); }

void ExMultiEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    m_fontScale.resized(this);
}
