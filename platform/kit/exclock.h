#pragma once
// A window timer (时钟1, 时钟2, ...) on the runtime's clock. Set by period: 0 or a negative value
// stops it, a new positive period restarts its countdown, setting the period it already has changes
// nothing, and the first tick comes one period after the start.
#include <QObject>

namespace platform {
class Clock;
}

class ExClock : public QObject {
    Q_OBJECT
public:
    ExClock(platform::Clock& clock, QObject* parent = nullptr);
    ~ExClock() override;

    int period() const { return m_period; }
    void setPeriod(int ms);

    // Called by the clock when a period has passed.
    void fire() { emit tick(); }

signals:
    void tick();

private:
    platform::Clock& m_clock;
    int m_period = 0;
};
