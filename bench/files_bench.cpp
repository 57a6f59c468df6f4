// Files that grew: the draw settings loaded from a 10 MB setting.ini (the prize items and options
// behind 10 MB of other sections), and the draw screen opened with a 50, 100 and 200 MB winners
// file.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchsupport.h"
#include "draw/drawscreen.h"
#include "draw/loaddrawsettings.h"

namespace {

using bench::filler;
using platform::gbk;

const std::string kSettings =
    gbk("[项目0]\r\n项目名称=特等奖\r\n名额=5\r\n单次名额=1\r\n奖品=手机\r\n"
        "[项目1]\r\n项目名称=一等奖\r\n名额=10\r\n单次名额=2\r\n奖品=平板\r\n"
        "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n活动语句=祝你好运\r\n")
        .bytes();

struct World {
    test::Harness h;
    draw::DrawScreen* screen = nullptr;

    World(std::size_t settingsBytes, std::size_t boardBytes) {
        bench::makeRoster(h, 1000, 0, [](int) { return platform::Gbk(); });
        h.write("setting.ini", filler(settingsBytes, [](int n) {
                                   return (gbk("[备用") + platform::fromInt(n) + "]\r\n" +
                                           gbk("说明=") + platform::Gbk(std::string(80, 'x')) +
                                           "\r\n")
                                       .bytes();
                               }) + kSettings);
        h.write("中奖名单.txt", filler(boardBytes, [](int n) {
                    return ("\r\n\r\n" + platform::fromInt(n % 100 + 1) + gbk("、参选人") +
                            platform::fromInt(n))
                        .bytes();
                }));
    }
    void open() { screen = h.open<draw::DrawScreen>("DrawScreen"); }
    void close() {
        screen->CloseDrawScreen();
        test::Harness::pump();
    }
};

void BM_LoadDrawSettings10MBSettingsFile(benchmark::State& state) {
    bench::application();
    World w(10'000'000, 0);
    w.open();
    for (auto _ : state) draw::LoadDrawSettings(w.h.ctx());
    state.counters["prize1"] = w.h.state().item(1).名额;
}
BENCHMARK(BM_LoadDrawSettings10MBSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration opens the draw screen; closing it is not timed.
void openDrawScreen(benchmark::State& state, std::size_t settingsBytes, std::size_t boardBytes) {
    bench::application();
    World w(settingsBytes, boardBytes);
    for (auto _ : state) {
        w.open();
        state.PauseTiming();
        w.close();
        state.ResumeTiming();
    }
}

void BM_OpenDrawScreen10MBSettingsFile(benchmark::State& state) {
    openDrawScreen(state, 10'000'000, 0);
}
BENCHMARK(BM_OpenDrawScreen10MBSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The board's size in MB is the argument: the time should grow in step with it.
void BM_OpenDrawScreenBoardMB(benchmark::State& state) {
    openDrawScreen(state, 0, static_cast<std::size_t>(state.range(0)) * 1'000'000);
}
BENCHMARK(BM_OpenDrawScreenBoardMB)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
