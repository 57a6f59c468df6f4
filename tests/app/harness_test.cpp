// The test harness itself: fresh folders removed afterwards, a box without a queued answer fails
// the test with its text, the roster fixture has the participant fields, and windows open by name.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QImage>

#include "app/participantrecord.h"
#include "tests/support/harness.h"

namespace {

using test::g;

// EXPECT_NONFATAL_FAILURE's statement cannot name a local variable, so the harness is reached
// through this global while the test runs.
test::Harness* g_harness = nullptr;

TEST(Harness, ABoxWithoutAQueuedAnswerFailsTheTestWithItsText) {
    test::Harness h;
    g_harness = &h;
    // A box with no queued answer must raise exactly one non-fatal failure whose message contains
    // the box's text.
    EXPECT_NONFATAL_FAILURE(
        g_harness->rt().message(nullptr, g("意外的提示"), platform::Icon::Warning), "意外的提示");
    // Cleared so the pointer never outlives the harness it points to.
    g_harness = nullptr;
}

TEST(Harness, FoldersAreFreshAndGoAway) {
    std::filesystem::path root;
    {
        test::Harness h;
        // The root is the run folder's parent, captured before the harness is destroyed so its
        // removal can be checked after the block.
        root = h.runFolder().parent_path();
        EXPECT_TRUE(std::filesystem::is_empty(h.runFolder()));
        EXPECT_TRUE(std::filesystem::is_directory(h.allUsersFolder()));
        h.write("setting.ini", g("[项目0]\r\n"));
        // raw compares the bytes exactly as they were written.
        EXPECT_EQ(test::raw(h.read("setting.ini")), g("[项目0]\r\n"));
        EXPECT_EQ(h.ctx().runFolder, h.runFolder());
        EXPECT_EQ(h.ctx().settings.SuperAdministratorName, g("特权操作员"));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(Harness, MakeRosterGivesTheParticipantDatabase) {
    test::Harness h;
    h.makeRoster({{g("张三"), g("销售部"), g("张三.jpg")}, {g("李四")}});
    h.makeRoster({{g("王五")}});  // appends to the existing file
    ASSERT_TRUE(h.ctx().participants.open(h.path("database")));
    // Three records: two from the first call and one appended by the second.
    EXPECT_EQ(h.ctx().participants.count(), 3);
    h.ctx().participants.go(1);
    EXPECT_EQ(h.ctx().participants.field(app::k姓名), g("张三"));
    EXPECT_EQ(h.ctx().participants.field(app::k照片), g("张三.jpg"));
    h.ctx().participants.go(2);
    // Record 2 was given only a name, so its remark field reads back empty.
    EXPECT_EQ(h.ctx().participants.field(app::k备注), platform::Gbk(""));
}

TEST(Harness, FixturePictures) {
    test::Harness h;
    // A 40 by 30 picture, which must decode as JPEG at that same size.
    const std::string jpeg = test::makeJpeg(40, 30, 0xff0000);
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()),
                                    static_cast<int>(jpeg.size()), "JPEG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 30));
    h.putPhoto("张三.jpg", jpeg);
    // putPhoto stores the picture under photos, and it reads back byte for byte.
    EXPECT_EQ(h.read("photos/张三.jpg"), jpeg);
}

TEST(Harness, OpensTheDrawScreenByName) {
    test::Harness h;
    ExWindow* screen = h.open("DrawScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(h.find("DrawScreen"), screen);
    EXPECT_TRUE(h.shown(screen, "按钮EX_开始"));
    // The winners label already has text as soon as the screen opens.
    EXPECT_FALSE(h.textUtf8(screen, "标签EX_中奖名单").empty());
}

}  // namespace
