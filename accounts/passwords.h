#pragma once
// The two secret forms of the accounts: the stored form of a password in the user database (a
// salted Argon2id digest) and the protected form of a remembered password in config.ini
// (authenticated encryption under a key only the same OS user on the same computer can rebuild).
// Texts in and out are GBK bytes; nothing here shows, logs or keeps a password.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace accounts {

// Argon2id cost of the stored form (3 passes over 32 MiB): about 0.1 s for a sign-in here, well
// inside the half second a sign-in may take, also on a busy or smaller machine.
inline constexpr unsigned long long kHashOpsLimit = 3;
inline constexpr std::size_t kHashMemLimit = 32u * 1024u * 1024u;
// Length of every stored form (tag, hex salt, "$", hex digest).
std::size_t storedFormLength();

// True when the value has exactly the stored form; anything else is a plain stored password.
bool isStoredForm(const platform::Gbk& stored);
// The stored form of a password with a new random salt; nullopt when hashing failed (no memory).
std::optional<platform::Gbk> HashPassword(const platform::Gbk& password);
// A typed password against a stored 密码 value: the digest under the stored salt for the stored
// form, else a byte-for-byte comparison with the plain value (both in constant time).
bool VerifyPassword(const platform::Gbk& typed, const platform::Gbk& stored);

// The protected form of a remembered password; empty when no key could be made (nothing is then
// remembered). The key file lives in keyFolder (the sign-in folder of the user's own profile).
platform::Gbk ProtectPassword(const platform::Gbk& password,
                              const std::filesystem::path& keyFolder);
// The password back from its protected form; a value without the tag is returned as it is;
// nullopt when the value does not decrypt (another user or computer, a damaged value, no key).
std::optional<platform::Gbk> UnprotectPassword(const platform::Gbk& value,
                                               const std::filesystem::path& keyFolder);

}  // namespace accounts
