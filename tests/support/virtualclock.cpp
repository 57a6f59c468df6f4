#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "platform/kit/exclock.h"
#include "tests/support/scriptedruntime.h"

// The doubles stand in for the platform's interfaces and speak their types.
using namespace platform;

namespace test {

void VirtualClock::schedule(ExClock* timer, int periodMs) {
    if (periodMs <= 0) {
        cancel(timer);
        return;
    }
    m_timers[timer] = Entry{timer, periodMs, m_now + periodMs, m_order++};
}

void VirtualClock::cancel(ExClock* timer) { m_timers.erase(timer); }

std::int64_t VirtualClock::nextDueMs() const {
    std::int64_t next = -1;
    for (const auto& [timer, e] : m_timers)
        if (e.timer && (next < 0 || e.due < next)) next = e.due;
    return next;
}

void VirtualClock::advance(std::int64_t ms) {
    const std::int64_t target = m_now + std::max<std::int64_t>(ms, 0);
    for (;;) {
        // The next due tick: earliest time, then the timer scheduled first. Searched afresh after
        // every tick, because a handler may schedule, re-arm or cancel any timer.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            const Entry& e = it->second;
            if (e.due > target) continue;
            if (next == m_timers.end() || e.due < next->second.due ||
                (e.due == next->second.due && e.order < next->second.order))
                next = it;
        }
        if (next == m_timers.end()) break;
        QPointer<ExClock> timer = next->second.timer;
        if (!timer) {  // destroyed without cancelling
            m_timers.erase(next);
            continue;
        }
        // Time never runs back: a nested advance (from a box answered inside a tick) may have
        // moved it past this tick already.
        m_now = std::max(m_now, next->second.due);
        next->second.due += next->second.period;  // re-armed before the handler may change it
        timer->fire();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_now = std::max(m_now, target);
}

}  // namespace test
