/*
 * Scales a control's font by its height against a design height taken at setEnabled or at the
 * first positive-height resize, which returns false without scaling.
 */
#include "platform/kit/fontscale.h"

#include <QWidget>
#include <algorithm>

void FontScale::setEnabled(QWidget* control, bool on) {
    m_enabled = on;
    m_designHeight = 0;  // the next resize takes the current size as the design size
    if (on && control->testAttribute(Qt::WA_Resized) && control->height() > 0) {
        m_designHeight = control->height();
        m_designPointSize = control->font().pointSizeF();
    }
}

bool FontScale::resized(QWidget* control) {
    if (!m_enabled || control->height() <= 0) return true;
    if (m_designHeight <= 0) {
        m_designHeight = control->height();
        m_designPointSize = control->font().pointSizeF();
        return false;
    }
    if (m_designPointSize <= 0) return true;
    QFont f = control->font();
    // Design 200 px at 12 pt, now 300 px: 12 * 300 / 200 = 18 pt, never below 1 pt.
    f.setPointSizeF(std::max(1.0, m_designPointSize * control->height() / m_designHeight));
    control->setFont(f);
    return true;
}
