#pragma once
// Character boundaries in GBK (GB18030) bytes, for the helpers that must look at whole characters:
// a second byte of a two-byte character can equal an ASCII letter, "\" or "]".
#include <cstddef>
#include <string_view>

namespace platform {

// Bytes of the character that starts at i: 4 for a GB18030 four-byte sequence, 2 for a lead
// byte with a second byte (0x40..0xFE) after it, else 1 (ASCII, a lone or cut lead byte).
inline std::size_t gbkCharLength(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = at(i);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= text.size()) return 1;
    unsigned char second = at(i + 1);
    if (second >= 0x30 && second <= 0x39) {
        if (i + 3 < text.size() && at(i + 2) >= 0x81 && at(i + 2) <= 0xFE && at(i + 3) >= 0x30 &&
            at(i + 3) <= 0x39)
            return 4;
    }
    // A byte below 0x40 is never a second byte: the lead stands alone (a cut or broken text).
    return second < 0x40 ? 1 : 2;
}

}  // namespace platform
