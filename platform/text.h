#pragma once
// The program's text: GBK bytes in std::string, as the handlers see them. Conversion to and from
// the screen and the file system happens only in platform/. Byte counts, byte-wise cuts and
// character-wise searches work on those bytes exactly as the system describes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// GBK bytes (a GB18030 superset keeps anything typed on screen that GBK lacks).
using Gbk = std::string;

// UTF-8 (the source files' own text, Qt's text) to GBK. Never fails.
Gbk gbk(std::string_view utf8);
// GBK to UTF-8. Never fails: bytes that are no valid GBK (a name cut inside a character) still
// convert, visibly (as U+FFFD).
std::string utf8(std::string_view gbkText);

// The text cut to at most width bytes, ending on a character boundary: 19 bytes where the 20th
// would be the first half of a character, so that stored text is always whole characters.
Gbk cutToWidth(std::string_view text, std::size_t width);
// The last n bytes (the whole text when it is shorter).
Gbk rightBytes(std::string_view text, std::size_t n);
// The text without its last n bytes (empty when it is shorter).
Gbk dropRightBytes(std::string_view text, std::size_t n);

// Character-wise search for a single-byte character: the second byte of a two-byte GBK character
// never matches. Returns the byte offset.
std::optional<std::size_t> findFirstChar(std::string_view text, char c);
std::optional<std::size_t> findLastChar(std::string_view text, char c);

// ASCII spaces and the full-width blank (0xA1 0xA1) removed at both ends.
Gbk trimBlanks(std::string_view text);

// Text to integer: full-width digits, signs and the ideographic space count as ASCII, leading
// white space is skipped, an optional sign, then digits up to the first other character; no
// digits gives 0; wraps at 32 bits. "12人" is 12, "1.9" is 1, "１２" is 12, "abc" is 0.
std::int32_t toInt(std::string_view text);
// Signed decimal.
Gbk fromInt(std::int64_t value);

}  // namespace platform
