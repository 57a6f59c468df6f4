// The draw engine's hot paths over 100,000 participant records: one rolling tick by name, one
// winner pick with 79% of the records drawn, and one rolling tick by photo that reads and decodes
// a 4000 x 3000 JPEG of about 3 MB. Painting is not included (no events are processed). Then the
// loads that must not stall the screen: a setting.ini of 100,000 sections and a 200 MB board.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <random>

#include "draw/drawscreen.h"
#include "draw/loaddrawsettings.h"
#include "draw/winnerpick.h"
#include "platform/files.h"
#include "platform/runtime/systemrandom.h"
#include "tests/support/harness.h"

namespace {

constexpr int kRecords = 100000;

QApplication& application() {
    static int argc = 1;
    static char name[] = "draw_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// A busy 4000 x 3000 picture (gradients and grain) saved at the quality that gives about 3 MB.
std::string bigJpeg() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    std::mt19937 noise(1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(noise() % 24);
            line[x] = qRgb((x / 16 + grain) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 28) & 0xFF);
        }
    }
    std::string best;
    for (int quality = 95; quality >= 30; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        best.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (best.size() <= 3'200'000) break;
    }
    return best;
}

// A run folder with the roster of 100,000 (79% drawn), the big photo and a draw screen.
struct World {
    test::Harness h;
    draw::DrawScreen* screen = nullptr;
    std::size_t photoBytes = 0;

    World() {
        const auto file = h.path("database.edb");
        {
            platform::RecordFiles files;
            const std::vector<platform::FieldDef> fields{{platform::gbk("姓名"), 20},
                                                         {platform::gbk("备注"), 20},
                                                         {platform::gbk("照片"), 20}};
            files.create(file, fields);
            std::vector<std::vector<platform::Gbk>> records;
            for (int n = 1; n <= kRecords; ++n)
                records.push_back({platform::gbk("参选人") + std::to_string(n),
                                   platform::gbk("备注") + std::to_string(n), "big.jpg"});
            files.acquire(file)->appendMany(records);
        }
        // Marking 79,000 records one committed change at a time would take minutes: one
        // statement does it while no store holds the file.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "UPDATE records SET marked=1 WHERE id % 100 < 79", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);

        const std::string photo = bigJpeg();
        photoBytes = photo.size();
        h.putPhoto("big.jpg", photo);
        h.write("setting.ini",
                platform::gbk("[项目0]\r\n项目名称=特等奖\r\n名额=100\r\n单次名额=5\r\n"
                              "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n"));
        screen = h.open<draw::DrawScreen>("DrawScreen");
        h.ctx().participants.open(h.path("database"));
    }
    void setForm(int form) { h.state().DrawForm = static_cast<std::int16_t>(form); }
};

World& world() {
    application();
    static World w;
    return w;
}

void BM_RollTickByName(benchmark::State& state) {
    World& w = world();
    w.setForm(1);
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

void BM_RollTickByPhoto(benchmark::State& state) {
    World& w = world();
    w.setForm(2);
    for (auto _ : state) w.screen->OnRollTick();
    state.counters["photoMB"] = w.photoBytes / 1e6;
    w.setForm(1);
}
BENCHMARK(BM_RollTickByPhoto)->Unit(benchmark::kMillisecond);

// The engine's own share of a photo tick: reading the whole file, without the kit's decode.
void BM_ReadPhotoFile(benchmark::State& state) {
    World& w = world();
    const auto photo = w.h.path("photos") / "big.jpg";
    for (auto _ : state) benchmark::DoNotOptimize(platform::files::readAll(photo));
}
BENCHMARK(BM_ReadPhotoFile)->Unit(benchmark::kMillisecond);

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

// Opening the draw screen over a board of range(0) MB of winner lines.
void BM_OpenScreenOnAHugeBoard(benchmark::State& state) {
    application();
    test::Harness h;
    std::string chunk;
    for (int n = 0; chunk.size() < (1 << 20); ++n)
        chunk += platform::gbk(("\r\n\r\n" + std::to_string(n) + "、张三丰").c_str());
    std::string board = platform::gbk(" 幸运星榜单");
    for (int i = 0; i < state.range(0); ++i) board += chunk;
    h.write("中奖名单.txt", board);
    board = {};
    for (auto _ : state) {
        ExWindow* screen = h.open("DrawScreen");
        if (!screen) state.SkipWithError("the draw screen did not open");
        state.PauseTiming();
        h.windows().close(screen);
        test::Harness::pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScreenOnAHugeBoard)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
