#pragma once
// Files and folders as the program uses them. Paths are native (std::filesystem::path); a GBK file
// name becomes a native (UTF-8) name only here. Failures are reported by result, never by a
// message: the handlers decide what to show; a Failure says what could not be done (read or write),
// on which file, and why as the operator is told it ("没有访问权限" and the like).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/text.h"

namespace platform::files {

namespace fs = std::filesystem;

// The folder that holds the program file (argv[0] resolved through /proc/self/exe).
fs::path programFolder();
// The sign-in settings folder: ${XDG_CONFIG_HOME:-$HOME/.config}/<folderName>. Not created here.
fs::path allUsersFolder(std::string_view folderName);
// Creates a folder readable by its owner only (0700), with any missing parents; true when it
// exists afterwards (an existing folder keeps its permissions).
Result<> createPrivateFolder(const fs::path& folder);

// A GBK file name as a native file name (UTF-8 on Linux).
fs::path nativeName(const Gbk& gbkName);
// A native file name as GBK text.
Gbk gbkName(const fs::path& name);

// True for a plain file name: not empty, not "." or "..", no "/" or "\" (character-wise), no NUL.
// Any text that becomes a file name goes through this before it reaches the file system.
bool isPlainFileName(const Gbk& gbkName);
// folder / name, or an empty path when the name is not plain (reads then see a missing file).
fs::path inFolder(const fs::path& folder, const Gbk& gbkName);

// A message-box text and that the file was left as it was ("\r\n该文件保持原样，未作任何修改。"
// after it); Failure::untouchedText() for a failure.
Gbk untouchedText(const Gbk& reason);

// No limit on a file's size.
inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);
// The whole file; no bytes when it is missing or unreadable. Only regular files are read (a FIFO
// or a device never blocks or floods the program); a file larger than maxBytes reads as
// unreadable. A failure ("无法读取文件：") when the file exists but cannot be read.
// `room` more bytes are reserved beyond the file's, for a caller that will add to them.
Result<std::string> readRegular(const fs::path& file, std::size_t maxBytes = kAnySize,
                                std::size_t room = 0);
std::string readAll(const fs::path& file, std::size_t room = 0);
// A name beside the file for building its replacement: hidden, unique to this process and call.
fs::path temporaryName(const fs::path& file);
// Replaces the file atomically: temporary file in the same folder, flush, fsync, rename. A target
// that is read-only (no write bits, even for root), a folder or no regular file is refused. On any
// failure ("无法写入文件：") the old file stays whole.
Result<> writeAtomic(const fs::path& file, std::string_view bytes);
// Writes `bytes` at byte `at` of an existing regular file, cutting it there first when `cut`,
// then syncs it: the cost of a few bytes, whatever the file's size. Refused like writeAtomic for
// a file that is read-only or no regular file, and when the file is shorter than `at`, or (without
// `cut`) is not exactly `at` bytes long: a file that changed under its writer is not added to.
// On a failure the bytes already there before `at` are kept.
Result<> writeAt(const fs::path& file, std::size_t at, std::string_view bytes, bool cut = false);
// What tells a file's version apart: another write, replacement or deletion changes it.
struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0;  // ns
    bool operator==(const Stamp&) const = default;
};
// nullopt for a missing file: a question with "not there" as an answer, not a failure.
std::optional<Stamp> stamp(const fs::path& file);
// Overwrites `expected` at byte `at` with `bytes` of the same size, in place and synced, only
// while the file is the version `*version` says and holds `expected` there; `*version` then
// becomes the new one. A failure, with nothing written, otherwise.
Result<> overwriteInPlace(const fs::path& file, Stamp* version, std::size_t at,
                          std::string_view expected, std::string_view bytes);
// Copies, replacing the target. A source that cannot be read fails as a read of it.
Result<> copyFile(const fs::path& from, const fs::path& to);
// Renames; fails when the target exists or the source is missing.
Result<> moveFile(const fs::path& from, const fs::path& to);
// Deletes a file; a path naming a folder deletes nothing.
Result<> deleteFile(const fs::path& file);
// Deletes a folder with everything in it.
Result<> deleteFolder(const fs::path& folder);
// Creates one folder level (the parent must exist); succeeds when the folder exists afterwards.
Result<> createFolder(const fs::path& folder);
// Removes this program's own temporary files left in a folder by a process that was killed while
// writing (the whole-file writes' ".NAME.PID.N.tmp", the record database's ".NAME.PID.N.new"),
// when that process is gone. Returns how many were removed.
int removeLeftovers(const fs::path& folder);
// From now on a write past the process's file-size limit (ulimit -f) fails with EFBIG, which is
// told like a full disk, instead of ending the process by SIGXFSZ.
void failWritesPastSizeLimit();
// True for an existing file or folder.
bool exists(const fs::path& path);
// The regular files directly in a folder (hidden ones included) as full paths, sorted by name.
std::vector<fs::path> listFiles(const fs::path& folder);
int countFiles(const fs::path& folder);
// Hidden and system attributes: Linux has none, so this does nothing (kept so callers read like
// the system they implement).
void setHiddenSystem(const fs::path& path);

}  // namespace platform::files
