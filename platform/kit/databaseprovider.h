#pragma once
// The grid's database provider: reads and writes one record database file for a data source.
#include <QObject>
#include <filesystem>
#include <memory>

#include "platform/recorddb.h"

class DatabaseProvider : public QObject {
    Q_OBJECT
public:
    DatabaseProvider(platform::RecordFiles& files, QObject* parent = nullptr);
    // Takes the database file by path (the store is acquired afresh; a missing file gives none).
    void setDatabaseFile(const std::filesystem::path& file);
    std::shared_ptr<platform::RecordStore> store() const { return m_store; }

private:
    platform::RecordFiles& m_files;
    std::shared_ptr<platform::RecordStore> m_store;
};
