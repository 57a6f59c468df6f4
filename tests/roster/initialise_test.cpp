// Creating the participant database and resetting the roster to the demo roster.
#include <QImage>
#include <cstdlib>

#include "roster/demoroster.h"
#include "rosterfixture.h"

namespace rostertest {
namespace {

// The fixture supplies demo pictures under the run folder and the demo roster as expected records.
class RosterInitialise : public RosterFixture {
protected:
    // The shipped demo pictures, as fixtures beside the program.
    void putDemoPictures() {
        const fs::path images = h.path("images");
        fs::create_directories(images);
        // The colour grows by 0x0a0b0c before each picture is written, so each picture differs
        // from the others. The first uses 0x2a3b4c.
        unsigned colour = 0x203040;
        for (const auto& p : roster::DemoRoster())
            ASSERT_TRUE(platform::files::writeAtomic(images / p.照片,
                                                     test::makeJpeg(14, 18, colour += 0x0a0b0c)));
    }
    // The expected records come straight from DemoRoster, none of them marked.
    std::vector<Rec> demo() {
        std::vector<Rec> out;
        for (const auto& p : roster::DemoRoster()) out.push_back({p.姓名, p.备注, p.照片});
        return out;
    }
};

// With no database, the first press asks whether to create one (Yes) and then shows an information
// box (Ok). It fills the demo roster, copies each picture and writes the winners file.
TEST_F(RosterInitialise, FirstStartCreatesTheDatabaseAndCopiesEveryPicture) {
    putDemoPictures();
    openWindow();
    EXPECT_FALSE(fs::exists(photos()));
    h.type(w, "编辑框EX_姓名", "张三");
    h.type(w, "编辑框EX_备注", "经理");
    h.rt().answer(platform::answer::Yes);
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_初始化");
    const auto& boxes = h.rt().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(platform::utf8(boxes[0].text), "系统文件不存在，是否创建初始化文件！");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Question);
    EXPECT_EQ(boxes[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes[1].icon, platform::Icon::Information);

    EXPECT_EQ(records(), demo());
    for (const auto& p : roster::DemoRoster()) {
        EXPECT_EQ(photoBytes(p.照片), platform::files::readAll(h.path("images") / p.照片))
            << p.照片;
        EXPECT_FALSE(photoBytes(p.照片).empty()) << p.照片;
    }
    // The file holds only the header: a space and five two-byte GBK characters, 11 bytes, with no
    // line break after them.
    EXPECT_EQ(test::raw(h.read("中奖名单.txt")), g(" 幸运星榜单"));
    EXPECT_EQ(h.read("中奖名单.txt").size(), 11u);
    // The name box is cleared while the typed remark is kept.
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "");
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_备注"), "经理");
    EXPECT_EQ(grid()->model()->rowCount(), 15);
    EXPECT_FALSE(h.ctx().participants.isOpen());
    EXPECT_FALSE(h.windows().exitRequested());
}

// The database exists now, so neither press shows a box. Records and the winners file are reset,
// while the extra 张三.jpg in photos stays.
TEST_F(RosterInitialise, SecondPressReplacesEverythingWithoutAsking) {
    putDemoPictures();
    roster({{"张三", "", "张三.jpg"}, {"钱八", "", "", true}});
    h.putPhoto("张三.jpg", test::makeJpeg(8, 8));
    h.write("中奖名单.txt", g(" 幸运星榜单\r\n一等奖：钱八").view());
    openWindow();
    h.click(w, "按钮EX_初始化");
    h.click(w, "按钮EX_初始化");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_EQ(records(), demo());  // fifteen, none drawn
    EXPECT_TRUE(hasPhoto("张三.jpg"));
    EXPECT_EQ(h.read("中奖名单.txt").size(), 11u);
}

// No ends the program with exit code 0 after an error box. Neither the database nor the winners
// file is created.
TEST_F(RosterInitialise, NoAtTheCreationQuestionEndsTheProgram) {
    openWindow();
    h.rt().answer(platform::answer::No);
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_初始化");
    const auto& boxes = h.rt().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(platform::utf8(boxes[1].text), "系统将会退出！");
    EXPECT_EQ(boxes[1].icon, platform::Icon::Error);
    EXPECT_TRUE(h.windows().exitRequested());
    EXPECT_EQ(h.windows().exitCode(), 0);
    EXPECT_FALSE(fs::exists(h.path("database.edb")));
    EXPECT_FALSE(fs::exists(h.path("中奖名单.txt")));
}

// The images are looked up in the source tree, from VEXLO_SOURCE_DIR or two folders above this
// file. Each must decode as JPEG and be taller than it is wide.
TEST(DemoRoster, EveryRecordHasItsShippedPortrait) {
    const char* source = std::getenv("VEXLO_SOURCE_DIR");
    const fs::path images =
        (source ? fs::path(source) : fs::path(__FILE__).parent_path() / ".." / "..") / "resources" /
        "images";
    ASSERT_TRUE(fs::is_directory(images)) << images;
    for (const auto& p : roster::DemoRoster()) {
        const fs::path file = images / p.照片;
        const QImage image(QString::fromStdString(file.string()), "JPEG");
        ASSERT_FALSE(image.isNull()) << p.照片;
        EXPECT_LT(image.width(), image.height()) << p.照片;
    }
}

}  // namespace
}  // namespace rostertest
