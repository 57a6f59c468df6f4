// The draw engine's hot paths over 100,000 participant records: one rolling tick by name and one
// winner pick with 79% of the records drawn (rolling by photo: photo_bench). Painting is not
// included (no events are processed). Then a setting.ini of 100,000 sections, a load that must
// not stall the screen.
#include <benchmark/benchmark.h>

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "draw/drawscreen.h"
#include "draw/loaddrawsettings.h"
#include "draw/readdrawsettings.h"
#include "draw/winnerpick.h"
#include "platform/runtime/systemrandom.h"
#include "tests/support/harness.h"

namespace {

using bench::must;

constexpr int kRecords = 100000;

// A run folder with the roster of 100,000 (79% drawn) and a draw screen.
struct World {
    test::Harness h;
    draw::DrawScreen* screen = nullptr;

    World() {
        bench::makeRoster(h, kRecords, 79, [](int) { return platform::Gbk(); });
        h.write("setting.ini",
                platform::gbk("[项目0]\r\n项目名称=特等奖\r\n名额=100\r\n单次名额=5\r\n"
                              "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n"));
        screen = h.open<draw::DrawScreen>("DrawScreen");
        must(h.ctx().participants.open(h.path("database")), "open");
    }
};

World& world() {
    bench::application();
    static World w;
    return w;
}

void BM_RollTickByName(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) w.screen->OnRollTick();
    state.counters["records"] = w.h.ctx().participants.count();
}
BENCHMARK(BM_RollTickByName)->Unit(benchmark::kMicrosecond);

void BM_WinnerPick79PercentMarked(benchmark::State& state) {
    World& w = world();
    platform::SystemRandom random;
    int marked = 0;
    auto store = w.h.ctx().participants.store();
    for (int n = 1; n <= store->count(); ++n) marked += store->marked(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(draw::PickUnmarkedRecord(w.h.ctx().participants, random));
    state.counters["marked%"] = 100.0 * marked / store->count();
}
BENCHMARK(BM_WinnerPick79PercentMarked)->Unit(benchmark::kMicrosecond);

// A setting.ini with the prize item after 100,000 other sections.
void BM_LoadSettingsAfter100000Sections(benchmark::State& state) {
    World& w = world();
    const std::string original = w.h.read("setting.ini");
    std::string sections;
    for (int n = 0; n < 100000; ++n)
        sections += "[s" + std::to_string(n) + "]\r\nk=" + std::to_string(n) + "\r\n";
    w.h.write("setting.ini", sections + original);
    for (auto _ : state) draw::LoadDrawSettings(w.h.ctx());
    w.h.write("setting.ini", original);
    draw::LoadDrawSettings(w.h.ctx());
}
BENCHMARK(BM_LoadSettingsAfter100000Sections)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
