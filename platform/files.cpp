// Files and folders on POSIX. Whole-file writes go through a temporary file in the target's own
// folder and a rename, so that a crash leaves the old or the new file and never a mix.
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform::files {

namespace {

// Failures that have no errno of their own.
constexpr int kNotRegular = -1;
constexpr int kTooLarge = -2;
constexpr int kReadOnly = -3;

// What the operator is told for each failure; any other is given as the C library words it.
constexpr struct {
    int error;
    const char* reason;
} kReasons[] = {
    {EACCES, "没有访问权限"},
    {EPERM, "没有访问权限"},
    {EROFS, "磁盘为只读"},
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "磁盘空间不足"},
    {EFBIG, "磁盘空间不足"},
    {EISDIR, "同名的文件夹占用了该文件名"},
    {EEXIST, "同名的文件已存在"},
    {ENOENT, "文件或文件夹不存在"},
    {ENOTDIR, "文件或文件夹不存在"},
    {kNotRegular, "不是普通文件"},
    {kTooLarge, "文件过大"},
    {kReadOnly, "文件为只读"},
};

// A step of a call that failed, with only its why: the public call says what could not be done
// and on which file.
Failure fail(int error) {
    const auto* known = std::find_if(std::begin(kReasons), std::end(kReasons),
                                     [&](const auto& r) { return r.error == error; });
    return {Gbk(), {}, gbk(known != std::end(kReasons) ? known->reason : std::strerror(error))};
}

// A step's failure as a failed read or write of the file.
Result<> asRead(const fs::path& file, Result<> step) {
    if (step) return {};
    return Failure{gbk("无法读取文件："), file, step.failure().why};
}

Result<> asWrite(const fs::path& file, Result<> step) {
    if (step) return {};
    return Failure{gbk("无法写入文件："), file, step.failure().why};
}

Result<> writeFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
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

// Writes `fill` into a temporary file, syncs it and renames it over the target. A target that
// could not be written in place is not replaced either: a read-only file stays as it is.
template <class Fill>
Result<> replaceAtomically(const fs::path& file, Fill fill) {
    if (file.empty() || file.filename().empty()) return fail(ENOENT);
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) return fail(EISDIR);
        if (!S_ISREG(old.st_mode)) return fail(kNotRegular);
        // Root passes access(); the mode bits still say the file is not to be written.
        if ((old.st_mode & 0222) == 0) return fail(kReadOnly);
        if (::access(file.c_str(), W_OK) != 0) return fail(errno);
    }
    fs::path temp;
    int fd = createTemporary(file, temp);
    if (fd < 0) return fail(errno);
    if (replacing) ::fchmod(fd, old.st_mode & 07777);  // a replaced file keeps its permissions
    Result<> ok = fill(fd);
    if (ok && ::fsync(fd) != 0) ok = fail(errno);
    if (::close(fd) != 0 && ok) ok = fail(errno);
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) ok = fail(errno);
    if (!ok) {
        ::unlink(temp.c_str());
        return ok;
    }
    syncFolder(file.parent_path());
    return {};
}

// ".NAME.PID.N.tmp" or ".NAME.PID.N.new": the process id of a temporary file of ours, 0 for any
// other name.
pid_t temporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const bool ours = name.ends_with(".tmp") || name.ends_with(".new");
    if (!ours) return 0;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - 4);
    const std::size_t counterDot = stem.rfind('.');
    if (counterDot == std::string_view::npos || counterDot + 1 == stem.size()) return 0;
    const std::size_t pidDot = stem.rfind('.', counterDot - 1);
    if (pidDot == std::string_view::npos || pidDot < 2 || pidDot + 1 == counterDot) return 0;
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid = stem.substr(pidDot + 1, counterDot - pidDot - 1);
    if (!digits(stem.substr(counterDot + 1)) || !digits(pid) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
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

fs::path allUsersFolder(std::string_view folderName) {
    // XDG: a relative XDG_CONFIG_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / folderName;
    const char* home = std::getenv("HOME");
    fs::path base;
    if (home && home[0]) {
        base = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = "/tmp";
    }
    return base / ".config" / folderName;
}

Result<> createPrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    if (errno == EEXIST && isFolder(folder)) return {};
    return asWrite(folder, fail(errno));
}

fs::path nativeName(const Gbk& gbkName) { return fs::path(utf8(gbkName)); }

Gbk gbkName(const fs::path& name) { return gbk(name.string()); }

bool isPlainFileName(const Gbk& gbkName) {
    const std::string_view name = gbkName.view();
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // "/" never occurs inside a GBK character; "\" does, so that one is searched character-wise.
    if (name.find('/') != std::string_view::npos) return false;
    if (findFirstChar(gbkName, '\\')) return false;
    // The native form must be plain too (a name that only becomes "." after conversion).
    std::string native = utf8(gbkName);
    return native != "." && native != ".." && native.find('/') == std::string::npos;
}

fs::path inFolder(const fs::path& folder, const Gbk& gbkName) {
    if (!isPlainFileName(gbkName)) return {};
    return folder / nativeName(gbkName);
}

Gbk untouchedText(const Gbk& reason) { return reason + gbk("\r\n该文件保持原样，未作任何修改。"); }

namespace {

// A big buffer asks for huge pages where they fit whole: touching tens of thousands of small
// pages for the first time costs more than reading a file into them.
void adviseHugePages(char* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = 2 << 20;
    const std::uintptr_t begin =
        (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    // Advice only: a kernel that declines it reads the file all the same.
    if (begin < end) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

Result<std::string> readRegular(const fs::path& file, std::size_t maxBytes, std::size_t room) {
    if (file.empty()) return std::string();
    // Non-blocking, so that opening a FIFO returns at once; only a regular file is then read.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        return asRead(file, fail(errno)).failure();
    }
    std::string bytes;
    struct stat st {};
    Result<> ok;
    if (::fstat(fd, &st) != 0) ok = fail(errno);
    if (ok && !S_ISREG(st.st_mode)) ok = fail(S_ISDIR(st.st_mode) ? EISDIR : kNotRegular);
    if (ok && static_cast<std::uint64_t>(st.st_size) > maxBytes) ok = fail(kTooLarge);
    if (ok) {
        bytes.reserve(static_cast<std::size_t>(st.st_size) + room);
        adviseHugePages(bytes.data(), bytes.capacity());
    }
    char buffer[64 * 1024];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = fail(errno);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) ok = fail(kTooLarge);  // grew while being read
    }
    ::close(fd);
    if (!ok) return asRead(file, ok).failure();
    return bytes;
}

std::string readAll(const fs::path& file, std::size_t room) {
    return readRegular(file, kAnySize, room).valueOr(std::string());
}

namespace {

// Opens an existing regular file for writing in place (access: O_WRONLY or O_RDWR), refused as
// replaceAtomically refuses it: its descriptor, or a failure.
Result<int> openInPlace(const fs::path& file, struct stat* st, int access = O_WRONLY) {
    if (file.empty()) return fail(ENOENT);
    const int fd = ::open(file.c_str(), access | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    Result<> ok;
    if (::fstat(fd, st) != 0) ok = fail(errno);
    if (ok && !S_ISREG(st->st_mode)) ok = fail(S_ISDIR(st->st_mode) ? EISDIR : kNotRegular);
    if (ok && (st->st_mode & 0222) == 0) ok = fail(kReadOnly);
    if (!ok) {
        ::close(fd);
        return ok.failure();
    }
    return fd;
}

Result<> pwriteFully(int fd, std::size_t at, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        at += static_cast<std::size_t>(n);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Stamp stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

Result<> writeAtStep(const fs::path& file, std::size_t at, std::string_view bytes, bool cut) {
    struct stat st {};
    const Result<int> opened = openInPlace(file, &st);
    if (!opened) return opened.failure();
    const int fd = *opened;
    const auto size = static_cast<std::size_t>(st.st_size);
    // A file of another size than expected is left untouched.
    Result<> ok;
    if (!(cut ? size >= at : size == at)) ok = fail(kNotRegular);
    const bool writing = ok.ok();
    if (ok && cut && size != at && ::ftruncate(fd, static_cast<off_t>(at)) != 0) ok = fail(errno);
    if (ok) ok = pwriteFully(fd, at, bytes);
    if (ok && ::fdatasync(fd) != 0) ok = fail(errno);
    // A failed write leaves the file as it was up to `at`, not a part of the new bytes; should
    // that cut fail too, the failure already reported stands for both.
    if (!ok && writing) (void)::ftruncate(fd, static_cast<off_t>(at));
    if (::close(fd) != 0 && ok) ok = fail(errno);
    return ok;
}

Result<> overwriteStep(const fs::path& file, Stamp* version, std::size_t at,
                       std::string_view expected, std::string_view bytes) {
    // Another version of the file, or other bytes there, is a file that changed under its writer.
    if (expected.size() != bytes.size()) return fail(kNotRegular);
    struct stat st {};
    const Result<int> opened = openInPlace(file, &st, O_RDWR);
    if (!opened) return opened.failure();
    const int fd = *opened;
    std::string there(expected.size(), '\0');
    Result<> ok;
    if (stampOf(st) != *version ||
        ::pread(fd, there.data(), there.size(), static_cast<off_t>(at)) !=
            static_cast<ssize_t>(there.size()) ||
        there != expected)
        ok = fail(kNotRegular);
    if (ok) ok = pwriteFully(fd, at, bytes);
    if (ok && ::fdatasync(fd) != 0) ok = fail(errno);
    if (ok && ::fstat(fd, &st) != 0) ok = fail(errno);
    if (ok) *version = stampOf(st);
    ::close(fd);
    return ok;
}

}  // namespace

Result<> writeAt(const fs::path& file, std::size_t at, std::string_view bytes, bool cut) {
    return asWrite(file, writeAtStep(file, at, bytes, cut));
}

std::optional<Stamp> stamp(const fs::path& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

Result<> overwriteInPlace(const fs::path& file, Stamp* version, std::size_t at,
                          std::string_view expected, std::string_view bytes) {
    return asWrite(file, overwriteStep(file, version, at, expected, bytes));
}

fs::path temporaryName(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    temp.replace_filename("." + file.filename().string() + "." + std::to_string(::getpid()) + "." +
                          std::to_string(counter++) + ".tmp");
    return temp;
}

Result<> writeAtomic(const fs::path& file, std::string_view bytes) {
    return asWrite(file, replaceAtomically(file, [&](int fd) {
                       return writeFully(fd, bytes.data(), bytes.size());
                   }));
}

Result<> copyFile(const fs::path& from, const fs::path& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return asRead(from, fail(errno));
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return asRead(from, fail(kNotRegular));
    }
    bool readFailed = false;
    Result<> ok = replaceAtomically(to, [&](int out) -> Result<> {
        char buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                readFailed = true;
                return fail(errno);
            }
            if (n == 0) return {};
            if (Result<> written = writeFully(out, buffer, static_cast<std::size_t>(n)); !written)
                return written;
        }
    });
    ::close(in);
    return readFailed ? asRead(from, ok) : asWrite(to, ok);
}

namespace {

Result<> moveStep(const fs::path& from, const fs::path& to) {
    struct stat st {};
    if (from.empty() || to.empty() || ::lstat(from.c_str(), &st) != 0) return fail(ENOENT);
    if (::lstat(to.c_str(), &st) == 0) return fail(EEXIST);
    // RENAME_NOREPLACE closes the gap between the test above and the rename.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return fail(errno);
    // File systems without RENAME_NOREPLACE.
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno);
    return {};
}

Result<> deleteStep(const fs::path& file) {
    struct stat st {};
    if (file.empty() || ::lstat(file.c_str(), &st) != 0) return fail(ENOENT);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (::unlink(file.c_str()) != 0) return fail(errno);
    return {};
}

Result<> deleteFolderStep(const fs::path& folder) {
    struct stat st {};
    if (folder.empty() || ::lstat(folder.c_str(), &st) != 0) return fail(ENOENT);
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) return fail(ec.value());
    return {};
}

Result<> createFolderStep(const fs::path& folder) {
    if (folder.empty()) return fail(ENOENT);
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    if (errno == EEXIST && isFolder(folder)) return {};
    return fail(errno);
}

}  // namespace

// The target is the file a move writes; a missing source is told on the target's name too, as
// the one the operator asked for.
Result<> moveFile(const fs::path& from, const fs::path& to) {
    return asWrite(to, moveStep(from, to));
}

Result<> deleteFile(const fs::path& file) { return asWrite(file, deleteStep(file)); }

Result<> deleteFolder(const fs::path& folder) { return asWrite(folder, deleteFolderStep(folder)); }

Result<> createFolder(const fs::path& folder) { return asWrite(folder, createFolderStep(folder)); }

void failWritesPastSizeLimit() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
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

int removeLeftovers(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = temporaryOwner(it->path().filename().string());
        // A writer still alive (another copy of the program) keeps its file.
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError) && ::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

void setHiddenSystem(const fs::path&) {
    // Linux has no hidden or system attribute; a dot name would change the file's name instead.
}

}  // namespace platform::files
