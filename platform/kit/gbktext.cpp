/*
 * Pairs GBK bytes with their displayed QString; get returns the stored bytes while the screen text
 * is unchanged, else converts it.
 */
#include "platform/kit/gbktext.h"

#include "platform/kit/qtext.h"

namespace platform {

QString GbkText::set(const Gbk& bytes, bool lines) {
    m_bytes = bytes;
    m_shown = lines ? qstrLines(bytes) : qstr(bytes);
    m_valid = true;
    return m_shown;
}

Gbk GbkText::get(const QString& shown, bool lines) const {
    if (m_valid && shown == m_shown) return m_bytes;
    return lines ? gbkOfLines(shown) : gbkOf(shown);
}

}  // namespace platform
