#include "platform/text.h"

#include <gtest/gtest.h>

#include "tests/support/gbkbytes.h"

namespace {

using platform::gbk;
using platform::Gbk;
using platform::utf8;
using test::raw;

// Characters whose second byte is an ASCII character: 乗 81 5C ("\"), 乚 81 5D ("]").
const Gbk kBackslashTail = raw("\x81\x5C");
const Gbk kBracketTail = raw("\x81\x5D");

TEST(Text, ConvertsToGbkBytesAndBack) {
    EXPECT_EQ(gbk("张三"), raw("\xD5\xC5\xC8\xFD"));
    EXPECT_EQ(gbk("正在\r\n抽奖"), raw("\xD5\xFD\xD4\xDA\r\n\xB3\xE9\xBD\xB1"));
    EXPECT_EQ(utf8(raw("\xD5\xC5\xC8\xFD")), "张三");
    EXPECT_EQ(utf8(kBackslashTail), "乗");
    // GB18030 keeps characters GBK lacks (four-byte forms) instead of losing them.
    EXPECT_EQ(gbk("😀"), raw("\x94\x39\xFC\x36"));
    EXPECT_EQ(utf8(gbk("a😀€b")), "a😀€b");
}

TEST(Text, DecodingBrokenBytesNeverFailsAndShowsTheBreak) {
    struct Case {
        std::string bytes, expected;
    } cases[] = {
        {"\xD5\xC5\xC8", "张\xEF\xBF\xBD"},  // cut inside the second character
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},  // never a GBK byte
        {"\xB0."
         "jpg",
         "\xEF\xBF\xBD.jpg"},  // lead byte without a second byte
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8(raw(c.bytes)), c.expected) << c.expected;
}

TEST(Text, CutToAWidthEndsOnACharacterBoundary) {
    struct Case {
        const char* label;
        Gbk text;
        std::size_t width;
        Gbk expected;
    } cases[] = {
        {"fits", gbk("张三"), 20, gbk("张三")},
        {"ascii", "ABCDEFGHIJKLMNOPQRSTUV", 20, "ABCDEFGHIJKLMNOPQRST"},
        {"exact", gbk("一二三四五六七八九十百"), 20, gbk("一二三四五六七八九十")},
        {"split two-byte", gbk("A组张三李四王五赵六钱"), 20, gbk("A组张三李四王五赵六")},
        {"second byte like a backslash", "a" + kBackslashTail, 2, "a"},
        {"split four-byte", "abc" + gbk("😀"), 5, "abc"},
        {"four-byte fits", "abc" + gbk("😀") + "x", 7, "abc" + gbk("😀")},
        {"lone lead byte kept as it came", raw("ab\xD5"), 20, raw("ab\xD5")},
        {"zero", gbk("张"), 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::cutToWidth(c.text, c.width), c.expected) << c.label;
}

// An empty text still points at bytes: hashing an empty password handed its pointer to a C
// interface that refuses null.
TEST(Text, AnEmptyTextPointsAtBytesHoweverItWasMade) {
    for (const Gbk& empty : {Gbk(), Gbk(std::string_view()), Gbk(std::string()), Gbk(""),
                             platform::dropRightBytes(gbk("张三"), 9)}) {
        EXPECT_TRUE(empty.empty());
        EXPECT_NE(empty.data(), nullptr);
    }
}

TEST(Text, ByteWiseRightPartsAndDrops) {
    Gbk name = gbk("张三丰");  // 6 bytes
    EXPECT_EQ(platform::rightBytes(name, 3), raw("\xFD\xB7\xE1"));
    EXPECT_EQ(platform::rightBytes(name, 7), name);
    EXPECT_EQ(platform::dropRightBytes(gbk("张三.jpg"), 4), gbk("张三"));
    EXPECT_EQ(platform::dropRightBytes(name, 7), Gbk());
    EXPECT_EQ(platform::rightBytes(gbk("张三.jpeg"), 4), Gbk("jpeg"));
}

TEST(Text, CharacterWiseSearchSkipsSecondBytes) {
    // "乗\乚.x": the first "\" is the second byte of 乗, the real one is at offset 2.
    Gbk text = kBackslashTail + "\\" + kBracketTail + ".x";
    EXPECT_EQ(platform::findFirstChar(text, '\\'), 2u);
    EXPECT_EQ(platform::findLastChar(text, ']'), std::nullopt);
    EXPECT_EQ(platform::findFirstChar(text, '.'), 5u);
    // The last "\" of "a\乗" is the plain one at offset 1, not the tail of 乗.
    EXPECT_EQ(platform::findLastChar("a\\" + kBackslashTail, '\\'), 1u);
    EXPECT_EQ(platform::findLastChar("a.b.c", '.'), 3u);
    EXPECT_EQ(platform::findFirstChar(gbk("张三"), '.'), std::nullopt);
    // A four-byte character's digit bytes are no digits of their own.
    EXPECT_EQ(platform::findFirstChar(gbk("😀9"), '9'), 4u);
}

TEST(Text, TrimRemovesAsciiAndFullWidthBlanksAtBothEnds) {
    EXPECT_EQ(platform::trimBlanks(gbk("　 张 三　 ")), gbk("张 三"));
    EXPECT_EQ(platform::trimBlanks(gbk("　　")), Gbk());
    EXPECT_EQ(platform::trimBlanks(""), Gbk());
    // 啊 is B0 A1: its second byte and a following lone A1 are no full-width blank.
    EXPECT_EQ(platform::trimBlanks(raw("\xB0\xA1\xA1")), raw("\xB0\xA1\xA1"));
    EXPECT_EQ(platform::trimBlanks(raw("\xA1\xA1\xB0\xA1")), raw("\xB0\xA1"));
}

TEST(Text, ToIntReadsAsTheSettingsReaderDoes) {
    struct Case {
        const char* utf8Text;
        std::int32_t expected;
    } cases[] = {
        {"12人", 12},
        {"1.9", 1},
        {"１２", 12},
        {"abc", 0},
        {"", 0},
        {"-3", -3},
        {"－３", -3},
        {"＋７", 7},
        {"+5", 5},
        {"1２3", 123},
        {"　 \t42", 42},  // ideographic and ASCII white space before the number
        {"\r\n5", 5},
        {"- 3", 0},  // nothing between sign and digits
        {"+", 0},
        {"--3", 0},
        {"12 34", 12},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN},  // wraps at 32 bits
        {"4294967297", 1},
        {"-2147483649", 2147483647},
        {"99999999999", 1215752191},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::toInt(gbk(c.utf8Text)), c.expected) << c.utf8Text;
}

TEST(Text, FromIntWritesSignedDecimal) {
    EXPECT_EQ(platform::fromInt(0), Gbk("0"));
    EXPECT_EQ(platform::fromInt(-42), Gbk("-42"));
    EXPECT_EQ(platform::fromInt(4294967296LL), Gbk("4294967296"));
}

}  // namespace
