// Adding one participant with or without a photo chosen in the file dialog.
#include "platform/kit/expicture.h"
#include "rosterfixture.h"

namespace rostertest {
namespace {

// Drives the add form through the harness; choose queues the file answer before the click, so the
// file dialog opened by the click takes it.
class RosterAdd : public RosterFixture {
protected:
    void choose(const fs::path& file) {
        h.rt().answerFile(file);
        h.click(w, "按钮EX_上传照片");
    }
    // Types the name and note, then confirms; the note defaults to empty.
    void add(const char* name, const char* note = "") {
        h.type(w, "编辑框EX_姓名", name);
        h.type(w, "编辑框EX_备注", note);
        h.click(w, "按钮EX_确认添加");
    }
    ExPicture* preview() { return h.control<ExPicture>(w, "图片框EX1"); }
    // Only tests that need the photos folder create it; the no-photo test accepts it as absent or
    // empty.
    void makePhotosFolder() { fs::create_directories(photos()); }
};

TEST_F(RosterAdd, WithAPhotoCopiesItUnderTheName) {
    roster({{"李四", "", ""}});
    makePhotosFolder();
    openWindow();
    const fs::path chosen = picture("a.jpg", 0x22aa44);
    choose(chosen);
    // Once a file is chosen, the upload button is hidden and the preview holds the picture.
    EXPECT_FALSE(h.shown(w, "按钮EX_上传照片"));
    EXPECT_TRUE(preview()->hasPicture());
    EXPECT_EQ(platform::utf8(h.rt().dialogs().back()), "图片文件(*.*)");

    add("张三", "经理");
    // The stored photo name is the participant's name plus the chosen file's extension; the copy
    // matches byte for byte and the original stays where it was.
    EXPECT_EQ(records(), (std::vector<Rec>{{"李四", "", ""}, {"张三", "经理", "张三.jpg"}}));
    EXPECT_EQ(photoBytes("张三.jpg"), platform::files::readAll(chosen));
    EXPECT_TRUE(fs::exists(chosen));
    // After an add the preview is cleared and the upload button returns, while the name and note
    // fields keep their text.
    EXPECT_FALSE(preview()->hasPicture());
    EXPECT_TRUE(h.shown(w, "按钮EX_上传照片"));
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "张三");
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_备注"), "经理");
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_FALSE(h.ctx().participants.isOpen());
    EXPECT_TRUE(h.rt().boxes().empty());
}

// "a.jpeg" ends in the four bytes "jpeg" with no dot, so the photo is named "张三jpeg".
TEST_F(RosterAdd, PhotoExtensionIsTheLastFourBytes) {
    roster({});
    makePhotosFolder();
    openWindow();
    choose(picture("a.jpeg"));
    add("张三");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "", "张三jpeg"}}));
    EXPECT_TRUE(hasPhoto("张三jpeg"));
}

TEST_F(RosterAdd, WithoutAPhotoOrAfterACancelledDialog) {
    roster({});
    openWindow();
    add("张三");
    // A cancelled file dialog leaves the button shown and no photo pending.
    h.rt().answerFile(std::nullopt);
    h.click(w, "按钮EX_上传照片");
    EXPECT_TRUE(h.shown(w, "按钮EX_上传照片"));
    add("李四");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "", ""}, {"李四", "", ""}}));
    EXPECT_TRUE(!fs::exists(photos()) || fs::is_empty(photos()));
}

// Names are kept exactly as typed, blanks and near-duplicates included, and cut to 20 bytes: 21
// letters keep their first 20.
TEST_F(RosterAdd, BlanksAreKeptAndLongNamesCut) {
    roster({{"张三", "", ""}});
    openWindow();
    add("张三 ");
    add("  ");
    add("ABCDEFGHIJKLMNOPQRSTU");  // 21 bytes
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "", ""},
                                           {"张三 ", "", ""},
                                           {"  ", "", ""},
                                           {"ABCDEFGHIJKLMNOPQRST", "", ""}}));
}

TEST_F(RosterAdd, LongNameWithAPhotoCutsThePictureNameToo) {
    roster({});
    makePhotosFolder();
    openWindow();
    choose(picture("a.jpg"));
    add("ABCDEFGHIJKLMNOPQR");  // 18 bytes + ".jpg" is 22
    // The name itself stays whole at 18 bytes, but the picture name is cut to 20 bytes, so ".jpg"
    // loses "pg".
    EXPECT_EQ(records(), (std::vector<Rec>{{"ABCDEFGHIJKLMNOPQR", "", "ABCDEFGHIJKLMNOPQR.j"}}));
    EXPECT_TRUE(hasPhoto("ABCDEFGHIJKLMNOPQR.j"));
}

// Each taken name brings a YesNo Information box that quotes it and is answered No; focus then
// returns to the name field.
TEST_F(RosterAdd, TakenNameIsRefusedAndThePhotoStaysPending) {
    roster({{"张三", "", ""}, {"钱八", "", "", true}});
    openWindow();
    choose(picture("a.jpg"));
    for (const char* name : {"张三", "钱八"}) {
        h.rt().answer(platform::answer::No);
        add(name);
        const auto& box = h.rt().boxes().back();
        EXPECT_EQ(platform::utf8(box.text), std::string("“") + name + "”已经存在，请另取名！");
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(h.rt().focusMoves().back(), h.control(w, "编辑框EX_姓名"));
    }
    // Both refusals leave the two original records, and the chosen photo stays pending and
    // uncopied.
    EXPECT_EQ(records().size(), 2u);
    EXPECT_FALSE(h.shown(w, "按钮EX_上传照片"));
    EXPECT_TRUE(preview()->hasPicture());
    EXPECT_FALSE(hasPhoto("张三.jpg"));
}

TEST_F(RosterAdd, EmptyNameIsRefused) {
    roster({});
    openWindow();
    // The refusal box is answered Ok; the note alone does not make the entry acceptable.
    h.rt().answer(platform::answer::Ok);
    add("", "经理");
    EXPECT_EQ(lastBox(), "姓名不能为空！");
    EXPECT_TRUE(records().empty());
}

TEST_F(RosterAdd, NamesThatAreNoPlainFileNameAreRefused) {
    roster({});
    makePhotosFolder();
    openWindow();
    choose(picture("a.jpg"));
    // Names holding a path separator, or "." and "..", are refused; rfind at position 0 checks
    // that the box text starts with the quoted refusal.
    for (const char* name : {"../evil", "a/b", "a\\b", ".", ".."}) {
        SCOPED_TRACE(name);
        h.rt().answer(platform::answer::Ok);
        add(name);
        EXPECT_EQ(lastBox().rfind(std::string("“") + name + "”不能用作照片的文件名", 0), 0u)
            << lastBox();
    }
    EXPECT_TRUE(records().empty());
    // Nothing is written outside the photos folder, and nothing inside it either.
    EXPECT_FALSE(fs::exists(h.path("evil.jpg")));
    EXPECT_TRUE(fs::is_empty(photos()));
    EXPECT_FALSE(h.shown(w, "按钮EX_上传照片"));  // the photo stays pending for a better name
}

}  // namespace
}  // namespace rostertest
