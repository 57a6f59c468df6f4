#pragma once
// The lucky-star board's bytes as the draw keeps them: the only source of what 中奖名单.txt
// receives (the board box only shows them). A winner's entries are added at the end in place, so
// recording one costs the same whatever the board's size. Who won which item is not read from
// here: database.edb records it with each mark.
#include <memory>
#include <string_view>

#include "platform/text.h"

namespace draw {

class DrawRecords {
public:
    static constexpr std::string_view kSeparator = "\r\n\r\n";
    // Room kept beyond a loaded board, so that adding winners seldom moves a huge board.
    static constexpr std::size_t kRoom = 4 << 20;

    const platform::Gbk& board() const { return *m_board; }
    // The same bytes, for a box that shows them without a copy of its own; it is shown the board
    // again after each change.
    std::shared_ptr<const platform::Gbk> sharedBoard() const { return m_board; }

    // Takes the board as the winners file holds it, every byte kept.
    void load(platform::Gbk board);
    // After restart: the board's title only.
    void reset(platform::Gbk board);
    // What one winner adds to the board: the item heading when given, then his line, each after
    // the separator.
    static platform::Gbk entries(const platform::Gbk* heading, const platform::Gbk& line);
    // Adds entries that are now on disk at the board's end.
    void append(const platform::Gbk& entries);

private:
    std::shared_ptr<platform::Gbk> m_board = std::make_shared<platform::Gbk>();
};

}  // namespace draw
