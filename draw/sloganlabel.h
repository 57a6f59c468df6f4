#pragma once
// The slogan ribbon 标签EX_活动语: a kit label whose text shrinks to fit the ribbon's width, so
// that a slogan longer than the ribbon shows whole on the projector instead of cut off at both
// ends. Moving it is the marquee's business; its text is the draw settings'.
#include "platform/kit/exlabel.h"

namespace draw {

class SloganLabel final : public ExLabel {
    Q_OBJECT
public:
    explicit SloganLabel(QWidget* parent = nullptr);

    // The font the text is drawn in: the label's own, made smaller when the text is too wide.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace draw
