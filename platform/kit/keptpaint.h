#pragma once
// A widget's unchanging part (a skin, a gradient, a border) painted once per size and pixel ratio
// and kept, so that a repaint copies it instead of drawing it again. The widget drops it when what
// it shows changes otherwise (title, skin, style sheet, palette).
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace platform {

class KeptPaint {
public:
    // The kept pixmap, painted afresh by paint(QPainter&) when the widget's size or ratio changed
    // or it was dropped. Transparent where paint leaves it.
    template <class Paint>
    const QPixmap& of(const QWidget& widget, Paint paint) {
        const qreal ratio = widget.devicePixelRatioF();
        if (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != ratio ||
            m_pixmap.deviceIndependentSize() != QSizeF(widget.size())) {
            m_pixmap = QPixmap(widget.size() * ratio);
            m_pixmap.setDevicePixelRatio(ratio);
            m_pixmap.fill(Qt::transparent);
            QPainter p(&m_pixmap);
            paint(p);
        }
        return m_pixmap;
    }
    void drop() { m_pixmap = QPixmap(); }

private:
    QPixmap m_pixmap;
};

}  // namespace platform
