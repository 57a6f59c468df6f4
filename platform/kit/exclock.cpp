#include "platform/kit/exclock.h"

#include "platform/kit/clock.h"

ExClock::ExClock(platform::Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

ExClock::~ExClock() { m_clock.cancel(this); }

void ExClock::setPeriod(int ms) {
    // The period it already has changes nothing: a running countdown is not restarted.
    if (ms == m_period) return;
    m_period = ms;
    if (ms <= 0)
        m_clock.cancel(this);
    else
        m_clock.schedule(this, ms);
}
