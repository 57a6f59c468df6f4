// What a kill cannot show: a replaced file reaches the disk before its new name does, and the new
// name reaches it too. This program stands between the file layer and the C library, so that it
// sees every fsync and rename that a write makes, in order.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_calls;
bool g_tracing = false;

std::string pathOf(int fd) {
    char target[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    if (g_tracing) g_calls.push_back("fsync " + pathOf(fd));
    return real<int (*)(int)>("fsync")(fd);
}

extern "C" int fdatasync(int fd) {
    if (g_tracing) g_calls.push_back("fsync " + pathOf(fd));
    return real<int (*)(int)>("fdatasync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
    if (g_tracing) g_calls.push_back(std::string("rename ") + from + " -> " + to);
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

namespace {

// The calls that `write` made.
template <class Write>
std::vector<std::string> traced(Write write) {
    g_calls.clear();
    g_tracing = true;
    const bool ok = static_cast<bool>(write());
    g_tracing = false;
    EXPECT_TRUE(ok);
    return g_calls;
}

TEST(FileSync, AReplacementIsOnDiskBeforeItsNameAndItsNameAfter) {
    test::TempFolder folder;
    const std::string dir = fs::canonical(folder.path()).string();
    const fs::path file = fs::path(dir) / "中奖名单.txt";
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        const auto calls = traced(
            [&] { return platform::files::writeAtomic(file, existing ? "second" : "first"); });
        ASSERT_EQ(calls.size(), 3u);
        // The temporary file beside the target is synced, renamed over it, then the folder.
        const std::string temp = calls[0].substr(std::string("fsync ").size());
        EXPECT_EQ(fs::path(temp).parent_path(), fs::path(dir)) << calls[0];
        EXPECT_NE(temp, file.string());
        EXPECT_EQ(calls[1], "rename " + temp + " -> " + file.string());
        EXPECT_EQ(calls[2], "fsync " + dir);
    }
    EXPECT_EQ(platform::files::readAll(file), "second");
}

}  // namespace
