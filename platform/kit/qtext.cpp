/*
 * Converts between the program's GBK text and QString by going through UTF-8 both ways, with two
 * pairs of helpers on top: line-break translation for display and doubling of ampersands for
 * button labels.
 */
#include "platform/kit/qtext.h"

namespace platform {

QString qstr(const Gbk& gbkText) {
    const std::string u = utf8(gbkText);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

Gbk gbkOf(const QString& text) {
    const QByteArray u = text.toUtf8();
    return gbk(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
}

QString qstrLines(const Gbk& gbkText) {
    QString s = qstr(gbkText);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

Gbk gbkOfLines(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Breaks already written as "\r\n" are first reduced to "\n", so that they do not come out as
    // "\r\r\n" here.
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return gbkOf(s);
}

QString literalAmpersands(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

QString undoLiteralAmpersands(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return s;
}

}  // namespace platform
