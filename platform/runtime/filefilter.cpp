/*
 * Turns a filter text into Qt name filters. Pairs of a description and semicolon-separated
 * patterns become "description (patterns)" entries, and a text without '|' becomes one entry that
 * matches every file.
 */
#include "platform/runtime/filefilter.h"

#include "platform/kit/qtext.h"

namespace platform {

namespace {

// "*.*" means every file on the desktop this filter text comes from; on Linux that is "*".
QString qtPatterns(const QString& patterns) {
    QStringList out;
    // Empty and blank parts are dropped: "*.txt; ;*.csv" gives "*.txt *.csv".
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty()) continue;
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    // A pattern part with nothing left in it matches every file.
    return out.isEmpty() ? QStringLiteral("*") : out.join(QLatin1Char(' '));
}

}  // namespace

QStringList nameFilters(const Gbk& filter) {
    QString text = qstr(filter);
    QStringList filters;
    if (text.contains(QLatin1Char('|'))) {
        QStringList parts = text.split(QLatin1Char('|'));
        // The loop walks whole pairs only: "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All
        // (*)". A pair with both halves empty is skipped.
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
            filters << QStringLiteral("%1 (%2)").arg(parts[i], qtPatterns(parts[i + 1]));
        }
        // A description left over without a pattern gets "(*)" of its own.
        if (parts.size() % 2 == 1 && !parts.back().isEmpty())
            filters << QStringLiteral("%1 (*)").arg(parts.back());
    } else if (!text.isEmpty()) {
        filters << QStringLiteral("%1 (*)").arg(text);
    }
    // An empty filter still gives one entry, so the dialog always has a filter to show.
    if (filters.isEmpty()) filters << QStringLiteral("* (*)");
    return filters;
}

}  // namespace platform
