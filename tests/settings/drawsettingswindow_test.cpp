// The draw-settings window against setting.ini and the draw screen: what opening shows, what a
// save writes (and leaves alone), reset, leaving, help, and opening it twice.
#include <gtest/gtest.h>

#include <QPoint>
#include <initializer_list>
#include <string>

#include "platform/kit/exframe.h"
#include "platform/kit/exradio.h"
#include "platform/ini.h"
#include "platform/kit/extabbox.h"
#include "tests/support/harness.h"

namespace {

using test::g;

// Name under which the harness opens and finds the draw-settings window.
const char* const kWindow = "DrawSettingsWindow";

// Column prefixes of the item boxes; boxName appends the row 0 to 4, e.g. "编辑框EX_名额2". The order
// matches the columns of the defaults table in the reset test.
const char* const kItemBoxes[] = {"编辑框EX_奖项", "编辑框EX_名额", "编辑框EX_单次名额",
                                  "编辑框EX_奖品"};
// Three groups: form (姓名, 照片, 备注), mode (单项奖, 全部奖项) and speed (较慢, 一般, 较快). tickedRadios reports
// names in this order, not in click order.
const char* const kRadios[] = {"单选框EX_姓名",   "单选框EX_照片",     "单选框EX_备注",
                               "单选框EX_单项奖", "单选框EX_全部奖项", "单选框EX_较慢",
                               "单选框EX_一般",   "单选框EX_较快"};
// Punctuation is ASCII: 28 Chinese characters of two GBK bytes each plus 5 ASCII marks gives 61
// bytes.
const char* const kDefaultSlogan = "庆典一堂喜,花开四化荣;改革春风催劲羽,振兴喜庆鼓鹏程.祝你好运!";

// An INI file as GBK bytes, one CRLF-ended line per entry.
std::string iniFile(std::initializer_list<const char*> utf8Lines) {
    // g() turns each UTF-8 line into GBK. Every line, the last included, ends in CRLF.
    std::string bytes;
    for (const char* line : utf8Lines) bytes += (g(line) + "\r\n").bytes();
    return bytes;
}

std::string boxName(const char* column, int row) {
    return std::string(column) + std::to_string(row);
}

// Five items with drawn counts, an unknown key and section, and every draw option.
std::string fullFile(const char* mode, const char* form, const char* speed) {
    // Item 2 has no 已抽名额, shows full-width "１２" and "3人", and has an unknown key 备用. A comment
    // line and the [其他] section follow, so the tests can check that bytes the window does not own
    // survive.
    return iniFile({"[项目0]",
                    "项目名称=金奖",
                    "名额=1",
                    "单次名额=1",
                    "已抽名额=1",
                    "奖品=电视机",
                    "[项目1]",
                    "项目名称=银奖",
                    "名额=4",
                    "单次名额=2",
                    "已抽名额=2",
                    "奖品=洗衣机",
                    "[项目2]",
                    "项目名称=铜奖",
                    "名额=１２",
                    "单次名额=3人",
                    "奖品=电饭煲",
                    "备用=不动",
                    "[项目3]",
                    "项目名称=四等奖",
                    "名额=12",
                    "单次名额=4",
                    "已抽名额=4",
                    "奖品=床品",
                    "[项目4]",
                    "项目名称=鼓励奖",
                    "名额=20",
                    "单次名额=5",
                    "已抽名额=5",
                    "奖品=购物券",
                    "; 手写的注释",
                    "[抽奖]",
                    (std::string("抽奖方式=") + mode).c_str(),
                    (std::string("抽奖形式=") + form).c_str(),
                    (std::string("抽奖速度=") + speed).c_str(),
                    "活动语句=新年快乐",
                    "[其他]",
                    "版本=3"});
}

// fullFile() without the lines that start with the given prefix.
std::string withoutLines(std::string bytes, const char* utf8Prefix) {
    // The prefix is converted to GBK so it matches the file bytes. "抽奖" drops the three choice
    // keys but not "[抽奖]", which starts with '[', nor 活动语句. "已抽名额" drops the 已抽名额 lines.
    const std::string prefix = g(utf8Prefix).bytes();
    std::string out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // end lies just past the line's CRLF, so each kept line keeps its line ending.
        const std::size_t end = bytes.find("\r\n", pos) + 2;
        const std::string line = bytes.substr(pos, end - pos);
        if (line.rfind(prefix, 0) != 0) out += line;
        pos = end;
    }
    return out;
}

// The names of the ticked radios, in the order of kRadios.
std::string tickedRadios(const test::Harness& h, QWidget* w) {
    // Names are separated by single spaces, and an empty string means nothing is ticked.
    std::string names;
    for (const char* r : kRadios) {
        if (h.control<ExRadio>(w, r)->isChecked()) {
            names += std::string(names.empty() ? "" : " ") + r;
        }
    }
    return names;
}

// Each test gets its own Harness h and so its own run folder.
class DrawSettingsWindow : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT, so a missing window is reported and a null pointer returned
    // to the caller.
    ExWindow* openSettings() {
        ExWindow* w = h.open(kWindow);
        EXPECT_NE(w, nullptr);
        return w;
    }
    bool ticked(QWidget* w, const char* radio) const {
        return h.control<ExRadio>(w, radio)->isChecked();
    }
    // Qualified with :: because this member's name hides the free function.
    std::string tickedRadios(QWidget* w) const { return ::tickedRadios(h, w); }
    std::string box(QWidget* w, const char* column, int row) const {
        return h.textUtf8(w, boxName(column, row).c_str());
    }

    test::Harness h;
};

// With no setting.ini, every box is empty and no radio is ticked. A save then writes the five
// items' four keys each (20 values) and the slogan, with no choice keys, since no radio is ticked.
TEST_F(DrawSettingsWindow, OpensEmptyWithoutFileAndSavesEmptyValuesOnly) {
    ExWindow* w = openSettings();
    for (int row = 0; row < 5; ++row) {
        for (const char* column : kItemBoxes) EXPECT_EQ(box(w, column, row), "") << column << row;
    }
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_活动语句"), "");
    EXPECT_EQ(tickedRadios(w), "");

    h.click(w, "按钮EX_保存");
    // 20 empty item values in order, no choice keys, an empty slogan; nothing else.
    EXPECT_EQ(h.read("setting.ini"),
              iniFile({"[项目0]",   "项目名称=", "名额=",     "单次名额=", "奖品=",     "[项目1]",
                       "项目名称=", "名额=",     "单次名额=", "奖品=",     "[项目2]",   "项目名称=",
                       "名额=",     "单次名额=", "奖品=",     "[项目3]",   "项目名称=", "名额=",
                       "单次名额=", "奖品=",     "[项目4]",   "项目名称=", "名额=",     "单次名额=",
                       "奖品=",     "[抽奖]",    "活动语句="}));
    // A save leaves the window open and shows no message box.
    EXPECT_EQ(h.find(kWindow), w) << "saving leaves the window open";
    EXPECT_TRUE(h.rt().boxes().empty());
}

TEST_F(DrawSettingsWindow, OpensWithTheFileAsStored) {
    h.write("setting.ini", fullFile("1", "2", "200"));
    ExWindow* w = openSettings();
    EXPECT_EQ(box(w, "编辑框EX_奖项", 0), "金奖");
    EXPECT_EQ(box(w, "编辑框EX_奖品", 1), "洗衣机");
    // Numbers are shown as stored, not converted.
    EXPECT_EQ(box(w, "编辑框EX_名额", 2), "１２");
    EXPECT_EQ(box(w, "编辑框EX_单次名额", 2), "3人");
    EXPECT_EQ(box(w, "编辑框EX_奖项", 4), "鼓励奖");
    EXPECT_EQ(box(w, "编辑框EX_单次名额", 4), "5");
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_活动语句"), "新年快乐");
}

// Recognised values: 抽奖方式 1 ticks 单项奖 and 2 ticks 全部奖项. 抽奖形式 1, 2 and 3 tick 姓名, 照片 and 备注. 抽奖速度
// 200, 100 and 50 tick 较慢, 一般 and 较快.
TEST_F(DrawSettingsWindow, OpeningTicksTheRadioOfEachRecognisedChoice) {
    struct Case {
        const char *mode, *form, *speed, *ticked;
    };
    const Case cases[] = {
        {"1", "2", "200", "单选框EX_照片 单选框EX_单项奖 单选框EX_较慢"},
        {"2", "3", "50", "单选框EX_备注 单选框EX_全部奖项 单选框EX_较快"},
        {"2", "1", "100", "单选框EX_姓名 单选框EX_全部奖项 单选框EX_一般"},
        // Exact text only: 01, 4 and 75 match no choice, nor does an empty value.
        {"01", "4", "75", ""},
        {"", " 1x", "100 ms", ""},
    };
    for (const Case& c : cases) {
        // Each case writes its own file and opens its own window, so one case's file or window
        // cannot affect the next.
        test::Harness fresh;  // a run folder of its own for each case
        fresh.write("setting.ini", fullFile(c.mode, c.form, c.speed));
        ExWindow* w = fresh.open(kWindow);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(::tickedRadios(fresh, w), c.ticked) << c.mode << "/" << c.form << "/" << c.speed;
    }
}

// Speed 75 ticks no speed radio, so the save leaves 抽奖速度=75 as it was. The whole file must come
// back identical, order and comment line included.
TEST_F(DrawSettingsWindow, UnchangedSaveKeepsTheFileByteForByte) {
    // Unrecognised choices (speed 75) stay as they are, 已抽名额, the unknown key, the comment
    // and the unknown section are left alone.
    const std::string original = fullFile("2", "1", "75");
    h.write("setting.ini", original);
    ExWindow* w = openSettings();
    EXPECT_FALSE(ticked(w, "单选框EX_较慢") || ticked(w, "单选框EX_一般") ||
                 ticked(w, "单选框EX_较快"));
    h.click(w, "按钮EX_保存");
    EXPECT_EQ(h.read("setting.ini"), original);
}

TEST_F(DrawSettingsWindow, AbsentChoiceKeyStaysAbsentWhenItsGroupIsUnticked) {
    // The choice keys are removed, so their values here never reach the window.
    const std::string original = withoutLines(fullFile("1", "1", "1"), "抽奖");
    h.write("setting.ini", original);
    ExWindow* w = openSettings();
    EXPECT_EQ(tickedRadios(w), "");
    h.type(w, "编辑框EX_活动语句", "新口号");
    h.click(w, "按钮EX_保存");

    // Keys and values are read as GBK, so the expected text goes through g() as well.
    platform::IniFile ini(h.path("setting.ini"));
    EXPECT_EQ(ini.read(g("抽奖"), g("活动语句")), g("新口号"));
    const std::string saved = h.read("setting.ini");
    // Each key's GBK bytes may not occur anywhere in the saved file.
    for (const char* key : {"抽奖方式", "抽奖形式", "抽奖速度"}) {
        EXPECT_EQ(saved.find(g(key).view()), std::string::npos) << key;
    }
}

// The ticked radios give 方式 2, 形式 3 and 速度 50. The expected file is therefore fullFile("2", "3",
// "50") with the typed boxes replaced.
TEST_F(DrawSettingsWindow, SaveWritesWhatIsTypedAndOnlyTheWindowsKeys) {
    h.write("setting.ini", fullFile("1", "2", "200"));
    ExWindow* w = openSettings();
    h.type(w, "编辑框EX_奖项0", "特别奖");
    h.type(w, "编辑框EX_名额0", "abc");  // not a number: saved as typed, read as 0
    h.type(w, "编辑框EX_名额1", "3");
    h.type(w, "编辑框EX_单次名额1", "5");  // larger than the total: saved as typed
    h.type(w, "编辑框EX_奖品3", "");       // empty box: the key stays with an empty value
    const std::string longSlogan =
        "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三";
    h.type(w, "编辑框EX_活动语句", longSlogan);
    h.click(w, "单选框EX_全部奖项");
    h.click(w, "单选框EX_备注");
    h.click(w, "单选框EX_较快");
    h.click(w, "按钮EX_保存");

    std::string expected = fullFile("2", "3", "50");
    // Replaces the first occurrence only, so each from must first match the intended item. An
    // ASSERT here ends only the lambda.
    auto replace = [&expected](const char* from, const char* to) {
        const std::size_t at = expected.find(g(from).view());
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, g(from).size(), g(to).view());
    };
    replace("项目名称=金奖", "项目名称=特别奖");
    replace("名额=1\r\n", "名额=abc\r\n");
    replace("名额=4", "名额=3");
    replace("单次名额=2", "单次名额=5");
    replace("奖品=床品", "奖品=");
    replace("活动语句=新年快乐", (std::string("活动语句=") + longSlogan).c_str());
    EXPECT_EQ(h.read("setting.ini"), expected);

    // The save made the draw take the file at once (the draw screen is closed here).
    const app::PrizeItem& first = h.state().item(1);
    EXPECT_EQ(first.项目名称, g("特别奖"));
    EXPECT_EQ(first.名额, 0);
    EXPECT_EQ(first.已抽名额, 1);
    EXPECT_EQ(h.state().item(2).单次名额, 5);
    EXPECT_EQ(h.state().DrawMode, 2);
    EXPECT_EQ(h.state().DrawForm, 3);
}

TEST_F(DrawSettingsWindow, ResetFillsTheDefaultsAndDeletesOnlyTheDrawnCounts) {
    const std::string original = fullFile("1", "3", "75");
    h.write("setting.ini", original);
    ExWindow* screen = h.open("DrawScreen");
    ASSERT_NE(screen, nullptr);
    // Shown as " name(drawn/total)": item 1's 已抽名额=2 and 名额=4.
    EXPECT_EQ(h.textUtf8(screen, "单选框EX2"), " 银奖(2/4)");

    ExWindow* w = openSettings();
    // Overwritten by the reset, which fills every box.
    h.type(w, "编辑框EX_名额2", "99");
    h.click(w, "按钮EX_重置默认");

    const char* defaults[5][4] = {{"特等奖", "1", "1", "iPhone 6 手机1部"},
                                  {"一等奖", "4", "2", "小米平板电脑1台"},
                                  {"二等奖", "8", "3", "时尚万向轮旅行箱1只"},
                                  {"三等奖", "12", "4", "精美床上用品4件套"},
                                  {"鼓励奖", "20", "5", "超市商场购物券100元"}};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(box(w, kItemBoxes[col], row), defaults[row][col]) << row << "," << col;
        }
    }
    // The same choices are saved as 方式 2, 形式 1 and 速度 100 in the next test.
    EXPECT_EQ(tickedRadios(w), "单选框EX_姓名 单选框EX_全部奖项 单选框EX_一般");
    const platform::Gbk slogan = h.text(w, "编辑框EX_活动语句");
    EXPECT_EQ(slogan, g(kDefaultSlogan));
    EXPECT_EQ(slogan.size(), 61u) << "ASCII punctuation";

    // The file has lost the five drawn counts at once, and nothing else.
    EXPECT_EQ(h.read("setting.ini"), withoutLines(original, "已抽名额"));

    // 返回 closes only this window and writes nothing more.
    h.click(w, "按钮EX_返回");
    EXPECT_EQ(h.find(kWindow), nullptr);
    EXPECT_EQ(h.find("DrawScreen"), screen);
    EXPECT_EQ(h.read("setting.ini"), withoutLines(original, "已抽名额"));
    // No reload: the screen keeps its counts until it next loads the settings.
    EXPECT_EQ(h.textUtf8(screen, "单选框EX2"), " 银奖(2/4)");
}

// Reset followed by save stores the defaults with no drawn counts and keeps the unknown section.
TEST_F(DrawSettingsWindow, ResetThenSaveStoresTheDefaultsAndTheScreenShowsNothingDrawn) {
    h.write("setting.ini", fullFile("1", "3", "200"));
    ExWindow* screen = h.open("DrawScreen");
    ASSERT_NE(screen, nullptr);
    ExWindow* w = openSettings();
    h.click(w, "按钮EX_重置默认");
    h.click(w, "按钮EX_保存");

    platform::IniFile ini(h.path("setting.ini"));
    EXPECT_EQ(ini.read(g("项目0"), g("奖品")), g("iPhone 6 手机1部"));
    EXPECT_EQ(ini.read(g("项目3"), g("名额")), g("12"));
    // ASCII text has the same bytes in GBK, so no conversion is needed.
    EXPECT_EQ(ini.read(g("抽奖"), g("抽奖方式")), platform::Gbk("2"));
    EXPECT_EQ(ini.read(g("抽奖"), g("抽奖形式")), platform::Gbk("1"));
    EXPECT_EQ(ini.read(g("抽奖"), g("抽奖速度")), platform::Gbk("100"));
    EXPECT_EQ(ini.read(g("抽奖"), g("活动语句")), g(kDefaultSlogan));
    EXPECT_EQ(h.read("setting.ini").find(g("已抽名额").view()), std::string::npos);
    EXPECT_EQ(ini.read(g("其他"), g("版本")), platform::Gbk("3"));

    // Every item now shows 0 drawn, so the save refreshed the open screen, unlike 返回 after a bare
    // reset.
    const char* radios[] = {" 特等奖(0/1)", " 一等奖(0/4)", " 二等奖(0/8)", " 三等奖(0/12)",
                            " 鼓励奖(0/20)"};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(h.textUtf8(screen, ("单选框EX" + std::to_string(n)).c_str()), radios[n - 1]);
    }
    EXPECT_EQ(h.textUtf8(screen, "标签EX_活动语"), kDefaultSlogan);
}

TEST_F(DrawSettingsWindow, SaveWhileTheScreenIsClosedThenReturnCreatesItWithTheNewSettings) {
    h.write("setting.ini", fullFile("1", "1", "100"));
    ExWindow* w = openSettings();
    h.type(w, "编辑框EX_奖项0", "头奖");
    h.type(w, "编辑框EX_名额0", "3");
    h.type(w, "编辑框EX_活动语句", "好运连连");
    h.click(w, "按钮EX_保存");
    EXPECT_EQ(h.find("DrawScreen"), nullptr) << "a save does not open the screen";
    EXPECT_EQ(h.state().item(1).项目名称, g("头奖"));
    EXPECT_EQ(h.state().item(1).名额, 3);

    h.click(w, "按钮EX_返回");
    EXPECT_EQ(h.find(kWindow), nullptr);
    ExWindow* screen = h.find("DrawScreen");
    ASSERT_NE(screen, nullptr);
    // " 头奖(1/3)": 已抽名额 1 is kept from the file, and 名额 3 was typed.
    EXPECT_EQ(h.textUtf8(screen, "单选框EX1"), " 头奖(1/3)");
    EXPECT_EQ(h.textUtf8(screen, "标签EX_活动语"), "好运连连");
}

TEST_F(DrawSettingsWindow, OpeningAgainFromTheMenuBringsItToTheFrontUnchanged) {
    h.write("setting.ini", fullFile("1", "1", "100"));
    ExWindow* screen = h.open("DrawScreen");
    ASSERT_NE(screen, nullptr);
    // The screen's menu 设置 from its frame's settings button; item 设置抽奖.
    h.rt().answerMenu(1);
    h.frameButton(screen, ExFrame::Settings);
    ExWindow* w = h.find(kWindow);
    ASSERT_NE(w, nullptr);
    h.type(w, "编辑框EX_奖项1", "未保存");
    h.click(w, "单选框EX_较慢");
    // A changed file must not refill the open window.
    h.write("setting.ini", fullFile("2", "2", "50"));

    h.rt().answerMenu(1);
    h.frameButton(screen, ExFrame::Settings);
    // The same window is raised, keeping the unsaved text, 金奖 from the first load, and the 较慢
    // click.
    EXPECT_EQ(h.find(kWindow), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box(w, "编辑框EX_奖项", 1), "未保存");
    EXPECT_EQ(box(w, "编辑框EX_奖项", 0), "金奖");
    EXPECT_EQ(tickedRadios(w), "单选框EX_姓名 单选框EX_单项奖 单选框EX_较慢");
}

// Closing by the frame writes nothing, and opening again reads the file anew.
TEST_F(DrawSettingsWindow, ClosingByTheFrameDiscardsUnsavedEdits) {
    h.write("setting.ini", fullFile("1", "1", "100"));
    ExWindow* w = openSettings();
    h.type(w, "编辑框EX_奖项0", "未保存");
    h.click(w, "单选框EX_较快");
    h.frameButton(w, ExFrame::Close);
    EXPECT_EQ(h.find(kWindow), nullptr);
    EXPECT_EQ(h.read("setting.ini"), fullFile("1", "1", "100"));

    w = openSettings();
    EXPECT_EQ(box(w, "编辑框EX_奖项", 0), "金奖");
    EXPECT_EQ(tickedRadios(w), "单选框EX_姓名 单选框EX_单项奖 单选框EX_一般");
}

// The help box is styled, has no icon, does not close by itself, and leaves the window open.
TEST_F(DrawSettingsWindow, HelpShowsThreeLinesInAStyledBoxWithoutIcon) {
    ExWindow* w = openSettings();
    h.click(w, "按钮EX_帮助说明");
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    const auto& box = h.rt().boxes().back();
    EXPECT_TRUE(box.styled);
    EXPECT_EQ(box.style, platform::style::None);
    EXPECT_EQ(box.caption, g("说明："));
    EXPECT_EQ(box.autoCloseMs, 0);
    EXPECT_EQ(box.text,
              g("  1、单项奖不重复被点选是指在一个奖项中（如：一等奖）参选人不会重复中奖。\r\n"
                "  2、全部奖项不重复被点选是指在所有奖项中参选人不会重复中奖（如某某已中任一奖奖项"
                "，后面抽奖则不会再次中奖）。\r\n"
                "  3、奖项名称也是可以修改的（如：金奖、银奖、参与奖等）。"));
    EXPECT_EQ(h.find(kWindow), w);
}

// Clicking 备注 unticks 照片 on the same page, while the ticks on the other pages stay.
TEST_F(DrawSettingsWindow, RadiosOfOnePageFormOneGroup) {
    ExWindow* w = openSettings();
    h.click(w, "单选框EX_照片");
    h.click(w, "单选框EX_单项奖");
    h.click(w, "单选框EX_一般");
    h.click(w, "单选框EX_备注");
    EXPECT_EQ(tickedRadios(w), "单选框EX_备注 单选框EX_单项奖 单选框EX_一般");
}

TEST_F(DrawSettingsWindow, RadiosSitAtTheirPlacesInsideTheTabBox) {
    ExWindow* w = openSettings();
    auto* tabs = h.control<ExTabBox>(w, "选择夹EX1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("选择抽奖形式"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("选择抽奖方式"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("设置抽奖速度"));
    struct Place {
        const char* radio;
        int page, x;
    };
    const Place places[] = {{"单选框EX_姓名", 0, 30},      {"单选框EX_照片", 0, 170},
                            {"单选框EX_备注", 0, 275},     {"单选框EX_单项奖", 1, 35},
                            {"单选框EX_全部奖项", 1, 220}, {"单选框EX_较慢", 2, 40},
                            {"单选框EX_一般", 2, 150},     {"单选框EX_较快", 2, 300}};
    for (const Place& p : places) {
        // The radio's page is made current and events are run before measuring. Positions are
        // taken in the tab box's coordinates, with y at 35 for every radio.
        tabs->setCurrentIndex(p.page);
        test::Harness::pump();
        QWidget* radio = h.control(w, p.radio);
        EXPECT_EQ(radio->parentWidget(), tabs->widget(p.page)) << p.radio;
        const QPoint at = radio->mapTo(tabs, QPoint(0, 0));
        EXPECT_EQ(at.x(), p.x) << p.radio;
        EXPECT_EQ(at.y(), 35) << p.radio;
    }
}

}  // namespace
