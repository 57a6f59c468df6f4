// Files and folders on POSIX. Whole-file writes go through a temporary file in the target's own
// folder and a rename, so that a crash leaves the old or the new file and never a mix.
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace platform::files {

namespace {

bool writeFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in the folder survive a crash.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new, unused file beside the target; its descriptor, or -1.
int createTemporary(const fs::path& target, fs::path& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temporaryName(target);
        // 0666 so that the umask gives a new file the usual permissions.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes `fill` into a temporary file, syncs it and renames it over the target.
template <class Fill>
bool replaceAtomically(const fs::path& file, Fill fill) {
    if (file.empty() || file.filename().empty()) return false;
    fs::path temp;
    int fd = createTemporary(file, temp);
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        ::fchmod(fd, old.st_mode & 07777);  // a replaced file keeps its permissions
    }
    bool ok = fill(fd) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

bool isFolder(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

fs::path programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path allUsersFolder() {
    // XDG: a relative XDG_CONFIG_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "VexloApp";
    const char* home = std::getenv("HOME");
    fs::path base;
    if (home && home[0]) {
        base = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = "/tmp";
    }
    return base / ".config" / "VexloApp";
}

bool createPrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    return errno == EEXIST && isFolder(folder);
}

fs::path nativeName(std::string_view gbkName) { return fs::path(utf8(gbkName)); }

Gbk gbkName(const fs::path& name) { return gbk(name.string()); }

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // "/" never occurs inside a GBK character; "\" does, so that one is searched character-wise.
    if (name.find('/') != std::string_view::npos) return false;
    if (findFirstChar(name, '\\')) return false;
    // The native form must be plain too (a name that only becomes "." after conversion).
    std::string native = utf8(name);
    return native != "." && native != ".." && native.find('/') == std::string::npos;
}

fs::path inFolder(const fs::path& folder, std::string_view gbkName) {
    if (!isPlainFileName(gbkName)) return {};
    return folder / nativeName(gbkName);
}

std::string readAll(const fs::path& file) {
    if (file.empty() || isFolder(file)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string bytes;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return {};
    return bytes;
}

fs::path temporaryName(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    temp.replace_filename("." + file.filename().string() + "." + std::to_string(::getpid()) + "." +
                          std::to_string(counter++) + ".tmp");
    return temp;
}

bool writeAtomic(const fs::path& file, std::string_view bytes) {
    return replaceAtomically(file,
                             [&](int fd) { return writeFully(fd, bytes.data(), bytes.size()); });
}

bool copyFile(const fs::path& from, const fs::path& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    bool ok = replaceAtomically(to, [&](int out) {
        char buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;
            if (!writeFully(out, buffer, static_cast<std::size_t>(n))) return false;
        }
    });
    ::close(in);
    return ok;
}

bool moveFile(const fs::path& from, const fs::path& to) {
    struct stat st {};
    if (from.empty() || to.empty() || ::lstat(from.c_str(), &st) != 0) return false;
    if (::lstat(to.c_str(), &st) == 0) return false;
    // RENAME_NOREPLACE closes the gap between the test above and the rename.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;  // file systems without RENAME_NOREPLACE
}

bool deleteFile(const fs::path& file) {
    struct stat st {};
    if (file.empty() || ::lstat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(file.c_str()) == 0;
}

bool deleteFolder(const fs::path& folder) {
    struct stat st {};
    if (folder.empty() || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec;
}

bool createFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    return errno == EEXIST && isFolder(folder);
}

bool exists(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

std::vector<fs::path> listFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int countFiles(const fs::path& folder) { return static_cast<int>(listFiles(folder).size()); }

void setHiddenSystem(const fs::path&) {
    // Linux has no hidden or system attribute; a dot name would change the file's name instead.
}

}  // namespace platform::files
