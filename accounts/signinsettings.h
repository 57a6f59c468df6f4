#pragma once
// config.ini of the sign-in folder, section 用户信息: the remembered user name, the protected
// remembered password and the two sign-in options, read and written one key at a time. Every write
// replaces the file atomically and leaves it readable by its owner only; failures are silent, as
// nothing is remembered when the folder cannot be written.
#include <filesystem>
#include <string_view>

#include "platform/ini.h"

namespace accounts {

class SignInSettings {
public:
    explicit SignInSettings(const std::filesystem::path& signInFolder);

    // The value of a key (its UTF-8 name as written in the source); empty when missing.
    platform::Gbk read(const char* key) const;
    // Only the exact text "1" turns an option on.
    bool isOn(const char* key) const { return read(key) == "1"; }
    void write(const char* key, const platform::Gbk& value);

    const std::filesystem::path& path() const { return m_ini.path(); }

private:
    platform::IniFile m_ini;
};

}  // namespace accounts
