#pragma once
// Fitting a control's text into the room it has: the font made smaller only as far as needed for
// every line to fit on one line, a too-wide line broken where a reader would break it, and the
// lines placed one under another as the control's alignment asks.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "platform/kit/laidline.h"

namespace platform {

// The font, shrunk (not below 7 pt or 9 px) until the widest line fits room's width and all lines
// its height; the font itself when they fit already.
QFont fittedFont(const QFont& font, const QStringList& lines, QSizeF room);

// The lines, each line wider than width (in font) broken once before the last place where
// breakBefore stands in it (not at its start), the halves without the spaces around them; the
// text itself is kept. Measure with the font that is drawn: a line that a smaller font fits stays
// whole.
QStringList breakLines(const QStringList& lines, const QFont& font, qreal width,
                       const QString& breakBefore);

// The lines at the font's line spacing, the block and each line placed in room by alignment.
LaidLines stackLines(const QFont& font, const QStringList& lines, const QRectF& room,
                     Qt::Alignment alignment);

// One line of text placed in box: across as alignment's horizontal part says, its baseline ascent
// below box's top; its rect spans box's height and holds its ink.
LaidLine placeLine(const QString& text, const QFont& font, const QRectF& box, qreal ascent,
                   Qt::Alignment alignment);

}  // namespace platform
