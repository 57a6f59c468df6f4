#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/text.h"
#include "tests/support/gbkbytes.h"
#include "tests/support/tempfolder.h"

namespace {

using platform::gbk;
using test::readBytes;
using test::writeBytes;

class IniFile : public ::testing::Test {
protected:
    test::TempFolder m_folder;
    std::filesystem::path m_path = m_folder / "setting.ini";
    platform::IniFile m_ini{m_path};
};

// A draw-settings file as the Windows private-profile functions leave it: GBK, CRLF, no BOM.
std::string windowsSettingFile() {
    return gbk("[项目0]\r\n项目名称=特等奖\r\n名额=1\r\n单次名额=1\r\n奖品=iPhone 6 手机1部\r\n"
               "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=100\r\n"
               "活动语句=庆典一堂喜,花开四化荣;改革春风催劲羽,振兴喜庆鼓鹏程.祝你好运!\r\n")
        .bytes();
}

TEST_F(IniFile, ReadsAFileWrittenOnWindows) {
    writeBytes(m_path, windowsSettingFile());
    EXPECT_EQ(m_ini.read(gbk("项目0"), gbk("项目名称")), gbk("特等奖"));
    EXPECT_EQ(m_ini.read(gbk("项目0"), gbk("奖品")), gbk("iPhone 6 手机1部"));
    EXPECT_EQ(m_ini.read(gbk("抽奖"), gbk("抽奖速度")), platform::Gbk("100"));
    EXPECT_EQ(m_ini.read(gbk("抽奖"), gbk("活动语句")),
              gbk("庆典一堂喜,花开四化荣;改革春风催劲羽,振兴喜庆鼓鹏程.祝你好运!"));
}

TEST_F(IniFile, ReadingRulesOfThePrivateProfileReader) {
    writeBytes(m_path,
               "[Section1]\r\nNaMe1=v1\r\n"
               "  [ spaced ]  \nkey = b=c  \r"  // LF and CR alone end lines too
               "[quotes]\r\nq1=\"val2\"\r\nq2='x'\r\nq3=\"mixed'\r\nq4=\"\r\n"
               "[comments]\r\n;hidden=1\r\nk=v ;x\r\n#k=hash\r\nnovalue\r\n"
               "[dup]\r\nd=first\r\nd=second\r\n[dup]\r\nonlyhere=1\r\n"
               "[broken\r\nb=in broken\r\n"
               "[\x81\x41]\r\n\x81\x41=upper tail\r\n");
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"section1", "name1", "v1"},        // ASCII letters fold
        {"  SECTION1 ", "\tNAME1 ", "v1"},  // the caller's names are trimmed
        {"spaced", "key", "b=c"},           // split at the first "=", value trimmed
        {"quotes", "q1", "val2"},           // one outer pair of equal quotes goes
        {"quotes", "q2", "x"},
        {"quotes", "q3", "\"mixed'"},
        {"quotes", "q4", "\""},
        {"comments", ";hidden", ""},
        {"comments", "hidden", ""},
        {"comments", "k", "v ;x"},   // no inline comments
        {"comments", "#k", "hash"},  // "#" is not special
        {"comments", "novalue", ""},
        {"dup", "d", "first"},    // first key wins
        {"dup", "onlyhere", ""},  // only the first section of a name is searched
        {"broken", "b", ""},      // "[" without "]" opens no section
        {"dup", "b", ""},         // ... its lines belong to the section before
        {"\x81\x41", "\x81\x41", "upper tail"},
        {"\x81\x61", "\x81\x41", ""},  // second bytes never fold: 丄 (81 41) is not 乤 (81 61)
        {"\x81\x41", "\x81\x61", ""},
        {"missing", "k", ""},
        {"section1", "missing", ""},
    };
    const platform::IniFile::Snapshot snapshot = m_ini.snapshot();
    for (const Case& c : cases) {
        const platform::Gbk section = test::raw(c.section), key = test::raw(c.key);
        EXPECT_EQ(m_ini.read(section, key), test::raw(c.expected)) << c.section << "/" << c.key;
        EXPECT_EQ(snapshot.read(section, key), test::raw(c.expected))
            << "snapshot " << c.section << "/" << c.key;
    }
}

TEST_F(IniFile, SnapshotHoldsTheFileAsItWasWhenTaken) {
    EXPECT_EQ(m_ini.snapshot().read("s", platform::Gbk("k")), platform::Gbk(""));  // no file yet
    writeBytes(m_path, "[s]\r\nk=old\r\nlong=" + std::string(20000, 'x') + "\r\n");
    const platform::IniFile::Snapshot taken = m_ini.snapshot();
    ASSERT_TRUE(m_ini.write("s", "k", "new"));
    const platform::IniFile::Snapshot copy = taken;  // a copy reads as its original
    EXPECT_EQ(copy.read("s", platform::Gbk("k")), platform::Gbk("old"));
    EXPECT_EQ(copy.read("S", platform::Gbk("LONG")),
              platform::Gbk(std::string(platform::IniFile::kMaxValue, 'x')));
    EXPECT_EQ(m_ini.snapshot().read("s", platform::Gbk("k")), platform::Gbk("new"));
}

TEST_F(IniFile, MissingFileReadsEmpty) { EXPECT_EQ(m_ini.read("a", "b"), platform::Gbk("")); }

TEST_F(IniFile, ByteOrderMarkIsNotRecognised) {
    writeBytes(m_path, "\xEF\xBB\xBF[s]\r\nk=v\r\n[t]\r\nk=w\r\n");
    EXPECT_EQ(m_ini.read("s", platform::Gbk("k")), platform::Gbk(""));
    EXPECT_EQ(m_ini.read("t", platform::Gbk("k")), platform::Gbk("w"));
}

TEST_F(IniFile, LongValueIsCutTo10239Bytes) {
    std::string value(20000, 'x');
    ASSERT_TRUE(m_ini.write("s", "k", platform::Gbk(value)));
    EXPECT_EQ(readBytes(m_path), "[s]\r\nk=" + value + "\r\n");
    EXPECT_EQ(m_ini.read("s", platform::Gbk("k")), platform::Gbk(std::string(10239, 'x')));
}

TEST_F(IniFile, NewFileIsWrittenAsWindowsWritesIt) {
    ASSERT_TRUE(m_ini.write("App1", "key1", "string1"));
    ASSERT_TRUE(m_ini.write("App1", "key2", "string2"));
    ASSERT_TRUE(m_ini.write("App1", "key3", "string3"));
    ASSERT_TRUE(m_ini.write("App2", "key4", "string4"));
    ASSERT_TRUE(m_ini.write("App3", "key5", "string5"));
    EXPECT_EQ(readBytes(m_path),
              "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n[App2]\r\n"
              "key4=string4\r\n[App3]\r\nkey5=string5\r\n");
    // Deleting the last key of a section leaves its header; deleting again changes nothing.
    ASSERT_TRUE(m_ini.remove("App3", "key5"));
    ASSERT_TRUE(m_ini.remove("App3", "key5"));
    ASSERT_TRUE(m_ini.write("App2", "key4", ""));  // an empty value keeps the key
    EXPECT_EQ(readBytes(m_path),
              "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n[App2]\r\nkey4=\r\n"
              "[App3]\r\n");
}

TEST_F(IniFile, WritesKeepEveryOtherByte) {
    // LF-only endings, comments, odd spacing, blank lines and GBK names as some editor left them.
    const std::string original = gbk("; 设置\n[项目0]\n  项目名称 =  特等奖  "
                                     "\n\n名额=1\n;note\n\n[抽奖]\r\n抽奖速度=100\r\n")
                                     .bytes();
    writeBytes(m_path, original);

    ASSERT_TRUE(m_ini.remove(gbk("项目0"), gbk("项目名称")));
    EXPECT_EQ(test::raw(readBytes(m_path)),
              gbk("; 设置\n[项目0]\n\n名额=1\n;note\n\n[抽奖]\r\n抽奖速度=100\r\n"));

    writeBytes(m_path, original);
    ASSERT_TRUE(m_ini.write(gbk("项目0"), gbk("名额"), "12"));
    EXPECT_EQ(test::raw(readBytes(m_path)),
              gbk("; 设置\n[项目0]\n  项目名称 =  特等奖  "
                  "\n\n名额=12\n;note\n\n[抽奖]\r\n抽奖速度=100\r\n"));

    // A new key goes after the section's last line, before the blank lines that part it from the
    // next section; a case-different name finds the existing section.
    writeBytes(m_path, original);
    ASSERT_TRUE(m_ini.write(gbk("项目0"), gbk("已抽名额"), "3"));
    ASSERT_TRUE(m_ini.write(gbk("抽奖"), gbk("抽奖方式"), "2"));
    EXPECT_EQ(
        test::raw(readBytes(m_path)),
        gbk("; 设置\n[项目0]\n  项目名称 =  特等奖  \n\n名额=1\n;note\n已抽名额=3\r\n\n[抽奖]\r\n"
            "抽奖速度=100\r\n抽奖方式=2\r\n"));
    EXPECT_EQ(m_ini.read(gbk("项目0"), gbk("项目名称")), gbk("特等奖"));
}

TEST_F(IniFile, FileWithoutFinalLineBreakGetsOneBeforeNewLines) {
    const std::string original = "; a comment\r\n[other]\r\nk=v\r\nxyzz";
    ASSERT_EQ(original.size(), 31u);
    writeBytes(m_path, original);
    ASSERT_TRUE(m_ini.write("section1", "key1", "string1"));
    EXPECT_EQ(readBytes(m_path), original + "\r\n[section1]\r\nkey1=string1\r\n");

    writeBytes(m_path, "[s]\r\na=1");
    ASSERT_TRUE(m_ini.write("S", "b", "2"));
    EXPECT_EQ(readBytes(m_path), "[s]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFile, UnchangedValueDoesNotRewriteTheFile) {
    writeBytes(m_path, "[s]\r\nk=v\r\n");
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(m_path.c_str(), &before), 0);
    ASSERT_TRUE(m_ini.write("s", "k", "v"));
    ASSERT_TRUE(m_ini.remove("s", "absent"));
    ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    ASSERT_TRUE(m_ini.write("s", "k", "w"));  // a real change replaces the file
    ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
}

TEST_F(IniFile, LineBreaksInAValueCannotAddLines) {
    ASSERT_TRUE(m_ini.write("s", "slogan", "hello\r\n[s]\r\ninjected=1"));
    EXPECT_EQ(readBytes(m_path), "[s]\r\nslogan=hello\r\n");
    EXPECT_FALSE(m_ini.write("s", "a=b", "1"));
    EXPECT_FALSE(m_ini.write("s\r\n[t]", "k", "1"));
    EXPECT_EQ(readBytes(m_path), "[s]\r\nslogan=hello\r\n");
}

TEST_F(IniFile, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    platform::IniFile ini(m_folder / "absent" / "x.ini");
    EXPECT_FALSE(ini.write("s", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "absent"));
}

}  // namespace
