// The program's own settings: the shipped values and vexlo.conf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/programsettings.h"
#include "tests/support/tempfolder.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder. conf writes vexlo.conf there in binary mode, so CR LF
// endings and leading bytes reach the loader unchanged.
class ProgramSettings : public ::testing::Test {
protected:
    void conf(const std::string& text) {
        std::ofstream(m_folder / "vexlo.conf", std::ios::binary) << text;
    }
    test::TempFolder m_temp;
    // Binds to m_temp's path; this works because m_temp is declared, and so constructed, before
    // this member.
    const fs::path& m_folder = m_temp.path();
};

TEST_F(ProgramSettings, ShippedValuesWithoutAFile) {
    // Settings made without a file hold the shipped values too: never an empty administrator.
    for (const auto& s : {app::ProgramSettings::load(m_folder), app::ProgramSettings{}}) {
        EXPECT_EQ(s.UserDatabasePassword, platform::Gbk("413072"));
        EXPECT_EQ(s.SuperAdministratorName, platform::gbk("特权操作员"));
    }
}

TEST_F(ProgramSettings, TheFileOverridesEachValue) {
    // A byte-order mark, a comment, a section line, CR LF endings and spaces around key and value.
    // The value is trimmed, and only the first '=' splits the line.
    conf(
        "\xEF\xBB\xBF# site settings\r\n[Vexlo]\r\n  SuperAdministratorName = 管理员 \r\n"
        "UserDatabasePassword=s3cret=x\r\n");
    const auto s = app::ProgramSettings::load(m_folder);
    EXPECT_EQ(s.SuperAdministratorName, platform::gbk("管理员"));
    EXPECT_EQ(s.UserDatabasePassword, platform::Gbk("s3cret=x"));
}

TEST_F(ProgramSettings, EmptyOrUnknownEntriesKeepTheShippedValues) {
    // Empty and blank values are ignored, a key differing only in case is not taken, and a line
    // without '=' is skipped.
    conf("UserDatabasePassword=\nSuperAdministratorName=   \nsuperadministratorname=x\nnoise\n");
    const auto s = app::ProgramSettings::load(m_folder);
    EXPECT_EQ(s.UserDatabasePassword, platform::Gbk("413072"));
    EXPECT_EQ(s.SuperAdministratorName, platform::gbk("特权操作员"));
}

}  // namespace
}  // namespace app::testing
