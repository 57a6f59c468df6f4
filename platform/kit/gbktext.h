#pragma once
// The GBK bytes a control was last given, kept beside what it shows: reading the text back gives
// those exact bytes (a name cut inside a two-byte character survives the round trip), and text the
// operator typed since is converted from the screen.
#include <QString>

#include "platform/text.h"

namespace platform {

class GbkText {
public:
    // Remembers the bytes; returns what the control shows ("\r\n" as "\n" when lines is set).
    QString set(const Gbk& bytes, bool lines);
    // The text for what the control shows now.
    Gbk get(const QString& shown, bool lines) const;

private:
    Gbk m_bytes;
    QString m_shown;
    bool m_valid = false;
};

}  // namespace platform
