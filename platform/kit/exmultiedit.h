#pragma once
// The kit's multi-line edit box, read-only and scrollable (the lucky-star board). Text uses "\r\n"
// line breaks on the program's side.
#include <QPlainTextEdit>
#include <memory>

#include "platform/kit/fontscale.h"
#include "platform/text.h"

class ExMultiEdit : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool scaleFont READ scaleFont WRITE setScaleFont)
public:
    // The box shows at most the last this many bytes of its text (from a line start), so a board
    // read from a winners file of any size opens at once; gbkText() still gives every byte back.
    static constexpr std::size_t kMaxShownBytes = 256 * 1024;

    explicit ExMultiEdit(QWidget* parent = nullptr);
    void setGbkText(const platform::Gbk& text);
    // Shows bytes its owner keeps as they are: a huge text is shared, not copied. Given again
    // the text it shows after its owner added bytes at its end, the box adds only those.
    void setGbkText(std::shared_ptr<const platform::Gbk> text);
    platform::Gbk gbkText() const;
    bool scaleFont() const { return m_fontScale.enabled(); }
    void setScaleFont(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Adds the bytes of m_text past m_size to what is shown; false when that cannot be done
    // exactly (the shown part would grow too long, or a line break would be cut in two).
    bool showAdded();

    std::shared_ptr<const platform::Gbk> m_text = std::make_shared<const platform::Gbk>();
    std::size_t m_size = 0;        // the bytes of m_text the box has taken
    std::size_t m_shownBytes = 0;  // of which it shows the last
    QString m_shown;  // what the box was given to show, to tell an edit on screen from it
    FontScale m_fontScale;
};
