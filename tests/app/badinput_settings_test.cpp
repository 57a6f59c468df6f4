// Damaged and hostile setting.ini files: LoadDrawSettings and the draw-settings window read what
// the file's sections and keys say (values cut at the INI reader's 10,239 bytes, broken GBK kept
// byte for byte and shown as U+FFFD), and opening them leaves the file as it was.
#include <filesystem>
#include <random>
#include <string>

#include "draw/loaddrawsettings.h"
#include "draw/readdrawsettings.h"
#include "platform/ini.h"
#include "platform/kit/exedit.h"
#include "platform/kit/exradio.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
namespace fs = std::filesystem;
using platform::Gbk;

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Item 1 as the hostile files carry it somewhere inside.
const Gbk kItem = g("\r\n[项目0]\r\n项目名称=一等奖\r\n名额=3\r\n单次名额=1\r\n");

struct Case {
    const char* what;
    Gbk bytes;
    Gbk name;    // item 1 as loaded
    Gbk slogan;  // as loaded
};

class BadSettingsFile : public DrawEngineTest {
protected:
    // Loads the file into the open draw screen and the settings window.
    void loadBoth(const Case& c) {
        draw::LoadDrawSettings(h.ctx());
        EXPECT_EQ(state().item(1).项目名称, c.name);
        EXPECT_EQ(h.control<ExRadio>(s, "单选框EX1")->gbkText(), " " + c.name + "(0/3)");
        EXPECT_EQ(h.text(s, "标签EX_活动语"), c.slogan);
        for (int n = 2; n <= 5; ++n) EXPECT_EQ(text(radio(n)), " (0/0)");

        ExWindow* w = h.open("DrawSettingsWindow");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(h.text(w, "编辑框EX_奖项0"), c.name);
        EXPECT_EQ(h.textUtf8(w, "编辑框EX_名额0"), "3");
        EXPECT_EQ(h.text(w, "编辑框EX_活动语句"), c.slogan);
        h.windows().close(w);
        h.pump();
    }
};

TEST_F(BadSettingsFile, EachReadsWhatItsKeysSayAndStaysAsItWas) {
    const Gbk huge(std::string(1 << 20, '8'));
    Gbk sections;
    for (int n = 0; n < 100000; ++n)
        sections += "[s" + platform::fromInt(n) + "]\r\nk=" + platform::fromInt(n) + "\r\n";
    const Gbk brokenName = test::raw("\x81\xFF") + g("奖") + test::raw("\xB1");
    const Case cases[] = {
        {"binary bytes around the item",
         Gbk(randomBytes(32 * 1024, 1)) + kItem + Gbk(randomBytes(32 * 1024, 2)), g("一等奖"), ""},
        {"1 MB values", kItem + g("奖品=") + huge + g("\r\n[抽奖]\r\n活动语句=") + huge + "\r\n",
         g("一等奖"), huge.substr(0, platform::IniFile::kMaxValue)},
        {"100,000 sections before the item", sections + kItem, g("一等奖"), ""},
        {"100,000 sections after the item", kItem + sections + g("[抽奖]\r\n活动语句=好"),
         g("一等奖"), g("好")},
        {"invalid GBK",
         g("[项目0]\r\n项目名称=") + brokenName + g("\r\n名额=3\r\n[抽奖]\r\n活动语句=") +
             test::raw("\xFF\xFE\x80") + "\r\n",
         brokenName, test::raw("\xFF\xFE\x80")},
    };

    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.write("setting.ini", c.bytes);
        loadBoth(c);
        EXPECT_TRUE(test::raw(h.read("setting.ini")) == c.bytes) << "the file was changed";
    }
}

TEST_F(BadSettingsFile, BrokenGbkIsShownReplacedAndSavedBackByteForByte) {
    const Gbk broken = test::raw("\x81\xFF") + g("奖") + test::raw("\xB1");
    h.write("setting.ini",
            g("[项目0]\r\n项目名称=") + broken + g("\r\n名额=3\r\n; 注释") + test::raw("\xFF\r\n"));
    open();
    const QString shown = h.control<ExRadio>(s, "单选框EX1")->QRadioButton::text();
    EXPECT_TRUE(shown.contains(QChar(0xFFFD))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("奖")));

    ExWindow* w = h.open("DrawSettingsWindow");
    ASSERT_NE(w, nullptr);
    h.click(w, "按钮EX_保存");
    EXPECT_EQ(platform::IniFile(h.path("setting.ini")).read(g("项目0"), g("项目名称")), broken);
    EXPECT_NE(h.read("setting.ini").find((g("; 注释") + test::raw("\xFF\r\n")).view()),
              std::string::npos);
    EXPECT_EQ(state().item(1).项目名称, broken);
}

TEST_F(BadSettingsFile, AFolderInItsPlaceReadsAsNoFileAndIsNeverReplaced) {
    fs::create_directories(h.path("setting.ini") / "inside");
    h.rt().answer(platform::answer::Ok);  // cannot be read, at the screen's opening
    open();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(text(radio(n)), " (0/0)");
    h.rt().answer(platform::answer::Ok);  // nor by the settings window
    ExWindow* w = h.open("DrawSettingsWindow");
    ASSERT_NE(w, nullptr);
    h.type(w, "编辑框EX_奖项0", "一等奖");
    h.rt().answer(platform::answer::Ok);  // cannot be written
    h.click(w, "按钮EX_保存");
    EXPECT_TRUE(fs::is_directory(h.path("setting.ini") / "inside"));
    EXPECT_EQ(text(radio(1)), " (0/0)");
    EXPECT_EQ(h.rt().boxes().size(), 3u);
}

}  // namespace
