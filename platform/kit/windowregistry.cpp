#include "platform/kit/windowregistry.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/kit/exwindow.h"

namespace platform {

namespace {

// Set when a window receives its close event, cleared when it is shown again: a window that has
// it and is hidden has been closed and only waits for its deferred delete.
const char* const kClosing = "vexloClosing";

bool isClosed(const ExWindow* w) {
    return !w || (w->property(kClosing).toBool() && !w->isVisible());
}

// Only a window that is not being destroyed is still an ExWindow; the registry never asks the
// guard for a window while its destroyed() runs.
ExWindow* windowOf(const QPointer<QObject>& guard) { return static_cast<ExWindow*>(guard.data()); }

class CloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) watched->setProperty(kClosing, true);
        if (event->type() == QEvent::Show) watched->setProperty(kClosing, false);
        return false;
    }
};

}  // namespace

void WindowRegistry::registerWindow(const QString& name, Factory factory) {
    m_factories[name] = std::move(factory);
}

bool WindowRegistry::isRegistered(const QString& name) const {
    return m_factories.count(name) != 0;
}

ExWindow* WindowRegistry::find(const QString& name) const {
    const auto it = m_open.find(name);
    if (it == m_open.end() || isClosed(windowOf(it->second))) return nullptr;
    return windowOf(it->second);
}

std::vector<ExWindow*> WindowRegistry::openWindows() const {
    std::vector<ExWindow*> result;
    for (const auto& [name, guard] : m_open)
        if (!isClosed(windowOf(guard))) result.push_back(windowOf(guard));
    return result;
}

ExWindow* WindowRegistry::open(const QString& name) {
    if (ExWindow* w = find(name)) {
        if (w->isMinimized())
            w->showNormal();
        else if (!w->isVisible())
            w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    const auto factory = m_factories.find(name);
    if (factory == m_factories.end() || !factory->second) return nullptr;
    ExWindow* w = nullptr;
    try {
        w = factory->second();
    } catch (...) {
        return nullptr;
    }
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(name);
    track(w, name);
    w->show();  // at the template's size
    w->onCreated();
    return w;
}

void WindowRegistry::track(ExWindow* window, const QString& name) {
    m_open[name] = window;
    auto* watcher = new CloseWatcher(window);
    window->installEventFilter(watcher);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        // A widget announces its end before its guards are cleared: match it by address too, as a
        // QObject, since it is no longer an ExWindow.
        for (auto it = m_open.begin(); it != m_open.end();) {
            if (it->second.isNull() || it->second.data() == gone)
                it = m_open.erase(it);
            else
                ++it;
        }
        if (m_open.empty()) emit lastWindowClosed();
    });
}

void WindowRegistry::close(ExWindow* window) {
    if (!window) return;
    QPointer<ExWindow> target(window);
    QMetaObject::invokeMethod(
        window,
        [target] {
            if (target) target->close();
        },
        Qt::QueuedConnection);
}

void WindowRegistry::exitProgram(int code) {
    m_exitRequested = true;
    m_exitCode = code;
    // Every window hides now and is deleted once the running handler has returned.
    for (ExWindow* w : openWindows()) w->close();
    runExitRoutine();
    QCoreApplication::exit(code);
}

void WindowRegistry::runExitRoutine() {
    if (m_exitRoutineRan) return;
    m_exitRoutineRan = true;
    if (!m_exitRoutine) return;
    try {
        m_exitRoutine();
    } catch (...) {
        // The program is ending; a failing clean-up must not turn that into a crash.
    }
}

}  // namespace platform
