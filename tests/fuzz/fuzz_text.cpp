// libFuzzer target: the GBK text helpers on arbitrary bytes. Besides memory and undefined-behaviour
// errors it checks what callers rely on: conversions give valid UTF-8, cuts are true prefixes and
// suffixes, character searches point at the character, a name that passes the file-name check
// stays inside its folder, and a decimal written by fromInt reads back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/gbkwalk.h"
#include "platform/text.h"

namespace {

// A failed check names itself, so a finding says what broke.
#define check(ok)   \
    ((ok) ? (void)0 \
          : (std::fprintf(stderr, "check failed: %s (line %d)\n", #ok, __LINE__), std::abort()))

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Gbk bytes(text);
    const std::size_t n = size > 0 ? data[0] % 24 : 0;
    const char c = size > 1 ? static_cast<char>(data[1]) : '\\';

    // Conversions never fail: whatever the bytes, the screen gets valid UTF-8.
    const std::string u = utf8(bytes);
    check(validUtf8(u));
    const Gbk back = gbk(u);
    check(validUtf8(utf8(back)));
    (void)gbk(text);  // the input taken as (possibly broken) UTF-8

    // Cuts: to a width on a character boundary (the next character would not fit), and by bytes.
    const Gbk left = cutToWidth(bytes, n), right = rightBytes(bytes, n),
              rest = dropRightBytes(bytes, n);
    check(left.size() <= n && text.substr(0, left.size()) == left.view());
    check(left.size() == size || left.size() + gbkCharLength(text, left.size()) > n);
    check(right.size() == std::min(n, size) && text.substr(size - right.size()) == right.view());
    check(rest.size() == (n >= size ? 0 : size - n) && text.substr(0, rest.size()) == rest.view());

    // Character searches: both find the character or neither does, first before last.
    const auto first = findFirstChar(bytes, c), last = findLastChar(bytes, c);
    check(first.has_value() == last.has_value());
    if (first) check(*first <= *last && *last < size && text[*first] == c && text[*last] == c);

    // Trimming is idempotent and gives a piece of the text.
    const Gbk trimmed = trimBlanks(bytes);
    check(trimBlanks(trimmed) == trimmed);
    check(text.find(trimmed.view()) != std::string_view::npos);

    // Text to integer reads any bytes; a decimal from fromInt reads back.
    (void)toInt(bytes);
    if (size >= 4) {
        std::int32_t v;
        std::memcpy(&v, data, sizeof v);
        check(toInt(fromInt(v)) == v);
        check(toInt(gbk("\xE3\x80\x80") + fromInt(v) + gbk("人")) == v);  // ideographic space
    }

    // A name the check lets through names a file directly in the folder.
    if (files::isPlainFileName(bytes)) {
        const std::filesystem::path folder = "/run/folder";
        const std::filesystem::path file = files::inFolder(folder, bytes);
        check(!file.empty() && file.parent_path() == folder);
        check(file.lexically_normal().parent_path() == folder);
        check(file.filename() != "." && file.filename() != "..");
    } else {
        check(files::inFolder("/run/folder", bytes).empty());
    }
    return 0;
}
