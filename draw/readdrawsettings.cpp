// setting.ini read into the program-wide draw state: the engine's load, and the settings window's
// save while the draw screen is closed.
#include "draw/readdrawsettings.h"

#include "app/drawncounts.h"
#include "app/drawsettingsfile.h"

namespace draw {

namespace {

// Quotas are kept in 16 bits: the low half of the number read, as a signed value.
std::int16_t low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

DrawEngine::Loaded ReadDrawSettings(app::Context& ctx, app::DrawnCounts* counts) {
    const app::DrawSettingsFile file(ctx);
    const auto before = platform::files::stamp(file.path());
    const platform::IniFile::Snapshot snapshot = file.snapshot();
    if (counts) counts->learn(snapshot, before);
    const app::DrawSettings stored = app::DrawSettingsFile::read(snapshot);
    app::DrawState& state = ctx.state;

    for (int n = 1; n <= app::kPrizeItemCount; ++n) {
        const app::PrizeItemSettings& from = stored.items[n - 1];
        app::PrizeItem& item = state.item(n);
        item.项目名称 = from.name;
        item.名额 = low16(platform::toInt(from.quota));
        item.单次名额 = low16(platform::toInt(from.perRun));
        item.已抽名额 = platform::toInt(from.drawn);
        item.奖品 = from.prize;
    }
    DrawEngine::Loaded loaded{stored.options.slogan};
    const platform::Gbk& mode = stored.options.mode;
    const platform::Gbk& form = stored.options.form;

    if (mode == "1")
        state.DrawMode = app::drawmode::PerItem;
    else if (mode == "2")
        state.DrawMode = app::drawmode::AcrossItems;

    loaded.formRead = form == "1" || form == "2" || form == "3";
    if (loaded.formRead) state.DrawForm = static_cast<std::int16_t>(form[0] - '0');
    return loaded;
}

}  // namespace draw
