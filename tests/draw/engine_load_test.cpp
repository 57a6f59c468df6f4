// LoadDrawSettings: the prize table from setting.ini (16-bit quotas), the radios and check boxes,
// the slogan, the board from 中奖名单.txt, the draw mode and the draw form with its three
// controls, and the load while the draw screen is closed.
#include "draw/loaddrawsettings.h"
#include "draw/readdrawsettings.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;

class LoadDrawSettings : public DrawEngineTest {
protected:
    void load() { draw::LoadDrawSettings(h.ctx()); }
};

TEST_F(LoadDrawSettings, FillsTheTableRadiosAndCheckBoxes) {
    settings({{"一等奖", "4", "2", "2", "平板电脑"},
              {"大奖", "70000", "65537", "-1"},  // 70000 keeps its low 16 bits: 4464
              {"负奖", "40000", "1", "6"},       // 40000 wraps to -25536
              {"满", "5", "5", "5"},
              {"超", "5", "5", "6"}});
    open();
    const app::PrizeItem& first = state().item(1);
    EXPECT_EQ(first.项目名称, g("一等奖"));
    EXPECT_EQ(first.奖品, g("平板电脑"));
    EXPECT_EQ(first.单次名额, 2);
    EXPECT_EQ(state().item(2).名额, 4464);
    EXPECT_EQ(state().item(2).单次名额, 1);
    EXPECT_EQ(state().item(2).已抽名额, -1);
    EXPECT_EQ(state().item(3).名额, -25536);

    const char* radios[] = {" 一等奖(2/4)", " 大奖(-1/4464)", " 负奖(6/-25536)", " 满(5/5)",
                            " 超(6/5)"};
    const bool ticks[] = {false, false, false, true, false};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(text(radio(n)), radios[n - 1]);
        EXPECT_EQ(ticked(n), ticks[n - 1]);
    }
    EXPECT_EQ(text(check(1)), " 平板电脑");
    EXPECT_EQ(text("标签EX_活动语"), "祝你好运");
}

TEST_F(LoadDrawSettings, EveryFieldIsReplacedAtEachLoad) {
    settings({{"一等奖", "4", "2", "2"}});
    open();
    state().item(1).已抽名额 = 3;  // raised in memory, not yet stored
    settings({{"二等奖", "１２", "12人", {}}});
    EXPECT_EQ(text(radio(1)), " 一等奖(2/4)");  // shown only after the next load
    load();
    EXPECT_EQ(state().item(1).已抽名额, 0);
    EXPECT_EQ(text(radio(1)), " 二等奖(0/12)");
    EXPECT_EQ(state().item(1).单次名额, 12);
    EXPECT_TRUE(ticked(2));  // both counts missing: 0 equals 0
}

TEST_F(LoadDrawSettings, AMissingFileLoadsEmptyItemsAndKeepsModeAndForm) {
    state().DrawMode = 2;
    state().DrawForm = 3;
    open();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(text(radio(n)), " (0/0)");
        EXPECT_EQ(text(check(n)), " ");
        EXPECT_TRUE(ticked(n));
    }
    EXPECT_EQ(text("标签EX_活动语"), "");
    EXPECT_EQ(board(), "");
    EXPECT_EQ(state().DrawMode, 2);
    EXPECT_EQ(state().DrawForm, 3);
}

TEST_F(LoadDrawSettings, TheDrawFormSetsItsThreeControlsAndAnUnknownOneChangesNothing) {
    struct Case {
        std::optional<std::string> form;
        int drawForm;
        bool display, photo, star;
    };
    const Case cases[] = {{"2", 2, false, true, true},  {"4", 2, false, true, true},
                          {"1", 1, true, false, false}, {{}, 1, true, false, false},
                          {"3", 3, true, false, false}, {"02", 3, true, false, false}};
    settings({{"甲", "1", "1", {}}});
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.value_or("(missing)"));
        Options o;
        o.form = c.form;
        o.slogan = "口号" + c.form.value_or("");
        settings({{"乙" + c.form.value_or(""), "1", "1", {}}}, o);
        load();
        EXPECT_EQ(state().DrawForm, c.drawForm);
        EXPECT_EQ(shown("标签EX_显示"), c.display);
        EXPECT_EQ(shown("图片框EX_照片"), c.photo);
        EXPECT_EQ(shown("标签EX_幸运星"), c.star);
        // The rest loads whatever the form says.
        EXPECT_EQ(text("标签EX_活动语"), o.slogan);
        EXPECT_EQ(text(radio(1)), " 乙" + c.form.value_or("") + "(0/1)");
    }
}

TEST_F(LoadDrawSettings, TheDrawModeTakesOnlyOneOrTwo) {
    open();
    for (auto [value, mode] : std::vector<std::pair<std::optional<std::string>, int>>{
             {"1", 1}, {"01", 1}, {"2", 2}, {"3", 2}, {{}, 2}, {"1", 1}}) {
        Options o;
        o.mode = value;
        settings({}, o);
        load();
        EXPECT_EQ(state().DrawMode, mode) << value.value_or("(missing)");
    }
}

TEST_F(LoadDrawSettings, TheBoardIsTheWholeWinnersFile) {
    open();
    h.write("中奖名单.txt", g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、张三"));
    load();
    EXPECT_EQ(board(), " 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、张三");
    std::filesystem::remove(h.path("中奖名单.txt"));
    load();
    EXPECT_EQ(board(), "");
}

// Every byte of an old winners file survives the load and the next run, which adds its entries
// after them; the board box only shows the bytes the draw keeps.
struct OldBoard {
    const char* name;
    platform::Gbk bytes;
    platform::Gbk winner;  // the roster's one participant, GBK (GB18030 where GBK has no character)
};
void PrintTo(const OldBoard& b, std::ostream* os) { *os << b.name; }

class BoardBytes : public DrawEngineTest, public ::testing::WithParamInterface<OldBoard> {};

TEST_P(BoardBytes, SurviveTheLoadAndTheNextRun) {
    const OldBoard& c = GetParam();
    settings({{"一等奖", "3", "1", {}}});
    h.makeRoster({{c.winner, {}, {}}});
    h.write("中奖名单.txt", c.bytes);
    open();
    drawRun(1, {1});
    const platform::Gbk expected = c.bytes + g("\r\n\r\n一等奖\r\n\r\n1、") + c.winner;
    EXPECT_TRUE(test::raw(h.read("中奖名单.txt")) == expected)
        << "the winners file lost or changed bytes";
}

platform::Gbk bigBoard() {
    platform::Gbk b = g(" 幸运星榜单\r\n\r\n一等奖");
    for (int n = 1; b.size() < 300 * 1024; ++n)
        b += g(("\r\n\r\n" + std::to_string(n) + "、旧人").c_str());
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    OldFiles, BoardBytes,
    ::testing::Values(
        OldBoard{
            "ZeroByte",
            g(" 幸运星") + test::raw("\0") + g("榜单\r\n\r\n1、甲") + test::raw("\0") + g("乙"),
            g("丙")},
        OldBoard{"LoneCarriageReturn", g(" 幸运星榜单\r\n\r\n1、甲\r乙\n"), g("丙")},
        OldBoard{"BytesOutsideGbk", test::raw(" \x80\xff\xa1 \xfe\x7f"), g("丙")},
        // U+00A0, as pasted from a web page, has no GBK code: GB18030 keeps it in four bytes.
        OldBoard{"NoBreakSpaceInAName", g(" 幸运星榜单"), g("张\u00a0三")},
        OldBoard{"LargerThanTheBoxShows", bigBoard(), g("丙")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadDrawSettings, WithTheScreenClosedOnlyTheTableAndOptionsLoad) {
    settings({{"一等奖", "4", "2", "1"}}, Options{"1", "2", "100", "口号"});
    load();  // no draw screen open
    EXPECT_EQ(state().item(1).项目名称, g("一等奖"));
    EXPECT_EQ(state().item(1).已抽名额, 1);
    EXPECT_EQ(state().DrawMode, 1);
    EXPECT_EQ(state().DrawForm, 2);
    open();  // the opening loads everything
    EXPECT_EQ(text(radio(1)), " 一等奖(1/4)");
    EXPECT_TRUE(shown("图片框EX_照片"));
}

}  // namespace
