#pragma once
// The program's text: GBK bytes in std::string, as the handlers see them. Conversion to and from
// the screen and the file system happens only in platform/. Byte counts, byte-wise cuts and
// character-wise searches work on those bytes exactly as the system describes them.
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// GBK bytes (a GB18030 superset keeps anything typed on screen that GBK lacks), a type of its own
// so that UTF-8 and GBK never mix unnoticed: bytes become Gbk only explicitly (bytes known to be
// GBK, such as a file's) or through gbk(utf8). A string literal is taken as it is only when it is
// plain ASCII, the same bytes in both encodings; any other literal fails to compile and goes
// through gbk("...").
class Gbk {
public:
    Gbk() = default;
    explicit Gbk(std::string bytes) : m_bytes(std::move(bytes)) {}
    explicit Gbk(std::string_view bytes) : m_bytes(std::in_place, bytes) {}
    template <std::size_t N>
    consteval Gbk(const char (&literal)[N]) : m_literal(literal, N - 1) {
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (static_cast<unsigned char>(literal[i]) >= 0x80)
                throw "a literal that is not ASCII must go through platform::gbk()";
    }

    std::string_view view() const { return m_bytes ? std::string_view(*m_bytes) : m_literal; }
    std::string bytes() const { return std::string(view()); }
    const char* data() const { return view().data(); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }
    char operator[](std::size_t i) const { return view()[i]; }
    void clear() { m_bytes.emplace(); }
    Gbk substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
        return Gbk(view().substr(pos, n));
    }

    Gbk& operator+=(const Gbk& more) {
        owned().append(more.view());
        return *this;
    }
    // Bytes known to be GBK (a separator kept as bytes), added without a copy of their own.
    Gbk& appendBytes(std::string_view bytes) {
        owned().append(bytes);
        return *this;
    }
    void reserve(std::size_t n) { owned().reserve(n); }
    Gbk& operator+=(char c) {
        owned().push_back(c);
        return *this;
    }
    friend Gbk operator+(Gbk a, const Gbk& b) { return std::move(a += b); }
    friend bool operator==(const Gbk& a, const Gbk& b) { return a.view() == b.view(); }
    friend std::strong_ordering operator<=>(const Gbk& a, const Gbk& b) {
        return a.view() <=> b.view();
    }
    friend std::ostream& operator<<(std::ostream& out, const Gbk& text);

private:
    std::string& owned() {
        if (!m_bytes) m_bytes.emplace(m_literal);
        return *m_bytes;
    }

    // A literal is kept by reference (its bytes live as long as the program), so that it needs no
    // allocation and can be made at compile time; anything else is owned.
    // Never null, even empty: the bytes go to C interfaces that refuse a null pointer, as a
    // std::string's never is.
    std::string_view m_literal = "";
    std::optional<std::string> m_bytes;
};

// UTF-8 (the source files' own text, Qt's text) to GBK. Never fails.
Gbk gbk(std::string_view utf8);
// GBK to UTF-8. Never fails: bytes that are no valid GBK (a name cut inside a character) still
// convert, visibly (as U+FFFD).
std::string utf8(const Gbk& gbkText);

// The text cut to at most width bytes, ending on a character boundary: 19 bytes where the 20th
// would be the first half of a character, so that stored text is always whole characters.
Gbk cutToWidth(const Gbk& text, std::size_t width);
// The last n bytes (the whole text when it is shorter).
Gbk rightBytes(const Gbk& text, std::size_t n);
// The text without its last n bytes (empty when it is shorter).
Gbk dropRightBytes(const Gbk& text, std::size_t n);

// Character-wise search for a single-byte character: the second byte of a two-byte GBK character
// never matches. Returns the byte offset.
std::optional<std::size_t> findFirstChar(const Gbk& text, char c);
std::optional<std::size_t> findLastChar(const Gbk& text, char c);

// ASCII spaces and the full-width blank (0xA1 0xA1) removed at both ends.
Gbk trimBlanks(const Gbk& text);

// Text to integer: full-width digits, signs and the ideographic space count as ASCII, leading
// white space is skipped, an optional sign, then digits up to the first other character; no
// digits gives 0; wraps at 32 bits. "12人" is 12, "1.9" is 1, "１２" is 12, "abc" is 0.
std::int32_t toInt(const Gbk& text);
// Signed decimal.
Gbk fromInt(std::int64_t value);

}  // namespace platform

template <>
struct std::hash<platform::Gbk> {
    std::size_t operator()(const platform::Gbk& text) const noexcept {
        return std::hash<std::string_view>()(text.view());
    }
};
