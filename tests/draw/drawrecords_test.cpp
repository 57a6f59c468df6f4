// Who won which prize item, read from a loaded board and added by the draw: names as the board
// holds them (prefixes of each other, empty, with a zero byte, after odd separators), and a board
// of many names to which the draw then adds more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/drawrecords.h"
#include "tests/support/gbkbytes.h"
#include "tests/support/harness.h"

namespace {

using platform::fromInt;
using test::g;
using test::raw;

struct Won {
    platform::Gbk name;
    std::string items;  // the items the name has won, as digits: "13" is items 1 and 3
};

struct BoardCase {
    const char* label;
    platform::Gbk board;
    std::vector<Won> won;
};
// n bytes "x": a name longer than a slot holds.
platform::Gbk xs(std::size_t n) { return raw(std::string(n, 'x')); }

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.label; }

// Items 1 and 2 are named 一等奖 and 二等奖, with 名额 3 and 已抽名额 3 each.
app::DrawState twoItems() {
    app::DrawState state;
    const char* names[] = {"一等奖", "二等奖"};
    for (int n = 1; n <= 2; ++n) {
        state.item(n).项目名称 = g(names[n - 1]);
        state.item(n).名额 = 3;
        state.item(n).已抽名额 = 3;
    }
    return state;
}

void expectWon(const draw::DrawRecords& records, const std::vector<Won>& won) {
    for (const Won& w : won)
        for (int item = 0; item <= 6; ++item) {
            const bool expected = w.items.find(char('0' + item)) != std::string::npos;
            EXPECT_EQ(records.hasWon(item, w.name), expected)
                << "item " << item << ", name of " << w.name.size() << " bytes";
        }
}

class WhoWon : public ::testing::TestWithParam<BoardCase> {};

TEST_P(WhoWon, ReadFromTheLoadedBoard) {
    const BoardCase& c = GetParam();
    draw::DrawRecords records;
    records.load(c.board, twoItems());
    EXPECT_EQ(records.board(), c.board);
    expectWon(records, c.won);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WhoWon,
    ::testing::Values(
        BoardCase{"TitleHeadingLines",
                  g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、张三\r\n\r\n2、李四"),
                  {{g("张三"), "1"}, {g("李四"), "1"}, {g("王五"), ""}, {g("一等奖"), ""}}},
        BoardCase{"OneNameInTwoItems",
                  g("一等奖\r\n\r\n1、张三\r\n\r\n二等奖\r\n\r\n1、张三\r\n\r\n2、李四"),
                  {{g("张三"), "12"}, {g("李四"), "2"}}},
        BoardCase{"AnIncompleteItemGoesOnAfterAnother",
                  g("一等奖\r\n\r\n1、甲\r\n\r\n二等奖\r\n\r\n1、乙\r\n\r\n2、丙\r\n\r\n3、丁"
                    "\r\n\r\n2、戊"),
                  {{g("甲"), "1"}, {g("丁"), "2"}, {g("戊"), "1"}}},
        BoardCase{"NamesThatArePrefixesOfEachOther",
                  g("一等奖\r\n\r\n1、张\r\n\r\n2、张三\r\n\r\n二等奖\r\n\r\n1、张三丰"),
                  {{g("张"), "1"}, {g("张三"), "1"}, {g("张三丰"), "2"}, {g("张三丰丰"), ""}}},
        BoardCase{"AnEmptyNameAndAZeroByte",
                  g("一等奖\r\n\r\n1、\r\n\r\n2、") + raw("a\0b"),
                  {{"", "1"}, {raw("a\0b"), "1"}, {"a", ""}}},
        BoardCase{
            "ThreeLineBreaksAndLinesBeforeAnyHeading",
            g("1、甲\r\n\r\n一等奖\r\n\r\n\r\n1、乙\r\n\r\n2、丙\r\n\r\n"),
            {{g("甲"), ""}, {g("乙"), ""}, {"\r\n" + g("1、乙"), ""}, {g("丙"), "1"}, {"", ""}}},
        BoardCase{"LongNamesKeptApart",
                  g("一等奖\r\n\r\n1、") + xs(300) + g("\r\n\r\n2、") + xs(299) + "y",
                  {{xs(300), "1"}, {xs(299) + "y", "1"}, {xs(255), ""}, {xs(301), ""}}},
        BoardCase{"NoLinesAtAll", g(" 幸运星榜单"), {{g(" 幸运星榜单"), ""}, {"", ""}}}),
    [](const auto& info) { return std::string(info.param.label); });

// A board of many names, then winners the draw adds: names new to the board, one already on it
// for another item, and a name the board does not hold as its line says (the line shows another
// text), so what the draw noted is what counts.
TEST(WhoWonAfterDrawing, ManyNamesAndTheDrawsOwnAdditions) {
    app::DrawState state = twoItems();
    state.item(1).名额 = 5000;
    state.item(1).已抽名额 = 2000;
    platform::Gbk board = g(" 幸运星榜单\r\n\r\n一等奖");
    for (int n = 1; n <= 2000; ++n) board += "\r\n\r\n" + fromInt(n) + g("、人") + fromInt(n);
    draw::DrawRecords records;
    records.load(board, state);
    for (int n = 1; n <= 1500; ++n) {  // past the size the load gave the table
        const platform::Gbk name = g("新") + fromInt(n);
        records.recorded(records.withWinner(nullptr, fromInt(2000 + n) + g("、") + name), 1,
                         2000 + n, name);
    }
    const platform::Gbk heading = g("二等奖");
    records.recorded(records.withWinner(&heading, g("1、读取中…")), 2, 1, g("人7"));
    EXPECT_EQ(records.linesOf(1), 3500);
    EXPECT_EQ(records.lastItem(), 2);
    EXPECT_EQ(records.board().substr(0, board.size()), board);
    expectWon(records, {{g("人1"), "1"},
                        {g("人2000"), "1"},
                        {g("人2001"), ""},
                        {g("新1"), "1"},
                        {g("新1500"), "1"},
                        {g("新1501"), ""},
                        {g("人7"), "12"},
                        {g("读取中…"), ""}});

    // Restart: nobody has won anything, and the draw's additions start afresh.
    records.reset(g(" 幸运星榜单"));
    records.recorded(records.withWinner(&heading, g("1、人1")), 2, 1, g("人1"));
    expectWon(records, {{g("人1"), "2"}, {g("人7"), ""}, {g("新1"), ""}});
}

}  // namespace
