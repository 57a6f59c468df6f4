// The roster window: its controls, the grid bound to database.edb, and the selected row.
#include <QEvent>
#include <QHeaderView>
#include <functional>

#include "platform/kit/exbutton.h"
#include "platform/kit/exframe.h"
#include "platform/kit/expicture.h"
#include "rosterfixture.h"

namespace rostertest {
namespace {

// Tests here use the plain fixture and build their own roster.
class RosterWindow : public RosterFixture {};

// The drawn record is a row like the rest, and the grid has three columns. The window leaves the
// database closed after loading.
TEST_F(RosterWindow, OpensOverTheRosterWithEveryRecordAsARow) {
    roster({{"张三", "经理", "张三.jpg"}, {"钱八", "", "", true}, {"李四", "", ""}});
    openWindow();
    EXPECT_EQ(w->objectName(), "RosterWindow");
    EXPECT_EQ(w->size(), QSize(680, 520));
    EXPECT_EQ(platform::utf8(w->frame()->title()), "添加设置参选人名单");
    EXPECT_EQ(h.textUtf8(w, "按钮EX_初始化"), "初始化\r\n默认设置");
    EXPECT_EQ(grid()->geometry(), QRect(5, 30, 465, 485));
    EXPECT_TRUE(h.shown(w, "按钮EX_上传照片"));
    auto* model = grid()->model();
    ASSERT_EQ(model->rowCount(), 3);  // the drawn participant is a row like any other
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->index(1, 0).data().toString(), QString::fromUtf8("钱八"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QString::fromUtf8("张三.jpg"));
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

// When no database exists, the window shows no box and an empty grid.
TEST_F(RosterWindow, MissingDatabaseShowsAnEmptyGridWithoutAMessage) {
    openWindow();
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(h.rt().boxes().empty());
}

// A pending photo hides the upload button. Selecting row 1 fills the boxes, shows its picture and
// brings the button back, and row 2's missing file leaves the preview empty. The later add then
// stores an empty 照片 and keeps the selected row's remark.
TEST_F(RosterWindow, SelectingARowShowsItAndDropsAPendingPhoto) {
    roster({{"张三", "经理", "张三.jpg"}, {"李四", "会计", "李四.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(30, 40, 0xff0000));
    openWindow();
    auto* preview = h.control<ExPicture>(w, "图片框EX1");
    h.rt().answerFile(picture("a.jpg"));
    h.click(w, "按钮EX_上传照片");
    ASSERT_FALSE(h.shown(w, "按钮EX_上传照片"));

    grid()->selectRowNumber(1);
    test::Harness::pump();
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "张三");
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_备注"), "经理");
    EXPECT_TRUE(preview->hasPicture());
    EXPECT_TRUE(h.shown(w, "按钮EX_上传照片"));

    grid()->selectRowNumber(2);  // its picture is missing
    test::Harness::pump();
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "李四");
    EXPECT_FALSE(preview->hasPicture());

    h.type(w, "编辑框EX_姓名", "王五");  // then added without a photo: nothing was pending
    h.click(w, "按钮EX_确认添加");
    EXPECT_EQ(records().back(), (Rec{"王五", "会计", ""}));
}

// A record with an empty 照片 must clear the picture the previous row left in the preview.
TEST_F(RosterWindow, SelectingARowWithoutAPhotoClearsThePreview) {
    roster({{"张三", "经理", "张三.jpg"}, {"王五", "", ""}});
    h.putPhoto("张三.jpg", test::makeJpeg(30, 40, 0xff0000));
    openWindow();
    auto* preview = h.control<ExPicture>(w, "图片框EX1");
    grid()->selectRowNumber(1);
    test::Harness::pump();
    ASSERT_TRUE(preview->hasPicture());
    grid()->selectRowNumber(2);
    test::Harness::pump();
    EXPECT_EQ(h.textUtf8(w, "编辑框EX_姓名"), "王五");
    EXPECT_FALSE(preview->hasPicture());
}

// Records what the grid's view shows each time it is painted.
class PaintWatch : public QObject {
public:
    // The filter is installed on the target, so each Paint event sent to the target calls the
    // callback first.
    PaintWatch(QWidget* target, std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {
        target->installEventFilter(this);
    }
    // Returning false lets the paint go ahead, so the watch only observes.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

// The button's click is called without pumping, so the paint with 2 rows must happen inside the
// handler itself.
TEST_F(RosterWindow, AnAddDrawsTheGridAgainAtOnceWithTheNewRow) {
    roster({{"张三", "经理", ""}});
    openWindow();
    ExGrid* view = grid();
    ASSERT_TRUE(view->isVisible());
    std::vector<int> rowsWhenPainted;
    PaintWatch watch(view->viewport(),
                     [&] { rowsWhenPainted.push_back(view->verticalHeader()->count()); });
    h.type(w, "编辑框EX_姓名", "李四");
    // Paints caused by typing are dropped, so only those from the add are checked.
    rowsWhenPainted.clear();
    // The handler alone, without the event loop after it: the repaint happens inside it.
    h.control<ExButton>(w, "按钮EX_确认添加")->click();
    EXPECT_EQ(rowsWhenPainted, std::vector<int>{2});
    test::Harness::pump();
    EXPECT_EQ(view->verticalHeader()->count(), 2);
    // Mapping the centre of row 1's rectangle back gives row 1 only when the new row has been laid
    // out in the view.
    EXPECT_EQ(view->indexAt(view->visualRect(view->model()->index(1, 0)).center()).row(), 1);
}

}  // namespace
}  // namespace rostertest
