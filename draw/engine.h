#pragma once
// Small pieces the draw engine's handlers share: where its files are, the setting.ini section of a
// prize item and the text a prize radio shows. Used by the settings load, the draw run, the winner
// draw and restart; the handlers themselves live with the draw screen.
#include <filesystem>

#include "app/context.h"
#include "platform/text.h"

namespace draw::engine {

inline std::filesystem::path settingsFile(const app::Context& ctx) {
    return ctx.runFolder / "setting.ini";
}
inline std::filesystem::path winnersFile(const app::Context& ctx) {
    return ctx.runFolder / "中奖名单.txt";
}
// Without extension: the record database adds its own (.edb).
inline std::filesystem::path participantsFile(const app::Context& ctx) {
    return ctx.runFolder / "database";
}
inline std::filesystem::path photosFolder(const app::Context& ctx) {
    return ctx.runFolder / "photos";
}
inline std::filesystem::path musicFile(const app::Context& ctx) {
    return ctx.runFolder / "music" / "Backmusic.mp3";
}

// Item n (1..5) lives in section 项目0 .. 项目4.
inline platform::Gbk itemSection(int n) {
    return platform::gbk("项目") += static_cast<char>('0' + (n - 1));
}

// " 一等奖(2/4)": one leading space, the drawn count and the quota in decimal.
inline platform::Gbk radioText(const app::PrizeItem& item) {
    return " " + item.项目名称 + "(" + platform::fromInt(item.已抽名额) + "/" +
           platform::fromInt(item.名额) + ")";
}

// Opens the participant database; when it is open already, or missing, nothing changes.
inline void openParticipants(app::Context& ctx) {
    (void)ctx.participants.open(participantsFile(ctx));
}

}  // namespace draw::engine
