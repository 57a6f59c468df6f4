#pragma once
// The values the draw-settings window's reset puts into the form (setting.ini's sections and keys
// are app::DrawSettingsFile's).
#include <array>

#include "app/drawsettingsfile.h"

namespace settings {

// One prize item of the defaults, in the order of the item keys.
struct ItemDefaults {
    const char* name;
    const char* quota;
    const char* perRun;
    const char* prize;
};

inline constexpr std::array<ItemDefaults, app::kPrizeItemCount> kDefaultItems{{
    {"特等奖", "1", "1", "iPhone 6 手机1部"},
    {"一等奖", "4", "2", "小米平板电脑1台"},
    {"二等奖", "8", "3", "时尚万向轮旅行箱1只"},
    {"三等奖", "12", "4", "精美床上用品4件套"},
    {"鼓励奖", "20", "5", "超市商场购物券100元"},
}};
// ASCII punctuation on purpose: 61 bytes in GBK.
inline constexpr const char* kDefaultSlogan =
    "庆典一堂喜,花开四化荣;改革春风催劲羽,振兴喜庆鼓鹏程.祝你好运!";

}  // namespace settings
