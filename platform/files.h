#pragma once
// Files and folders as the program uses them. Paths are native (std::filesystem::path); a GBK file
// name becomes a native (UTF-8) name only here. Failures are reported by result, never by a
// message: the handlers decide what to show.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace platform::files {

namespace fs = std::filesystem;

// The folder that holds the program file (argv[0] resolved through /proc/self/exe).
fs::path programFolder();
// The sign-in settings folder: ${XDG_CONFIG_HOME:-$HOME/.config}/VexloApp. Not created here.
fs::path allUsersFolder();
// Creates a folder readable by its owner only (0700), with any missing parents; true when it
// exists afterwards (an existing folder keeps its permissions).
bool createPrivateFolder(const fs::path& folder);

// A GBK file name as a native file name (UTF-8 on Linux).
fs::path nativeName(std::string_view gbkName);
// A native file name as GBK text.
Gbk gbkName(const fs::path& name);

// True for a plain file name: not empty, not "." or "..", no "/" or "\" (character-wise), no NUL.
// Any text that becomes a file name goes through this before it reaches the file system.
bool isPlainFileName(std::string_view gbkName);
// folder / name, or an empty path when the name is not plain (reads then see a missing file).
fs::path inFolder(const fs::path& folder, std::string_view gbkName);

// The whole file; no bytes when it is missing or unreadable.
std::string readAll(const fs::path& file);
// A name beside the file for building its replacement: hidden, unique to this process and call.
fs::path temporaryName(const fs::path& file);
// Replaces the file atomically: temporary file in the same folder, flush, fsync, rename. On any
// failure the old file stays whole and false is returned.
bool writeAtomic(const fs::path& file, std::string_view bytes);
// Copies, replacing the target. False on failure.
bool copyFile(const fs::path& from, const fs::path& to);
// Renames; fails when the target exists or the source is missing.
bool moveFile(const fs::path& from, const fs::path& to);
// Deletes a file; a path naming a folder deletes nothing.
bool deleteFile(const fs::path& file);
// Deletes a folder with everything in it.
bool deleteFolder(const fs::path& folder);
// Creates one folder level (the parent must exist); true when the folder exists afterwards.
bool createFolder(const fs::path& folder);
// True for an existing file or folder.
bool exists(const fs::path& path);
// The regular files directly in a folder (hidden ones included) as full paths, sorted by name.
std::vector<fs::path> listFiles(const fs::path& folder);
int countFiles(const fs::path& folder);
// Hidden and system attributes: Linux has none, so this does nothing (kept so callers read like
// the system they implement).
void setHiddenSystem(const fs::path& path);

}  // namespace platform::files
