#pragma once
// The grid's data source: feeds a grid from a database provider; gives the text of a cell by
// 1-based row and column.
#include <QObject>

#include "platform/text.h"

class DatabaseProvider;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    void setProvider(DatabaseProvider* provider);
    DatabaseProvider* provider() const { return m_provider; }
    // Empty text outside the records or without a provider.
    platform::Gbk cell(int row, int column) const;

private:
    DatabaseProvider* m_provider = nullptr;
};
