#pragma once
// GBK bytes written out in a test (a cut character, a byte no encoding has), taken as they are.
#include <cstddef>
#include <string_view>

#include "platform/text.h"

namespace test {

inline platform::Gbk raw(std::string_view bytes) { return platform::Gbk(bytes); }
// Every byte of the literal, a zero byte included.
template <std::size_t N>
platform::Gbk raw(const char (&bytes)[N]) {
    return platform::Gbk(std::string_view(bytes, N - 1));
}

}  // namespace test
