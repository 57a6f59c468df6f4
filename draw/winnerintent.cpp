// A winner's intent as bytes: its numbers on one line, then its three texts, each sized there.
#include "draw/winnerintent.h"

#include <charconv>
#include <sstream>

#include "app/drawstate.h"

namespace draw {

std::string WinnerIntent::encode() const {
    std::ostringstream out;
    // Nine numbers in a fixed order; decode reads them back by position, so adding or moving one
    // means changing both sides.
    out << item << ' ' << place << ' ' << record << ' ' << (wasMarked ? 1 : 0) << ' ' << tagsBefore
        << ' ' << boardBefore << ' ' << name.size() << ' ' << tail.size() << ' ' << entries.size()
        << '\n';
    // The three texts follow with no separator. Only the sizes on the first line say where each
    // ends, so a text may hold any byte, a newline included.
    out << name.view() << tail << entries.view();
    return out.str();
}

std::optional<WinnerIntent> WinnerIntent::decode(std::string_view note) {
    const auto lf = note.find('\n');
    if (lf == std::string_view::npos) return std::nullopt;
    std::string_view head = note.substr(0, lf);
    std::uint64_t numbers[9] = {};
    for (std::uint64_t& n : numbers) {
        const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), n);
        if (ec != std::errc()) return std::nullopt;
        head.remove_prefix(static_cast<std::size_t>(end - head.data()));
        // One space after each number is skipped. A tenth number or other leftover stays in head
        // and fails the check below.
        if (!head.empty() && head.front() == ' ') head.remove_prefix(1);
    }
    std::string_view rest = note.substr(lf + 1);
    const std::uint64_t nameSize = numbers[6], tailSize = numbers[7], entriesSize = numbers[8];
    // The texts must fill the rest exactly, and an item outside 1 … kPrizeItemCount rejects the
    // note as well.
    if (!head.empty() || numbers[0] < 1 || numbers[0] > app::kPrizeItemCount ||
        rest.size() != nameSize + tailSize + entriesSize)
        return std::nullopt;
    WinnerIntent intent;
    intent.item = static_cast<int>(numbers[0]);
    intent.place = static_cast<std::int32_t>(numbers[1]);
    intent.record = static_cast<int>(numbers[2]);
    intent.wasMarked = numbers[3] != 0;
    intent.tagsBefore = static_cast<std::uint32_t>(numbers[4]);
    intent.boardBefore = numbers[5];
    intent.name = platform::Gbk(rest.substr(0, nameSize));
    intent.tail = std::string(rest.substr(nameSize, tailSize));
    intent.entries = platform::Gbk(rest.substr(nameSize + tailSize));
    return intent;
}

}  // namespace draw
