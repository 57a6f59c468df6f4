#include "app/programsettings.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace app {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// vexlo.conf is a small UTF-8 file of "Key=Value" lines (blank lines, "#" and ";" comments and
// [section] lines are passed over). An empty or missing value keeps the shipped one, so that a
// half-written file can never leave the user database unprotected or make everybody an
// administrator.
ProgramSettings ProgramSettings::load(const std::filesystem::path& folder) {
    ProgramSettings s;

    std::ifstream in(folder / "vexlo.conf", std::ios::binary);
    if (!in) return s;
    std::ostringstream all;
    all << in.rdbuf();
    std::string_view text = all.view();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, eq));
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (value.empty()) continue;
        if (key == "UserDatabasePassword")
            s.UserDatabasePassword = platform::Gbk(value);
        else if (key == "SuperAdministratorName")
            s.SuperAdministratorName = platform::gbk(value);
    }
    return s;
}

}  // namespace app
