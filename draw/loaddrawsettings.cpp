// Loading setting.ini and 中奖名单.txt into the draw state and, when it is open, the draw screen.
#include "draw/loaddrawsettings.h"

#include "app/drawsettingsfile.h"
#include "app/runfolder.h"
#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "platform/files.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

namespace {

// Quotas are kept in 16 bits: the low half of the number read, as a signed value.
std::int16_t low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

void LoadDrawSettings(app::Context& ctx) {
    const app::DrawSettings stored = app::DrawSettingsFile(ctx).read();
    app::DrawState& state = ctx.state;

    for (int n = 1; n <= 5; ++n) {
        const app::PrizeItemSettings& from = stored.items[n - 1];
        app::PrizeItem& item = state.item(n);
        item.项目名称 = from.name;
        item.名额 = low16(platform::toInt(from.quota));
        item.单次名额 = low16(platform::toInt(from.perRun));
        item.已抽名额 = platform::toInt(from.drawn);
        item.奖品 = from.prize;
    }
    const platform::Gbk& slogan = stored.options.slogan;
    const platform::Gbk& mode = stored.options.mode;
    const platform::Gbk& form = stored.options.form;

    // While the draw screen is closed only the table and the options load; its opening loads the
    // rest.
    DrawScreen* screen = ctx.windows.find<DrawScreen>("DrawScreen");
    Ui::DrawScreen* ui = screen ? &screen->controls() : nullptr;

    if (ui) {
        ui->标签EX_活动语->setText(slogan);
        // Every byte of the file is kept, a zero byte included: the draw writes it back whole.
        screen->records().load(platform::files::readAll(app::runfolder::winnersFile(ctx)), state);
        ui->编辑框EX_榜单->setText(screen->records().sharedBoard());
        for (int n = 1; n <= 5; ++n)
            screen->prizeRadio(n)->setText(engine::radioText(state.item(n)));
        for (int n = 1; n <= 5; ++n) screen->prizeCheck(n)->setText(" " + state.item(n).奖品);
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
