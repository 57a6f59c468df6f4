#pragma once
// Keeps a control's font in proportion to its height, so the draw screen's big labels and buttons
// stay readable when the screen is maximised on a projector. The first size the control gets (its
// template's) is the one its font was chosen for.
#include <QtGlobal>

class QWidget;

class FontScale {
public:
    bool enabled() const { return m_enabled; }
    // Turns scaling on or off; a control that has its size already takes it as the design size.
    void setEnabled(QWidget* control, bool on);
    // From the control's resizeEvent: takes the first height as the design size, then scales.
    // Returns false while the design size is being taken (nothing scaled yet).
    bool resized(QWidget* control);

private:
    bool m_enabled = false;
    int m_designHeight = 0;
    qreal m_designPointSize = 0;
};
