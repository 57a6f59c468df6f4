#include "accounts/passwords.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/files.h"

namespace accounts {

namespace {

namespace fs = std::filesystem;

// "$vx1$" then 16 salt bytes and 32 digest bytes in lowercase hex: 102 bytes, longer than any
// plain password of the old 20-byte field and short enough for the 128-byte field.
constexpr std::string_view kStoredTag = "$vx1$";
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr std::size_t kDigestBytes = 32;

// The remembered password: "VXR1:" then hex(nonce || ciphertext with its tag).
constexpr std::string_view kProtectedTag = "VXR1:";
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kMacBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr const char* kKeyFile = ".key";

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::string toHex(const unsigned char* data, std::size_t n) {
    std::string hex(n * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, n);
    hex.pop_back();
    return hex;
}

bool isLowerHex(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Decodes exactly n bytes of hex; false for anything else.
bool fromHex(std::string_view hex, unsigned char* out, std::size_t n) {
    std::size_t len = 0;
    const char* end = nullptr;
    return hex.size() == n * 2 &&
           sodium_hex2bin(out, n, hex.data(), hex.size(), nullptr, &len, &end) == 0 && len == n &&
           end == hex.data() + hex.size();
}

bool digest(std::string_view password, const unsigned char* salt, unsigned char* out) {
    return crypto_pwhash(out, kDigestBytes, password.data(), password.size(), salt, kHashOpsLimit,
                         kHashMemLimit, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

std::string machineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = platform::files::readAll(file);
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        if (!id.empty()) return id;
    }
    return {};
}

// key is left untouched unless the whole file decodes: a damaged file must not overwrite part of
// a key already made.
bool readKeyFile(const fs::path& file, unsigned char* key) {
    std::string text = platform::files::readAll(file);
    std::array<unsigned char, kKeyBytes> read{};
    const bool ok = fromHex(text, read.data(), kKeyBytes);
    if (ok) std::copy(read.begin(), read.end(), key);
    sodium_memzero(read.data(), read.size());
    sodium_memzero(text.data(), text.size());
    return ok;
}

// A name beside the key file in the form of the program's own temporary files, which a start
// removes when the process that made it is gone.
fs::path keyTemporaryName(const fs::path& file, int n) {
    return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) +
                                 "." + std::to_string(n) + ".tmp");
}

// A private file (0600) beside `file` for the key: an unnamed one where the file system allows it,
// so that no temporary file with key bytes can outlive a kill; else a named one (*named).
int createKeyTemporary(const fs::path& file, fs::path* named) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    *named = keyTemporaryName(file, 0);
    return ::open(named->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// Gives the written temporary the name `to`; fails with EEXIST when that name is taken.
bool linkKeyTemporary(int fd, const fs::path& named, const fs::path& to) {
    if (!named.empty()) return ::link(named.c_str(), to.c_str()) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A new random key, written to a private temporary file and linked into place, so that a key
// file is never seen half-written or readable by others, and a key another start made first wins.
bool makeKeyFile(const fs::path& file, unsigned char* key) {
    fs::path named;
    const int fd = createKeyTemporary(file, &named);
    if (fd < 0) return false;
    randombytes_buf(key, kKeyBytes);
    std::string hex = toHex(key, kKeyBytes);
    const bool written =
        ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
    sodium_memzero(hex.data(), hex.size());
    bool placed = false;
    if (written) {
        if (linkKeyTemporary(fd, named, file)) {
            placed = true;
        } else if (errno == EEXIST && readKeyFile(file, key)) {
            placed = true;  // another start made it meanwhile: use that one
        } else if (errno == EEXIST) {
            // A damaged key is replaced.
            const fs::path fresh = keyTemporaryName(file, 1);
            placed =
                linkKeyTemporary(fd, named, fresh) && ::rename(fresh.c_str(), file.c_str()) == 0;
            if (!placed) ::unlink(fresh.c_str());
        }
    }
    ::close(fd);
    if (!named.empty()) ::unlink(named.c_str());
    return placed;
}

// The key of the remembered password: the random key of the user's own key file bound to this
// computer's identity through a keyed hash, so the file alone opens nothing elsewhere.
bool rememberKey(const fs::path& keyFolder, bool create, unsigned char* key) {
    const fs::path file = keyFolder / kKeyFile;
    std::array<unsigned char, kKeyBytes> fileKey{};
    bool ok = readKeyFile(file, fileKey.data());
    if (!ok && create) {
        // A folder that cannot be made fails the key file below.
        (void)platform::files::createPrivateFolder(keyFolder);
        ok = makeKeyFile(file, fileKey.data());
    }
    if (ok) {
        ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
        const std::string id = "Vexlo remembered password\n" + machineId();
        ok = crypto_generichash(key, kKeyBytes, bytes(id), id.size(), fileKey.data(),
                                fileKey.size()) == 0;
    }
    sodium_memzero(fileKey.data(), fileKey.size());
    return ok;
}

}  // namespace

std::size_t storedFormLength() { return kStoredTag.size() + kSaltBytes * 2 + 1 + kDigestBytes * 2; }

bool isStoredForm(const platform::Gbk& storedText) {
    const std::string_view stored = storedText.view();
    if (stored.size() != storedFormLength() || !stored.starts_with(kStoredTag)) return false;
    const std::string_view rest = stored.substr(kStoredTag.size());
    return rest[kSaltBytes * 2] == '$' && isLowerHex(rest.substr(0, kSaltBytes * 2)) &&
           isLowerHex(rest.substr(kSaltBytes * 2 + 1));
}

std::optional<platform::Gbk> HashPassword(const platform::Gbk& passwordText) {
    const std::string_view password = passwordText.view();
    if (!sodiumReady()) return std::nullopt;
    unsigned char salt[kSaltBytes];
    unsigned char out[kDigestBytes];
    randombytes_buf(salt, sizeof salt);
    if (!digest(password, salt, out)) return std::nullopt;
    std::string stored =
        std::string(kStoredTag) + toHex(salt, sizeof salt) + "$" + toHex(out, sizeof out);
    sodium_memzero(out, sizeof out);
    return platform::Gbk(std::move(stored));
}

bool VerifyPassword(const platform::Gbk& typedText, const platform::Gbk& storedText) {
    if (!sodiumReady()) return false;
    const std::string_view typed = typedText.view(), stored = storedText.view();
    if (!isStoredForm(storedText)) {
        // A plain value from before hashing: lengths may differ openly, the bytes may not leak.
        return typed.size() == stored.size() &&
               (typed.empty() || sodium_memcmp(typed.data(), stored.data(), typed.size()) == 0);
    }
    unsigned char salt[kSaltBytes];
    unsigned char want[kDigestBytes];
    unsigned char got[kDigestBytes];
    const std::string_view rest = stored.substr(kStoredTag.size());
    if (!fromHex(rest.substr(0, kSaltBytes * 2), salt, sizeof salt) ||
        !fromHex(rest.substr(kSaltBytes * 2 + 1), want, sizeof want) || !digest(typed, salt, got))
        return false;
    const bool same = sodium_memcmp(got, want, kDigestBytes) == 0;
    sodium_memzero(got, sizeof got);
    return same;
}

platform::Gbk ProtectPassword(const platform::Gbk& passwordText, const fs::path& keyFolder) {
    const std::string_view password = passwordText.view();
    if (!sodiumReady()) return {};
    unsigned char key[kKeyBytes];
    if (!rememberKey(keyFolder, true, key)) return {};
    std::string box(kNonceBytes + password.size() + kMacBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long len = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &len, bytes(password),
                                               password.size(), bytes(kProtectedTag),
                                               kProtectedTag.size(), nullptr, nonce, key);
    sodium_memzero(key, sizeof key);
    return platform::Gbk(std::string(kProtectedTag) + toHex(nonce, kNonceBytes + len));
}

std::optional<platform::Gbk> UnprotectPassword(const platform::Gbk& valueText,
                                               const fs::path& keyFolder) {
    const std::string_view value = valueText.view();
    if (!value.starts_with(kProtectedTag)) return valueText;
    const std::string_view hex = value.substr(kProtectedTag.size());
    if (!sodiumReady() || hex.size() % 2 != 0 || hex.size() / 2 < kNonceBytes + kMacBytes)
        return std::nullopt;
    std::string box(hex.size() / 2, '\0');
    auto* raw = reinterpret_cast<unsigned char*>(box.data());
    unsigned char key[kKeyBytes];
    if (!fromHex(hex, raw, box.size()) || !rememberKey(keyFolder, false, key)) return std::nullopt;
    std::string password(box.size() - kNonceBytes - kMacBytes, '\0');
    unsigned long long len = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(password.data()), &len, nullptr, raw + kNonceBytes,
        box.size() - kNonceBytes, bytes(kProtectedTag), kProtectedTag.size(), raw, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) return std::nullopt;
    password.resize(len);
    return platform::Gbk(std::move(password));
}

}  // namespace accounts
