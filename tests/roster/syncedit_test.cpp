// In-place edits of the roster grid: 姓名, 照片 and the picture file stay in step, and a refused
// edit gives the participant back exactly what it had.
#include "rosterfixture.h"

namespace rostertest {
namespace {

const char* kSaved = "姓名与照片名同步修改成功！";
const char* kEmpty = "姓名和照片名不能为空！";

struct EditCase {
    const char* label;
    int row, column;
    const char* typed;
    Rec after;        // the edited row afterwards
    std::string box;  // the message shown (a prefix is enough for the refusals)
    // Files in photos afterwards; the first present one holds the edited row's picture.
    std::vector<const char*> present, absent;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.label; }

// 1 张三 with a photo, 2 李四 with a photo, 3 王五 without one, 4 赵六 from a batch import
// (.jpeg), 5 钱八 already drawn.
std::vector<Rec> baseRoster() {
    return {{"张三", "经理", "张三.jpg"},
            {"李四", "会计", "李四.jpg"},
            {"王五", "", ""},
            {"赵六", "司机", "赵六.jpeg"},
            {"钱八", "", "钱八.jpg", true}};
}

class RosterEdit : public RosterFixture, public ::testing::WithParamInterface<EditCase> {
protected:
    void SetUp() override {
        roster(baseRoster());
        h.putPhoto("张三.jpg", test::makeJpeg(20, 20, 0x112233));
        h.putPhoto("李四.jpg", test::makeJpeg(20, 20, 0x445566));
        h.putPhoto("赵六.jpeg", test::makeJpeg(20, 20, 0x778899));
        h.putPhoto("钱八.jpg", test::makeJpeg(20, 20, 0xaabbcc));
        openWindow();
    }
};

TEST_P(RosterEdit, KeepsNameAndPictureInStep) {
    const EditCase& c = GetParam();
    const std::string pictureBefore = photoBytes(c.row == 4   ? "赵六.jpeg"
                                                 : c.row == 1 ? "张三.jpg"
                                                              : "李四.jpg");
    h.rt().answer(platform::answer::Ok);
    edit(c.row, c.column, c.typed);

    auto expected = baseRoster();
    expected[static_cast<std::size_t>(c.row) - 1] = c.after;
    EXPECT_EQ(records(), expected);
    EXPECT_EQ(lastBox().rfind(c.box, 0), 0u) << lastBox();
    EXPECT_TRUE(h.rt().allAnswersUsed());
    for (const char* f : c.present) EXPECT_TRUE(hasPhoto(f)) << f;
    if (!c.present.empty() && c.row != 3) {
        EXPECT_EQ(photoBytes(c.present.front()), pictureBefore) << "not the row's picture";
    }
    for (const char* f : c.absent) EXPECT_FALSE(hasPhoto(f)) << f;
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

// Where the refused edits restore values that the pairing rule 照片 = 姓名 + four bytes could
// not derive (the .jpeg photo, no photo, an emptied 照片, another extension).
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterEdit,
    ::testing::Values(
        EditCase{"RenameCarriesThePicture",
                 1,
                 1,
                 "周九",
                 {"周九", "经理", "周九.jpg"},
                 kSaved,
                 {"周九.jpg"},
                 {"张三.jpg"}},
        EditCase{"RenameToATakenName",
                 1,
                 1,
                 "李四",
                 {"张三", "经理", "张三.jpg"},
                 "“李四”已经存在，请另取名！",
                 {"张三.jpg", "李四.jpg"},
                 {}},
        EditCase{"RenameToADrawnParticipant",
                 1,
                 1,
                 "钱八",
                 {"张三", "经理", "张三.jpg"},
                 "“钱八”已经存在，请另取名！",
                 {"张三.jpg"},
                 {}},
        EditCase{"EmptiedName", 1, 1, "", {"张三", "经理", "张三.jpg"}, kEmpty, {"张三.jpg"}, {}},
        EditCase{"PhotoEditCarriesTheName",
                 1,
                 3,
                 "周九.jpg",
                 {"周九", "经理", "周九.jpg"},
                 kSaved,
                 {"周九.jpg"},
                 {"张三.jpg"}},
        EditCase{"PhotoEditToOtherExtension",
                 1,
                 3,
                 "周九.png",
                 {"周九", "经理", "周九.png"},
                 kSaved,
                 {"周九.png"},
                 {"张三.jpg"}},
        EditCase{"PhotoEditToATakenPhoto",
                 1,
                 3,
                 "李四.jpg",
                 {"张三", "经理", "张三.jpg"},
                 "“李四.jpg”已经存在，请另取名！",
                 {"张三.jpg", "李四.jpg"},
                 {}},
        EditCase{"PhotoTakenWithOtherExtension",
                 4,
                 3,
                 "李四.jpg",
                 {"赵六", "司机", "赵六.jpeg"},
                 "“李四.jpg”已经存在，请另取名！",
                 {"赵六.jpeg"},
                 {}},
        EditCase{"EmptiedPhoto", 1, 3, "", {"张三", "经理", "张三.jpg"}, kEmpty, {"张三.jpg"}, {}},
        EditCase{
            "NoteEdited", 1, 2, "主管", {"张三", "主管", "张三.jpg"}, kSaved, {"张三.jpg"}, {}},
        EditCase{"NoteHeldByAnother",
                 1,
                 2,
                 "会计",
                 {"张三", "会计", "张三.jpg"},
                 "“会计”已经存在，请另取名！",
                 {"张三.jpg"},
                 {}},
        EditCase{"EmptiedNoteStays", 1, 2, "", {"张三", "", "张三.jpg"}, kEmpty, {"张三.jpg"}, {}},
        EditCase{"JpegRename",
                 4,
                 1,
                 "周九",
                 {"周九", "司机", "周九jpeg"},
                 kSaved,
                 {"周九jpeg"},
                 {"赵六.jpeg"}},
        EditCase{"JpegRenameRefused",
                 4,
                 1,
                 "李四",
                 {"赵六", "司机", "赵六.jpeg"},
                 "“李四”已经存在，请另取名！",
                 {"赵六.jpeg"},
                 {}},
        EditCase{"NoPhotoRename", 3, 1, "周九", {"周九", "", "周九"}, kSaved, {}, {"周九"}},
        EditCase{"NoPhotoRenameRefused",
                 3,
                 1,
                 "李四",
                 {"王五", "", ""},
                 "“李四”已经存在，请另取名！",
                 {},
                 {"李四"}},
        EditCase{"NoPhotoEmptied", 3, 1, "", {"王五", "", ""}, kEmpty, {}, {}},
        // 18 bytes: the picture's file name is cut with the stored 照片.
        EditCase{"LongNameCutsThePictureName",
                 1,
                 1,
                 "ABCDEFGHIJKLMNOPQR",
                 {"ABCDEFGHIJKLMNOPQR", "经理", "ABCDEFGHIJKLMNOPQR.j"},
                 kSaved,
                 {"ABCDEFGHIJKLMNOPQR.j"},
                 {"张三.jpg", "ABCDEFGHIJKLMNOPQR.jpg"}},
        EditCase{"NameWithSlashRefused",
                 1,
                 1,
                 "甲/乙",
                 {"张三", "经理", "张三.jpg"},
                 "“甲/乙”不能用作",
                 {"张三.jpg"},
                 {}},
        EditCase{"NameWithBackslashRefused",
                 1,
                 1,
                 "甲\\乙",
                 {"张三", "经理", "张三.jpg"},
                 "“甲\\乙”不能用作",
                 {"张三.jpg"},
                 {}},
        EditCase{"DotDotNameRefused",
                 1,
                 1,
                 "..",
                 {"张三", "经理", "张三.jpg"},
                 "“..”不能用作",
                 {"张三.jpg"},
                 {}},
        EditCase{"PhotoLeavingTheFolderRefused",
                 1,
                 3,
                 "../x.jpg",
                 {"张三", "经理", "张三.jpg"},
                 "“../x.jpg”不能用作",
                 {"张三.jpg"},
                 {}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.label); });

TEST_F(RosterFixture, RefusedEditAfterARenameRestoresTheNewValues) {
    roster({{"张三", "", "张三.jpg"}, {"李四", "", "李四.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(20, 20));
    openWindow();
    h.rt().answer(platform::answer::Ok);
    edit(1, 1, "周九");
    h.rt().answer(platform::answer::Ok);
    edit(1, 3, "李四.jpg");
    EXPECT_EQ(records(), (std::vector<Rec>{{"周九", "", "周九.jpg"}, {"李四", "", "李四.jpg"}}));
    EXPECT_TRUE(hasPhoto("周九.jpg"));
}

TEST_F(RosterFixture, NothingIsWrittenOutsideThePhotosFolder) {
    roster({{"张三", "", "张三.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(20, 20));
    openWindow();
    h.rt().answer(platform::answer::Ok);
    edit(1, 3, "../张三.jpg");
    EXPECT_FALSE(fs::exists(h.path("张三.jpg")));
    EXPECT_TRUE(hasPhoto("张三.jpg"));
}

}  // namespace
}  // namespace rostertest
