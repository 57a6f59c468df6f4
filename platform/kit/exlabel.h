#pragma once
// The kit's label: text with "\r\n" line breaks, a transparency (alpha 0-255, 255 opaque),
// pointer-enter, pointer-leave and left-button press events. With scaleFont set, its font follows
// its height (the draw screen's big labels stay readable when the screen is maximised).
#include <QLabel>

#include "platform/kit/fontscale.h"
#include "platform/text.h"

class ExLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(bool scaleFont READ scaleFont WRITE setScaleFont)
public:
    explicit ExLabel(QWidget* parent = nullptr);

    using QLabel::setText;
    void setText(const platform::Gbk& text);
    platform::Gbk text() const;

    int transparency() const { return m_transparency; }
    void setTransparency(int alpha);
    bool scaleFont() const { return m_fontScale.enabled(); }
    void setScaleFont(bool on);

    // What a pointer does, for tests and scripted use.
    void simulateEnter();
    void simulateLeave();
    void simulatePress();

signals:
    void pointerEntered();
    void pointerLeft();
    void pressed();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Gbk m_text;
    int m_transparency = 255;
    FontScale m_fontScale;
};
