#pragma once
// Lays out a list for reading from afar (a run's winners on a projector): entries parted by blank
// lines, the first a heading across the width, the others flowing left to right into as many
// columns as keep the type large. A blank line takes a fraction of a line's height, an entry too
// wide for a column takes a row of its own, and every line is whole: a line too wide for the room
// is drawn smaller on its own, or broken before breakBefore when that would shrink it too far.
#include <QFont>
#include <QRectF>
#include <QStringList>

#include "platform/kit/laidline.h"

namespace platform {

struct ListLayout {
    QFont font;       // the entries' type (a line too wide for the room is drawn smaller)
    LaidLines lines;  // blank lines left out
};

// The lines of a text laid out in room, at most in font's size, placed as alignment asks.
ListLayout layoutList(const QFont& font, const QStringList& lines, const QRectF& room,
                      Qt::Alignment alignment, const QString& breakBefore);

}  // namespace platform
