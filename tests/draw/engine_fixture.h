#pragma once
// A draw screen over a run folder made by the test: setting.ini written from a few prize items and
// options, a roster of numbered participants, and short verbs for the operator's steps (choose,
// start, roll to the pause button, pause, wait for winners). Shared by the engine's test files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/drawstate.h"
#include "draw/drawscreen.h"
#include "draw/media.h"
#include "platform/ini.h"
#include "platform/recorddb.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exclock.h"
#include "platform/kit/expicture.h"
#include "tests/support/harness.h"

namespace enginetest {

using test::g;

struct Item {
    std::string name;                  // UTF-8
    std::string quota;                 // 名额 as written in the file
    std::string perRun;                // 单次名额
    std::optional<std::string> drawn;  // 已抽名额; absent: no key
    std::string prize = "奖品";
};

struct Options {
    std::optional<std::string> mode = "2";     // 抽奖方式
    std::optional<std::string> form = "1";     // 抽奖形式
    std::optional<std::string> speed = "100";  // 抽奖速度
    std::optional<std::string> slogan = "祝你好运";
};

// setting.ini in GBK with the items in sections 项目0.. and the options in 抽奖.
inline std::string settingsText(const std::vector<Item>& items, const Options& o = {}) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        s += "[项目" + std::to_string(i) + "]\r\n";
        s += "项目名称=" + it.name + "\r\n名额=" + it.quota + "\r\n单次名额=" + it.perRun + "\r\n";
        if (it.drawn) s += "已抽名额=" + *it.drawn + "\r\n";
        s += "奖品=" + it.prize + "\r\n";
    }
    s += "[抽奖]\r\n";
    if (o.mode) s += "抽奖方式=" + *o.mode + "\r\n";
    if (o.form) s += "抽奖形式=" + *o.form + "\r\n";
    if (o.speed) s += "抽奖速度=" + *o.speed + "\r\n";
    if (o.slogan) s += "活动语句=" + *o.slogan + "\r\n";
    return platform::gbk(s).bytes();
}

// Participant n is named 人n with the note 备n and the photo 人n.jpg.
inline platform::Gbk person(int n) { return g(("人" + std::to_string(n)).c_str()); }

// What database.edb itself holds for a record, read through a handle of its own: his mark and
// the items he has won (bit n - 1 for item n).
struct StoredRecord {
    bool marked = false;
    std::uint32_t items = 0;
    bool operator==(const StoredRecord&) const = default;
};
inline void PrintTo(const StoredRecord& r, std::ostream* os) {
    *os << (r.marked ? "marked" : "unmarked") << ", items " << r.items;
}
inline StoredRecord storedRecord(const std::filesystem::path& database, int record) {
    platform::RecordFiles files;
    auto store = files.acquire(database).valueOr(nullptr);
    if (!store) {
        ADD_FAILURE() << "cannot read " << database;
        return {};
    }
    return {store->marked(record), store->tags(record)};
}

class DrawEngineTest : public ::testing::Test {
protected:
    void settings(const std::vector<Item>& items, const Options& o = {}) {
        h.write("setting.ini", settingsText(items, o));
    }
    void roster(int count) {
        std::vector<std::vector<platform::Gbk>> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(
                {person(n), g(("备" + std::to_string(n)).c_str()), person(n) + ".jpg"});
        h.makeRoster(records);
    }
    void open() {
        s = h.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(s, nullptr);
        h.rt().recordedSound().clear();
    }

    static std::string radio(int n) { return "单选框EX" + std::to_string(n); }
    static std::string check(int n) { return "选择框EX" + std::to_string(n); }
    void choose(int n) { h.click(s, radio(n).c_str()); }
    void start() { h.click(s, "按钮EX_开始"); }
    void pause() { h.click(s, "按钮EX_暂停"); }
    void restart() { h.press(s, "标签EX_重新开始"); }
    // Start, roll 15 ticks at 100 ms (the pause button comes at the 15th), pause.
    void runToPause(int item) {
        choose(item);
        start();
        h.advance(1500);
        ASSERT_TRUE(h.shown(s, "按钮EX_暂停")) << "no pause button after 15 ticks";
        pause();
    }
    // After Pause: winner k comes 4 + 5 (k - 1) seconds later.
    void waitWinners(int k) { h.advance(4000 + 5000 * (k - 1)); }
    // A whole run with the winners given by record number, queued right after Pause.
    void drawRun(int item, const std::vector<int>& winners) {
        runToPause(item);
        for (int n : winners) h.rt().queueRandom(n);
        waitWinners(static_cast<int>(winners.size()));
    }

    std::string text(const char* control) { return h.textUtf8(s, control); }
    std::string text(const std::string& control) { return text(control.c_str()); }
    bool shown(const char* control) { return h.shown(s, control); }
    bool enabled(const std::string& control) { return h.control(s, control.c_str())->isEnabled(); }
    bool ticked(int n) { return h.control<ExCheckBox>(s, check(n).c_str())->isChecked(); }
    app::DrawState& state() { return h.state(); }
    std::string board() { return text("编辑框EX_榜单"); }
    std::string winnersFile() { return platform::utf8(platform::Gbk(h.read("中奖名单.txt"))); }

    bool marked(int record) {
        auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
        return store && store->marked(record);
    }
    int markedCount() {
        auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
        int n = 0;
        for (int r = 1; store && r <= store->count(); ++r) n += store->marked(r);
        return n;
    }
    void markRecord(int record) {
        auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
        ASSERT_TRUE(store && store->setMarked(record, true));
    }
    // Marks a record in database.edb as the winner of the items in `items` (bit n - 1 for item n).
    void markRecordWon(int record, std::uint32_t items) {
        auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
        ASSERT_TRUE(store &&
                    store->commit(platform::RecordStore::Changes().mark(record, true, items)));
    }
    // The texts of the message boxes shown so far, in UTF-8.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const auto& b : h.rt().boxes()) out.push_back(platform::utf8(b.text));
        return out;
    }
    // The WAV bytes last played and whether looped.
    const test::SoundCall* lastWav() {
        const auto& calls = h.rt().recordedSound().calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == test::SoundCall::PlayWav) return &*it;
        return nullptr;
    }
    // A key of item n's section as the file holds it now (UTF-8).
    std::string iniValue(int item, const char* key) {
        const platform::IniFile ini(h.path("setting.ini"));
        return platform::utf8(ini.read(g(("项目" + std::to_string(item - 1)).c_str()), g(key)));
    }
    bool hasKey(int item, const char* key) {
        const std::string file = platform::utf8(platform::Gbk(h.read("setting.ini")));
        const std::string head = "[项目" + std::to_string(item - 1) + "]";
        const auto at = file.find(head);
        if (at == std::string::npos) return false;
        const auto end = file.find("[", at + head.size());
        return file.substr(at, end - at).find(std::string(key) + "=") != std::string::npos;
    }

    test::Harness h;
    draw::DrawScreen* s = nullptr;
};

}  // namespace enginetest
