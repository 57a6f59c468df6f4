// The platform core under the load of a large event: a participant database of 100,000 records
// (every tenth one marked as drawn where the operation needs marks) and a 5 KB setting.ini.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchsetup.h"
#include "platform/ini.h"
#include "platform/recorddb.h"
#include "platform/text.h"
#include "tests/support/tempfolder.h"

namespace {

using bench::must;

namespace fs = std::filesystem;
using platform::gbk;
using platform::Gbk;

// The record count for every database here: ids run from 1 to kRecords, and the purge check below
// expects a tenth of them to be gone.
constexpr int kRecords = 100000;

// Built once: a pristine database, the same with every tenth record marked, and an INI file.
class Fixture {
public:
    // Built on the first call, which each benchmark makes before its timed loop or while timing is
    // paused, so building the 100,000 records is never measured.
    static Fixture& get() {
        static Fixture fixture;
        return fixture;
    }
    fs::path clean, marked, ini;

    // A copy of a prepared file under a fresh name (so no shared store is reused).
    fs::path copyOf(const fs::path& source) {
        // m_copies gives work0.edb, work1.edb and so on; copy_file with default options throws if
        // the target exists, so a reused name would fail.
        fs::path target = m_folder / ("work" + std::to_string(m_copies++) + ".edb");
        fs::copy_file(source, target);
        return target;
    }

private:
    Fixture() {
        clean = m_folder / "database.edb";
        marked = m_folder / "marked.edb";
        ini = m_folder / "setting.ini";

        platform::RecordFiles files;
        must(files.create(clean, {{gbk("姓名"), 20}, {gbk("备注"), 20}, {gbk("照片"), 20}}),
             "create");
        std::vector<std::vector<Gbk>> rows;
        rows.reserve(kRecords);
        for (int i = 1; i <= kRecords; ++i) {
            Gbk name = gbk("参选人") + platform::fromInt(i);
            // The second field takes 97 distinct values (i % 97, from 0 to 96), and the third is
            // the name plus .jpg.
            rows.push_back({name, gbk("市场部") + platform::fromInt(i % 97), name + ".jpg"});
        }
        platform::RecordDatabase db(files);
        must(db.open(clean), "open");
        must(db.store()->appendMany(rows), "append");
        // Closed before the copy, so no store holds the file while marked.edb is made from it and
        // updated directly.
        db.closeAll();

        // Marks are set in bulk behind the API's back: one commit per mark would take minutes.
        fs::copy_file(clean, marked);
        sqlite3* raw = nullptr;
        sqlite3_open(marked.c_str(), &raw);
        // With ids 1 to 100,000, this marks 10,000 records, the figure that ChangeAllMarks
        // expects.
        sqlite3_exec(raw, "UPDATE records SET marked=1 WHERE id % 10 = 0", nullptr, nullptr,
                     nullptr);
        sqlite3_close(raw);

        platform::IniFile file(ini);
        std::string text;
        for (int item = 0; item < 5; ++item) {
            Gbk section = gbk("项目") + platform::fromInt(item);
            must(file.write(section, gbk("项目名称"), gbk("特等奖")), "write setting.ini");
            must(file.write(section, gbk("名额"), "12"), "write setting.ini");
            must(file.write(section, gbk("单次名额"), "3"), "write setting.ini");
            must(file.write(section, gbk("已抽名额"), "2"), "write setting.ini");
            must(file.write(section, gbk("奖品"), gbk("超市商场购物券100元")), "write setting.ini");
        }
        // Comment lines bring the file to about 5 KB, with the key read at its end.
        for (int i = 0; file.path().empty() == false && fs::file_size(ini) < 4900; ++i)
            must(file.write(gbk("备注"), "line" + platform::fromInt(i), Gbk(std::string(60, 'x'))),
                 "write setting.ini");
        must(file.write(gbk("抽奖"), gbk("抽奖速度"), "100"), "write setting.ini");
    }

    test::TempFolder m_temp;
    // A reference into m_temp: it must stay declared after m_temp, so that m_temp is built first.
    const fs::path& m_folder = m_temp.path();
    int m_copies = 0;
};

void OpenAndLoad(benchmark::State& state) {
    fs::path file = Fixture::get().clean;
    for (auto _ : state) {
        platform::RecordFiles files;
        platform::RecordDatabase db(files);
        // The count check makes a partial load count as a failure rather than as a fast run.
        if (!db.open(file) || db.count() != kRecords) state.SkipWithError("open failed");
    }
}
BENCHMARK(OpenAndLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void GoAndReadField(benchmark::State& state) {
    platform::RecordFiles files;
    platform::RecordDatabase db(files);
    must(db.open(Fixture::get().clean), "open");
    int n = 1;
    for (auto _ : state) {
        // A stride of 7919 keeps n within 1 to kRecords while jumping across the file: from 1 it
        // goes to 7921, and from 99000 to 6920.
        n = (n + 7919) % kRecords + 1;
        db.go(n);
        benchmark::DoNotOptimize(db.field(1));
    }
}
BENCHMARK(GoAndReadField)->Unit(benchmark::kMicrosecond);

void MarkOneCommitted(benchmark::State& state) {
    platform::RecordFiles files;
    platform::RecordDatabase db(files);
    must(db.open(Fixture::get().copyOf(Fixture::get().clean)), "open");
    int n = 1;
    for (auto _ : state) {
        n = (n + 7919) % kRecords + 1;
        db.go(n);
        const bool marked = db.isMarked();  // always a real change
        // The commit sets the opposite of the current state, so a record met again on a later lap
        // is flipped back and every commit writes something.
        const bool ok = db.commit(platform::RecordStore::Changes().mark(n, !marked, 0)).ok();
        if (!ok) state.SkipWithError("mark failed");
    }
}
BENCHMARK(MarkOneCommitted)->Unit(benchmark::kMillisecond)->Iterations(200);

void FindNextScanAll(benchmark::State& state) {
    platform::RecordFiles files;
    platform::RecordDatabase db(files);
    must(db.open(Fixture::get().clean), "open");
    const Gbk absent = gbk("无此人");
    for (auto _ : state) {
        // Back to the start on each iteration; the name is absent, so findNext tests every record
        // and must return false.
        db.first();
        if (db.findNext([&] { return db.field(1) == absent; }))
            state.SkipWithError("unexpected hit");
    }
}
BENCHMARK(FindNextScanAll)->Unit(benchmark::kMillisecond);

// Purge and unmark-all change the file, so each run starts from a fresh copy of the marked one.
template <bool Purge>
void ChangeAllMarks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto files = std::make_unique<platform::RecordFiles>();
        auto db = std::make_unique<platform::RecordDatabase>(*files);
        must(db->open(Fixture::get().copyOf(Fixture::get().marked)), "open");
        state.ResumeTiming();
        // Only this call is timed; the copy, open, check and teardown run with timing paused.
        const bool ok = (Purge ? db->purge() : db->commit(platform::RecordStore::Changes().clearMarks())).ok();
        state.PauseTiming();
        // Purge drops the 10,000 marked records and leaves 90,000; clearing the marks keeps all
        // 100,000.
        int expected = Purge ? kRecords - kRecords / 10 : kRecords;
        if (!ok || db->count() != expected) state.SkipWithError("change failed");
        // The database is destroyed before the RecordFiles it was built on, and both go before the
        // next copy is opened.
        db.reset();
        files.reset();
        state.ResumeTiming();
    }
}
void Purge(benchmark::State& state) { ChangeAllMarks<true>(state); }
void UnmarkAll(benchmark::State& state) { ChangeAllMarks<false>(state); }
BENCHMARK(Purge)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(UnmarkAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void IniReadOneKey(benchmark::State& state) {
    platform::IniFile file(Fixture::get().ini);
    const Gbk section = gbk("抽奖"), key = gbk("抽奖速度");
    for (auto _ : state) {
        // The expected "100" is the 抽奖速度 value that the fixture writes last, after the filler
        // lines.
        if (file.read(section, key) != "100") state.SkipWithError("wrong value");
    }
    // Reports the real size of setting.ini, about 5 KB after the fixture's filler lines.
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(Fixture::get().ini));
}
BENCHMARK(IniReadOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
