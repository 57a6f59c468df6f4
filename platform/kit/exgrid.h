#pragma once
// The kit's grid bound to a record database through a data source: one row per record in record
// order (marked records included), the fields as columns, rows read lazily. A double click edits a
// cell in place; the edit is written to the database and then cellEdited(row, column, before,
// written) is raised (1-based, from the event loop, after the editor has closed), with the row's
// texts as they stood before the write and whether the write took: by then the operator may
// already have moved to another row. currentRowChanged(row) is raised when the selected row
// changes.
#include <QTableView>
#include <vector>

#include "platform/text.h"

class DataSource;
class GridModel;

class ExGrid : public QTableView {
    Q_OBJECT
public:
    explicit ExGrid(QWidget* parent = nullptr);
    ~ExGrid() override;

    void setDataSource(DataSource* source);
    // Reads the records again and draws the grid at once.
    void repaintNow();
    // 1-based current row, 0 when none.
    int currentRowNumber() const;
    void selectRowNumber(int row);
    // Edits a cell as the operator would (double click, type, Enter): writes, then raises
    // cellEdited. For tests and scripted use.
    void editCell(int row, int column, const QString& text);

signals:
    void currentRowChanged(int row);
    void cellEdited(int row, int column, const std::vector<platform::Gbk>& before, bool written);

private:
    GridModel* m_model;
};
