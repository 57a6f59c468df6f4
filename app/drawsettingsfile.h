#pragma once
// setting.ini read and written by its sections and keys: the prize items (项目0 .. 项目4) and the
// draw's options (抽奖). Values stay the text the file holds; the texts of the three choices of
// 抽奖 are named here, what they do is left to the draw and the settings window. Every call reads
// or writes the file as it is now.
#include <array>
#include <cstdint>

#include "app/context.h"
#include "app/drawstate.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace app {

// One prize item as stored.
struct PrizeItemSettings {
    platform::Gbk name;    // 项目名称
    platform::Gbk quota;   // 名额
    platform::Gbk perRun;  // 单次名额
    platform::Gbk drawn;   // 已抽名额
    platform::Gbk prize;   // 奖品
};

// The section 抽奖 as stored.
struct DrawOptions {
    platform::Gbk mode;    // 抽奖方式
    platform::Gbk form;    // 抽奖形式
    platform::Gbk speed;   // 抽奖速度
    platform::Gbk slogan;  // 活动语句
};

// The texts 抽奖方式 holds: the values of app::drawmode, in digits.
namespace drawmodetext {
inline constexpr char PerItem[] = "1";
inline constexpr char AcrossItems[] = "2";
}  // namespace drawmodetext

// The texts 抽奖形式 holds: the values of app::drawform, in digits.
namespace drawformtext {
inline constexpr char ByName[] = "1";
inline constexpr char ByPhoto[] = "2";
inline constexpr char ByNote[] = "3";
}  // namespace drawformtext

// The texts 抽奖速度 holds: the rolling display's period in milliseconds.
namespace drawspeedtext {
inline constexpr char Fast[] = "50";
inline constexpr char Normal[] = "100";
inline constexpr char Slow[] = "200";
}  // namespace drawspeedtext

struct DrawSettings {
    std::array<PrizeItemSettings, kPrizeItemCount> items;  // item n is items[n - 1]
    DrawOptions options;
};

class DrawSettingsFile {
public:
    explicit DrawSettingsFile(const Context& ctx);

    // Every key in one read of the file; missing ones read as empty text.
    DrawSettings read() const { return read(snapshot()); }
    // The same from a snapshot already taken.
    static DrawSettings read(const platform::IniFile::Snapshot& ini);
    platform::IniFile::Snapshot snapshot() const { return m_file.snapshot(); }
    platform::Gbk speed() const;
    std::int32_t drawnCount(int item) const;
    // A failure when the file is there but cannot be read.
    platform::Result<> readable() const { return m_file.readable(); }

    // The settings form in one replacement of the file: every item's name, quota, per-run count
    // and prize, then mode, form and speed (an empty one keeps the file's value) and the slogan.
    // The drawn counts are left as they are.
    platform::Result<> saveForm(const DrawSettings& form);
    platform::Result<> writeDrawnCount(int item, std::int32_t drawn);
    // The five drawn counts in one replacement, so a crash never clears only some.
    platform::Result<> deleteDrawnCounts();

    const std::filesystem::path& path() const { return m_file.path(); }

private:
    platform::IniFile m_file;
};

}  // namespace app
