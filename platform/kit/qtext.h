#pragma once
// GBK text to and from Qt's strings: the one place where the screen's text meets the program's.
#include <QString>

#include "platform/text.h"

namespace platform {

QString qstr(const Gbk& gbkText);  // GBK -> QString (invalid bytes show as U+FFFD)
Gbk gbkOf(const QString& text);    // QString -> GBK (GB18030 keeps every character)
// "\r\n" (the system's line break) -> "\n" for display, and back.
QString qstrLines(const Gbk& gbkText);
Gbk gbkOfLines(const QString& text);
// Qt's buttons read "&" as a shortcut mark; the program's texts are shown literally, so a button
// is given "&&" for each "&" and its text is read back with them undone.
QString literalAmpersands(const QString& text);
QString undoLiteralAmpersands(const QString& text);

}  // namespace platform
