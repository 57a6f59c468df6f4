#pragma once
// The program's windows by name: opens them non-modal from their factories (an open window is
// brought to the front, restored if minimised, without running its opening again), closes them
// after the running handler has returned, and ends the program when the last one is gone or when a
// handler asks for an orderly exit (every window closed, the exit routine run once).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class ExWindow;

namespace platform {

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ExWindow*()>;

    // name is the window's class name and Qt object name ("DrawScreen", "RosterWindow", ...).
    void registerWindow(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    // Opens the named window: an open one comes to the front; otherwise it is created from its
    // factory, shown, and its onCreated() runs. Returns nullptr when it cannot be created.
    ExWindow* open(const QString& name);
    // The open window of that name, or nullptr.
    ExWindow* find(const QString& name) const;
    template <class W>
    W* find(const QString& name) const {
        return qobject_cast<W*>(find(name));
    }
    std::vector<ExWindow*> openWindows() const;

    // Closes a window once the running handler has returned.
    void close(ExWindow* window);

    // The routine run once when the program ends in an orderly way.
    void setExitRoutine(std::function<void()> routine) { m_exitRoutine = std::move(routine); }
    // Orderly exit: closes every window, runs the exit routine once, ends the event loop with code.
    void exitProgram(int code);
    bool exitRequested() const { return m_exitRequested; }
    int exitCode() const { return m_exitCode; }
    // Runs the exit routine if it has not run yet.
    void runExitRoutine();

signals:
    // The last open window has been destroyed.
    void lastWindowClosed();

private:
    void track(ExWindow* window, const QString& name);

    std::map<QString, Factory> m_factories;
    // Guarded as QObjects: a window's destroyed() comes when it is no longer an ExWindow.
    std::map<QString, QPointer<QObject>> m_open;
    std::function<void()> m_exitRoutine;
    bool m_exitRoutineRan = false;
    bool m_exitRequested = false;
    int m_exitCode = 0;
};

}  // namespace platform
