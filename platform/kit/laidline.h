#pragma once
// One line of a label's text as the label paints it, in the label's coordinates: the text, the
// font it is drawn in, the pen's origin on the baseline, and a box that holds all of its ink and
// its advance. A label paints from these, so they are also how one sees that nothing is cut.
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace platform {

struct LaidLine {
    QString text;
    QFont font;
    QRectF rect;
    QPointF origin;
};

using LaidLines = QList<LaidLine>;

}  // namespace platform
