#pragma once
// Window timers on Qt's event loop: one precise QTimer per ExClock, so a modal box (which runs a
// nested loop) does not stop them. ExClock decides when to (re)schedule; this only runs the timer.
#include <QElapsedTimer>
#include <map>
#include <memory>

#include "platform/kit/clock.h"

class QTimer;

namespace platform {

class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    void schedule(ExClock* clock, int periodMs) override;
    void cancel(ExClock* clock) override;
    std::int64_t nowMs() const override { return m_started.elapsed(); }

private:
    std::map<ExClock*, QTimer*> m_timers;
    QElapsedTimer m_started;
};

}  // namespace platform
