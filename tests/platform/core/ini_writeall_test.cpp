// Several INI writes as one replacement of the file: the same bytes as the writes one by one, but
// a single new file, so a crash can leave only the old content or the new.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/ini.h"
#include "tests/support/tempfolder.h"

namespace {

using test::readBytes;
using test::writeBytes;

class IniWriteAll : public ::testing::Test {
protected:
    // Returns 0 when stat fails, so a missing file reads as inode 0. The tests compare inodes
    // because a replaced file gets a new one, while a file left alone keeps its own.
    ino_t inode() const {
        struct stat st {};
        return ::stat(m_path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    test::TempFolder m_folder;
    std::filesystem::path m_path = m_folder / "setting.ini";
};

TEST_F(IniWriteAll, GivesTheBytesOfTheSameWritesOneByOne) {
    const std::string original = "; kept\r\n[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3";
    // The edits mix an overwrite, a removal (nullopt), a new key in an existing section, a new
    // section, a second write to the same key and case-different names; the later write to x wins,
    // so x ends as 11.
    const std::vector<platform::IniFile::Edit> edits = {
        {"a", "x", platform::Gbk("10")},  {"a", "y", std::nullopt},
        {"b", "new", platform::Gbk("4")}, {"c", "k", platform::Gbk("v")},
        {"a", "x", platform::Gbk("11")},  {"B", "Z", platform::Gbk("5")}};
    writeBytes(m_path, original);
    platform::IniFile one(m_path);
    for (const auto& e : edits)
        ASSERT_TRUE(e.value ? one.write(e.section, e.key, *e.value) : one.remove(e.section, e.key));
    // The expected bytes come from the same edits applied one by one, so writeAll is measured
    // against write and remove rather than against a hand-written string.
    const std::string expected = readBytes(m_path);

    writeBytes(m_path, original);
    platform::IniFile all(m_path);
    EXPECT_TRUE(all.writeAll(edits));
    EXPECT_EQ(readBytes(m_path), expected);
    EXPECT_EQ(all.read("a", platform::Gbk("x")), platform::Gbk("11"));
}

TEST_F(IniWriteAll, ReplacesTheFileOnceOrNotAtAll) {
    writeBytes(m_path, "[s]\r\nk=v\r\n");
    platform::IniFile ini(m_path);
    const ino_t before = inode();
    // Both edits change nothing: k already holds v, and gone is absent.
    EXPECT_TRUE(ini.writeAll({{"s", "k", platform::Gbk("v")}, {"s", "gone", std::nullopt}}));
    EXPECT_EQ(inode(), before) << "nothing changed, yet the file was rewritten";

    EXPECT_TRUE(ini.writeAll({{"s", "k", platform::Gbk("w")}, {"t", "k", platform::Gbk("v")}}));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(readBytes(m_path), "[s]\r\nk=w\r\n[t]\r\nk=v\r\n");
}

TEST_F(IniWriteAll, ARefusedNameIsPassedOverAndReported) {
    platform::IniFile ini(m_path);
    // The key holding "=" is refused and reported by the false result, while the edits before and
    // after it still land.
    EXPECT_FALSE(ini.writeAll({{"s", "a", platform::Gbk("1")},
                               {"s", "bad=key", platform::Gbk("2")},
                               {"s", "b", platform::Gbk("3")}}));
    EXPECT_EQ(readBytes(m_path), "[s]\r\na=1\r\nb=3\r\n");
}

TEST_F(IniWriteAll, AFolderThatCannotTakeTheFileLeavesNothing) {
    platform::IniFile ini(m_folder / "absent" / "x.ini");
    EXPECT_FALSE(ini.writeAll({{"s", "k", platform::Gbk("v")}}));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "absent"));
}

}  // namespace
