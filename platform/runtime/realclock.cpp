#include "platform/runtime/realclock.h"

#include <QTimer>

#include "platform/kit/exclock.h"

namespace platform {

RealClock::RealClock() { m_started.start(); }

RealClock::~RealClock() {
    for (auto& [clock, timer] : m_timers) delete timer;
}

void RealClock::schedule(ExClock* clock, int periodMs) {
    if (periodMs <= 0) {
        cancel(clock);
        return;
    }
    QTimer*& timer = m_timers[clock];
    if (!timer) {
        timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, clock, [clock] { clock->fire(); });
    }
    timer->start(periodMs);  // restarts the countdown
}

void RealClock::cancel(ExClock* clock) {
    auto it = m_timers.find(clock);
    if (it == m_timers.end()) return;
    it->second->stop();
    // A handler may cancel its own clock from inside the tick: delete once the signal has returned.
    it->second->deleteLater();
    m_timers.erase(it);
}

}  // namespace platform
