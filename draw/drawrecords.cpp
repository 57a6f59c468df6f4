// The board's bytes and who won which item, kept by the draw.
#include "draw/drawrecords.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace draw {

namespace {

// Where the next entry separator starts at or after `from`, or npos. A board can hold millions
// of entries: memchr to each "\r" is several times faster there than memmem or find.
std::size_t findSeparator(std::string_view board, std::size_t from) {
    constexpr std::string_view sep = DrawRecords::kSeparator;
    const char* const end = board.data() + board.size();
    for (const char* at = board.data() + from;
         (at = static_cast<const char*>(std::memchr(at, sep[0], end - at))); ++at)
        if (std::string_view(at, end - at).starts_with(sep)) return at - board.data();
    return std::string_view::npos;
}

constexpr std::size_t kBatch = 4096;

std::size_t countEntries(std::string_view board) {
    std::size_t entries = 0;
    for (auto at = findSeparator(board, 0); at != std::string_view::npos;
         at = findSeparator(board, at + DrawRecords::kSeparator.size()))
        ++entries;
    return entries;
}

// "12、name": the number and the name, or false for any other entry.
bool winnerLine(std::string_view entry, int* number, std::string_view* name) {
    static const platform::Gbk mark = platform::gbk("、");
    const auto at = entry.find(mark.view());
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view digits = entry.substr(0, at);
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // Checked above: a sign and up to nine digits, read in place without a copy of the line.
    std::from_chars(entry.data(), entry.data() + at, *number);
    *name = entry.substr(at + mark.size());
    return true;
}

}  // namespace

void DrawRecords::load(platform::Gbk board, const app::DrawState& state) {
    if (board == *m_board) return;
    m_board = std::make_shared<const platform::Gbk>(std::move(board));
    attribute(state);
}

void DrawRecords::reset(platform::Gbk board) {
    m_board = std::make_shared<const platform::Gbk>(std::move(board));
    clearWinners();
}

platform::Gbk DrawRecords::withWinner(const platform::Gbk* heading,
                                      const platform::Gbk& line) const {
    platform::Gbk board;
    board.reserve(m_board->size() + 2 * kSeparator.size() + (heading ? heading->size() : 0) +
                  line.size());
    board += *m_board;
    if (heading) board.appendBytes(kSeparator) += *heading;
    board.appendBytes(kSeparator) += line;
    return board;
}

void DrawRecords::recorded(platform::Gbk board, int item, int number, const platform::Gbk& name) {
    m_board = std::make_shared<const platform::Gbk>(std::move(board));
    m_winners.add(m_board->view(), name.view(), item);
    noteLine(item, number);
}

void DrawRecords::clearWinners() {
    m_winners.clear();
    m_lines.fill(0);
    m_lastItem = 0;
}

void DrawRecords::noteLine(int item, int number) {
    if (item < 1 || item > 5) return;
    m_lines[item - 1] = number;
    m_lastItem = item;
}

// The board does not say outright which item a winner line belongs to: a run's lines follow its
// item's heading, but the run of the item last left incomplete adds no heading and may follow
// another item's block. So a line whose number does not go on from the block's item goes to the
// item whose numbering it continues, that item first (then one whose count reaches the number);
// a number that continues no item's (the counts were reset) stays with the block's item, and the
// line right after a heading is the heading's item's.
void DrawRecords::attribute(const app::DrawState& state) {
    clearWinners();
    const std::string_view board = m_board->view();
    m_winners.reserve(countEntries(board));
    // The names go to the index in batches, which it looks up faster than one by one.
    std::vector<WinnerIndex::Place> names;
    names.reserve(kBatch);
    auto quota = [&](int n) { return static_cast<int>(state.PrizeTable[n - 1].名额); };
    int current = 0;
    int lastIncomplete = 0;  // replays HeadingItem: the item of the last block left short
    bool headed = false;     // a run's first line follows its heading, whatever its number
    auto switchTo = [&](int n) {
        if (current != 0 && current != n && m_lines[current - 1] < quota(current))
            lastIncomplete = current;
        current = n;
    };
    for (auto at = findSeparator(board, 0); at != std::string_view::npos;) {
        at += kSeparator.size();
        const auto end = findSeparator(board, at);
        const std::string_view entry = board.substr(at, end == board.npos ? board.npos : end - at);
        at = end;

        int named = 0;
        for (int n = 1; n <= 5 && named == 0; ++n)
            if (!state.PrizeTable[n - 1].项目名称.empty() &&
                entry == state.PrizeTable[n - 1].项目名称.view())
                named = n;
        if (named != 0) {
            switchTo(named);
            headed = true;
            continue;
        }
        int number = 0;
        std::string_view name;
        if (!winnerLine(entry, &number, &name)) continue;
        auto continues = [&](int n) { return n != 0 && number == m_lines[n - 1] + 1; };
        if (!headed && !continues(current)) {
            int next = continues(lastIncomplete) ? lastIncomplete : 0;
            for (int n = 1; n <= 5 && next == 0; ++n)
                if (continues(n) && state.PrizeTable[n - 1].已抽名额 >= number) next = n;
            for (int n = 1; n <= 5 && next == 0; ++n)
                if (continues(n)) next = n;
            if (next != 0) switchTo(next);
        }
        headed = false;
        names.push_back(
            {static_cast<std::size_t>(name.data() - board.data()), name.size(), current});
        if (names.size() == kBatch) {
            m_winners.add(board, names);
            names.clear();
        }
        noteLine(current, number);
    }
    m_winners.add(board, names);
}

}  // namespace draw
