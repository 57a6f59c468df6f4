/*
 * Maps DrawSettings onto setting.ini through platform::IniFile: item n in section 项目(n−1), the
 * options in 抽奖. Reads go either through one snapshot for every key or through a single key read
 * on the file as it is now. Writes gather IniFile edits and hand them to writeAll as one
 * replacement, except the single drawn count, which writes one key.
 */
#include "app/drawsettingsfile.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/runfolder.h"

namespace app {

namespace {

using platform::Gbk;
using platform::gbk;

// Written in the source as UTF-8, given to the file as GBK; the edits of a write view them.
const Gbk kItemName = gbk("项目名称");
const Gbk kQuota = gbk("名额");
const Gbk kPerRun = gbk("单次名额");
const Gbk kDrawn = gbk("已抽名额");
const Gbk kPrize = gbk("奖品");
const Gbk kOptionsSection = gbk("抽奖");
const Gbk kMode = gbk("抽奖方式");
const Gbk kForm = gbk("抽奖形式");
const Gbk kSpeed = gbk("抽奖速度");
const Gbk kSlogan = gbk("活动语句");

// Item n (1..5) lives in section 项目0 .. 项目4.
const std::array<Gbk, kPrizeItemCount> kItemSections = [] {
    std::array<Gbk, kPrizeItemCount> sections;
    for (int i = 0; i < kPrizeItemCount; ++i) sections[i] = gbk("项目") + platform::fromInt(i);
    return sections;
}();
// Item 1 maps to 项目0 and item 5 to 项目4; at() throws std::out_of_range for an item outside 1 to 5.
const Gbk& itemSection(int n) { return kItemSections.at(n - 1); }

}  // namespace

// The path is runFolder/setting.ini, from runfolder::settingsFile.
DrawSettingsFile::DrawSettingsFile(const Context& ctx) : m_file(runfolder::settingsFile(ctx)) {}

// One read of the file for all the keys: a big file is not scanned again at every key.
DrawSettings DrawSettingsFile::read(const platform::IniFile::Snapshot& ini) {
    DrawSettings s;
    for (int n = 1; n <= kPrizeItemCount; ++n) {
        const Gbk& section = itemSection(n);
        PrizeItemSettings& item = s.items[n - 1];
        item.name = ini.read(section, kItemName);
        item.quota = ini.read(section, kQuota);
        item.perRun = ini.read(section, kPerRun);
        item.drawn = ini.read(section, kDrawn);
        item.prize = ini.read(section, kPrize);
    }
    s.options.mode = ini.read(kOptionsSection, kMode);
    s.options.form = ini.read(kOptionsSection, kForm);
    s.options.speed = ini.read(kOptionsSection, kSpeed);
    s.options.slogan = ini.read(kOptionsSection, kSlogan);
    return s;
}

Gbk DrawSettingsFile::speed() const { return m_file.read(kOptionsSection, kSpeed); }

std::int32_t DrawSettingsFile::drawnCount(int item) const {
    // The stored text is turned into a number by platform::toInt.
    return platform::toInt(m_file.read(itemSection(item), kDrawn));
}

platform::Result<> DrawSettingsFile::saveForm(const DrawSettings& form) {
    std::vector<platform::IniFile::Edit> edits;
    for (int n = 1; n <= kPrizeItemCount; ++n) {
        const Gbk& section = itemSection(n);
        const PrizeItemSettings& item = form.items[n - 1];
        edits.push_back({section, kItemName, item.name});
        edits.push_back({section, kQuota, item.quota});
        edits.push_back({section, kPerRun, item.perRun});
        edits.push_back({section, kPrize, item.prize});
    }
    const DrawOptions& o = form.options;
    // Mode, form and speed are only written when non-empty, so an empty one keeps the file's
    // value; the slogan is always written, even empty.
    const std::pair<const Gbk*, const Gbk*> choices[] = {
        {&kMode, &o.mode}, {&kForm, &o.form}, {&kSpeed, &o.speed}};
    for (const auto& [key, value] : choices) {
        if (!value->empty()) edits.push_back({kOptionsSection, *key, *value});
    }
    edits.push_back({kOptionsSection, kSlogan, o.slogan});
    return m_file.writeAll(edits);
}

platform::Result<> DrawSettingsFile::writeDrawnCount(int item, std::int32_t drawn) {
    // The count is written as its decimal text, e.g. 12 becomes "12".
    return m_file.write(itemSection(item), kDrawn, platform::fromInt(drawn));
}

platform::Result<> DrawSettingsFile::deleteDrawnCounts() {
    std::vector<platform::IniFile::Edit> edits;
    // A std::nullopt value deletes the 已抽名额 key in each of the five sections.
    for (const Gbk& section : kItemSections) edits.push_back({section, kDrawn, std::nullopt});
    return m_file.writeAll(edits);
}

}  // namespace app
