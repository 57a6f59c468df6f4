// RecordFiles shares one store per file among the handles of the process; RecordDatabase keeps a
// handle's open databases and current records. The file format itself lives in EdbStore.
#include "platform/recorddb.h"

#include <algorithm>

#include "platform/edbstore.h"
#include "platform/files.h"

namespace platform {

namespace {

// Databases are known by their full path compared without regard to case.
fs::path keyOf(const fs::path& file) {
    // Only the bytes 'A' to 'Z' are lowered, by adding 32 ('D', 68, becomes 'd', 100). Every other
    // byte passes through unchanged, non-ASCII bytes included, so the key does not depend on the
    // locale.
    std::string text = RecordFiles::canonical(file).string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return fs::path(text);
}

}  // namespace

// The map holds weak references only. A store lives as long as some handle holds it, and the map
// merely finds it again; expired entries are swept at the next acquire.
struct RecordFiles::Impl {
    std::map<fs::path, std::weak_ptr<EdbStore>> stores;
};

RecordFiles::RecordFiles() : m(std::make_unique<Impl>()) {}
RecordFiles::~RecordFiles() = default;

fs::path RecordFiles::canonical(const fs::path& file) {
    std::error_code ec;
    // When no absolute path can be formed, the path is used as given and is still normalized
    // below.
    fs::path full = fs::absolute(file, ec);
    if (ec) full = file;
    // The path is normalized lexically, without touching the disk: "a/./b/../c" becomes "a/c", and
    // symbolic links are not resolved.
    full = full.lexically_normal();
    // The suffix is added only when there is no extension at all: "data" becomes "data.edb", while
    // "data.txt" stays as it is.
    if (!full.has_extension()) full += ".edb";
    return full;
}

// The canonical name is used, so the journal is looked for beside the same file that acquire would
// open.
Result<> RecordFiles::recover(const fs::path& file) { return EdbStore::recover(canonical(file)); }

Result<> RecordFiles::create(const fs::path& file, const std::vector<FieldDef>& fields) {
    return EdbStore::create(canonical(file), fields);
}

Result<std::shared_ptr<RecordStore>> RecordFiles::acquire(const fs::path& file,
                                                          const Gbk& password) {
    // Expired entries go first, so the map does not keep growing with files that no handle holds
    // any more.
    std::erase_if(m->stores, [](const auto& entry) { return entry.second.expired(); });
    // The key is case-folded, but EdbStore::open below is given the canonical path with its case
    // as typed.
    fs::path key = keyOf(file);
    if (auto it = m->stores.find(key); it != m->stores.end()) {
        std::shared_ptr<EdbStore> store = it->second.lock();
        // A file deleted or replaced since it was loaded is opened afresh below.
        if (store && store->sameFileOnDisk()) {
            // The password is checked against the shared store, so a second handle must give the
            // same password the file already holds.
            if (store->passwordMatches(password)) return store;
            // A wrong password is refused without reopening the file.
            return Failure{gbk("数据库密码不正确："), store->path(), Gbk()};
        }
    }
    // This is reached with no entry, or with an entry whose file changed on disk. The new store
    // replaces that entry, while handles that still hold the old store keep it.
    Result<std::shared_ptr<EdbStore>> store = EdbStore::open(canonical(file), password);
    if (!store) return store.failure();
    m->stores[key] = *store;
    return *store;
}

RecordDatabase::RecordDatabase(RecordFiles& files) : m_files(files) {}
RecordDatabase::~RecordDatabase() = default;

Result<> RecordDatabase::open(const fs::path& file, const Gbk& password) {
    fs::path key = keyOf(file);
    // This refuses only a second open in this same handle; other handles share the store freely.
    if (m_open.count(key))
        return Failure{gbk("数据库已经打开："), RecordFiles::canonical(file), Gbk()};
    Result<std::shared_ptr<RecordStore>> store = m_files.acquire(file, password);
    if (!store) return store.failure();
    // A non-empty database starts at record 1. An empty one starts at 0, meaning no current
    // record.
    int position = (*store)->count() > 0 ? 1 : 0;
    // The opened database becomes current. The pointer into the map stays valid, because std::map
    // never moves its elements on insert or when other elements are erased.
    m_current = &m_open.emplace(key, Open{std::move(*store), position}).first->second;
    return {};
}

bool RecordDatabase::isOpen(const fs::path& file) const { return m_open.count(keyOf(file)) > 0; }

void RecordDatabase::close() {
    if (!m_current) return;
    // The current database is searched by address, because m_current carries no key.
    auto it = std::find_if(m_open.begin(), m_open.end(),
                           [&](const auto& entry) { return &entry.second == m_current; });
    if (it != m_open.end()) m_open.erase(it);
    // The next current database is the map's first entry, the smallest key, not the one opened
    // before.
    m_current = m_open.empty() ? nullptr : &m_open.begin()->second;
}

void RecordDatabase::close(const fs::path& file) {
    auto it = m_open.find(keyOf(file));
    if (it == m_open.end()) return;
    // This is compared before erasing, because the pointer dangles afterwards. Closing a database
    // that is not current leaves the current one as it is.
    bool wasCurrent = &it->second == m_current;
    m_open.erase(it);
    if (wasCurrent) m_current = m_open.empty() ? nullptr : &m_open.begin()->second;
}

void RecordDatabase::closeAll() {
    // Clearing drops this handle's shares of its stores. RecordFiles entries expire once no other
    // handle holds them.
    m_open.clear();
    m_current = nullptr;
}

// The current record, brought back into the table when another handle on the same store
// removed records under it.
int RecordDatabase::place() const {
    // Although the method is const, it writes the clamped position back through the pointer.
    // Position 7 with 5 records left gives 5; position 0 with records gives 1; an empty table
    // gives 0.
    if (!m_current) return 0;
    int n = m_current->store->count();
    m_current->position = n == 0 ? 0 : std::clamp(m_current->position, 1, n);
    return m_current->position;
}

int RecordDatabase::count() const { return m_current ? m_current->store->count() : 0; }

// Reading through place means a position made stale by another handle is never reported.
int RecordDatabase::position() const { return place(); }

void RecordDatabase::first() { go(1); }

// Any n is stored and then clamped: go(0) or go(-3) lands on record 1, go(99) on the last record,
// and on an empty table on 0.
void RecordDatabase::go(int n) {
    if (!m_current) return;
    m_current->position = n;
    place();
}

Gbk RecordDatabase::field(int no) const {
    // place gives 0 with no database or no records, and then empty text is returned without asking
    // the store.
    int at = place();
    return at ? m_current->store->value(at, no) : Gbk();
}

Result<> RecordDatabase::setField(int no, const Gbk& value) {
    int at = place();
    // With no record to write, the call is refused with notWritten rather than passed to the
    // store.
    if (!at) return notWritten();
    return m_current->store->setValue(at, no, value);
}

Result<> RecordDatabase::append(const std::vector<Gbk>& values) {
    if (!m_current) return notWritten();
    Result<int> n = m_current->store->append(values);
    if (!n) return n.failure();
    // The number comes from the store, so no clamping is needed.
    m_current->position = *n;
    return {};
}

Result<> RecordDatabase::appendMany(const std::vector<std::vector<Gbk>>& records) {
    if (!m_current) return notWritten();
    Result<int> first = m_current->store->appendMany(records);
    if (!first) return first.failure();
    m_current->position = *first;
    // An empty list gives count() + 1, which lies past the table; place pulls it back. With 5
    // records, first is 6 and is clamped to 5.
    place();
    return {};
}

bool RecordDatabase::findNext(const std::function<bool()>& condition) {
    int start = place();
    if (!start) return false;
    Open* open = m_current;
    // The scan starts at the current record itself, so a second call without moving finds the same
    // hit again. The bound is read anew on each pass.
    for (int r = start; r <= open->store->count(); ++r) {
        open->position = r;  // the condition reads the record through this handle
        if (condition()) return true;
    }
    // On a miss, the record current before the search is restored.
    open->position = start;
    return false;
}

bool RecordDatabase::isMarked() const {
    int at = place();
    return at && m_current->store->marked(at);
}

std::uint32_t RecordDatabase::tags() const {
    int at = place();
    return at ? m_current->store->tags(at) : 0;
}

std::string RecordDatabase::note(std::string_view name) const {
    return m_current ? m_current->store->note(name) : std::string();
}

// The record numbers in Changes are passed on unchecked.
Result<> RecordDatabase::commit(const RecordStore::Changes& changes) {
    if (!m_current) return notWritten();
    return m_current->store->commit(changes);
}

Result<> RecordDatabase::mark() {
    int at = place();
    if (!at) return notWritten();
    return m_current->store->setMarked(at, true);
}

Result<> RecordDatabase::purge() {
    if (!m_current) return notWritten();
    if (Result<> purged = m_current->store->purge(); !purged) return purged;
    // The first record becomes current, or 0 when every record was marked and removed.
    m_current->position = 1;
    place();
    return {};
}

Result<> RecordDatabase::removeAll() {
    if (!m_current) return notWritten();
    if (Result<> removed = m_current->store->removeAll(); !removed) return removed;
    // The table is now empty, so 0 is set directly.
    m_current->position = 0;
    return {};
}

Result<> RecordDatabase::setPassword(const Gbk& password) {
    if (!m_current) return notWritten();
    return m_current->store->setPassword(password);
}

// With no database open there is no file to name: the failure says only what could not be done.
Result<> RecordDatabase::notWritten() const {
    // The Failure carries no why, so text() reads as the message and the file name alone.
    return Failure{gbk("无法写入数据库文件："), m_current ? m_current->store->path() : fs::path(),
                   Gbk()};
}

// This returns a copy of the shared pointer, so a grid bound to it keeps the store alive after
// this handle closes it.
std::shared_ptr<RecordStore> RecordDatabase::store() const {
    return m_current ? m_current->store : nullptr;
}

}  // namespace platform
