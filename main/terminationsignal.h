#pragma once
// Turns SIGTERM and SIGINT (the session ending, Ctrl+C in a terminal) into a call on the event
// loop, so the program can make its orderly exit instead of dying mid-write. What the call does
// is the caller's; one instance per process.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace program {

class TerminationSignal final : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on, before Qt or any window exists: one that comes while the
    // program starts waits for the instance below and the event loop.
    static void catchEarly();

    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal() override;

private:
    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace program
