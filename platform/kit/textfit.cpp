/*
 * Three steps that fit together: fittedFont shrinks a font in measured steps until every line fits
 * the room, breakLines splits an over-wide line once before a chosen marker, and stackLines lays
 * the lines at the font's line spacing, placing each through placeLine, whose rects also take in
 * glyphs reaching past their advance.
 */
#include "platform/kit/textfit.h"

#include <QFontMetricsF>
#include <algorithm>

namespace platform {

QFont fittedFont(const QFont& font, const QStringList& lines, QSizeF room) {
    QFont f = font;
    const bool pixels = f.pixelSize() > 0;
    // At most eight measuring rounds; the loop also stops once the text fits or the size has
    // reached its floor.
    for (int i = 0; i < 8; ++i) {
        const QFontMetricsF fm(f);
        qreal widest = 0;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        const qreal tall = fm.lineSpacing() * lines.size();
        const qreal scale = std::min(room.width() / std::max<qreal>(widest, 1),
                                     room.height() / std::max<qreal>(tall, 1));
        if (scale >= 1) break;
        // Glyphs do not scale exactly with the size: measure again after each step.
        const qreal step = std::max<qreal>(scale, 0.8);
        if (pixels) {
            if (f.pixelSize() <= 9) break;
            // The cast truncates: a 10 px font at step 0.95 becomes 9 px.
            f.setPixelSize(std::max(9, static_cast<int>(f.pixelSize() * step)));
        } else {
            if (f.pointSizeF() <= 7) break;
            f.setPointSizeF(std::max<qreal>(7, f.pointSizeF() * step));
        }
    }
    return f;
}

QStringList breakLines(const QStringList& lines, const QFont& font, qreal width,
                       const QString& breakBefore) {
    if (breakBefore.isEmpty()) return lines;
    const QFontMetricsF fm(font);
    QStringList out;
    for (const QString& line : lines) {
        const qsizetype at = line.lastIndexOf(breakBefore);
        // at > 0 keeps a marker at the line's start from leaving an empty first half; a line that
        // fits stays whole even when it holds the marker.
        if (at > 0 && fm.horizontalAdvance(line) > width) {
            // Each half is set off on its own: the spaces that led the whole line would push the
            // first half aside.
            out << line.left(at).trimmed() << line.mid(at).trimmed();
        } else {
            out << line;
        }
    }
    return out;
}

LaidLine placeLine(const QString& text, const QFont& font, const QRectF& box, qreal ascent,
                   Qt::Alignment alignment) {
    const QFontMetricsF fm(font);
    const qreal advance = fm.horizontalAdvance(text);
    qreal x = box.left();
    if (alignment & Qt::AlignHCenter)
        x += (box.width() - advance) / 2;
    else if (alignment & Qt::AlignRight)
        x += box.width() - advance;
    const QPointF origin(x, box.top() + ascent);
    // Glyphs may reach past their advance (overhangs, accents): the box holds them too.
    QRectF rect(x, box.top(), advance, box.height());
    // An empty text keeps the bare advance box, zero wide.
    if (!text.isEmpty()) rect |= fm.tightBoundingRect(text).translated(origin);
    return {text, font, rect, origin};
}

LaidLines stackLines(const QFont& font, const QStringList& lines, const QRectF& room,
                     Qt::Alignment alignment) {
    const QFontMetricsF fm(font);
    const qreal pitch = fm.lineSpacing();
    const qreal tall = pitch * lines.size();
    qreal top = room.top();
    // A block taller than the room gets a negative offset when centred or bottom-aligned, so it
    // reaches above room.top().
    if (alignment & Qt::AlignVCenter)
        top += (room.height() - tall) / 2;
    else if (alignment & Qt::AlignBottom)
        top += room.height() - tall;
    LaidLines out;
    for (const QString& line : lines) {
        out << placeLine(line, font, QRectF(room.left(), top, room.width(), pitch), fm.ascent(),
                         alignment);
        top += pitch;
    }
    return out;
}

}  // namespace platform
