#pragma once
// The kit's label: text with "\r\n" line breaks, a transparency (alpha 0-255, 255 opaque),
// pointer-enter, pointer-leave and left-button press events. With scaleFont set, its font follows
// its height (the draw screen's big labels stay readable when the screen is maximised). With
// fitLines set, each line of its text shows on one line: a too-wide line is broken once before
// breakBefore (when it holds it), and the font shrinks only as far as the lines need to fit. With
// entryList set, the text is a list read from afar (platform/kit/listlayout.h): entries flow into
// columns and every line stays whole.
#include <QLabel>
#include <optional>

#include "platform/kit/fontscale.h"
#include "platform/kit/keptpaint.h"
#include "platform/kit/laidline.h"
#include "platform/kit/listlayout.h"
#include "platform/text.h"

class ExLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(bool scaleFont READ scaleFont WRITE setScaleFont)
    Q_PROPERTY(bool fitLines READ fitLines WRITE setFitLines)
    Q_PROPERTY(QString breakBefore READ breakBefore WRITE setBreakBefore)
    Q_PROPERTY(bool entryList READ entryList WRITE setEntryList)
public:
    explicit ExLabel(QWidget* parent = nullptr);

    void setGbkText(const platform::Gbk& text);
    platform::Gbk gbkText() const;

    int transparency() const { return m_transparency; }
    void setTransparency(int alpha);
    bool scaleFont() const { return m_fontScale.enabled(); }
    void setScaleFont(bool on);
    bool fitLines() const { return m_fitLines; }
    void setFitLines(bool on);
    QString breakBefore() const { return m_breakBefore; }
    void setBreakBefore(const QString& text);
    bool entryList() const { return m_entryList; }
    void setEntryList(bool on);

    // What the label draws: its lines (broken where fitLines or entryList needs it) in this font
    // (a list's entries' font), and with either set, each line where it paints it.
    QStringList shownLines() const;
    QFont shownFont() const;
    platform::LaidLines shownLayout() const;

signals:
    void pointerEntered();
    void pointerLeft();
    void pressed();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;  // inside the skin's border and padding and the margin
    const platform::ListLayout& listLayout() const;  // laid out again only when something changed

    platform::Gbk m_text;
    int m_transparency = 255;
    platform::KeptPaint m_skin;  // the fill, style sheet background and frame
    FontScale m_fontScale;
    bool m_fitLines = false;
    QString m_breakBefore;
    bool m_entryList = false;

    struct ListKey {
        QString text;
        QFont font;
        QRect room;
        Qt::Alignment alignment;
        QString breakBefore;
        bool operator==(const ListKey&) const = default;
    };
    mutable std::optional<ListKey> m_listKey;
    mutable platform::ListLayout m_list;
};
