// Deleting one participant (with the purge of drawn ones), clearing the roster, the help notes and
// leaving for the draw settings.
#include "platform/kit/expicture.h"
#include "rosterfixture.h"

namespace rostertest {
namespace {

// Tests of this fixture build their own roster before opening the window.
class RosterDeleteClear : public RosterFixture {};

// The roster holds four records: 钱八 is drawn and 王五 has no picture. Every record that has a 照片
// gets a file in photos.
class RosterDelete : public RosterFixture {
protected:
    void SetUp() override {
        roster({{"张三", "经理", "张三.jpg"},
                {"钱八", "", "钱八.jpg", true},
                {"李四", "", "李四.jpg"},
                {"王五", "", ""}});
        for (const char* f : {"张三.jpg", "钱八.jpg", "李四.jpg"})
            h.putPhoto(f, test::makeJpeg(8, 8));
        openWindow();
    }
    // A remark is typed as well, so that expectBoxesEmptied can show the delete clears it. The
    // answer is queued for the confirmation question.
    void pressDelete(const char* name, int answer) {
        h.type(w, "编辑框EX_姓名", name);
        h.type(w, "编辑框EX_备注", "x");
        h.rt().answer(answer);
        h.click(w, "按钮EX_删除");
    }
    // After a delete is confirmed or declined, both boxes and the preview are empty and the upload
    // button is shown again, which means no photo is pending.
    void expectBoxesEmptied() {
        EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "");
        EXPECT_EQ(h.textUtf8(w, "编辑框EX_备注"), "");
        EXPECT_FALSE(h.control<ExPicture>(w, "图片框EX1")->hasPicture());
        EXPECT_TRUE(h.shown(w, "按钮EX_上传照片"));
    }
};

// Yes removes 张三 and its picture, and also purges the drawn 钱八 record while leaving 钱八.jpg on
// disk. The pending photo from the upload is dropped.
TEST_F(RosterDelete, YesPurgesDrawnParticipantsAndKeepsTheirPictures) {
    h.rt().answerFile(picture("a.jpg"));
    h.click(w, "按钮EX_上传照片");  // a pending photo is dropped by the delete
    pressDelete("张三", platform::answer::Yes);
    const auto& box = h.rt().boxes().back();
    EXPECT_EQ(platform::utf8(box.text), "确定删除“张三”?");
    EXPECT_EQ(box.icon, platform::Icon::Question);
    EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(records(), (std::vector<Rec>{{"李四", "", "李四.jpg"}, {"王五", "", ""}}));
    EXPECT_FALSE(hasPhoto("张三.jpg"));
    EXPECT_TRUE(hasPhoto("钱八.jpg"));
    EXPECT_TRUE(hasPhoto("李四.jpg"));
    expectBoxesEmptied();
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

// No leaves the records and pictures as they were, but the boxes are still emptied.
TEST_F(RosterDelete, NoChangesNothingButEmptiesTheBoxes) {
    const auto before = records();
    pressDelete("张三", platform::answer::No);
    EXPECT_EQ(records(), before);
    EXPECT_TRUE(hasPhoto("张三.jpg"));
    expectBoxesEmptied();
}

// 王五's 照片 is empty, so no file is removed. The drawn 钱八 is purged here too, so the purge follows
// any confirmed delete.
TEST_F(RosterDelete, ParticipantWithoutPhotoTouchesNoFile) {
    pressDelete("王五", platform::answer::Yes);
    EXPECT_EQ(records(),
              (std::vector<Rec>{{"张三", "经理", "张三.jpg"}, {"李四", "", "李四.jpg"}}));
    for (const char* f : {"张三.jpg", "钱八.jpg", "李四.jpg"}) EXPECT_TRUE(hasPhoto(f)) << f;
}

// With an empty name box no record matches, so the error box quotes an empty name. The remark
// survives, unlike after a confirmed or declined delete.
TEST_F(RosterDelete, NotFoundWithAnEmptyBox) {
    h.type(w, "编辑框EX_备注", "经理");
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_删除");
    const auto& box = h.rt().boxes().back();
    EXPECT_EQ(platform::utf8(box.text), "“”不存在或者已经被删除！");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_EQ(records().size(), 4u);
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_备注"), "经理");
}

// The callback moves the current record to 1 during the question, yet 李四 is still the one deleted.
// The record is found before the question is asked.
TEST_F(RosterDelete, ActsOnTheRecordFoundBeforeTheQuestion) {
    h.type(w, "编辑框EX_姓名", "李四");
    // The draw's clocks may move the current record while the question is open.
    h.rt().answer([this](const test::ScriptedRuntime::Box&) {
        // This runs inside the message box call, before the answer reaches the handler.
        h.ctx().participants.go(1);
        return platform::answer::Yes;
    });
    h.click(w, "按钮EX_删除");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "经理", "张三.jpg"}, {"王五", "", ""}}));
    EXPECT_FALSE(hasPhoto("李四.jpg"));
}

// The draw's 80% halt closes the participant database; while the question is open it can.
TEST_F(RosterDelete, YesActsEvenWhenTheDrawClosedTheRosterDuringTheQuestion) {
    h.type(w, "编辑框EX_姓名", "李四");
    h.rt().answer([this](const test::ScriptedRuntime::Box&) {
        h.ctx().participants.close();
        return platform::answer::Yes;
    });
    h.click(w, "按钮EX_删除");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "经理", "张三.jpg"}, {"王五", "", ""}}));
    EXPECT_FALSE(hasPhoto("李四.jpg"));
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

// Clearing must also cope with the database being closed during its question.
TEST_F(RosterDelete, ClearWorksEvenWhenTheDrawClosedTheRosterDuringTheQuestion) {
    h.rt().answer([this](const test::ScriptedRuntime::Box&) {
        h.ctx().participants.close();
        return platform::answer::Ok;
    });
    h.click(w, "按钮EX_清空数据");
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

TEST_F(RosterDeleteClear, DeleteTakesTheFirstOfTwoNamesakes) {
    roster({{"张三", "甲", "张三.jpg"}, {"张三", "乙", "张三.png"}});
    h.putPhoto("张三.jpg", test::makeJpeg(8, 8));
    h.putPhoto("张三.png", test::makeJpeg(8, 8));
    openWindow();
    h.type(w, "编辑框EX_姓名", "张三");
    h.rt().answer(platform::answer::Yes);
    h.click(w, "按钮EX_删除");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "乙", "张三.png"}}));
    EXPECT_FALSE(hasPhoto("张三.jpg"));
    EXPECT_TRUE(hasPhoto("张三.png"));
}

// Ok removes every record, empties the photos folder but keeps the folder, and clears the name
// box. The upload button stays hidden, so the pending photo survives the clear.
TEST_F(RosterDeleteClear, ClearWithOkEmptiesRosterAndPhotosButKeepsAPendingPhoto) {
    roster({{"张三", "经理", "张三.jpg"}, {"钱八", "", "", true}});
    h.putPhoto("张三.jpg", test::makeJpeg(8, 8));
    openWindow();
    h.rt().answerFile(picture("a.jpg"));
    h.click(w, "按钮EX_上传照片");
    h.type(w, "编辑框EX_姓名", "张三");
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_清空数据");
    const auto& box = h.rt().boxes().back();
    EXPECT_EQ(platform::utf8(box.text), "系统全部数据将要被清空？");
    EXPECT_EQ(platform::utf8(box.caption), "警告：");
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_EQ(box.buttons, platform::Buttons::OkCancel);
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(fs::is_directory(photos()));
    EXPECT_TRUE(fs::is_empty(photos()));
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "");
    EXPECT_FALSE(h.control<ExPicture>(w, "图片框EX1")->hasPicture());
    EXPECT_FALSE(h.shown(w, "按钮EX_上传照片"));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

// Cancel keeps the records, the picture and the typed name, and the database is left closed.
TEST_F(RosterDeleteClear, ClearWithCancelChangesNothing) {
    roster({{"张三", "经理", "张三.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(8, 8));
    openWindow();
    h.type(w, "编辑框EX_姓名", "张三");
    h.rt().answer(platform::answer::Cancel);
    h.click(w, "按钮EX_清空数据");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "经理", "张三.jpg"}}));
    EXPECT_TRUE(hasPhoto("张三.jpg"));
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "张三");
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

// The help is one styled box with no icon style. Its text is split on CRLF and must yield exactly
// five lines.
TEST_F(RosterDeleteClear, HelpShowsFiveNotesWithoutAnIcon) {
    openWindow();
    h.click(w, "按钮EX_帮助说明");
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    const auto& box = h.rt().boxes().back();
    EXPECT_TRUE(box.styled);
    EXPECT_EQ(box.style, platform::style::None);
    EXPECT_EQ(platform::utf8(box.caption), "添加注意事项：");
    const std::string text = platform::utf8(box.text);
    std::vector<std::string> lines;
    // Each pass takes the text up to the next CRLF. On the last pass find returns npos, substr
    // takes the rest, and the loop stops. For example, "a\r\nb" gives "a" and "b".
    for (std::size_t start = 0;;) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "  1、软件支持所有图片格式，要求大小控制在300KB以内（以200×240px为宜）。");
    // Line 2 holds two example file names of our own between its fixed parts.
    EXPECT_EQ(lines[1].rfind("  2、批量上传的照片需要亲先预处理成 *(姓名).*（如：", 0), 0u);
    EXPECT_NE(lines[1].find(".jpg、"), std::string::npos);
    EXPECT_TRUE(lines[1].ends_with(".gif 等）图片格式文件，则姓名栏会自动以照片名写入。"));
    EXPECT_EQ(lines[2], "  3、双击表格可以直接进行修改，图片格式不能省略。");
    EXPECT_EQ(lines[3], "  4、初始化默认设置内容为软件调试内容，编辑添加前先要清空数据。");
    EXPECT_EQ(lines[4],
              "  5、若需要采取其他抽奖方式（如电话号码、身份证、数字等抽奖方式），"
              "可再备注一栏中添加相应内容。");
}

// Leaving is deferred, so pump must run before the settings window exists and the roster window is
// gone.
TEST_F(RosterDeleteClear, LeaveOpensTheSettingsAndCloses) {
    openWindow();
    h.click(w, "按钮EX_保存退出");
    test::Harness::pump();
    EXPECT_NE(h.find(QStringLiteral("DrawSettingsWindow")), nullptr);
    EXPECT_EQ(h.find(QStringLiteral("RosterWindow")), nullptr);
}

}  // namespace
}  // namespace rostertest
