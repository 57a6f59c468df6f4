// Loading setting.ini and 中奖名单.txt into the draw state and, when it is open, the draw screen.
#include "draw/loaddrawsettings.h"

#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

namespace {

using platform::gbk;

// Quotas are kept in 16 bits: the low half of the number read, as a signed value.
std::int16_t low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

void LoadDrawSettings(app::Context& ctx) {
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
    const platform::Gbk slogan = ini.read(section, gbk("活动语句"));
    const platform::Gbk mode = ini.read(section, gbk("抽奖方式"));
    const platform::Gbk form = ini.read(section, gbk("抽奖形式"));

    // While the draw screen is closed only the table and the options load; its opening loads the
    // rest.
    DrawScreen* screen = ctx.windows.find<DrawScreen>("DrawScreen");
    Ui::DrawScreen* ui = screen ? &screen->controls() : nullptr;

    if (ui) {
        ui->标签EX_活动语->setGbkText(slogan);
        // Every byte of the file is kept, a zero byte included: the draw writes it back whole.
        screen->records().load(platform::Gbk(platform::files::readAll(engine::winnersFile(ctx))),
                               state);
        ui->编辑框EX_榜单->setGbkText(screen->records().board());
        for (int n = 1; n <= 5; ++n)
            screen->prizeRadio(n)->setGbkText(engine::radioText(state.item(n)));
        for (int n = 1; n <= 5; ++n) screen->prizeCheck(n)->setGbkText(" " + state.item(n).奖品);
        for (int n = 1; n <= 5; ++n) screen->prizeCheck(n)->setChecked(state.item(n).complete());
    }

    if (mode == "1")
        state.DrawMode = 1;
    else if (mode == "2")
        state.DrawMode = 2;

    if (form != "1" && form != "2" && form != "3") return;
    state.DrawForm = static_cast<std::int16_t>(form[0] - '0');
    if (!ui) return;
    const bool byPhoto = state.DrawForm == 2;
    ui->标签EX_显示->setVisible(!byPhoto);
    ui->图片框EX_照片->setVisible(byPhoto);
    ui->标签EX_幸运星->setVisible(byPhoto);
}

}  // namespace draw
