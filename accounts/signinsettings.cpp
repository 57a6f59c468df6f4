#include "accounts/signinsettings.h"

#include <system_error>

namespace accounts {

namespace {

const platform::Gbk& section() {
    static const platform::Gbk name = platform::gbk("用户信息");
    return name;
}

}  // namespace

SignInSettings::SignInSettings(const std::filesystem::path& signInFolder)
    : m_ini(signInFolder / "config.ini") {}

platform::Gbk SignInSettings::read(const char* key) const {
    return m_ini.read(section(), platform::gbk(key));
}

void SignInSettings::write(const char* key, const platform::Gbk& value) {
    if (!m_ini.write(section(), platform::gbk(key), value)) return;
    // The file holds the remembered password: owner only, whatever the umask made of it.
    std::error_code ec;
    std::filesystem::permissions(
        m_ini.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ec);
}

}  // namespace accounts
