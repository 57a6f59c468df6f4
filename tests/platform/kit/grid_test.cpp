// ExGrid over a record database through a data source and a database provider.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/kit/databaseprovider.h"
#include "platform/kit/datasource.h"
#include "platform/kit/exgrid.h"
#include "platform/kit/qtext.h"
#include "platform/recorddb.h"

namespace {

using platform::gbk;

// Builds a record file of three fields and three records in a temporary directory, marks the third
// record, then binds provider, data source and grid in that order and paints once so the grid has
// read the file before any test looks at it. The tests drive the grid through its model, whose
// indexes count from 0, and through source.cell, editCell and selectRowNumber, which count rows
// and columns from 1: model index (2, 1) is the record reported as row 3, column 2.
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        // Every path below lies inside this directory, so nothing else can run if it could not be
        // made.
        ASSERT_TRUE(dir.isValid());
        file = std::filesystem::path(dir.path().toStdString()) / "database.edb";
        ASSERT_TRUE(files.create(file, {{gbk("姓名"), 20}, {gbk("备注"), 20}, {gbk("照片"), 20}}));
        // valueOr(nullptr) turns a failed acquire into a null pointer, which the next assertion
        // stops on.
        store = files.acquire(file).valueOr(nullptr);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->append({gbk("张三"), gbk("一部"), gbk("张三.jpg")}));
        ASSERT_TRUE(store->append({gbk("李四"), gbk("二部"), gbk("李四.jpg")}));
        ASSERT_TRUE(store->append({gbk("王五"), gbk("三部"), {}}));
        // The grid still counts this record as a row: the tests expect three rows, not two.
        ASSERT_TRUE(store->setMarked(2, true));  // drawn: still a row of the grid

        // The chain is filled from the file end: the provider learns the file, the source its
        // provider, the grid its source; repaintNow then makes the grid read through the whole
        // chain.
        provider.setDatabaseFile(file);
        source.setProvider(&provider);
        grid.setDataSource(&source);
        grid.resize(465, 485);
        grid.repaintNow();
    }

    QTemporaryDir dir;
    std::filesystem::path file;
    // Members are built in the order declared and destroyed in reverse, so the grid goes first and
    // never outlives the source or provider it reads from; the provider takes files, so files must
    // be declared before it.
    platform::RecordFiles files;
    std::shared_ptr<platform::RecordStore> store;
    DatabaseProvider provider{files};
    DataSource source;
    ExGrid grid;
};

TEST_F(Grid, ShowsEveryRecordInOrderWithTheFieldsAsColumns) {
    ASSERT_EQ(grid.model()->rowCount(), 3);
    ASSERT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("照片"));
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QString::fromUtf8("李四"));
    // 1-based: record 1 (张三), field 3 (照片).
    EXPECT_EQ(source.cell(1, 3), gbk("张三.jpg"));
    // Row 4 does not exist and field 4 does not exist in the next line: either way the cell is
    // empty rather than an error.
    EXPECT_EQ(source.cell(4, 1), platform::Gbk(""));
    EXPECT_EQ(source.cell(1, 4), platform::Gbk(""));
}

TEST_F(Grid, EditWritesTheRecordThenRaisesCellEditedAfterTheEditorClosed) {
    grid.show();
    platform::Gbk storedWhenRaised;
    bool editorOpenWhenRaised = true;
    std::vector<std::pair<int, int>> raised;
    std::vector<std::vector<platform::Gbk>> rowsBefore;
    // The handler samples the store and the editor at the moment the signal arrives, so the test
    // can tell the order of writing, closing and raising.
    QObject::connect(&grid, &ExGrid::cellEdited,
                     [&](int row, int column, const std::vector<platform::Gbk>& before) {
                         raised.emplace_back(row, column);
                         rowsBefore.push_back(before);
                         storedWhenRaised = store->value(row, column);
                         auto* open = grid.viewport()->findChild<QLineEdit*>();
                         editorOpenWhenRaised = open && open->isVisible();
                     });

    // The operator's way: double click the cell, type, Enter.
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));
    // The first click makes the cell current; the double click then opens the line editor on it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8("销售部"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The signal may come from the event loop after Enter, so events are pumped up to ten times
    // until it arrives.
    for (int i = 0; i < 10 && raised.empty(); ++i) QApplication::processEvents();
    ASSERT_EQ(raised.size(), 1u);
    // Model index (2, 1) reported 1-based as row 3, column 2.
    EXPECT_EQ(raised[0], std::make_pair(3, 2));
    EXPECT_EQ(storedWhenRaised, gbk("销售部"));  // written before the event
    // before is the whole row as it stood before the edit; the empty third field of 王五 comes back
    // as an empty string.
    EXPECT_EQ(rowsBefore[0], (std::vector<platform::Gbk>{gbk("王五"), gbk("三部"), ""}));
    EXPECT_FALSE(editorOpenWhenRaised);

    // The scripted way: written at once, raised from the event loop.
    grid.editCell(1, 1, QString::fromUtf8("赵六"));
    EXPECT_EQ(store->value(1, 1), gbk("赵六"));
    EXPECT_EQ(raised.size(), 1u);
    QApplication::processEvents();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], std::make_pair(1, 1));
    EXPECT_EQ(rowsBefore[1],
              (std::vector<platform::Gbk>{gbk("张三"), gbk("一部"), gbk("张三.jpg")}));
    EXPECT_EQ(source.cell(1, 1), gbk("赵六"));
}

TEST_F(Grid, CurrentRowChangesAreReportedOnceAndSurviveARepaint) {
    QSignalSpy rows(&grid, &ExGrid::currentRowChanged);
    grid.selectRowNumber(3);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 3);
    EXPECT_EQ(grid.currentRowNumber(), 3);

    ASSERT_TRUE(store->append({gbk("新人"), {}, {}}));
    // Binding the same source again and repainting re-reads the file; the current row number must
    // survive it and raise no signal, since row 3 is still row 3.
    grid.setDataSource(&source);  // a refresh binds the same source again
    grid.repaintNow();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentRowNumber(), 3);
    EXPECT_EQ(rows.count(), 1);  // the same row again is no change

    grid.selectRowNumber(1);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(1).at(0).toInt(), 1);
}

TEST_F(Grid, AMissingFileGivesAnEmptyGrid) {
    // The provider is pointed at a file that was never created.
    provider.setDatabaseFile(std::filesystem::path(dir.path().toStdString()) / "missing.edb");
    grid.repaintNow();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(source.cell(1, 1), platform::Gbk(""));
    // 0 stands for no current row, as no 1-based row exists.
    EXPECT_EQ(grid.currentRowNumber(), 0);
}

}  // namespace
