// The board as the draw keeps it, and the winner's intent as database.edb holds it: a board's
// bytes only grow at its end, shared with whoever shows them; an intent comes back byte for byte
// (names with zero bytes, separators and GBK), and a note that is not an intent is refused.
#include <gtest/gtest.h>

#include <string>

#include "draw/drawrecords.h"
#include "draw/winnerintent.h"
#include "tests/support/gbkbytes.h"
#include "tests/support/harness.h"

namespace {

using test::g;
using test::raw;

TEST(DrawRecords, AWinnersEntriesGoOnTheBoardsEndWhereTheSharedBoardShowsThem) {
    draw::DrawRecords records;
    records.load(g(" 幸运星榜单"));
    const auto shared = records.sharedBoard();
    const platform::Gbk heading = g("一等奖");
    records.append(draw::DrawRecords::entries(&heading, g("1、人1")));
    records.append(draw::DrawRecords::entries(nullptr, g("2、人2")));
    EXPECT_EQ(platform::utf8(records.board()),
              " 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、人1\r\n\r\n2、人2");
    EXPECT_EQ(*shared, records.board());
    records.reset(g(" 幸运星榜单"));
    EXPECT_EQ(platform::utf8(records.board()), " 幸运星榜单");
    EXPECT_NE(*shared, records.board()) << "a box keeps what it was last given until told again";
}

TEST(WinnerIntent, ComesBackByteForByte) {
    draw::WinnerIntent intent;
    intent.item = 5;
    intent.place = 123456;
    intent.record = 99999;
    intent.name = raw(std::string("a\0\n b", 5));
    intent.wasMarked = true;
    intent.tagsBefore = 0b10110;
    intent.boardBefore = 300'000'000'000ull;
    intent.tail = std::string("\r\n\r\n12\0", 7);
    intent.entries = g("\r\n\r\n鼓励奖\r\n\r\n123456、") + raw(std::string("\n\0", 2));
    const auto back = draw::WinnerIntent::decode(intent.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->item, 5);
    EXPECT_EQ(back->place, 123456);
    EXPECT_EQ(back->record, 99999);
    EXPECT_EQ(back->name, intent.name);
    EXPECT_TRUE(back->wasMarked);
    EXPECT_EQ(back->tagsBefore, 0b10110u);
    EXPECT_EQ(back->boardBefore, 300'000'000'000ull);
    EXPECT_EQ(back->tail, intent.tail);
    EXPECT_EQ(back->entries, intent.entries);
}

TEST(WinnerIntent, ANoteThatIsNoIntentIsRefused) {
    const std::string whole = [] {
        draw::WinnerIntent i;
        i.item = 1;
        i.place = 1;
        i.entries = g("\r\n\r\n1、人1");
        return i.encode();
    }();
    for (const std::string& note :
         {std::string(), std::string("1"), whole.substr(0, whole.size() - 1), whole + "x",
          std::string("6 1 1 0 0 0 0 0 0\n"), std::string("1 1 1 0 0 0 0 0\n"),
          std::string("x 1 1 0 0 0 0 0 0\n")})
        EXPECT_FALSE(draw::WinnerIntent::decode(note)) << note;
    EXPECT_TRUE(draw::WinnerIntent::decode(whole));
}

}  // namespace
