#include "platform/kit/listlayout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "platform/kit/textfit.h"

namespace platform {

namespace {

constexpr qreal kLeading = 0.25;   // room between rows, in em
constexpr qreal kBlankLine = 0.4;  // a blank line's share of a row
constexpr qreal kColumnGap = 0.5;  // room between columns, in em
// One column as long as the type keeps this share of the label's own size; below it, more
// columns are tried, and the layout with the largest type wins.
constexpr qreal kReadable = 0.85;
// A line too wide for the room is drawn smaller on its own down to this share of the list's
// type; below it, a line that holds breakBefore (a sentence, not a name) is broken there instead.
constexpr qreal kAloneShrink = 0.66;
constexpr int kMaxColumns = 8;

struct Entry {
    QStringList lines;
    int blanksBefore = 0;
};

// Entries are runs of lines between blank lines. The lines are centred or aligned as wholes, so
// the spaces that set a line off in the text would only push it aside.
QList<Entry> entriesOf(const QStringList& lines) {
    QList<Entry> out;
    int blanks = 0;
    bool open = false;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (text.isEmpty()) {
            ++blanks;
            open = false;
            continue;
        }
        if (!open) out.append({{}, blanks});
        open = true;
        blanks = 0;
        out.last().lines << text;
    }
    return out;
}

// Sizes measured once each: a layout tries many sizes and column counts over the same lines.
class Measure {
public:
    Measure(const QFont& font, const QList<Entry>& entries) : m_font(font) {
        // Every row is as tall as the tallest ink of the whole list, at least a full CJK glyph,
        // so that rows line up and no glyph reaches into the next row.
        m_allText = QStringLiteral("国");
        for (const Entry& e : entries) m_allText += e.lines.join(QString());
    }
    QFont font(int px) const {
        QFont f = m_font;
        f.setPixelSize(px);
        return f;
    }
    qreal advance(const QString& text, int px) {
        auto& sized = m_advances[px];
        const auto it = sized.constFind(text);
        if (it != sized.constEnd()) return *it;
        const qreal a = QFontMetricsF(font(px)).horizontalAdvance(text);
        sized.insert(text, a);
        return a;
    }
    qreal rowHeight(int px) { return ink(px).height() + kLeading * px; }
    // From a row's top to its baseline.
    qreal ascent(int px) { return kLeading * px / 2 - ink(px).top(); }

private:
    QRectF ink(int px) {
        const auto it = m_ink.constFind(px);
        if (it != m_ink.constEnd()) return *it;
        const QRectF r = QFontMetricsF(font(px)).tightBoundingRect(m_allText);
        m_ink.insert(px, r);
        return r;
    }

    QFont m_font;
    QString m_allText;
    QHash<int, QHash<QString, qreal>> m_advances;
    QHash<int, QRectF> m_ink;
};

// A line given its place: the box of its cell or row, and its size.
struct Placed {
    QString text;
    int px = 0;
    QRectF box;
};

class Planner {
public:
    Planner(Measure& measure, const QList<Entry>& entries, const QRectF& room,
            Qt::Alignment alignment, const QString& breakBefore)
        : m_measure(measure),
          m_entries(entries),
          m_room(room),
          m_alignment(alignment),
          m_breakBefore(breakBefore) {}

    // The lines at size px in columns, from the room's top; the height they take.
    qreal plan(int px, int columns, QList<Placed>& out) {
        out.clear();
        m_px = px;
        const qreal gap = kColumnGap * px;
        m_columnWidth = (m_room.width() - (columns - 1) * gap) / columns;
        m_y = 0;
        QList<int> row;
        for (int i = 0; i < m_entries.size(); ++i) {
            if (i > 0 && columns > 1 && widest(m_entries[i]) <= m_columnWidth) {
                row << i;
                if (row.size() == columns) flushRow(row, out);
                continue;
            }
            flushRow(row, out);
            spanEntry(m_entries[i], out);
        }
        flushRow(row, out);
        return m_y;
    }

private:
    qreal widest(const Entry& e) {
        qreal w = 0;
        for (const QString& line : e.lines) w = std::max(w, m_measure.advance(line, m_px));
        return w;
    }
    qreal blanks(const Entry& e) const {
        return e.blanksBefore * kBlankLine * m_measure.rowHeight(m_px);
    }

    // A row of entries side by side, a short last row kept together where alignment puts it.
    void flushRow(QList<int>& row, QList<Placed>& out) {
        if (row.isEmpty()) return;
        const qreal gap = kColumnGap * m_px;
        const qreal used = row.size() * m_columnWidth + (row.size() - 1) * gap;
        qreal x = m_room.left();
        if (m_alignment & Qt::AlignHCenter)
            x += (m_room.width() - used) / 2;
        else if (m_alignment & Qt::AlignRight)
            x += m_room.width() - used;
        m_y += blanks(m_entries[row.first()]);
        const qreal h = m_measure.rowHeight(m_px);
        qsizetype tallest = 0;
        for (int i : row) {
            const QStringList& lines = m_entries[i].lines;
            for (qsizetype k = 0; k < lines.size(); ++k)
                out.append({lines[k], m_px, QRectF(x, m_y + k * h, m_columnWidth, h)});
            tallest = std::max(tallest, lines.size());
            x += m_columnWidth + gap;
        }
        m_y += tallest * h;
        row.clear();
    }

    // An entry across the room, each line whole.
    void spanEntry(const Entry& e, QList<Placed>& out) {
        m_y += blanks(e);
        for (const QString& line : e.lines) {
            const int alone = sizeFitting(line, m_px);
            QStringList parts{line};
            if (alone < kAloneShrink * m_px) {
                // Broken where the type that is drawn needs it, each half standing alone.
                parts = breakLines({line}, m_measure.font(m_px), m_room.width(), m_breakBefore);
            }
            // The halves of one sentence in one type: the size at which both fit.
            int px = alone;
            if (parts.size() > 1) {
                px = m_px;
                for (const QString& part : parts) px = std::min(px, sizeFitting(part, m_px));
            }
            for (const QString& part : parts) {
                const qreal h = m_measure.rowHeight(px);
                out.append({part, px, QRectF(m_room.left(), m_y, m_room.width(), h)});
                m_y += h;
            }
        }
    }

    // The largest size up to px at which text fits the room's width.
    int sizeFitting(const QString& text, int px) {
        const qreal a = m_measure.advance(text, px);
        if (a <= m_room.width()) return px;
        int size = std::max(1, static_cast<int>(px * m_room.width() / a));
        while (size > 1 && m_measure.advance(text, size) > m_room.width()) --size;
        return size;
    }

    Measure& m_measure;
    const QList<Entry>& m_entries;
    QRectF m_room;
    Qt::Alignment m_alignment;
    QString m_breakBefore;
    int m_px = 0;
    qreal m_columnWidth = 0;
    qreal m_y = 0;
};

int pixelSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

}  // namespace

ListLayout layoutList(const QFont& font, const QStringList& lines, const QRectF& room,
                      Qt::Alignment alignment, const QString& breakBefore) {
    const QList<Entry> entries = entriesOf(lines);
    const int base = std::max(1, pixelSize(font));
    Measure measure(font, entries);
    Planner planner(measure, entries, room, alignment, breakBefore);
    QList<Placed> placed;
    const auto fits = [&](int px, int columns) {
        return planner.plan(px, columns, placed) <= room.height();
    };
    // The largest size at which the list fits in so many columns (1 when none does).
    const auto largest = [&](int columns) {
        int lo = 1, hi = base;
        if (fits(hi, columns)) return hi;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (fits(mid, columns) ? lo : hi) = mid;
        }
        return lo;
    };

    const qsizetype flowing = std::max<qsizetype>(1, entries.size() - 1);
    int columns = 1;
    int px = largest(1);
    for (int c = 2; px < kReadable * base && c <= std::min<qsizetype>(kMaxColumns, flowing); ++c) {
        const int size = largest(c);
        if (size > px) {
            px = size;
            columns = c;
        }
    }

    ListLayout out;
    // Glyphs may reach past their advance: a size is taken only when every line's box is inside.
    for (;; --px) {
        const qreal tall = planner.plan(px, columns, placed);
        qreal top = room.top();
        if (alignment & Qt::AlignVCenter)
            top += (room.height() - tall) / 2;
        else if (alignment & Qt::AlignBottom)
            top += room.height() - tall;
        out.lines.clear();
        bool inside = true;
        for (const Placed& p : placed) {
            const LaidLine line = placeLine(p.text, measure.font(p.px), p.box.translated(0, top),
                                            measure.ascent(p.px), alignment);
            inside = inside && room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(line.rect);
            out.lines << line;
        }
        if (inside || px <= 1) break;
    }
    out.font = measure.font(px);
    return out;
}

}  // namespace platform
