#pragma once
// Waits of the desktop tests for the window manager to be done with a window, so that a test acts
// on the window on the screen and not on one still being placed, resized or brought back.
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace test {

// True once `state` holds and the window's place and size have stayed the same over two looks.
template <class State>
bool settles(QWidget* window, State state, int timeoutMs = 20000) {
    QRect last;
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(50);  // the interval between two looks
            const bool same = window->geometry() == last;
            last = window->geometry();
            return same && state();
        },
        timeoutMs);
}

// The window's place once the window manager has shown it and it has stopped moving; an empty
// rectangle when it never did.
inline QRect settledGeometry(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window, 20000)) return {};
    return settles(window, [] { return true; }) ? window->geometry() : QRect();
}

// The window the window manager has made active, as it announces it on the root window.
inline WId activeWindowId() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    xprop.waitForFinished(10000);
    const QString answer = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    return answer.section(QLatin1Char('#'), 1).trimmed().toULongLong(nullptr, 16);
}

// True once a window brought back (from the tray) is the active one and has settled in `state`:
// a request sent before that can be lost while the window manager is still bringing it back.
template <class State>
bool broughtBack(QWidget* window, State state) {
    return QTest::qWaitFor([&] { return activeWindowId() == window->winId(); }, 10000) &&
           QTest::qWaitForWindowExposed(window, 10000) && settles(window, state);
}

}  // namespace test
