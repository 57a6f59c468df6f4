#pragma once
// The clock that window timers run on: real timers in the program, a virtual clock in tests.
#include <cstdint>

class ExClock;

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Starts or restarts periodic ticks of the timer every periodMs (> 0), first one period from
    // now.
    virtual void schedule(ExClock* timer, int periodMs) = 0;
    // Stops the timer's ticks (also called when the timer is destroyed).
    virtual void cancel(ExClock* timer) = 0;
    // Milliseconds since the clock started.
    virtual std::int64_t nowMs() const = 0;
};

}  // namespace platform
