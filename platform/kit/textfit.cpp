#include "platform/kit/textfit.h"

#include <QFontMetricsF>
#include <algorithm>

namespace platform {

QFont fittedFont(const QFont& font, const QStringList& lines, QSizeF room) {
    QFont f = font;
    const bool pixels = f.pixelSize() > 0;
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
        if (at > 0 && fm.horizontalAdvance(line) > width) {
            out << line.left(at) << line.mid(at);
        } else {
            out << line;
        }
    }
    return out;
}

}  // namespace platform
