// The draw screen as the hall sees it: maximised on a real X server (bench/screen_bench.sh runs it
// on Xvfb at 1920 x 1080), rolling by name at the 50 ms speed with the slogan marquee moving, time
// driven by the real clock; each tick picks another participant than the one before. Measured
// over 20 seconds: the process's CPU (share of one core, every thread), the longest gap between two
// paints of the rolled name that show a new name, and how much of the festive frame is painted
// again each second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/benchsupport.h"
#include "draw/drawscreen.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exlabel.h"
#include "platform/runtime/desktoplook.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs the event loop for that long, as the program's own loop runs (QTest::qWait sleeps between
// its passes, which would delay every tick).
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Watches the paints of the rolled name and of the frame behind it.
class PaintWatch final : public QObject {
public:
    PaintWatch(ExLabel* name, ExFrame* frame) : m_name(name), m_frame(frame) {
        name->installEventFilter(this);
        frame->installEventFilter(this);
    }
    void restart() {
        m_gaps.clear();
        m_maxGap = 0;
        m_changes = 0;
        m_framePixels = 0;
        m_last = Clock::now();
    }
    double maxGap() const { return m_maxGap; }
    // The gap that 99 in 100 gaps stay within.
    double gap99() {
        if (m_gaps.empty()) return 0;
        std::sort(m_gaps.begin(), m_gaps.end());
        return m_gaps[m_gaps.size() * 99 / 100];
    }
    int changes() const { return m_changes; }
    double framePixels() const { return m_framePixels; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (watched == m_frame) {
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                m_framePixels += double(r.width()) * r.height();
        } else if (watched == m_name && m_name->text() != m_shown) {
            m_shown = m_name->text();
            const Clock::time_point now = Clock::now();
            m_maxGap = std::max(m_maxGap, ms(now - m_last));
            m_gaps.push_back(ms(now - m_last));
            m_last = now;
            ++m_changes;
        }
        return false;
    }

private:
    ExLabel* m_name;
    ExFrame* m_frame;
    QString m_shown;
    Clock::time_point m_last = Clock::now();
    double m_maxGap = 0;
    std::vector<double> m_gaps;
    int m_changes = 0;
    double m_framePixels = 0;
};

void BM_RollingByNameMaximised(benchmark::State& state) {
    // The program's look, as its start sets it before the first window (no icon needed here).
    platform::applyDesktopLook(bench::application(), {});
    test::Harness h;
    bench::makeRoster(h, 200, 0, [](int) { return platform::Gbk(); });
    h.write("setting.ini", platform::gbk("[项目0]\r\n项目名称=特等奖\r\n名额=100\r\n单次名额=5\r\n"
                                         "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n"
                                         "活动语句=恭祝全体员工新年快乐，万事如意！\r\n"));
    auto* screen = h.open<draw::DrawScreen>("DrawScreen");
    bench::must(screen, "open the draw screen");
    screen->showMaximized();
    bench::must(QTest::qWaitForWindowExposed(screen), "screen shown");
    runFor(500);  // the window manager's maximise and the layout that follows it
    state.counters["width"] = screen->width();
    state.counters["height"] = screen->height();
    auto* name = h.control<ExLabel>(screen, "标签EX_显示");
    bench::must(name && screen->frame(), "the rolled name and the frame");
    PaintWatch watch(name, screen->frame());
    // Every tick picks another participant than the one before, so every tick changes the name
    // the hall sees.
    for (int i = 0; i < 5000; ++i) h.rt().queueRandom(1 + (i * 37) % 200);
    h.click(screen, "单选框EX1");
    h.click(screen, "按钮EX_开始");

    // The screen's clocks follow the real one: the virtual clock is moved on to the real time at
    // each tick that falls due, so the rolling and the marquee tick as in the program.
    const auto origin = Clock::now() - std::chrono::milliseconds(h.rt().virtualClock().nowMs());
    QTimer pump;
    pump.setTimerType(Qt::PreciseTimer);
    pump.setSingleShot(true);
    auto realNow = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count();
    };
    QObject::connect(&pump, &QTimer::timeout, [&] {
        test::VirtualClock& clock = h.rt().virtualClock();
        clock.advance(realNow() - clock.nowMs());
        const std::int64_t next = clock.nextDueMs();
        if (next >= 0) pump.start(static_cast<int>(std::max<std::int64_t>(0, next - realNow())));
    });
    pump.start(0);
    runFor(2000);  // warm-up: fonts, glyph caches, the first layouts
    for (auto _ : state) {
        watch.restart();
        const double cpuBefore = cpuSeconds();
        const auto since = Clock::now();
        runFor(20000);
        const double seconds = ms(Clock::now() - since) / 1000;
        state.counters["cpuPercent"] = 100 * (cpuSeconds() - cpuBefore) / seconds;
        state.counters["maxGapMs"] = watch.maxGap();
        state.counters["gap99Ms"] = watch.gap99();
        state.counters["nameChangesPerS"] = watch.changes() / seconds;
        state.counters["framePixelsPerS"] = watch.framePixels() / seconds;
    }
    pump.stop();
}
BENCHMARK(BM_RollingByNameMaximised)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
