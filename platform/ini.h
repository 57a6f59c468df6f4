#pragma once
// INI files in GBK as the Windows private-profile functions read and write them (the cases are in
// tests/platform/core/ini_test.cpp): section and key names match ASCII-case-insensitively, values
// are trimmed on reading, every other line of the file is kept byte for byte, and every write
// replaces the file atomically. Nothing is cached: each call reads the file as it is now, and a
// snapshot holds the file as it was when it was taken. A failure says what could not be done on
// the file and why.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "platform/text.h"

namespace platform {

class IniFile {
public:
    // At most this many bytes of a value are returned.
    static constexpr std::size_t kMaxValue = 10239;
    // A settings file larger than this is no settings file: it reads as unreadable.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    explicit IniFile(std::filesystem::path file);

    // The value, or empty text for a missing file, section or key. A file that is there but cannot
    // be read (no regular file, too large, no permission) reads as empty too; readable() tells.
    Gbk read(const Gbk& section, const Gbk& key) const;
    // Every section and key of the file, read once, for a caller that reads many keys: its read()
    // answers as IniFile::read would have answered when the snapshot was taken.
    class Snapshot {
    public:
        Gbk read(const Gbk& section, const Gbk& key) const;
        // Where the value read() finds stands in the file: its first byte and its size as stored
        // (quotes included); nullopt when read() finds no key. For a caller that rewrites a value
        // in place.
        std::optional<std::pair<std::size_t, std::size_t>> where(const Gbk& section,
                                                                 const Gbk& key) const;
        std::string_view text() const { return m_text; }

    private:
        friend class IniFile;
        // Folded name -> where its value stands in m_text (offset, length); the first key of a
        // name in the first section of a name, as a reader finds them.
        using Keys = std::unordered_map<std::string, std::pair<std::size_t, std::size_t>>;
        std::string m_text;
        std::unordered_map<std::string, Keys> m_sections;
    };
    Snapshot snapshot() const;

    // A failure ("无法读取文件：") when the file exists but cannot be read.
    Result<> readable() const;
    // Writes the key, creating the file and the section as needed; remove() deletes it.
    // A value is stored up to its first line break (all a reader could see of it); a key name with
    // "=" or a line break, or a section name with a line break, is refused. An unchanged value
    // does not rewrite the file. A failure ("无法写入文件：", a file that cannot be read included)
    // when the file could not be written (it is then left as it was).
    Result<> write(const Gbk& section, const Gbk& key, const Gbk& value);
    Result<> remove(const Gbk& section, const Gbk& key) {
        return writeAll({{section, key, std::nullopt}});
    }

    // Several writes as one replacement of the file, so a crash leaves all of them or none. Each
    // edit is applied as write() applies it (a refused name is passed over); a failure when an
    // edit was refused (one without a why) or the file could not be written (it is then left as
    // it was).
    struct Edit {
        Gbk section;
        Gbk key;
        std::optional<Gbk> value;
    };
    Result<> writeAll(const std::vector<Edit>& edits);

    const std::filesystem::path& path() const { return m_file; }

private:
    std::filesystem::path m_file;
};

}  // namespace platform
