#pragma once
// The drawn counts (已抽名额) of setting.ini as the draw writes them at every winner. Where each
// count stands in the file is learnt from a read of the whole file; a new count as long as the old
// one is then written over it in place and synced, so a winner costs the same with a settings file
// of any size. Anything else (a key to add, a count that gains a digit, a file changed by another
// writer since) goes through DrawSettingsFile, and the places are learnt again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/context.h"
#include "app/drawsettingsfile.h"
#include "platform/files.h"
#include "platform/ini.h"

namespace app {

class DrawnCounts {
public:
    explicit DrawnCounts(const Context& ctx) : m_ctx(ctx) {}

    // Learns where the counts stand from a snapshot of the file taken while it was at `before`
    // and still is (a file changed meanwhile teaches nothing).
    void learn(const platform::IniFile::Snapshot& snapshot,
               const std::optional<platform::files::Stamp>& before);
    // The count the file holds for the item (1 … 5).
    std::int32_t stored(int item);
    // Writes the item's count; a failure when the file could not be written (left as it was).
    platform::Result<> write(int item, std::int32_t drawn);
    std::filesystem::path path() const { return DrawSettingsFile(m_ctx).path(); }

private:
    void relearn();
    bool known() const;

    struct Place {
        std::size_t at = 0;
        std::string value;  // the bytes stored there
    };
    const Context& m_ctx;
    std::optional<platform::files::Stamp> m_version;  // the file the places were learnt from
    std::array<std::optional<Place>, kPrizeItemCount> m_places;  // none: the key is not there
};

}  // namespace app
