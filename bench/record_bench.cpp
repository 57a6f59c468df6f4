// The cost of recording a winner with 100,000 participants, measured through the draw screen's
// handlers: the reveal step that draws one winner (mark and intent, board in the winners file,
// count in setting.ini, intent cleared), also beside a 200 MB winners file and a 10 MB
// setting.ini, and Restart with 79% of the roster drawn. Then one committed mark under the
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
using bench::filler;
using platform::gbk;

constexpr int kRecords = 100000;

struct World {
    test::Harness h;
    draw::DrawScreen* screen = nullptr;

    // `drawn`: the item's 已抽名额 stored before, none when empty; a board and other sections of
    // setting.ini of about the sizes given.
    explicit World(int markedPercent, const char* drawn = "", std::size_t boardBytes = 0,
                   std::size_t settingsBytes = 0) {
        bench::makeRoster(h, kRecords, markedPercent, [](int) { return platform::Gbk(); });
        h.write("setting.ini",
                gbk("[项目0]\r\n项目名称=特等奖\r\n名额=20000\r\n单次名额=20000\r\n").bytes() +
                    (*drawn ? gbk("已抽名额=").bytes() + drawn + "\r\n" : std::string()) +
                    gbk("[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n").bytes() +
                    filler(settingsBytes, [](int n) {
                        return (gbk("[备用") + platform::fromInt(n) + "]\r\n" + gbk("说明=") +
                                platform::Gbk(std::string(80, 'x')) + "\r\n")
                            .bytes();
                    }));
        if (boardBytes > 0)
            h.write("中奖名单.txt", filler(boardBytes, [](int n) {
                        return ("\r\n\r\n" + platform::fromInt(n % 100 + 1) + gbk("、参选人") +
                                platform::fromInt(n))
                            .bytes();
                    }));
        screen = h.open<draw::DrawScreen>("DrawScreen");
    }
};

// Each iteration is the one reveal tick that draws a winner; the four other ticks of the
// five-second step are not timed.
void oneWinnerRecorded(benchmark::State& state, World& w) {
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
    state.counters["boardMB"] =
        static_cast<double>(std::filesystem::file_size(w.h.path("中奖名单.txt"))) / 1e6;
    state.counters["settingsMB"] =
        static_cast<double>(std::filesystem::file_size(w.h.path("setting.ini"))) / 1e6;
}

// From a count of 0: the first winner adds the key 已抽名额 and the tenth and hundredth give it a
// digit more, which rewrite setting.ini whole (small here).
void BM_OneWinnerRecorded(benchmark::State& state) {
    bench::application();
    World w(0);
    oneWinnerRecorded(state, w);
}
BENCHMARK(BM_OneWinnerRecorded)->Unit(benchmark::kMillisecond)->Iterations(200);

// Beside a board of 200 MB, or a setting.ini of 10 MB, counting from 100 (three digits all
// along, so each count is written in place).
void BM_OneWinnerRecorded200MBBoard(benchmark::State& state) {
    bench::application();
    World w(0, "100", 200'000'000);
    oneWinnerRecorded(state, w);
}
BENCHMARK(BM_OneWinnerRecorded200MBBoard)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_OneWinnerRecorded10MBSettings(benchmark::State& state) {
    bench::application();
    World w(0, "100", 0, 10'000'000);
    oneWinnerRecorded(state, w);
}
BENCHMARK(BM_OneWinnerRecorded10MBSettings)->Unit(benchmark::kMillisecond)->Iterations(200);

// The winner whose count gains a digit (9 to 10) beside a 10 MB setting.ini: the one write that
// still replaces the file whole.
void BM_OneWinnerRecorded10MBSettingsNewDigit(benchmark::State& state) {
    bench::application();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(0, "9", 0, 10'000'000);
        w->h.click(w->screen, "单选框EX1");
        w->h.click(w->screen, "按钮EX_开始");
        w->h.advance(750);
        w->h.click(w->screen, "按钮EX_暂停");
        w->h.advance(3000);
        state.ResumeTiming();
        w->h.advance(1000);
        state.PauseTiming();
        if (w->h.state().item(1).已抽名额 != 10) state.SkipWithError("no winner");
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneWinnerRecorded10MBSettingsNewDigit)->Unit(benchmark::kMillisecond)->Iterations(3);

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
