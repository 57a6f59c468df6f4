// In-place edits of the roster grid: 姓名, 照片 and the picture file stay in step, and a refused
// edit gives the participant back exactly what it had.
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <sstream>
#include <tuple>

#include "rosterfixture.h"
#include "tests/support/ordinarypermissions.h"

namespace rostertest {
namespace {

// Compared exactly in RosterEditPictureFailure; in expectOutcome only as a prefix, like every
// other EditCase box.
const char* kSaved = "姓名与照片名同步修改成功！";
const char* kEmpty = "姓名和照片名不能为空！";

// One in-place edit of a base-roster cell. Row and column are 1-based: column 1 is 姓名, column 2
// the note and column 3 照片. Every row other than `row` is expected to come out as baseRoster() has
// it.
struct EditCase {
    // Used as the test's name and by PrintTo, so it must be a valid test name and unique within
    // one instantiation.
    const char* label;
    int row, column;
    // UTF-8 text that replaces the cell's whole content; an empty string empties the cell.
    const char* typed;
    Rec after;        // the edited row afterwards
    // Checked with rfind(box, 0) == 0, which is a starts-with test. So "“甲/乙”不能用作" matches the
    // longer refusal, and kSaved would also match any message that begins with it.
    std::string box;  // the message shown (a prefix is enough for the refusals)
    // Files in photos afterwards; the first present one holds the edited row's picture.
    std::vector<const char*> present, absent;
};

// googletest finds this overload in the same namespace and prints only the label for a failing
// parameter, instead of a byte dump of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.label; }

// 1 张三 with a photo, 2 李四 with a photo, 3 王五 without one, 4 赵六 from a batch import
// (.jpeg), 5 钱八 already drawn.
std::vector<Rec> baseRoster() {
    // Rows are addressed 1-based by EditCase.row. 赵六's 照片 is not 姓名 + ".jpg", and 王五's is empty;
    // the cases rely on both to test values that the pairing rule cannot rebuild.
    return {{"张三", "经理", "张三.jpg"},
            {"李四", "会计", "李四.jpg"},
            {"王五", "", ""},
            {"赵六", "司机", "赵六.jpeg"},
            {"钱八", "", "钱八.jpg", true}};
}

// Fixture for the single tests, which load their own roster and photos instead of baseRoster().
class RosterSyncEdit : public RosterFixture {};

// Loads baseRoster() and gives each row a picture file except row 3, then opens the roster window.
class EditFixture : public RosterFixture {
protected:
    // The records and picture files are in place before openWindow(), so the window opens on
    // exactly this state.
    void SetUp() override {
        roster(baseRoster());
        // Each file gets a different third makeJpeg argument, so the byte comparisons in
        // expectOutcome can tell which row's picture a file holds.
        h.putPhoto("张三.jpg", test::makeJpeg(20, 20, 0x112233));
        h.putPhoto("李四.jpg", test::makeJpeg(20, 20, 0x445566));
        h.putPhoto("赵六.jpeg", test::makeJpeg(20, 20, 0x778899));
        h.putPhoto("钱八.jpg", test::makeJpeg(20, 20, 0xaabbcc));
        openWindow();
    }
    // The picture the edited row has before the edit (rows without one: any other).
    std::string pictureOf(int row) {
        // Row 4 gives 赵六.jpeg, row 1 gives 张三.jpg, and any other row gives 李四.jpg. For row 3,
        // which has no picture, the value is never compared, because expectOutcome skips the byte
        // check for that row.
        return photoBytes(row == 4 ? "赵六.jpeg" : row == 1 ? "张三.jpg" : "李四.jpg");
    }
    // Checks the whole roster, so an edit that leaks into another row fails as well. Then it
    // checks the single message, the files, and that the participants store is closed again.
    void expectOutcome(const EditCase& c, const std::string& pictureBefore) {
        auto expected = baseRoster();
        // Row is 1-based, hence the -1: row 4 replaces expected[3].
        expected[static_cast<std::size_t>(c.row) - 1] = c.after;
        EXPECT_EQ(records(), expected);
        // The actual message is streamed so that a mismatch shows it.
        EXPECT_EQ(lastBox().rfind(c.box, 0), 0u) << lastBox();
        // Exactly one box per edit: a refusal must not also report success, and a success must not
        // add a second message.
        EXPECT_EQ(h.rt().boxes().size(), 1u);
        // The answer queued with answer() before the edit must have been taken by the edit's box.
        EXPECT_TRUE(h.rt().allAnswersUsed());
        for (const char* f : c.present) EXPECT_TRUE(hasPhoto(f)) << f;
        // Row 3 has no picture of its own, so its pictureBefore belongs to another row and
        // comparing it would prove nothing. For the other rows, present.front() must hold the
        // row's old bytes. In RenameCarriesThePicture, 周九.jpg must hold 张三's bytes, which shows
        // the file was renamed rather than created.
        if (!c.present.empty() && c.row != 3) {
            EXPECT_TRUE(photoBytes(c.present.front()) == pictureBefore) << "not the row's picture";
        }
        // Covers the old name after a successful rename, and a file under a refused name, e.g. 李四
        // for NoPhotoRenameRefused.
        for (const char* f : c.absent) EXPECT_FALSE(hasPhoto(f)) << f;
        // The edit must leave the participants store closed, whether it saved or refused.
        EXPECT_FALSE(h.ctx().participants.isOpen());
    }
};

// Traced through the pairing rule (照片 = 姓名 + the last four bytes of the old 照片): "赵六.jpeg" ends in
// "jpeg", so renaming to 周九 gives "周九jpeg". 王五's empty 照片 has no tail, giving a bare "周九". An
// 18-byte name plus ".jpg" is 22 bytes, and the expected value keeps only the first 20,
// "ABCDEFGHIJKLMNOPQR.j". 钱八, although drawn, still counts as a taken name.
class RosterEdit : public EditFixture, public ::testing::WithParamInterface<EditCase> {};

// The Ok answer is queued before edit(), since the box appears while the edit is handled.
TEST_P(RosterEdit, KeepsNameAndPictureInStep) {
    const EditCase& c = GetParam();
    // Read before the edit, because a successful rename removes the file under its old name.
    const std::string pictureBefore = pictureOf(c.row);
    h.rt().answer(platform::answer::Ok);
    edit(c.row, c.column, c.typed);
    expectOutcome(c, pictureBefore);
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

// The operator leaves the open editor for another row, which the grid then selects before the
// edit is handled: the values before the edit are still the ones restored and moved.
enum class Leave { CursorMoved, DownKey, UpKey, MouseClick };

// Indexed by the enum's value, so the array must keep the order of Leave's declaration.
void PrintTo(Leave l, std::ostream* os) {
    static const char* const names[] = {"CursorMoved", "DownKey", "UpKey", "MouseClick"};
    *os << names[static_cast<int>(l)];
}

// Same edits as RosterEdit, but committed by moving to another row, so the grid's current row has
// already changed when the edit is handled.
class RosterEditLeftByAnotherRow
    : public EditFixture,
      public ::testing::WithParamInterface<std::tuple<EditCase, Leave>> {
protected:
    // Double click on the cell, type, then leave it for the row below (above for ↑).
    void editAndLeave(int row, int column, const char* utf8, Leave how) {
        // For example, row 4 left with UpKey goes to row 3, and row 1 left with DownKey goes to
        // row 2. Row 1 has no row above, which is why only rows 3 and 4 are run upwards.
        const int other = how == Leave::UpKey ? row - 1 : row + 1;
        ExGrid* g = grid();
        ASSERT_TRUE(g->isVisible());
        // Model indices are 0-based, while row and column are 1-based.
        const QRect cell = g->visualRect(g->model()->index(row - 1, column - 1));
        // QTest::mouseDClick sends only the double-click event, so a click first supplies the
        // press a real double click begins with.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        // The line editor the double click opened; the test stops here if none opened.
        auto* editor = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Selecting everything first makes insert() replace the old text, and an empty utf8 leaves
        // the cell empty.
        editor->selectAll();
        editor->insert(QString::fromUtf8(utf8));  // typed over the old text
        switch (how) {
            case Leave::CursorMoved:
                // Moves the selection while the editor is still open, without any key or mouse
                // input.
                g->selectRowNumber(other);
                break;
            case Leave::DownKey:
                // The key goes to the open editor, which is where the operator's key press would
                // land.
                QTest::keyClick(editor, Qt::Key_Down);
                break;
            case Leave::UpKey:
                QTest::keyClick(editor, Qt::Key_Up);
                break;
            case Leave::MouseClick:
                // Clicks the same column of the other row.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                                  g->visualRect(g->model()->index(other - 1, column - 1)).center());
                break;
        }
        // Lets queued events run, so the commit and the edit's handling finish before the checks.
        test::Harness::pump();
        // The grid ends on the row the operator went to; handling the edit does not pull the
        // selection back.
        EXPECT_EQ(g->currentRowNumber(), other);
    }
};

TEST_P(RosterEditLeftByAnotherRow, RestoresAndMovesWhatTheRowHadBeforeTheEdit) {
    // The tuple is unpacked into the edit case and the way the editor is left.
    const auto& [c, how] = GetParam();
    // The picture is captured before the edit for the same reason as in RosterEdit.
    const std::string pictureBefore = pictureOf(c.row);
    h.rt().answer(platform::answer::Ok);
    editAndLeave(c.row, c.column, c.typed, how);
    expectOutcome(c, pictureBefore);
}

// The rows: 王五 without a photo and 赵六 with a .jpeg renamed to a taken name (rows 3 and
// 4, which can also be left upwards), and 张三's 照片 emptied or given another extension.
const std::vector<EditCase> kLeftEdits{
    EditCase{"NoPhotoRenameRefused",
             3,
             1,
             "李四",
             {"王五", "", ""},
             "“李四”已经存在，请另取名！",
             {},
             {"李四"}},
    EditCase{"JpegRenameRefused",
             4,
             1,
             "李四",
             {"赵六", "司机", "赵六.jpeg"},
             "“李四”已经存在，请另取名！",
             {"赵六.jpeg"},
             {}},
    EditCase{"EmptiedPhoto", 1, 3, "", {"张三", "经理", "张三.jpg"}, kEmpty, {"张三.jpg"}, {}},
    EditCase{"PhotoEditToOtherExtension",
             1,
             3,
             "周九.png",
             {"周九", "经理", "周九.png"},
             kSaved,
             {"周九.png"},
             {"张三.jpg", "张三.png"}}};

// Joins the label and the way of leaving, e.g. "EmptiedPhoto_DownKey". Equal names in Cases and
// Upwards do not clash, because the instantiation prefix differs.
std::string leftEditName(const ::testing::TestParamInfo<std::tuple<EditCase, Leave>>& info) {
    std::ostringstream name;
    PrintTo(std::get<1>(info.param), &name);
    return std::string(std::get<0>(info.param).label) + "_" + name.str();
}

// Four edits times three ways of leaving gives twelve tests.
INSTANTIATE_TEST_SUITE_P(Cases, RosterEditLeftByAnotherRow,
                         ::testing::Combine(::testing::ValuesIn(kLeftEdits),
                                            ::testing::Values(Leave::CursorMoved, Leave::DownKey,
                                                              Leave::MouseClick)),
                         leftEditName);
// Only the first two kLeftEdits (rows 3 and 4) have a row above, giving two UpKey tests.
INSTANTIATE_TEST_SUITE_P(Upwards, RosterEditLeftByAnotherRow,
                         ::testing::Combine(::testing::ValuesIn(kLeftEdits.begin(),
                                                                kLeftEdits.begin() + 2),
                                            ::testing::Values(Leave::UpKey)),
                         leftEditName);

// The second, refused edit must restore 周九 and 周九.jpg, the values the row had just before that
// edit, and not 张三 from when the window opened.
TEST_F(RosterSyncEdit, RefusedEditAfterARenameRestoresTheNewValues) {
    roster({{"张三", "", "张三.jpg"}, {"李四", "", "李四.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(20, 20));
    openWindow();
    // Each edit shows its own box, so each needs its own queued answer.
    h.rt().answer(platform::answer::Ok);
    edit(1, 1, "周九");
    h.rt().answer(platform::answer::Ok);
    edit(1, 3, "李四.jpg");
    EXPECT_EQ(records(), (std::vector<Rec>{{"周九", "", "周九.jpg"}, {"李四", "", "李四.jpg"}}));
    EXPECT_TRUE(hasPhoto("周九.jpg"));
}

// "../张三.jpg" would point one folder above photos. No file may appear there, and the row's picture
// must stay where it is.
TEST_F(RosterSyncEdit, NothingIsWrittenOutsideThePhotosFolder) {
    roster({{"张三", "", "张三.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(20, 20));
    openWindow();
    h.rt().answer(platform::answer::Ok);
    edit(1, 3, "../张三.jpg");
    EXPECT_FALSE(fs::exists(h.path("张三.jpg")));
    EXPECT_TRUE(hasPhoto("张三.jpg"));
}

// A database that cannot take the edit (its journal's place taken by a folder): the operator is
// told so, never that the name and picture were changed, and the record keeps what it had.
class RosterEditFailure : public EditFixture {};

TEST_F(RosterEditFailure, AnEditTheDatabaseCannotTakeIsToldAsAFailure) {
    // A non-empty folder now sits where the journal is created, so the write that the rename needs
    // cannot go through.
    fs::create_directories(h.path("database.edb-journal") / "block");
    h.rt().answer(platform::answer::Ok);
    edit(1, 1, "周九");
    // The whole roster is unchanged, the renamed row included.
    EXPECT_EQ(records(), baseRoster());
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    // Any text but the success message is accepted, as long as it carries the error icon.
    EXPECT_NE(lastBox(), kSaved);
    EXPECT_EQ(h.rt().boxes().back().icon, platform::Icon::Error) << lastBox();
    // The picture was not renamed, since the record kept 张三.
    EXPECT_TRUE(hasPhoto("张三.jpg"));
}

// The picture cannot take its new name: the edit is undone whole (the row names its own picture,
// which keeps its name and bytes), and the operator is told which move failed and why. A picture
// that is missing altogether is no failure: the field is written all the same.
enum class Obstacle { PictureOfTheNewName, ReadOnlyPhotos, NoPictureAtAll };

// One edit of row 1 whose picture rename meets an obstacle, or none at all when the picture is
// missing.
struct PictureFailureCase {
    const char* label;
    int column;
    const char* typed;
    Obstacle obstacle;
    const char* reason;  // the failure's reason in the box; nullptr: the edit succeeds
    Rec after;           // row 1 afterwards
};

// Prints only the label for a failing parameter, as for EditCase.
void PrintTo(const PictureFailureCase& c, std::ostream* os) { *os << c.label; }

class RosterEditPictureFailure : public EditFixture,
                                 public ::testing::WithParamInterface<PictureFailureCase> {
protected:
    // Runs even after a failed assertion or GTEST_SKIP. The guard is reset first, and then 0755 is
    // restored so the photos folder can be written again afterwards. reset() on an empty optional
    // does nothing.
    void TearDown() override {
        m_ordinary.reset();
        fs::permissions(photos(), fs::perms(0755));
    }
    // Emplaced only in the ReadOnlyPhotos case, right after the folder is made read-only, and
    // reset as soon as the edit returns.
    std::optional<test::OrdinaryPermissions> m_ordinary;
};

TEST_P(RosterEditPictureFailure, TheRowKeepsNamingItsOwnPicture) {
    const PictureFailureCase& c = GetParam();
    // own is captured before the edit. other has different bytes, so overwriting 周九.jpg with the
    // row's picture would be detected.
    const std::string own = photoBytes("张三.jpg"), other = test::makeJpeg(20, 20, 0x010203);
    switch (c.obstacle) {
        case Obstacle::PictureOfTheNewName:
            h.putPhoto("周九.jpg", other);
            break;
        case Obstacle::ReadOnlyPhotos:
            // 0555 lets everyone list the folder but no one create or rename files in it.
            fs::permissions(photos(), fs::perms(0555));
            m_ordinary.emplace();
            // If the process can still write into the folder, there is no obstacle to test, so the
            // case is skipped rather than failed.
            if (!test::folderRefusesWrites(photos()))
                GTEST_SKIP() << "this process writes into a folder of mode 0555";
            break;
        case Obstacle::NoPictureAtAll:
            // The rename then has no file to move, and the edit must still be written.
            fs::remove(photos() / "张三.jpg");
            break;
    }
    h.rt().answer(platform::answer::Ok);
    edit(1, c.column, c.typed);
    // Reset right after the edit, so the checks below run as before.
    m_ordinary.reset();

    auto expected = baseRoster();
    expected[0] = c.after;
    EXPECT_EQ(records(), expected);
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    // A missing picture is no failure: the message is exactly kSaved, and no 周九.jpg is created
    // from nothing.
    if (!c.reason) {
        EXPECT_EQ(lastBox(), kSaved);
        EXPECT_FALSE(hasPhoto("周九.jpg"));
        return;
    }
    // Builds the full path of a file in photos the way the message shows it, through the GBK file
    // name and back to UTF-8.
    const auto path = [&](const char* name) {
        return platform::utf8(platform::files::gbkName(photos() / name));
    };
    // The message states the failure and the restore, then the source path, then the target path,
    // then the reason in full-width parentheses, with the lines joined by CRLF.
    EXPECT_EQ(lastBox(),
              "姓名与照片名同步修改失败，姓名和照片名已恢复为修改前的内容。\r\n无法将照片文件：" +
                  path("张三.jpg") + "\r\n改名为：" + path("周九.jpg") + "（" + c.reason + "）");
    EXPECT_EQ(h.rt().boxes().back().icon, platform::Icon::Error);
    // The row's own picture keeps its name and bytes in every failing case.
    EXPECT_TRUE(photoBytes("张三.jpg") == own) << "the row's picture was changed";
    // A file that already existed under the new name keeps its own bytes. Otherwise no such file
    // may appear.
    if (c.obstacle == Obstacle::PictureOfTheNewName)
        EXPECT_TRUE(photoBytes("周九.jpg") == other) << "the other picture was changed";
    else
        EXPECT_FALSE(hasPhoto("周九.jpg"));
}

// Two cases per obstacle: one edits 姓名 (column 1) and one edits 照片 (column 3).
INSTANTIATE_TEST_SUITE_P(Cases, RosterEditPictureFailure,
                         ::testing::Values(PictureFailureCase{"NameOntoAnExistingPicture",
                                                              1,
                                                              "周九",
                                                              Obstacle::PictureOfTheNewName,
                                                              "同名的文件已存在",
                                                              {"张三", "经理", "张三.jpg"}},
                                           PictureFailureCase{"PhotoOntoAnExistingPicture",
                                                              3,
                                                              "周九.jpg",
                                                              Obstacle::PictureOfTheNewName,
                                                              "同名的文件已存在",
                                                              {"张三", "经理", "张三.jpg"}},
                                           PictureFailureCase{"NameInAReadOnlyFolder",
                                                              1,
                                                              "周九",
                                                              Obstacle::ReadOnlyPhotos,
                                                              "没有访问权限",
                                                              {"张三", "经理", "张三.jpg"}},
                                           PictureFailureCase{"PhotoInAReadOnlyFolder",
                                                              3,
                                                              "周九.jpg",
                                                              Obstacle::ReadOnlyPhotos,
                                                              "没有访问权限",
                                                              {"张三", "经理", "张三.jpg"}},
                                           PictureFailureCase{"NameWithoutItsPicture",
                                                              1,
                                                              "周九",
                                                              Obstacle::NoPictureAtAll,
                                                              nullptr,
                                                              {"周九", "经理", "周九.jpg"}},
                                           PictureFailureCase{"PhotoWithoutItsPicture",
                                                              3,
                                                              "周九.jpg",
                                                              Obstacle::NoPictureAtAll,
                                                              nullptr,
                                                              {"周九", "经理", "周九.jpg"}}),
                         [](const ::testing::TestParamInfo<PictureFailureCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace rostertest
