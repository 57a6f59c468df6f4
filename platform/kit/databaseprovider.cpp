#include "platform/kit/databaseprovider.h"

DatabaseProvider::DatabaseProvider(platform::RecordFiles& files, QObject* parent)
    : QObject(parent), m_files(files) {}

void DatabaseProvider::setDatabaseFile(const std::filesystem::path& file) {
    // Let go first, so that a file made anew since is read from disk, not from the old store.
    m_store.reset();
    // A refused file gives no store: the grid lists nothing, and the window that opens the same
    // file tells the operator why.
    if (auto store = m_files.acquire(file)) m_store = std::move(*store);
}
