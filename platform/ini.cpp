// Private-profile INI files on GBK bytes. The file is split into lines with their exact byte
// ranges, so that a write changes only the bytes of the one key it touches and keeps every other
// line, comment, blank line and line ending as it was.
#include "platform/ini.h"

#include <vector>

#include "platform/files.h"
#include "platform/gbkwalk.h"

namespace platform {

namespace {

bool isIniSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

// None of these bytes occurs inside a GBK character, so trimming byte-wise is safe.
std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isIniSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isIniSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
std::string_view trim(std::string_view s) { return trimRight(trimLeft(s)); }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare ASCII-case-insensitively, folding single-byte characters only: the second byte of
// a two-byte character may look like a letter and must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t len = gbkCharLength(a, i);
        if (len == 1) {
            if (asciiLower(a[i]) != asciiLower(b[i])) return false;
        } else if (a.compare(i, len, b, i, len) != 0) {
            return false;
        }
        i += len;
    }
    return true;
}

// The name as sameName sees it: single-byte characters folded, two-byte characters kept.
std::string foldName(std::string_view name) {
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); i += gbkCharLength(name, i))
        if (gbkCharLength(name, i) == 1) folded[i] = asciiLower(folded[i]);
    return folded;
}

// A stored value as a reader gets it: one outer pair of equal quotes removed, cut to the cap.
Gbk readValue(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return Gbk(value.substr(0, IniFile::kMaxValue));
}

struct Line {
    std::size_t begin = 0;       // first byte of the line
    std::size_t contentEnd = 0;  // first byte of its line ending
    std::size_t end = 0;         // first byte of the next line
    enum Kind { Other, Header, Key } kind = Other;
    std::string_view name;   // section name (Header) or key name (Key)
    std::string_view value;  // stored value of a Key, as it stands in the file
};

// Lines end at CR LF, LF or CR; each is classified as the Windows reader sees it and handed to
// visit, until visit returns false.
template <class Visit>
void eachLine(std::string_view text, Visit visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        std::size_t stop = text.find_first_of("\r\n", pos);
        line.contentEnd = stop == std::string_view::npos ? text.size() : stop;
        line.end = line.contentEnd;
        if (line.end < text.size()) {
            line.end +=
                (text[line.end] == '\r' && line.end + 1 < text.size() && text[line.end + 1] == '\n')
                    ? 2
                    : 1;
        }
        pos = line.end;

        std::string_view content = trim(text.substr(line.begin, line.contentEnd - line.begin));
        if (!content.empty() && content.front() == '[') {
            if (auto close = findLastChar(Gbk(content), ']'); close && *close > 0) {
                line.kind = Line::Header;
                line.name = trim(content.substr(1, *close - 1));
            }
        } else if (!content.empty() && content.front() != ';') {
            if (std::size_t eq = content.find('='); eq != std::string_view::npos) {
                line.kind = Line::Key;
                line.name = trimRight(content.substr(0, eq));
                line.value = trimLeft(content.substr(eq + 1));
            }
        }
        if (!visit(line)) return;
    }
}

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    eachLine(text, [&](const Line& line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

struct Found {
    int header = -1;         // index of the section's header line
    int key = -1;            // index of the key's line
    int lastInSection = -1;  // last line of the section that is not blank
};

// The first section of that name and the first key of that name within it.
Found find(const std::vector<Line>& lines, std::string_view text, std::string_view section,
           std::string_view key) {
    Found found;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line& line = lines[i];
        if (found.header < 0) {
            if (line.kind == Line::Header && sameName(line.name, section)) {
                found.header = found.lastInSection = i;
            }
            continue;
        }
        if (line.kind == Line::Header) break;
        if (!trim(text.substr(line.begin, line.contentEnd - line.begin)).empty())
            found.lastInSection = i;
        if (found.key < 0 && line.kind == Line::Key && sameName(line.name, key)) found.key = i;
    }
    return found;
}

// The whole file; a failure when it exists but cannot be read (a write must not then replace it).
Result<std::string> readFile(const std::filesystem::path& file) {
    return files::readRegular(file, IniFile::kMaxFileSize);
}

}  // namespace

IniFile::IniFile(std::filesystem::path file) : m_file(std::move(file)) {}

Result<> IniFile::readable() const {
    Result<std::string> text = readFile(m_file);
    if (!text) return text.failure();
    return {};
}

Gbk IniFile::read(const Gbk& sectionName, const Gbk& keyName) const {
    Result<std::string> text = readFile(m_file);
    if (!text || text->empty()) return {};
    const std::string_view section = trim(sectionName.view());
    const std::string_view key = trim(keyName.view());
    // One pass that keeps no lines: a file of many thousand sections is read at every key.
    std::optional<std::string_view> found;
    bool inSection = false;
    eachLine(*text, [&](const Line& line) {
        if (line.kind == Line::Header) {
            if (inSection) return false;  // only the first section of that name counts
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Key && sameName(line.name, key)) {
            found = line.value;
            return false;
        }
        return true;
    });
    return found ? readValue(*found) : Gbk();
}

IniFile::Snapshot IniFile::snapshot() const {
    Snapshot snapshot;
    Result<std::string> text = readFile(m_file);
    if (!text) return snapshot;
    snapshot.m_text = std::move(*text);
    // Keys before the first section, and every section after the first of its name, are not
    // found by a reader: they are left out.
    Snapshot::Keys* keys = nullptr;
    const std::string_view all = snapshot.m_text;
    eachLine(all, [&](const Line& line) {
        if (line.kind == Line::Header) {
            auto [it, fresh] = snapshot.m_sections.try_emplace(foldName(line.name));
            keys = fresh ? &it->second : nullptr;
        } else if (keys && line.kind == Line::Key) {
            const auto offset = static_cast<std::size_t>(line.value.data() - all.data());
            keys->try_emplace(foldName(line.name), offset, line.value.size());
        }
        return true;
    });
    return snapshot;
}

Gbk IniFile::Snapshot::read(const Gbk& section, const Gbk& key) const {
    const auto at = where(section, key);
    return at ? readValue(std::string_view(m_text).substr(at->first, at->second)) : Gbk();
}

std::optional<std::pair<std::size_t, std::size_t>> IniFile::Snapshot::where(const Gbk& section,
                                                                            const Gbk& key) const {
    const auto s = m_sections.find(foldName(trim(section.view())));
    if (s == m_sections.end()) return std::nullopt;
    const auto k = s->second.find(foldName(trim(key.view())));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

namespace {

// Applies one write to the file's text; false when the names are refused (text unchanged).
bool applyWrite(std::string& text, std::string_view section, std::string_view key,
                std::optional<std::string_view> value) {
    section = trim(section);
    key = trim(key);
    // A name that could not be read back as written is refused rather than corrupting the file.
    if (key.empty() ||
        key.find_first_of(std::string_view("\r\n=\0", 4)) != std::string_view::npos ||
        section.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    // A line break inside a value would start new lines (even new keys or sections) in the file;
    // a Windows reader sees only the first line anyway, so that is all that is stored.
    if (value) value = value->substr(0, value->find_first_of(std::string_view("\r\n\0", 3)));

    std::vector<Line> lines = splitLines(text);
    Found found = find(lines, text, section, key);

    if (found.key >= 0) {
        const Line& line = lines[found.key];
        if (value && line.value == *value) return true;  // nothing to change
        std::string replacement;
        if (value) {
            replacement.append(line.name).append("=").append(*value);
            text.replace(line.begin, line.contentEnd - line.begin, replacement);
        } else {
            text.erase(line.begin, line.end - line.begin);
        }
    } else if (!value) {
        return true;  // deleting a key that is not there changes nothing
    } else {
        std::string entry = std::string(key) + "=" + std::string(*value) + "\r\n";
        if (found.header >= 0) {
            const Line& last = lines[found.lastInSection];
            if (last.end == last.contentEnd) entry.insert(0, "\r\n");  // file ends without one
            text.insert(last.end, entry);
        } else {
            if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
            text.append("[").append(section).append("]\r\n").append(entry);
        }
    }
    return true;
}

}  // namespace

Result<> IniFile::write(const Gbk& section, const Gbk& key, const Gbk& value) {
    return writeAll({{section, key, value}});
}

Result<> IniFile::writeAll(const std::vector<Edit>& edits) {
    Result<std::string> read = readFile(m_file);
    // A file that cannot be read is not replaced: the write fails for the read's reason.
    if (!read) return Failure{gbk("无法写入文件："), m_file, read.failure().why};
    std::string text = *read;
    bool applied = true;
    for (const Edit& edit : edits)
        applied = applyWrite(text, edit.section.view(), edit.key.view(),
                             edit.value ? std::optional(edit.value->view()) : std::nullopt) &&
                  applied;
    const Failure refused{gbk("无法写入文件："), m_file, Gbk()};
    if (text == *read) {  // nothing to change: the file is not rewritten
        if (!applied) return refused;
        return {};
    }
    if (Result<> written = files::writeAtomic(m_file, text); !written) return written;
    if (!applied) return refused;
    return {};
}

}  // namespace platform
