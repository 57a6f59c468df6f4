// ExClock: window timers set by period, on a clock that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/exclock.h"
#include "platform/kit/clock.h"

namespace {

// A clock that changes nothing and only logs, in order, each schedule (with its period) and each
// cancel it receives; nowMs stays at zero, so the test depends only on which calls the timer
// makes.
class RecordingClock final : public platform::Clock {
public:
    void schedule(ExClock*, int periodMs) override {
        calls.push_back("schedule " + std::to_string(periodMs));
    }
    void cancel(ExClock*) override { calls.push_back("cancel"); }
    std::int64_t nowMs() const override { return 0; }
    std::vector<std::string> calls;
};

// One scenario: the periods handed to setPeriod in order, the log expected before the timer is
// destroyed, and what period() must then report.
struct PeriodCase {
    const char* name;
    std::vector<int> periods;
    std::vector<std::string> calls;
    int finalPeriod;
};

TEST(ExClock, PeriodSemantics) {
    const PeriodCase cases[] = {
        {"start", {100}, {"schedule 100"}, 100},
        {"same period changes nothing", {100, 100}, {"schedule 100"}, 100},
        {"new period restarts", {100, 200}, {"schedule 100", "schedule 200"}, 200},
        {"zero stops", {100, 0}, {"schedule 100", "cancel"}, 0},
        {"negative stops", {100, -5}, {"schedule 100", "cancel"}, -5},
        {"restart after stop", {100, 0, 100}, {"schedule 100", "cancel", "schedule 100"}, 100},
        {"never started", {0}, {}, 0},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingClock clock;
        {
            // Each case gets a fresh clock and timer, so logs never carry over; the inner scope
            // ends the timer's life before the final check.
            ExClock timer(clock);
            for (int p : c.periods) timer.setPeriod(p);
            // period() reports the last value given, even -5, rather than clamping it.
            EXPECT_EQ(timer.period(), c.finalPeriod);
            EXPECT_EQ(clock.calls, c.calls);
        }
        // Destroying the timer always withdraws it from the clock.
        ASSERT_FALSE(clock.calls.empty());
        // This holds even for "never started", whose log is empty until destruction, so the
        // destructor cancels whether or not the timer was ever scheduled.
        EXPECT_EQ(clock.calls.back(), "cancel");
    }
}

}  // namespace
