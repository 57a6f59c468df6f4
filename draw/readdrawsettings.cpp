// setting.ini read into the program-wide draw state: the engine's load, and the settings window's
// save while the draw screen is closed.
#include "draw/readdrawsettings.h"

#include <optional>

#include "app/drawncounts.h"
#include "app/drawsettingsfile.h"

namespace draw {

namespace {

// Quotas are kept in 16 bits: the low half of the number read, as a signed value.
std::int16_t low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// The draw form 抽奖形式 names; none for a text that names no form.
std::optional<std::int16_t> drawFormOf(const platform::Gbk& text) {
    if (text == app::drawformtext::ByName) return app::drawform::ByName;
    if (text == app::drawformtext::ByPhoto) return app::drawform::ByPhoto;
    if (text == app::drawformtext::ByNote) return app::drawform::ByNote;
    return std::nullopt;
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

    if (mode == app::drawmodetext::PerItem)
        state.DrawMode = app::drawmode::PerItem;
    else if (mode == app::drawmodetext::AcrossItems)
        state.DrawMode = app::drawmode::AcrossItems;

    const std::optional<std::int16_t> drawForm = drawFormOf(form);
    loaded.formRead = drawForm.has_value();
    if (loaded.formRead) state.DrawForm = *drawForm;
    return loaded;
}

}  // namespace draw
