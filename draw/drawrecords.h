#pragma once
// What the draw has on record in memory: the lucky-star board's bytes, the only source of what
// 中奖名单.txt receives (the board box only shows them), and who has won which prize item since the
// last restart, which draw mode 1 needs. Writes no file: the winner draw and restart write, then
// tell this class what is on disk.
#include <array>
#include <set>
#include <string_view>

#include "app/drawstate.h"
#include "platform/text.h"

namespace draw {

class DrawRecords {
public:
    static constexpr std::string_view kSeparator = "\r\n\r\n";

    const platform::Gbk& board() const { return m_board; }

    // Takes the board as the winners file holds it, every byte kept. Who won which item is read
    // from its lines (see attribute()); a board with the bytes already held keeps what the draw
    // noted itself.
    void load(platform::Gbk board, const app::DrawState& state);
    // After restart: the board's title only, nobody has won anything.
    void reset(platform::Gbk board);
    // The board with one winner's entries added: the item heading when given, then the line.
    platform::Gbk withWinner(const platform::Gbk* heading, const platform::Gbk& line) const;
    // Takes a board built by withWinner() once it is on disk: the item's winner line `number`
    // names `name`.
    void recorded(platform::Gbk board, int item, int number, const platform::Gbk& name);

    bool hasWon(int item, const platform::Gbk& name) const {
        return item >= 1 && item <= 5 && m_winners[item - 1].count(name) > 0;
    }
    // The winners of every item, and the item of the board's last winner line (0 when none).
    const std::set<platform::Gbk>& everyWinner() const { return m_everyWinner; }
    int lastItem() const { return m_lastItem; }
    // Winner lines of the item since the board's title, as the board numbers them.
    int linesOf(int item) const { return item >= 1 && item <= 5 ? m_lines[item - 1] : 0; }

private:
    void clearWinners();
    // Reads who won which item from the board's entries, replaying how the draw writes them.
    void attribute(const app::DrawState& state);
    void noteWinner(int item, int number, const platform::Gbk& name);

    platform::Gbk m_board;
    std::array<std::set<platform::Gbk>, 5> m_winners;
    std::set<platform::Gbk> m_everyWinner;
    std::array<int, 5> m_lines{};
    int m_lastItem = 0;
};

}  // namespace draw
