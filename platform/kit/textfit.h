#pragma once
// Fitting a control's text into the room it has: the font made smaller only as far as needed for
// every line to fit on one line, and a too-wide line broken where a reader would break it.
#include <QFont>
#include <QSizeF>
#include <QStringList>

namespace platform {

// The font, shrunk (not below 7 pt or 9 px) until the widest line fits room's width and all lines
// its height; the font itself when they fit already.
QFont fittedFont(const QFont& font, const QStringList& lines, QSizeF room);

// The lines, each line wider than width (in font) broken once before the last place where
// breakBefore stands in it (not at its start); the text itself is kept.
QStringList breakLines(const QStringList& lines, const QFont& font, qreal width,
                       const QString& breakBefore);

}  // namespace platform
