#include "platform/kit/exwindow.h"

#include "platform/kit/exframe.h"
#include "platform/kit/skin.h"
#include "platform/kit/taskbarhint.h"

#include <QShowEvent>

ExWindow::ExWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Keep the size a template gives, but make sure Chinese text has a font that carries it.
    QFont f = font();
    f.setFamilies(platform::skin::fontFamilies());
    if (f.pointSizeF() > 0 && f.pointSizeF() < 10) f.setPointSizeF(10);
    setFont(f);
}

void ExWindow::setShownInTaskbar(bool shown) {
    if (shown == m_shownInTaskbar) return;
    m_shownInTaskbar = shown;
    // Changing window flags hides a window; show it again in the state it had.
    const bool visible = isVisible();
    setWindowFlag(Qt::Tool, !shown);
    if (visible) show();
    // Panels list tool windows too: tell the window manager in the state it reads.
    if (isVisible()) platform::setSkipTaskbarHint(this, !shown);
}

ExFrame* ExWindow::frame() const {
    if (auto* f = findChild<ExFrame*>(QStringLiteral("窗口EX1"), Qt::FindDirectChildrenOnly))
        return f;
    return findChild<ExFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

void ExWindow::showEvent(QShowEvent* event) {
    // Shown again after a hide, the window is new to the window manager, which reads the state
    // from the window as it maps it.
    if (!m_shownInTaskbar && !event->spontaneous()) platform::setSkipTaskbarHint(this, true);
    QWidget::showEvent(event);
}

void ExWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit sizeChanged();
}
