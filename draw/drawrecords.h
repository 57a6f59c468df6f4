#pragma once
// What the draw has on record in memory: the lucky-star board's bytes, the only source of what
// 中奖名单.txt receives (the board box only shows them), and who has won which prize item since the
// last restart, which draw mode 1 needs. Writes no file: the winner draw and restart write, then
// tell this class what is on disk.
#include <array>
#include <memory>
#include <string_view>

#include "app/drawstate.h"
#include "draw/winnerindex.h"
#include "platform/text.h"

namespace draw {

class DrawRecords {
public:
    static constexpr std::string_view kSeparator = "\r\n\r\n";

    const platform::Gbk& board() const { return *m_board; }
    // The same bytes, for a box that shows them without a copy of its own.
    std::shared_ptr<const platform::Gbk> sharedBoard() const { return m_board; }

    // Takes the board as the winners file holds it, every byte kept. Who won which item is read
    // from its lines (see attribute()); a board with the bytes already held keeps what the draw
    // noted itself.
    void load(platform::Gbk board, const app::DrawState& state);
    // After restart: the board's title only, nobody has won anything.
    void reset(platform::Gbk board);
    // The board with one winner's entries added: the item heading when given, then the line.
    platform::Gbk withWinner(const platform::Gbk* heading, const platform::Gbk& line) const;
    // Takes a board built by withWinner() once it is on disk: the item's winner line `number`
    // names `name`. Only such a board, which begins with the bytes held, keeps the names already
    // known where the index found them.
    void recorded(platform::Gbk board, int item, int number, const platform::Gbk& name);

    bool hasWon(int item, const platform::Gbk& name) const {
        return m_winners.hasWon(m_board->view(), name.view(), item);
    }
    // The item of the board's last winner line (0 when none).
    int lastItem() const { return m_lastItem; }
    // Winner lines of the item since the board's title, as the board numbers them.
    int linesOf(int item) const { return item >= 1 && item <= 5 ? m_lines[item - 1] : 0; }

private:
    void clearWinners();
    // Reads who won which item from the board's entries, replaying how the draw writes them.
    void attribute(const app::DrawState& state);
    void noteLine(int item, int number);

    // Never changed in place, so a box that shares it keeps what it was given.
    std::shared_ptr<const platform::Gbk> m_board = std::make_shared<const platform::Gbk>();
    WinnerIndex m_winners;
    std::array<int, 5> m_lines{};
    int m_lastItem = 0;
};

}  // namespace draw
