#include "draw/sloganlabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace draw {

namespace {
constexpr int kSideRoom = 12;  // px kept free at each end of the ribbon
}

SloganLabel::SloganLabel(QWidget* parent) : ExLabel(parent) {}

QFont SloganLabel::fittedFont() const {
    QFont f = font();
    const qreal room = contentsRect().width() - 2 * margin() - 2 * kSideRoom;
    const qreal needed = QFontMetricsF(f).horizontalAdvance(QLabel::text());
    if (room > 0 && needed > room && f.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * room / needed));
    return f;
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
