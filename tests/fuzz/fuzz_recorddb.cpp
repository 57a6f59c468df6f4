// libFuzzer target: a database file of arbitrary bytes opened through RecordFiles::acquire, as
// the draw and the roster open database.edb. Checks: a refused file is left byte for byte as it
// was and leaves nothing beside it; an accepted one can be read whole, and a write that it takes
// is there when the file is opened again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/recorddb.h"

namespace {

namespace fs = std::filesystem;

// A failed check names itself, so a finding says what broke.
#define check(ok)   \
    ((ok) ? (void)0 \
          : (std::fprintf(stderr, "check failed: %s (line %d)\n", #ok, __LINE__), std::abort()))

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-edb-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    return made;
}

// Only the database file itself is left in the folder.
bool aloneInFolder(const fs::path& file) {
    for (const auto& entry : fs::directory_iterator(folder()))
        if (entry.path() != file) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder() / "database.edb";
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
    check(platform::files::writeAtomic(file, bytes));

    int appended = 0, count = 0;
    bool marked = false;
    {
        platform::RecordFiles files;
        auto acquired = files.acquire(folder() / "database");
        if (!acquired) {
            check(!acquired.failure().text().empty());
            check(platform::files::readAll(file) == bytes);
            check(aloneInFolder(file));
            return 0;
        }
        const std::shared_ptr<platform::RecordStore> store = *acquired;
        const int fields = static_cast<int>(store->fields().size());
        check(fields > 0);
        std::size_t total = 0;
        for (int r = 1; r <= store->count(); ++r)
            for (int f = 1; f <= fields; ++f) total += store->value(r, f).size();
        (void)total;
        appended = store->append({"fuzz", "written"}).valueOr(0);
        marked = appended > 0 && store->setMarked(1, true);
        count = store->count();
    }
    check(aloneInFolder(file));  // one file at rest once closed
    platform::RecordFiles again;
    auto acquiredAgain = again.acquire(file);
    check(acquiredAgain.ok() && (*acquiredAgain)->count() == count);
    const std::shared_ptr<platform::RecordStore> reopened = *acquiredAgain;
    if (appended) {
        const int width = reopened->fields()[0].width;
        check(reopened->value(appended, 1) == platform::Gbk(std::string("fuzz").substr(0, width)));
    }
    if (marked) check(reopened->marked(1));
    return 0;
}
