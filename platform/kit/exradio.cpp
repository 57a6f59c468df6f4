#include "platform/kit/exradio.h"

ExRadio::ExRadio(QWidget* parent) : QRadioButton(parent) { setCursor(Qt::PointingHandCursor); }

void ExRadio::setText(const platform::Gbk& text) { QRadioButton::setText(m_gbk.set(text, true)); }

platform::Gbk ExRadio::text() const { return m_gbk.get(QRadioButton::text(), true); }

void ExRadio::setTicked(bool ticked) {
    // An auto-exclusive radio refuses to untick itself; lift the rule for this one change.
    const bool exclusive = autoExclusive();
    if (!ticked) setAutoExclusive(false);
    setChecked(ticked);
    setAutoExclusive(exclusive);
}
