// VirtualClock: window timers of the tests fire in time order, ties in scheduling order, re-armed
// after every tick, with changes made inside a tick taking effect at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/kit/exclock.h"
#include "tests/support/scriptedruntime.h"

namespace {

using test::VirtualClock;

// Named timers on one virtual clock; every tick is logged as "name@time".
struct Timers {
    // Drives ExClock timers from a virtual clock whose time moves only when advance is called.
    // Timers creates one ExClock per name on first mention and connects its tick to append
    // "name@now" to a shared log, then to run that name's onTick hook if one is set. Each case's
    // script sets periods and advances the clock, and the test compares the whole log string. The
    // entry is written before the hook runs, so whatever a hook does appears after its own entry.
    VirtualClock clock;
    std::map<std::string, std::unique_ptr<ExClock>> timers;
    std::string log;
    std::map<std::string, std::function<void()>> onTick;

    // Created on first use: the first mention of a name fixes its place in the scheduling order
    // that breaks ties.
    ExClock& operator[](const std::string& name) {
        auto& t = timers[name];
        if (!t) {
            t = std::make_unique<ExClock>(clock);
            // this and name are captured by value; the lambda reads clock.nowMs() when the tick
            // arrives, not when it was connected.
            QObject::connect(t.get(), &ExClock::tick, [this, name] {
                // A space only between entries, so the log reads "A@100 B@150".
                log += (log.empty() ? "" : " ") + name + "@" + std::to_string(clock.nowMs());
                // The count check keeps operator[] from inserting an empty std::function, whose
                // call would throw bad_function_call.
                if (onTick.count(name)) onTick[name]();
            });
        }
        return *t;
    }
};

struct OrderCase {
    const char* name;
    std::function<void(Timers&)> script;
    const char* log;
};

TEST(VirtualClock, FiresDueTicksInOrder) {
    const OrderCase cases[] = {
        {"first tick one period after the start",
         [](Timers& t) {
             t["A"].setPeriod(100);
             // 99 ms is one short of the period: nothing yet; the next millisecond makes A due.
             t.clock.advance(99);
             t.clock.advance(1);
         },
         "A@100"},
        {"periodic timers interleave, a tie goes to the one scheduled first",
         [](Timers& t) {
             t["A"].setPeriod(100);
             t["B"].setPeriod(150);
             // At 300 both are due; A was scheduled first, so A@300 comes before B@300.
             t.clock.advance(450);
         },
         "A@100 B@150 A@200 A@300 B@300 A@400 B@450"},
        {"scheduling order decides ties, not names",
         [](Timers& t) {
             // B is mentioned first, so B wins every tie although A sorts first by name.
             t["B"].setPeriod(100);
             t["A"].setPeriod(100);
             t.clock.advance(200);
         },
         "B@100 A@100 B@200 A@200"},
        {"a new period restarts the countdown",
         [](Timers& t) {
             t["A"].setPeriod(100);
             t.clock.advance(50);
             // Set at 50 with a new period of 200: the next tick is at 250, and the advance ends
             // at 350, before 450.
             t["A"].setPeriod(200);
             t.clock.advance(300);
         },
         "A@250"},
        {"the same period again changes nothing",
         [](Timers& t) {
             t["A"].setPeriod(100);
             t.clock.advance(50);
             // The same period again keeps the old countdown: A still fires at 100, not at 150.
             t["A"].setPeriod(100);
             t.clock.advance(50);
         },
         "A@100"},
        {"zero and negative periods stop",
         [](Timers& t) {
             t["A"].setPeriod(100);
             t["B"].setPeriod(100);
             t.clock.advance(100);
             // Both have ticked at 100; 0 and -1 stop them, so the next 500 ms add nothing.
             t["A"].setPeriod(0);
             t["B"].setPeriod(-1);
             t.clock.advance(500);
         },
         "A@100 B@100"},
        {"a destroyed timer never fires",
         [](Timers& t) {
             t["A"].setPeriod(100);
             t["B"].setPeriod(100);
             // Erasing destroys the ExClock through its unique_ptr before it was ever due.
             t.timers.erase("A");
             t.clock.advance(100);
         },
         "B@100"},
        {"many ticks in one advance",
         [](Timers& t) {
             t["A"].setPeriod(50);
             t.clock.advance(200);
         },
         "A@50 A@100 A@150 A@200"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Timers t;
        c.script(t);
        EXPECT_EQ(t.log, c.log);
    }
}

TEST(VirtualClock, ChangesMadeInsideATickTakeEffect) {
    const OrderCase cases[] = {
        {"a handler stops its own timer",
         [](Timers& t) {
             // The hook stops A from inside its first tick: no tick at 200 or later.
             t.onTick["A"] = [&t] { t["A"].setPeriod(0); };
             t["A"].setPeriod(100);
             t.clock.advance(1000);
         },
         "A@100"},
        {"a handler stops a timer due at the same moment",
         [](Timers& t) {
             // B is due at 100 too, but A runs first and stops B before B's turn, so B never logs.
             t.onTick["A"] = [&t] { t["B"].setPeriod(0); };
             t["A"].setPeriod(100);
             t["B"].setPeriod(100);
             t.clock.advance(300);
         },
         "A@100 A@200 A@300"},
        {"a handler starts another timer: first tick one period later",
         [](Timers& t) {
             t.onTick["A"] = [&t] {
                 t["A"].setPeriod(0);
                 // B is started at 100, so it fires at 130, 160 and 190; 220 lies past the
                 // advance's end at 200.
                 t["B"].setPeriod(30);
             };
             t["A"].setPeriod(100);
             t.clock.advance(200);
         },
         "A@100 B@130 B@160 B@190"},
        {"a handler changes its own period",
         [](Timers& t) {
             // The new period counts from the tick that set it: 100, then 350 and 600; 850 lies
             // past 700.
             t.onTick["A"] = [&t] { t["A"].setPeriod(250); };
             t["A"].setPeriod(100);
             t.clock.advance(700);
         },
         "A@100 A@350 A@600"},
        {"a handler advances time itself (a box answered inside a tick)",
         [](Timers& t) {
             t.onTick["A"] = [&t] {
                 t["A"].setPeriod(0);
                 // Inside A's tick at 100 the clock moves on to 200, firing B at 120 and 180
                 // within that nested advance; the outer advance to 150 is then already passed and
                 // adds nothing.
                 t.clock.advance(100);
             };
             t["A"].setPeriod(100);
             t["B"].setPeriod(60);
             t.clock.advance(150);
         },
         "B@60 A@100 B@120 B@180"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Timers t;
        c.script(t);
        EXPECT_EQ(t.log, c.log);
    }
}

TEST(VirtualClock, TimeNeverRunsBack) {
    Timers t;
    t.onTick["A"] = [&t] {
        t["A"].setPeriod(0);
        // The nested advance takes time to 600, beyond the outer end of 200.
        t.clock.advance(500);  // past the outer advance's end
    };
    t["A"].setPeriod(100);
    t.clock.advance(200);
    // The outer advance does not set time back to its own end of 200.
    EXPECT_EQ(t.clock.nowMs(), 600);
    t.clock.advance(0);
    EXPECT_EQ(t.clock.nowMs(), 600);
}

TEST(VirtualClock, PostedEventsAndDeferredDeletesRunAfterEachTick) {
    Timers t;
    t.onTick["A"] = [&t] {
        // A zero-delay single shot is a posted event; it must run right after this tick, before
        // the next one.
        QTimer::singleShot(0, [&t] { t.log += " posted"; });
        // Deleted at 100, before its first tick at 150, so no B entry appears.
        if (t.clock.nowMs() == 100) t["B"].deleteLater();  // a window closing from a tick
    };
    t["A"].setPeriod(100);
    t["B"].setPeriod(150);
    // QPointer becomes null when Qt deletes the object.
    QPointer<ExClock> b = &t["B"];
    t.clock.advance(200);
    EXPECT_EQ(t.log, "A@100 posted A@200 posted");
    EXPECT_TRUE(b.isNull());
    (void)t.timers["B"].release();  // already deleted by Qt
}

}  // namespace
