// libFuzzer target: an INI file of arbitrary bytes, read and then written. The input's first byte
// picks the key to write, the bytes after the first NUL (when there is one) are the value, the
// rest is the file. Checks: the written key reads back as written (trimmed, cut at its first line
// break), every other key reads as before, and a failed write leaves the file as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"

namespace {

namespace fs = std::filesystem;
using platform::Gbk;

// A failed check names itself, so a finding says what broke.
#define check(ok)   \
    ((ok) ? (void)0 \
          : (std::fprintf(stderr, "check failed: %s (line %d)\n", #ok, __LINE__), std::abort()))

struct Key {
    Gbk section, key;
};

const std::vector<Key>& keys() {
    static const std::vector<Key> all = [] {
        using platform::gbk;
        return std::vector<Key>{{gbk("项目0"), gbk("名额")},     {gbk("项目0"), gbk("奖品")},
                                {gbk("项目4"), gbk("已抽名额")}, {gbk("抽奖"), gbk("抽奖速度")},
                                {gbk("抽奖"), gbk("活动语句")},  {"a", "b"}};
    }();
    return all;
}

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-ini-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    return made;
}

bool iniSpace(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

// What a reader gives back for a value as it was written.
std::string expectedRead(std::string_view value) {
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    while (!value.empty() && iniSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && iniSpace(value.back())) value.remove_suffix(1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, platform::IniFile::kMaxValue));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t pick = data[0] % keys().size();
    const bool remove = data[0] >= 0x80;
    const std::size_t nul = input.find('\0');
    const std::string_view content = input.substr(0, nul);
    const std::string_view value =
        nul == std::string_view::npos ? std::string_view("1") : input.substr(nul + 1);

    const fs::path file = folder() / "setting.ini";
    check(platform::files::writeAtomic(file, content));
    platform::IniFile ini(file);
    std::vector<Gbk> before;
    for (const Key& k : keys()) before.push_back(ini.read(k.section, k.key));

    const Key& target = keys()[pick];
    if (remove) {
        check(ini.remove(target.section, target.key));
    } else {
        check(ini.write(target.section, target.key, Gbk(value)));
    }
    for (std::size_t i = 0; i < keys().size(); ++i) {
        const Gbk now = ini.read(keys()[i].section, keys()[i].key);
        if (i != pick) {
            check(now == before[i]);
        } else if (!remove) {
            check(now == Gbk(expectedRead(value)));
        }
    }
    // A write the folder refuses changes nothing.
    const std::string written = platform::files::readAll(file);
    platform::IniFile elsewhere(folder() / "missing" / "setting.ini");
    check(!elsewhere.write(target.section, target.key, Gbk(value)));
    check(platform::files::readAll(file) == written);
    return 0;
}
