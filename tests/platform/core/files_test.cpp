/*
 * Tests for platform::files, run against real files. Each test writes into its own temporary
 * folder, calls one file operation, then checks the bytes and permission bits on disk with
 * readBytes and modeOf. ScopedEnv sets environment variables and puts them back, so allUsersFolder
 * can be checked under chosen XDG_CONFIG_HOME and HOME values. Most cases check failure as well: a
 * missing source, an existing target, a folder where a file is expected or an absent parent gives
 * false or empty bytes and leaves the disk unchanged.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "tests/support/tempfolder.h"

namespace {

namespace files = platform::files;
using platform::gbk;
using test::readBytes;
using test::writeBytes;

class Files : public ::testing::Test {
protected:
    // A fresh folder per test, so no test sees another's files.
    test::TempFolder m_folder;
};

// Keeps only the permission bits (07777) and drops the file-type bits; if stat fails, st stays
// zeroed and the mode reads 0.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is saved before the change; a null value unsets the variable instead of
    // setting it.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = ::getenv(name)) m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Puts back the saved value, or unsets the name if it had none; nested scopes therefore
    // restore in reverse order.
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    // Holds the caller's pointer, so the name must outlive this object; every caller here passes a
    // string literal.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(Files, ProgramFolderHoldsTheRunningProgram) {
    EXPECT_EQ(files::programFolder(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

TEST_F(Files, AllUsersFolderFollowsXdgConfigHome) {
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg/here");
        EXPECT_EQ(files::allUsersFolder("VexloApp"), "/cfg/here/VexloApp");
    }
    // HOME is pinned only after the first block, so the fallback to HOME/.config is checked
    // against a known home.
    ScopedEnv home("HOME", "/home/op");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(files::allUsersFolder("VexloApp"), "/home/op/.config/VexloApp");
    }
    // A relative XDG_CONFIG_HOME is not used; the path still comes from HOME.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/path");  // invalid by XDG: ignored
    EXPECT_EQ(files::allUsersFolder("VexloApp"), "/home/op/.config/VexloApp");
}

TEST_F(Files, PrivateFolderIsOwnerOnlyAndMadeWithItsParents) {
    auto folder = m_folder / "config" / "VexloApp";
    // Neither "config" nor "VexloApp" exists yet, so this also makes the parent.
    ASSERT_TRUE(files::createPrivateFolder(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_TRUE(files::createPrivateFolder(folder));  // already there
    writeBytes(m_folder / "plain", "x");
    // A plain file already holding the name makes the call fail.
    EXPECT_FALSE(files::createPrivateFolder(m_folder / "plain"));
}

TEST_F(Files, OnlyPlainNamesReachTheFileSystem) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {gbk("张三.jpg").bytes(), true},
        {"...", true},
        {"\x81\x5C.jpg", true},  // 乗: its second byte is no backslash
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"..\\x", false},
        {"a\\", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        const platform::Gbk name(c.name);
        EXPECT_EQ(files::isPlainFileName(name), c.plain) << platform::utf8(name);
        // inFolder returns an empty path exactly when the name is not plain.
        EXPECT_EQ(files::inFolder(m_folder.path(), name).empty(), !c.plain);
    }
    EXPECT_EQ(files::inFolder("/run", gbk("张三.jpg")), std::filesystem::path("/run/张三.jpg"));
    EXPECT_EQ(files::gbkName("张三.jpg"), gbk("张三.jpg"));
    EXPECT_EQ(files::nativeName(gbk("张三.jpg")), "张三.jpg");
}

TEST_F(Files, ReadAllGivesNoBytesForWhatCannotBeRead) {
    // The explicit length keeps the embedded NUL; 0xFF and CRLF must come back unchanged.
    const std::string bytes("a\0\xFF\r\n", 5);
    writeBytes(m_folder / "f", bytes);
    EXPECT_EQ(files::readAll(m_folder / "f"), bytes);
    EXPECT_EQ(files::readAll(m_folder / "missing"), "");
    // A folder and an empty path both read as no bytes, the same as a missing file.
    EXPECT_EQ(files::readAll(m_folder.path()), "");
    EXPECT_EQ(files::readAll({}), "");
}

TEST_F(Files, WriteAtomicReplacesWholeAndLeavesNoTemporaryFile) {
    auto file = m_folder / "中奖名单.txt";
    ASSERT_TRUE(files::writeAtomic(file, "old"));
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(files::writeAtomic(file, gbk(" 幸运星榜单").view()));
    EXPECT_EQ(readBytes(file), gbk(" 幸运星榜单").bytes());
    EXPECT_EQ(modeOf(file), 0640u);  // a replaced file keeps its permissions
    // One file only: no temporary file is left beside the target.
    EXPECT_EQ(files::countFiles(m_folder.path()), 1);

    std::filesystem::create_directory(m_folder / "dir");
    // A folder at the target is refused and stays a folder.
    EXPECT_FALSE(files::writeAtomic(m_folder / "dir", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "dir"));
    EXPECT_FALSE(files::writeAtomic(m_folder / "absent" / "f", "x"));
    EXPECT_EQ(files::countFiles(m_folder.path()), 1);
}

TEST_F(Files, CopyReplacesTheTarget) {
    writeBytes(m_folder / "a", "new");
    writeBytes(m_folder / "b", "old and longer");
    ASSERT_TRUE(files::copyFile(m_folder / "a", m_folder / "b"));
    EXPECT_EQ(readBytes(m_folder / "b"), "new");
    EXPECT_EQ(readBytes(m_folder / "a"), "new");
    EXPECT_FALSE(files::copyFile(m_folder / "missing", m_folder / "b"));
    EXPECT_EQ(readBytes(m_folder / "b"), "new");
    EXPECT_FALSE(files::copyFile(m_folder / "a", m_folder / "absent" / "c"));
}

TEST_F(Files, MoveFailsWhenTheTargetExistsOrTheSourceIsMissing) {
    writeBytes(m_folder / "a", "A");
    writeBytes(m_folder / "b", "B");
    // moveFile never overwrites: both files keep their bytes.
    EXPECT_FALSE(files::moveFile(m_folder / "a", m_folder / "b"));
    EXPECT_EQ(readBytes(m_folder / "a"), "A");
    EXPECT_EQ(readBytes(m_folder / "b"), "B");
    EXPECT_FALSE(files::moveFile(m_folder / "missing", m_folder / "c"));
    ASSERT_TRUE(files::moveFile(m_folder / "a", m_folder / "c"));
    EXPECT_FALSE(files::exists(m_folder / "a"));
    EXPECT_EQ(readBytes(m_folder / "c"), "A");
}

TEST_F(Files, DeleteFileNeverDeletesAFolder) {
    std::filesystem::create_directories(m_folder / "photos" / "sub");
    writeBytes(m_folder / "photos" / "x.jpg", "x");
    EXPECT_FALSE(files::deleteFile(m_folder / "photos"));
    EXPECT_TRUE(files::exists(m_folder / "photos" / "x.jpg"));
    EXPECT_TRUE(files::deleteFile(m_folder / "photos" / "x.jpg"));
    EXPECT_FALSE(files::exists(m_folder / "photos" / "x.jpg"));
    // Deleting a file that is already gone fails.
    EXPECT_FALSE(files::deleteFile(m_folder / "photos" / "x.jpg"));

    writeBytes(m_folder / "photos" / "sub" / "y.jpg", "y");
    EXPECT_FALSE(files::deleteFolder(m_folder / "photos" / "sub" / "y.jpg"));
    // Removes the folder with its file and its subfolder.
    EXPECT_TRUE(files::deleteFolder(m_folder / "photos"));
    EXPECT_FALSE(files::exists(m_folder / "photos"));
}

TEST_F(Files, CreateFolderMakesOneLevel) {
    // Parents are not created, and nothing is left behind.
    EXPECT_FALSE(files::createFolder(m_folder / "a" / "b"));
    EXPECT_FALSE(files::exists(m_folder / "a"));
    EXPECT_TRUE(files::createFolder(m_folder / "a"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "a"));
}

TEST_F(Files, ListFilesGivesRegularFilesHiddenIncludedByName) {
    writeBytes(m_folder / "b.jpg", "");
    writeBytes(m_folder / ".hidden", "");
    writeBytes(m_folder / "a.jpg", "");
    std::filesystem::create_directory(m_folder / "folder");
    // Sorted by name; ".hidden" comes first because '.' sorts before 'a'.
    std::vector<std::filesystem::path> expected = {m_folder / ".hidden", m_folder / "a.jpg",
                                                   m_folder / "b.jpg"};
    EXPECT_EQ(files::listFiles(m_folder.path()), expected);
    EXPECT_EQ(files::countFiles(m_folder.path()), 3);
    EXPECT_EQ(files::countFiles(m_folder / "absent"), 0);
}

TEST_F(Files, HiddenSystemChangesNothing) {
    writeBytes(m_folder / "database.edb", "x");
    mode_t before = modeOf(m_folder / "database.edb");
    files::setHiddenSystem(m_folder / "database.edb");
    // An absent path raises no error and creates no file.
    files::setHiddenSystem(m_folder / "absent");
    EXPECT_EQ(modeOf(m_folder / "database.edb"), before);
    EXPECT_EQ(files::listFiles(m_folder.path()).size(), 1u);
}

}  // namespace
