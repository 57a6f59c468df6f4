// The cost of recording a winner with 100,000 participants, measured through the draw screen's
// handlers: the reveal step that draws one winner (mark, count in setting.ini, board in the
// winners file), and Restart with 79% of the roster drawn. Then one committed mark under the
// journal and locking settings a record database could use, with whether each leaves a second
// file beside database.edb while it is open or after it is closed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/benchsupport.h"
#include "draw/drawscreen.h"

namespace {

namespace fs = std::filesystem;
using platform::gbk;

constexpr int kRecords = 100000;

struct World {
    test::Harness h;
    draw::DrawScreen* screen = nullptr;

    explicit World(int markedPercent) {
        bench::makeRoster(h, kRecords, markedPercent, [](int) { return platform::Gbk(); });
        h.write("setting.ini", gbk("[项目0]\r\n项目名称=特等奖\r\n名额=20000\r\n单次名额=20000\r\n"
                                   "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n"));
        screen = h.open<draw::DrawScreen>("DrawScreen");
    }
};

// Each iteration is the one reveal tick that draws a winner; the four other ticks of the
// five-second step are not timed.
void BM_OneWinnerRecorded(benchmark::State& state) {
    bench::application();
    World w(0);
    w.h.click(w.screen, "单选框EX1");
    w.h.click(w.screen, "按钮EX_开始");
    w.h.advance(750);  // 15 ticks: the pause button
    w.h.click(w.screen, "按钮EX_暂停");
    w.h.advance(3000);  // steps 3, 2 and 1
    for (auto _ : state) {
        w.h.advance(1000);  // step 0: the winner
        state.PauseTiming();
        w.h.advance(4000);
        state.ResumeTiming();
    }
    state.counters["drawn"] = w.h.state().item(1).已抽名额;
    state.counters["boardKB"] = static_cast<double>(w.h.read("中奖名单.txt").size()) / 1024;
}
BENCHMARK(BM_OneWinnerRecorded)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Restart79PercentDrawn(benchmark::State& state) {
    bench::application();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(79);
        state.ResumeTiming();
        w->h.press(w->screen, "标签EX_重新开始");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Restart79PercentDrawn)->Unit(benchmark::kMillisecond)->Iterations(5);

// One committed change of a mark in a copy of a 100,000-record database.edb, opened with the
// given settings.
void commitOneMark(benchmark::State& state, const char* locking, const char* journal) {
    bench::application();
    static test::Harness source;
    static const bool made = [] {
        bench::makeRoster(source, kRecords, 0, [](int) { return platform::Gbk(); });
        return true;
    }();
    (void)made;
    const fs::path file = source.path((std::string("copy-") + locking + journal + ".edb").c_str());
    fs::copy_file(source.path("database.edb"), file, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string setup = std::string("PRAGMA locking_mode=") + locking +
                              ";PRAGMA journal_mode=" + journal + ";PRAGMA synchronous=FULL";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(db, "UPDATE records SET marked=1-marked WHERE id=?1", -1, &mark, nullptr);
    int id = 0;
    for (auto _ : state) {
        sqlite3_bind_int(mark, 1, ++id % kRecords + 1);
        if (sqlite3_step(mark) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(mark);
    }
    auto besides = [&] {
        int n = 0;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            fs::path other = file;
            other += suffix;
            n += fs::exists(other);
        }
        return n;
    };
    state.counters["otherFilesOpen"] = besides();
    sqlite3_finalize(mark);
    sqlite3_close(db);
    state.counters["otherFilesClosed"] = besides();
    fs::remove(file);
}
BENCHMARK_CAPTURE(commitOneMark, normal_delete, "NORMAL", "DELETE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitOneMark, exclusive_delete, "EXCLUSIVE", "DELETE")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitOneMark, normal_truncate, "NORMAL", "TRUNCATE")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitOneMark, exclusive_truncate, "EXCLUSIVE", "TRUNCATE")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitOneMark, exclusive_persist, "EXCLUSIVE", "PERSIST")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitOneMark, normal_wal, "NORMAL", "WAL")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
