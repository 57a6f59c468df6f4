#pragma once
// Shared by the roster tests: the harness with a roster given by the test, the roster window,
// fixture pictures outside the run folder, and readers of what the window left in database.edb
// and in photos.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/kit/exgrid.h"
#include "platform/recorddb.h"
#include "roster/rosterwindow.h"
#include "tests/support/harness.h"

namespace rostertest {

namespace fs = std::filesystem;
using platform::Gbk;
using test::g;

// A participant record as UTF-8 text, for readable comparisons.
struct Rec {
    std::string 姓名, 备注, 照片;
    bool marked = false;
    bool operator==(const Rec&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rec& r) {
    return os << "{" << r.姓名 << " | " << r.备注 << " | " << r.照片 << (r.marked ? " | drawn" : "")
              << "}";
}

class RosterFixture : public ::testing::Test {
protected:
    test::Harness h;
    ExWindow* w = nullptr;

    // Creates the roster (UTF-8 fields) and marks the records numbered in drawn.
    void roster(const std::vector<Rec>& records) {
        std::vector<std::vector<Gbk>> rows;
        for (const auto& r : records)
            rows.push_back({g(r.姓名.c_str()), g(r.备注.c_str()), g(r.照片.c_str())});
        h.makeRoster(rows);
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].marked) mark(static_cast<int>(i) + 1);
    }
    void mark(int n) {
        platform::RecordDatabase db(h.recordFiles());
        ASSERT_TRUE(db.open(h.path("database.edb")));
        db.go(n);
        ASSERT_TRUE(db.mark());
    }
    void openWindow() {
        w = h.open(QStringLiteral("RosterWindow"));
        ASSERT_NE(w, nullptr);
    }
    ExGrid* grid() const { return h.control<ExGrid>(w, "表格1"); }
    // Edits a cell as the operator does (double click, type, Enter) and lets the handler run.
    void edit(int row, int column, const char* utf8) {
        grid()->editCell(row, column, QString::fromUtf8(utf8));
        test::Harness::pump();
    }

    std::vector<Rec> records() {
        std::vector<Rec> out;
        platform::RecordDatabase db(h.recordFiles());
        if (!db.open(h.path("database.edb"))) return out;
        for (int i = 1; i <= db.count(); ++i) {
            db.go(i);
            out.push_back({platform::utf8(db.field(1)), platform::utf8(db.field(2)),
                           platform::utf8(db.field(3)), db.isMarked()});
        }
        return out;
    }

    fs::path photos() const { return h.path("photos"); }
    bool hasPhoto(const char* utf8) const { return fs::exists(photos() / utf8); }
    std::string photoBytes(const char* utf8) const {
        return platform::files::readAll(photos() / utf8);
    }
    // A picture outside the run folder, as the operator picks it: folder/name.
    fs::path picture(const char* utf8Name, unsigned rgb = 0x3366cc, const char* folder = "pics") {
        const fs::path dir = h.runFolder().parent_path() / folder;
        fs::create_directories(dir);
        const fs::path file = dir / utf8Name;
        EXPECT_TRUE(platform::files::writeAtomic(file, test::makeJpeg(40, 50, rgb)));
        return file;
    }
    std::string lastBox() {
        const auto& boxes = h.rt().boxes();
        return boxes.empty() ? std::string{} : platform::utf8(boxes.back().text);
    }
};

}  // namespace rostertest
