// The uniform pick among the records not yet drawn.
#include "draw/winnerpick.h"

#include <vector>

namespace draw {

namespace {
// With four fifths of the records marked, 200 tries all miss about once in 10^19 picks.
constexpr int kTries = 200;
}  // namespace

int PickUnmarkedRecord(platform::RecordDatabase& db, platform::Random& random) {
    const int count = db.count();
    if (count <= 0) return 0;
    for (int i = 0; i < kTries; ++i) {
        const int n = random.between(1, count);
        db.go(n);
        if (!db.isMarked()) return n;
    }
    std::vector<int> unmarked;
    for (int n = 1; n <= count; ++n) {
        db.go(n);
        if (!db.isMarked()) unmarked.push_back(n);
    }
    if (unmarked.empty()) return 0;
    const int n = unmarked[random.between(1, static_cast<int>(unmarked.size())) - 1];
    db.go(n);
    return n;
}

}  // namespace draw
