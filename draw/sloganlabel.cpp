/*
 * Paints the label's text in a font shrunk to fit its width. It first draws the style's widget
 * background at the label's transparency, then draws the text in the margin-reduced contents rect,
 * in the font that fittedFont fits to that width less the side room.
 */
#include "draw/sloganlabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/kit/textfit.h"

namespace draw {

namespace {
constexpr int kSideRoom = 12;  // px kept free at each end of the ribbon
}

SloganLabel::SloganLabel(QWidget* parent) : ExLabel(parent) {}

QFont SloganLabel::fittedFont() const {
    // Example: a 400 px contents rect with margin 4 leaves 400 − 8 − 24 = 368 px. The height is
    // unbounded, so only the width can shrink the font.
    const qreal room = contentsRect().width() - 2 * margin() - 2 * kSideRoom;
    // A ribbon too narrow for any text keeps the label's own font rather than fitting to nothing.
    if (room <= 0) return font();
    return platform::fittedFont(font(), {QLabel::text()}, QSizeF(room, QWIDGETSIZE_MAX));
}

void SloganLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(transparency() / 255.0);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
    QRect r = contentsRect();
    const int m = margin();
    r.adjust(m, m, -m, -m);
    p.setFont(fittedFont());
    style()->drawItemText(&p, r, static_cast<int>(alignment()), palette(), isEnabled(),
                          QLabel::text(), foregroundRole());
}

}  // namespace draw
