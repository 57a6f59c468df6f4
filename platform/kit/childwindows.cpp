#include "platform/kit/childwindows.h"

#include <QWidget>

#include "platform/kit/exframe.h"

namespace platform {

std::vector<WindowHandle> childWindows(QWidget* window) {
    std::vector<WindowHandle> result;
    if (!window) return result;
    // Qt keeps children bottom first (raise() moves a child to the end), so walk backwards.
    const QObjectList& children = window->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w->isWindow() || ExFrame::isFramePart(w)) continue;
        result.push_back(w);
    }
    return result;
}

ScreenRect outerRect(QWidget* widget) {
    if (!widget) return {};
    QRect r;
    if (widget->isWindow())
        r = widget->frameGeometry();
    else
        r = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Right and bottom lie just outside the rectangle, as screen rectangles count them.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void setClientPosition(WindowHandle child, int x, int y, int width, int height) {
    if (!child) return;
    child->setGeometry(x + ExFrame::kBorder, y + ExFrame::kTitleHeight, width, height);
    child->raise();
}

}  // namespace platform
