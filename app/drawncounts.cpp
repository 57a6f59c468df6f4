#include "app/drawncounts.h"

#include "app/runfolder.h"

namespace app {

namespace {

using platform::Gbk;
using platform::gbk;

const Gbk kDrawn = gbk("已抽名额");

Gbk itemSection(int n) { return gbk("项目") + platform::fromInt(n - 1); }

// Only a count stored as the draw writes it is overwritten in place: digits with an optional sign.
bool plainNumber(const std::string& value) {
    return !value.empty() && platform::fromInt(platform::toInt(Gbk(value))).view() == value;
}

}  // namespace

void DrawnCounts::learn(const platform::IniFile::Snapshot& snapshot,
                        const std::optional<platform::files::Stamp>& before) {
    m_version.reset();
    if (!before || platform::files::stamp(path()) != before) return;
    for (int n = 1; n <= kPrizeItemCount; ++n) {
        auto& place = m_places[n - 1];
        place.reset();
        if (const auto where = snapshot.where(itemSection(n), kDrawn))
            place = Place{where->first,
                          std::string(snapshot.text().substr(where->first, where->second))};
    }
    m_version = before;
}

void DrawnCounts::relearn() {
    const platform::IniFile file(path());
    const auto before = platform::files::stamp(path());
    learn(file.snapshot(), before);
}

bool DrawnCounts::known() const { return m_version && platform::files::stamp(path()) == m_version; }

std::int32_t DrawnCounts::stored(int item) {
    if (!known()) return DrawSettingsFile(m_ctx).drawnCount(item);
    const auto& place = m_places[item - 1];
    return place ? platform::toInt(Gbk(place->value)) : 0;
}

platform::Result<> DrawnCounts::write(int item, std::int32_t drawn) {
    const std::string value = platform::fromInt(drawn).bytes();
    auto& place = m_places[item - 1];
    if (place && place->value == value && known()) return {};
    // An in-place write that fails (the file changed meanwhile) falls back to the whole-file
    // write below, whose result is the one that counts.
    if (m_version && place && plainNumber(place->value) && place->value.size() == value.size() &&
        platform::files::overwriteInPlace(path(), &*m_version, place->at, place->value, value)) {
        place->value = value;
        return {};
    }
    if (platform::Result<> written = DrawSettingsFile(m_ctx).writeDrawnCount(item, drawn); !written)
        return written;
    relearn();
    return {};
}

}  // namespace app
