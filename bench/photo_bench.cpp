// Rolling by photo with camera photos: 200 participants whose photos are 4000 x 3000 JPEGs of
// about 3 MB, the photo box at the size a full-HD screen gives it. Measured: the screen thread's
// share of one tick (handler and the box's paint; CPU is that thread's) before and after the
// photo was decoded once, the paint alone,
// and a real rolling at 50 ms on the event loop: the longest gap between ticks and the process's
// CPU once every photo has been shown.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <set>

#include "bench/benchsupport.h"
#include "draw/drawscreen.h"
#include "platform/files.h"
#include "platform/kit/expicture.h"

namespace {

constexpr int kPeople = 200;
constexpr int kPictures = 4;  // distinct contents, linked under every participant's name

std::string photoName(int n) { return "参选人" + std::to_string(n) + ".jpg"; }

// Gives the file a modification time it never had, as a photo copied over it would.
void touch(const std::filesystem::path& file) {
    static long seconds = 1'000'000'000;
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ++seconds;
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

struct World {
    test::Harness h;
    draw::DrawScreen* screen = nullptr;
    ExPicture* box = nullptr;
    std::size_t photoBytes = 0;

    World() {
        bench::makeRoster(h, kPeople, 0, [](int n) { return platform::gbk(photoName(n).c_str()); });
        const auto photos = h.path("photos");
        std::filesystem::create_directories(photos);
        for (int k = 0; k < kPictures; ++k) {
            const std::string jpeg = bench::bigJpeg(static_cast<unsigned>(k + 1));
            photoBytes = jpeg.size();
            bench::must(
                platform::files::writeAtomic(photos / ("picture" + std::to_string(k)), jpeg),
                "write picture");
        }
        // Hard links: 200 names (200 cache entries, 200 decodes) without 600 MB on the disk.
        for (int n = 1; n <= kPeople; ++n)
            std::filesystem::create_hard_link(photos / ("picture" + std::to_string(n % kPictures)),
                                              photos / photoName(n));
        h.write("setting.ini",
                platform::gbk("[项目0]\r\n项目名称=特等奖\r\n名额=100\r\n单次名额=5\r\n"
                              "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=2\r\n抽奖速度=50\r\n"));
        screen = h.open<draw::DrawScreen>("DrawScreen");
        box = h.control<ExPicture>(screen, "图片框EX_照片");
        box->resize(280, 360);  // the template's 140 x 180 on a screen twice the template's size
        h.click(screen, "单选框EX1");
        h.click(screen, "按钮EX_开始");
    }
    // One tick as the rolling clock gives it, picking participant n, with the box painted.
    void tick(int n) {
        h.rt().queueRandom(n);
        screen->OnRollTick();
        box->repaint();
    }
};

World& world() {
    bench::application();
    static World w;
    return w;
}

// Every photo changes on disk before its tick, so every tick sends a decode to the workers.
void BM_PhotoTickScreenThreadNotYetDecoded(benchmark::State& state) {
    World& w = world();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        n = n % kPeople + 1;
        touch(w.h.path("photos") / photoName(n));
        state.ResumeTiming();
        w.tick(n);
        state.PauseTiming();
        // Waited for on the event loop, as the program does: the workers stay (waiting for the
        // pool to be done would end its threads, and every tick would pay for a new one).
        while (!w.box->hasPicture()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.ResumeTiming();
    }
    state.counters["photoMB"] = w.photoBytes / 1e6;
}
BENCHMARK(BM_PhotoTickScreenThreadNotYetDecoded)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PhotoTickScreenThreadDecodedBefore(benchmark::State& state) {
    World& w = world();
    for (int n = 1; n <= kPeople; ++n) {
        w.tick(n);
        w.box->finishPendingPicture();
    }
    int n = 0;
    for (auto _ : state) {
        n = n % kPeople + 1;
        w.tick(n);
    }
    state.counters["shown"] = w.box->hasPicture();
}
BENCHMARK(BM_PhotoTickScreenThreadDecodedBefore)->Unit(benchmark::kMillisecond);

// The share of a tick that is painting the box over the screen's background, which a tick by
// name pays for its labels as well.
void BM_PhotoBoxPaint(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) w.box->repaint();
}
BENCHMARK(BM_PhotoBoxPaint)->Unit(benchmark::kMillisecond);

// Rolling at 50 ms on the real event loop, painting included: first until every participant's
// photo has been shown once (random picks, as the draw makes them), then for 20 seconds more.
// The same by name (argument 1) gives the gaps and CPU of a rolling without photos on the same
// machine at the same time.
void BM_RollingAt50ms(benchmark::State& state) {
    World& w = world();
    const bool byPhoto = state.range(0) == 2;
    w.h.state().DrawForm = static_cast<std::int16_t>(state.range(0));
    // Photos as new: the first pass decodes every one of them.
    for (int n = 1; n <= kPeople; ++n) touch(w.h.path("photos") / photoName(n));
    w.h.rt().seedRandom(7);
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        auto ms = [](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count();
        };
        std::set<int> shownOnce;
        int previous = 0, ticks = 0;
        double maxGap = 0, maxTick = 0, maxGapFirst = 0, maxTickFirst = 0;
        Clock::time_point last = Clock::now(), warmSince{};
        rusage warmUsage{};
        bool warm = false;
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            const double gap = ms(now - last);
            last = now;
            // A photo on the box when the next tick comes has been shown.
            if (previous && w.box->hasPicture()) shownOnce.insert(previous);
            w.screen->OnRollTick();
            previous = w.h.ctx().participants.position();
            const double took = ms(Clock::now() - now);
            (warm ? maxGap : maxGapFirst) = std::max(warm ? maxGap : maxGapFirst, gap);
            (warm ? maxTick : maxTickFirst) = std::max(warm ? maxTick : maxTickFirst, took);
            ++ticks;
            if (!warm && (!byPhoto || static_cast<int>(shownOnce.size()) == kPeople)) {
                warm = true;
                warmSince = Clock::now();
                getrusage(RUSAGE_SELF, &warmUsage);
                ticks = 0;
            } else if (warm && ms(Clock::now() - warmSince) >= 20000) {
                loop.quit();
            }
        });
        timer.start();
        loop.exec();
        timer.stop();
        rusage end{};
        getrusage(RUSAGE_SELF, &end);
        auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        const double cpu = seconds(end.ru_utime) - seconds(warmUsage.ru_utime) +
                           seconds(end.ru_stime) - seconds(warmUsage.ru_stime);
        state.counters["firstPassMaxGapMs"] = maxGapFirst;
        state.counters["firstPassMaxTickMs"] = maxTickFirst;
        state.counters["maxGapMs"] = maxGap;
        state.counters["maxTickMs"] = maxTick;
        state.counters["cpuPercent"] = 100.0 * cpu / (ms(Clock::now() - warmSince) / 1000.0);
        state.counters["ticks"] = ticks;
    }
}
BENCHMARK(BM_RollingAt50ms)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
