// The roster window under the load of a large event: opening it over 100,000 participants, the
// re-bind after an add, and a batch import of 1,000 photos into a roster of 10,000. Windows run
// on Qt's offscreen platform with the scripted runtime, in temporary run folders on local disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "platform/files.h"
#include "platform/kit/exgrid.h"
#include "roster/rosterwindow.h"
#include "tests/support/harness.h"

namespace {

using bench::must;

namespace fs = std::filesystem;
using platform::Gbk;
using platform::gbk;

void ensureApplication() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::application();
    QApplication::setQuitOnLastWindowClosed(false);
}

// A roster of n participants with photo names, written in one transaction.
void fillRoster(test::Harness& h, int n) {
    h.makeRoster({});
    auto store = h.recordFiles().acquire(h.path("database.edb"));
    must(store, "open");
    std::vector<std::vector<Gbk>> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const Gbk name = gbk("参选人") + platform::fromInt(i);
        rows.push_back({name, gbk("市场部"), name + ".jpg"});
    }
    must((*store)->appendMany(rows), "append");
}

// Opens the window and paints its grid, as the operator first sees it.
ExWindow* openAndPaint(test::Harness& h) {
    ExWindow* w = h.open(QStringLiteral("RosterWindow"));
    h.control<ExGrid>(w, "表格1")->viewport()->repaint();
    return w;
}

void BM_OpenRosterWindow(benchmark::State& state) {
    ensureApplication();
    test::Harness h;
    fillRoster(h, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Nobody holds the roster between iterations: every open loads it from the file.
        ExWindow* w = openAndPaint(h);
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        h.windows().close(w);
        test::Harness::pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRosterWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RebindAfterAdd(benchmark::State& state) {
    ensureApplication();
    test::Harness h;
    fillRoster(h, static_cast<int>(state.range(0)));
    auto* w = qobject_cast<roster::RosterWindow*>(openAndPaint(h));
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.type(w, "编辑框EX_姓名", "新人" + std::to_string(++next));
        state.ResumeTiming();
        w->RefreshRoster();
        h.control<ExGrid>(w, "表格1")->viewport()->repaint();
    }
}
BENCHMARK(BM_RebindAfterAdd)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole press of 确认添加 without a photo: the name test over every record, the append
// (one committed write) and the re-bind.
void BM_AddParticipant(benchmark::State& state) {
    ensureApplication();
    test::Harness h;
    fillRoster(h, static_cast<int>(state.range(0)));
    ExWindow* w = openAndPaint(h);
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.type(w, "编辑框EX_姓名", "新人" + std::to_string(++next));
        state.ResumeTiming();
        h.click(w, "按钮EX_确认添加");
    }
}
BENCHMARK(BM_AddParticipant)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BatchImport(benchmark::State& state) {
    ensureApplication();
    const int roster = static_cast<int>(state.range(0));
    const int photos = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<test::Harness>();
        fillRoster(*h, roster);
        fs::create_directories(h->path("photos"));
        const fs::path pics = h->runFolder().parent_path() / "pics";
        fs::create_directories(pics);
        const std::string jpeg = test::makeJpeg(200, 240);
        std::vector<fs::path> files;
        for (int i = 1; i <= photos; ++i) {
            files.push_back(pics / ("新人" + std::to_string(i) + ".jpg"));
            must(platform::files::writeAtomic(files.back(), jpeg), "write picture");
        }
        ExWindow* w = openAndPaint(*h);
        h->rt().answerFiles(files);
        state.ResumeTiming();
        h->click(w, "按钮EX_批量上传");
        state.PauseTiming();
        const auto store = h->recordFiles().acquire(h->path("database.edb"));
        if (!store || (*store)->count() != roster + photos ||
            platform::files::countFiles(h->path("photos")) != photos)
            state.SkipWithError("the import did not add every photo");
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchImport)->Args({10000, 1000})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
