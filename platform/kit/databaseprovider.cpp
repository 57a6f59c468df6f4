#include "platform/kit/databaseprovider.h"

DatabaseProvider::DatabaseProvider(platform::RecordFiles& files, QObject* parent)
    : QObject(parent), m_files(files) {}

void DatabaseProvider::setDatabaseFile(const std::filesystem::path& file) {
    // Let go first, so that a file made anew since is read from disk, not from the old store.
    m_store.reset();
    m_store = m_files.acquire(file);
}
