#pragma once
// What the benchmarks of the draw screen share: the offscreen application, a camera-sized JPEG
// made at run time (nothing big is kept in the repository) and a roster of many participants.
#include <sqlite3.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/benchsetup.h"
#include "platform/recorddb.h"
#include "platform/text.h"
#include "tests/support/harness.h"

namespace bench {

// Made once and never destroyed: Qt's teardown in the exit handlers, after the benchmarks'
// static worlds, crashes.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// About `bytes` of lines made by `line(n)`.
template <class Line>
std::string filler(std::size_t bytes, Line line) {
    std::string text;
    text.reserve(bytes + 256);
    for (int n = 1; text.size() < bytes; ++n) text += line(n);
    return text;
}

// A busy 4000 x 3000 picture (gradients and grain) saved at the quality that gives about 3 MB;
// seeds give pictures of different content.
inline std::string bigJpeg(unsigned seed = 1) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    std::mt19937 noise(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(noise() % 24);
            line[x] = qRgb((x / 16 + grain + (seed - 1) * 40) & 0xFF, (y / 12 + grain) & 0xFF,
                           ((x + y) / 28) & 0xFF);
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

// database.edb in the harness's run folder with participants 参选人n (note 备注n, photo given by
// photoOf(n)); the records with n % 100 below markedPercent are marked as drawn.
template <class PhotoOf>
void makeRoster(test::Harness& h, int count, int markedPercent, PhotoOf photoOf) {
    const auto file = h.path("database.edb");
    {
        platform::RecordFiles files;
        const std::vector<platform::FieldDef> fields{
            {platform::gbk("姓名"), 20}, {platform::gbk("备注"), 20}, {platform::gbk("照片"), 20}};
        bench::must(files.create(file, fields), "create");
        std::vector<std::vector<platform::Gbk>> records;
        for (int n = 1; n <= count; ++n)
            records.push_back({platform::gbk("参选人") + platform::fromInt(n),
                               platform::gbk("备注") + platform::fromInt(n), photoOf(n)});
        const auto store = files.acquire(file);
        bench::must(store, "open");
        bench::must((*store)->appendMany(records), "append");
    }
    if (markedPercent <= 0) return;
    // Marking tens of thousands of records one committed change at a time would take minutes:
    // one statement does it while no store holds the file.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql =
        "UPDATE records SET marked=1 WHERE id % 100 < " + std::to_string(markedPercent);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace bench
