/*
 * Radio button whose text reads back as the exact GBK bytes last set, with ampersands escaped for
 * display and unescaped for reading, and which can be unticked even when auto-exclusive.
 */
#include "platform/kit/exradio.h"

#include <QEvent>

#include "platform/kit/qtext.h"
#include "platform/kit/skin.h"

ExRadio::ExRadio(QWidget* parent) : QRadioButton(parent) { setCursor(Qt::PointingHandCursor); }

void ExRadio::setGbkText(const platform::Gbk& text) {
    QRadioButton::setText(platform::literalAmpersands(m_gbk.set(text, true)));
}

platform::Gbk ExRadio::gbkText() const {
    return m_gbk.get(platform::undoLiteralAmpersands(QRadioButton::text()), true);
}

void ExRadio::setTicked(bool ticked) {
    // An auto-exclusive radio refuses to untick itself; lift the rule for this one change.
    const bool exclusive = autoExclusive();
    if (!ticked) setAutoExclusive(false);
    setChecked(ticked);
    // Restored right after, so clicks on the group still untick the other radios.
    setAutoExclusive(exclusive);
}

void ExRadio::changeEvent(QEvent* event) {
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        platform::skin::sizeIndicator(this, QStringLiteral("ExRadio"), true);
}
