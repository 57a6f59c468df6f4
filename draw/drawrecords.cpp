// The board's bytes, kept by the draw.
#include "draw/drawrecords.h"

namespace draw {

void DrawRecords::load(platform::Gbk board) {
    // Equal bytes keep the current shared buffer, so holders of sharedBoard keep this object.
    if (board == *m_board) return;
    m_board = std::make_shared<platform::Gbk>(std::move(board));
}

void DrawRecords::reset(platform::Gbk board) {
    m_board = std::make_shared<platform::Gbk>(std::move(board));
}

platform::Gbk DrawRecords::entries(const platform::Gbk* heading, const platform::Gbk& line) {
    platform::Gbk added;
    // With a heading, the result is separator, heading, separator, line; without one, it is
    // separator, line.
    if (heading) added.appendBytes(kSeparator) += *heading;
    added.appendBytes(kSeparator) += line;
    return added;
}

// In place, so every holder of sharedBoard sees the new entries.
void DrawRecords::append(const platform::Gbk& entries) { *m_board += entries; }

}  // namespace draw
