#pragma once
// The kit's button (QPushButton skinned by the kit's style sheet; "round" draws it as a disc).
#include <QPushButton>

#include "platform/kit/gbktext.h"
#include "platform/kit/fontscale.h"
#include "platform/text.h"

class ExButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool round READ round WRITE setRound)
    Q_PROPERTY(bool scaleFont READ scaleFont WRITE setScaleFont)
public:
    explicit ExButton(QWidget* parent = nullptr);

    void setGbkText(const platform::Gbk& text);
    platform::Gbk gbkText() const;

    bool round() const { return m_round; }
    void setRound(bool on);
    bool scaleFont() const { return m_fontScale.enabled(); }
    void setScaleFont(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::GbkText m_gbk;  // the bytes last given, read back exactly
    bool m_round = false;
    FontScale m_fontScale;
    bool m_ownFont = false;  // the template gave a font (else a disc sizes its caption itself)
};
