// GBK text: conversion through iconv (GB18030, a GBK superset) and byte-wise helpers that walk
// the text character by character where a two-byte character must not be split or misread.
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/gbkwalk.h"

namespace platform {

namespace {

// One converter per direction and thread: iconv_open is far dearer than a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; a byte the converter refuses is skipped and `bad` is emitted in
    // its place, so that a broken text still converts and shows where it was broken.
    std::string run(std::string_view in, std::string_view bad) {
        std::string out;
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 3 / 2 + 8);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a character cut at the end): replace one byte and go on.
            out.append(bad);
            ++src;
            --srcLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return out;
    }

private:
    iconv_t m_cd;
};

bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// A full-width form (0xA3 0xB0..0xB9 digits, 0xA3 0xAB '+', 0xA3 0xAD '-', 0xA1 0xA1 blank) as
// its ASCII counterpart; 0 when the two bytes are none of these.
char fullWidthAsAscii(unsigned char lead, unsigned char trail) {
    if (lead == 0xA1 && trail == 0xA1) return ' ';
    if (lead != 0xA3) return 0;
    if (trail >= 0xB0 && trail <= 0xB9) return static_cast<char>('0' + (trail - 0xB0));
    if (trail == 0xAB) return '+';
    if (trail == 0xAD) return '-';
    return 0;
}

}  // namespace

Gbk gbk(std::string_view utf8Text) {
    thread_local Converter toGbk("GB18030", "UTF-8");
    return Gbk(toGbk.run(utf8Text, "?"));
}

std::string utf8(const Gbk& gbkText) {
    thread_local Converter fromGbk("UTF-8", "GB18030");
    return fromGbk.run(gbkText.view(), "\xEF\xBF\xBD");
}

Gbk cutToWidth(const Gbk& gbkText, std::size_t width) {
    const std::string_view text = gbkText.view();
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + gbkCharLength(text, end);
        if (next > width) break;
        end = next;
    }
    return Gbk(text.substr(0, end));
}

Gbk rightBytes(const Gbk& gbkText, std::size_t n) {
    const std::string_view text = gbkText.view();
    return n >= text.size() ? Gbk(text) : Gbk(text.substr(text.size() - n));
}

Gbk dropRightBytes(const Gbk& gbkText, std::size_t n) {
    const std::string_view text = gbkText.view();
    return n >= text.size() ? Gbk() : Gbk(text.substr(0, text.size() - n));
}

std::optional<std::size_t> findFirstChar(const Gbk& gbkText, char c) {
    const std::string_view text = gbkText.view();
    for (std::size_t i = 0; i < text.size(); i += gbkCharLength(text, i)) {
        if (text[i] == c) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> findLastChar(const Gbk& gbkText, char c) {
    const std::string_view text = gbkText.view();
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < text.size(); i += gbkCharLength(text, i)) {
        if (text[i] == c) found = i;
    }
    return found;
}

Gbk trimBlanks(const Gbk& gbkText) {
    const std::string_view text = gbkText.view();
    // Walk forward so that a blank is only ever a whole character, never the tail of another.
    std::size_t begin = 0, end = 0;
    bool seenOther = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = gbkCharLength(text, i);
        bool blank = (len == 1 && text[i] == ' ') ||
                     (len == 2 && static_cast<unsigned char>(text[i]) == 0xA1 &&
                      static_cast<unsigned char>(text[i + 1]) == 0xA1);
        if (!blank) {
            if (!seenOther) begin = i;
            seenOther = true;
            end = i + len;
        }
        i += len;
    }
    return seenOther ? Gbk(text.substr(begin, end - begin)) : Gbk();
}

std::int32_t toInt(const Gbk& gbkText) {
    const std::string_view text = gbkText.view();
    // Each character seen as ASCII where it has a full-width form; 0 for anything else.
    std::size_t i = 0;
    auto next = [&](bool consume) -> char {
        if (i >= text.size()) return 0;
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (consume) ++i;
            return static_cast<char>(lead);
        }
        if (i + 1 < text.size()) {
            char c = fullWidthAsAscii(lead, static_cast<unsigned char>(text[i + 1]));
            if (c && consume) i += 2;
            return c;
        }
        return 0;
    };
    while (i < text.size() && isAsciiSpace(static_cast<unsigned char>(next(false)))) next(true);
    bool negative = false;
    char c = next(false);
    if (c == '+' || c == '-') {
        negative = c == '-';
        next(true);
    }
    std::uint32_t value = 0;  // unsigned, so overflow wraps instead of being undefined
    for (c = next(false); c >= '0' && c <= '9'; c = next(false)) {
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        next(true);
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

Gbk fromInt(std::int64_t value) { return Gbk(std::to_string(value)); }

std::ostream& operator<<(std::ostream& out, const Gbk& text) { return out << text.view(); }

}  // namespace platform
