#include "platform/kit/exgrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>

#include "platform/kit/databaseprovider.h"
#include "platform/kit/datasource.h"
#include "platform/kit/qtext.h"

// The records of the data source's store as a table, read by row when the view asks for them.
// Edits go straight to the store; the grid hears of them afterwards from the event loop.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(ExGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    void setSource(DataSource* source) {
        beginResetModel();
        m_source = source;
        endResetModel();
    }
    DataSource* source() const { return m_source; }
    void reload() {
        beginResetModel();
        endResetModel();
    }

    std::shared_ptr<platform::RecordStore> store() const {
        if (!m_source || !m_source->provider()) return nullptr;
        return m_source->provider()->store();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        const auto s = store();
        return parent.isValid() || !s ? 0 : s->count();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        const auto s = store();
        return parent.isValid() || !s ? 0 : static_cast<int>(s->fields().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        const auto s = store();
        if (!s || !index.isValid()) return {};
        return platform::qstr(s->value(index.row() + 1, index.column() + 1));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (orientation == Qt::Vertical) return section + 1;
        const auto s = store();
        if (!s || section < 0 || section >= static_cast<int>(s->fields().size())) return {};
        return platform::qstr(s->fields()[static_cast<std::size_t>(section)].name);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        const auto s = store();
        if (!s) return false;
        const int row = index.row() + 1, column = index.column() + 1;
        std::vector<platform::Gbk> before;
        for (int f = 1; f <= static_cast<int>(s->fields().size()); ++f)
            before.push_back(s->value(row, f));
        // The handler learns of the edit even when the write failed: it reads the store and sees
        // that the edit did not arrive.
        const bool written = s->setValue(row, column, platform::gbkOf(value.toString())).ok();
        emit dataChanged(index, index);
        QPointer<ExGrid> grid(m_grid);
        QMetaObject::invokeMethod(
            m_grid,
            [grid, row, column, before = std::move(before), written] {
                if (grid) emit grid->cellEdited(row, column, before, written);
            },
            Qt::QueuedConnection);
        return written;
    }

    int lastRow = 0;     // the row last reported by currentRowChanged
    bool quiet = false;  // restoring the cursor after a reload is no change of row

private:
    ExGrid* m_grid;
    QPointer<DataSource> m_source;
};

ExGrid::ExGrid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setAlternatingRowColors(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(26);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = current.isValid() ? current.row() + 1 : 0;
                if (m_model->quiet || row == 0 || row == m_model->lastRow) return;
                m_model->lastRow = row;
                emit currentRowChanged(row);
            });
}

ExGrid::~ExGrid() = default;

void ExGrid::setDataSource(DataSource* source) {
    // Binding the same source again (every refresh does) keeps the cursor; repaintNow reads anew.
    if (source == m_model->source()) return;
    m_model->setSource(source);
    m_model->lastRow = 0;
}

void ExGrid::repaintNow() {
    const int row = currentRowNumber();
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    m_model->reload();
    // Keep the cursor where it was when that row still exists, without reporting a change.
    m_model->quiet = true;
    if (row >= 1 && row <= m_model->rowCount()) {
        setCurrentIndex(m_model->index(row - 1, column));
    } else {
        m_model->lastRow = 0;
    }
    m_model->quiet = false;
    if (isVisible()) viewport()->repaint();
}

int ExGrid::currentRowNumber() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void ExGrid::selectRowNumber(int row) {
    if (row < 1 || row > m_model->rowCount()) return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row - 1, column));
}

void ExGrid::editCell(int row, int column, const QString& text) {
    const QModelIndex index = m_model->index(row - 1, column - 1);
    if (!index.isValid()) return;
    // The operator's double click puts the cursor on the cell first.
    setCurrentIndex(index);
    m_model->setData(index, text, Qt::EditRole);
}
