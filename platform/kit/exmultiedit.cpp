/*
 * Shows GBK text read-only in a plain text box wrapped to its width, keeping at most the last
 * kMaxShownBytes cut at a line start. Given the same shared text again after it grew, showAdded
 * appends only the new bytes; any other text is shown anew from scratch. gbkText hands back the
 * stored bytes unless the box's text was edited.
 */
#include "platform/kit/exmultiedit.h"

#include <QTextCursor>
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
    // A board that grew by a winner's entries: only they are added, whatever its size.
    if (text && text == m_text && showAdded()) return;
    m_text = text ? std::move(text) : std::make_shared<const platform::Gbk>();
    m_size = m_text->size();
    std::string_view shown = m_text->view();
    if (shown.size() > kMaxShownBytes) {
        shown.remove_prefix(shown.size() - kMaxShownBytes);
        // "\n" is never part of a GBK character: from there no character is cut.
        if (const auto lf = shown.find('\n'); lf != std::string_view::npos)
            shown.remove_prefix(lf + 1);
    }
    m_shownBytes = shown.size();
    m_shown = platform::qstrLines(platform::Gbk(shown));
    setPlainText(m_shown);
    document()->setModified(false);
}

bool ExMultiEdit::showAdded() {
    const std::string_view all = m_text->view();
    // Appending is refused when the text shrank, when the shown bytes would pass twice the limit
    // (a full set then trims the tail again), when the last old byte is '\r' whose '\n' may sit in
    // the added part, or when the box was edited.
    if (all.size() < m_size || m_shownBytes + (all.size() - m_size) > 2 * kMaxShownBytes ||
        (m_size > 0 && all[m_size - 1] == '\r') || document()->isModified())
        return false;
    const QString added = platform::qstrLines(platform::Gbk(all.substr(m_size)));
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
    document()->setModified(false);  // what the box was given, not an edit
    m_shown += added;
    m_shownBytes += all.size() - m_size;
    m_size = all.size();
    return true;
}

platform::Gbk ExMultiEdit::gbkText() const {
    const QString shown = toPlainText();
    // Unedited text gives back the exact bytes, not a round trip through Qt.
    if (shown == m_shown) return *m_text;
    return platform::gbkOfLines(shown);
}

void ExMultiEdit::setScaleFont(bool on) { m_fontScale.setEnabled(this, on); }

void ExMultiEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    m_fontScale.resized(this);
}
