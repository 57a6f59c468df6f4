#pragma once
// The part of setting.ini that the draw-settings window reads and writes: the file's path, the
// section and key names, and the defaults its reset puts into the form. The draw engine reads the
// same file with its own code; this header only serves the settings window.
#include <array>
#include <filesystem>

#include "app/context.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace settings {

// Key names as written in the source (UTF-8); convert with platform::gbk before use.
namespace key {
inline constexpr const char* kItemName = "项目名称";
inline constexpr const char* kQuota = "名额";
inline constexpr const char* kPerRun = "单次名额";
inline constexpr const char* kDrawn = "已抽名额";
inline constexpr const char* kPrize = "奖品";
inline constexpr const char* kDrawMode = "抽奖方式";
inline constexpr const char* kDrawForm = "抽奖形式";
inline constexpr const char* kSpeed = "抽奖速度";
inline constexpr const char* kSlogan = "活动语句";
}  // namespace key

inline constexpr int kItemCount = 5;

// One prize item of the defaults, in the order of the item keys.
struct ItemDefaults {
    const char* name;
    const char* quota;
    const char* perRun;
    const char* prize;
};

inline constexpr std::array<ItemDefaults, kItemCount> kDefaultItems{{
    {"特等奖", "1", "1", "iPhone 6 手机1部"},
    {"一等奖", "4", "2", "小米平板电脑1台"},
    {"二等奖", "8", "3", "时尚万向轮旅行箱1只"},
    {"三等奖", "12", "4", "精美床上用品4件套"},
    {"鼓励奖", "20", "5", "超市商场购物券100元"},
}};
// ASCII punctuation on purpose: 61 bytes in GBK.
inline constexpr const char* kDefaultSlogan =
    "庆典一堂喜,花开四化荣;改革春风催劲羽,振兴喜庆鼓鹏程.祝你好运!";

// Section of prize item row 0..4: 项目0 .. 项目4.
platform::Gbk itemSection(int row);
// Section of the draw options: 抽奖.
platform::Gbk drawSection();
// run folder / setting.ini, built anew for every use so nothing about the file is cached.
platform::IniFile settingFile(const app::Context& ctx);

}  // namespace settings
