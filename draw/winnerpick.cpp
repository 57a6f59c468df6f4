// The uniform pick among the records that may win.
#include "draw/winnerpick.h"

#include <vector>

namespace draw {

namespace {
// With four fifths of the records marked, 200 tries all miss about once in 10^19 picks.
constexpr int kTries = 200;
}  // namespace

int PickRecord(platform::RecordDatabase& db, platform::Random& random,
               const std::function<bool()>& mayWin) {
    const int count = db.count();
    if (count <= 0) return 0;
    for (int i = 0; i < kTries; ++i) {
        const int n = random.between(1, count);
        db.go(n);
        if (mayWin()) return n;
    }
    std::vector<int> eligible;
    for (int n = 1; n <= count; ++n) {
        db.go(n);
        if (mayWin()) eligible.push_back(n);
    }
    if (eligible.empty()) return 0;
    const int n = eligible[random.between(1, static_cast<int>(eligible.size())) - 1];
    db.go(n);
    return n;
}

}  // namespace draw
