// Loading setting.ini into the draw state; with the draw screen open, through its engine.
#include "draw/loaddrawsettings.h"

#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "platform/ini.h"

namespace draw {

namespace {

using platform::gbk;

// Quotas are kept in 16 bits: the low half of the number read, as a signed value.
std::int16_t low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

DrawEngine::Loaded ReadDrawSettings(app::Context& ctx) {
    // One read of the file for all the keys: a big file is not scanned again at every key.
    const platform::IniFile::Snapshot ini = platform::IniFile(engine::settingsFile(ctx)).snapshot();
    app::DrawState& state = ctx.state;

    for (int n = 1; n <= 5; ++n) {
        const platform::Gbk section = engine::itemSection(n);
        app::PrizeItem& item = state.item(n);
        item.项目名称 = ini.read(section, gbk("项目名称"));
        item.名额 = low16(platform::toInt(ini.read(section, gbk("名额"))));
        item.单次名额 = low16(platform::toInt(ini.read(section, gbk("单次名额"))));
        item.已抽名额 = platform::toInt(ini.read(section, gbk("已抽名额")));
        item.奖品 = ini.read(section, gbk("奖品"));
    }
    const platform::Gbk section = gbk("抽奖");
    DrawEngine::Loaded loaded{ini.read(section, gbk("活动语句"))};
    const platform::Gbk mode = ini.read(section, gbk("抽奖方式"));
    const platform::Gbk form = ini.read(section, gbk("抽奖形式"));

    if (mode == "1")
        state.DrawMode = app::drawmode::PerItem;
    else if (mode == "2")
        state.DrawMode = app::drawmode::AcrossItems;

    loaded.formRead = form == "1" || form == "2" || form == "3";
    if (loaded.formRead) state.DrawForm = static_cast<std::int16_t>(form[0] - '0');
    return loaded;
}

void LoadDrawSettings(app::Context& ctx) {
    if (DrawScreen* screen = ctx.windows.find<DrawScreen>("DrawScreen"))
        screen->engine().load();
    else
        (void)ReadDrawSettings(ctx);
}

}  // namespace draw
