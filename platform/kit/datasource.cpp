/*
 * Answers a grid's cells from whichever provider is set, asking it for its store on every call, so
 * a newly taken database file shows at once.
 */
#include "platform/kit/datasource.h"

#include "platform/kit/databaseprovider.h"

DataSource::DataSource(QObject* parent) : QObject(parent) {}

void DataSource::setProvider(DatabaseProvider* provider) {
    // The old provider's destroyed hook must go too, or that provider's destruction would clear
    // the new one.
    if (m_provider) disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    // A provider that goes away leaves the source empty rather than dangling.
    if (provider) connect(provider, &QObject::destroyed, this, [this] { m_provider = nullptr; });
}

platform::Gbk DataSource::cell(int row, int column) const {
    const auto store = m_provider ? m_provider->store() : nullptr;
    if (!store || row < 1 || row > store->count() || column < 1 ||
        column > static_cast<int>(store->fields().size()))
        return {};
    return store->value(row, column);
}
