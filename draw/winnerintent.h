#pragma once
// What database.edb keeps, with a winner's mark, while his entries and his count are being
// written: enough for the next opening to finish recording him, or to undo him when the board is
// no longer the one he was being added to. Stored as one note; a restart under way is another.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text.h"

namespace draw {

struct WinnerIntent {
    static constexpr std::string_view kNote = "draw.winner";
    static constexpr std::string_view kRestartNote = "draw.restart";
    // The board's last bytes before the entries that are kept to recognise it.
    static constexpr std::size_t kTail = 64;

    int item = 0;            // 1 … 5
    std::int32_t place = 0;  // the item's count with him, the number on his line
    int record = 0;          // his record in database.edb
    platform::Gbk name;      // its 姓名, to make sure it is still his
    bool wasMarked = false;  // his mark and tags before, for an undo
    std::uint32_t tagsBefore = 0;
    std::uint64_t boardBefore = 0;  // the winners file's size before his entries
    std::string tail;               // the file's last bytes before them
    platform::Gbk entries;          // what he adds to the board

    std::string encode() const;
    static std::optional<WinnerIntent> decode(std::string_view note);
};

}  // namespace draw
