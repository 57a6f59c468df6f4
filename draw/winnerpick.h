#pragma once
// The winner pick: a record number chosen uniformly among the records of the open participant
// database that may win (by default: not marked as drawn). Knows nothing of the screen; the
// engine's pick uses it, and the engine records and counts the winner the screen shows.
#include <functional>

#include "platform/recorddb.h"
#include "platform/runtime/random.h"

namespace draw {

// Rejection keeps the pick uniform over the records that may win and costs a few tries while the
// 80% rule holds; should the tries run out (nearly everyone drawn), those records are listed and
// one is taken from the list, which is just as uniform. `mayWin` looks at the current record.
// Returns the record number, current afterwards, or 0 when no record may win (no database open
// included).
int PickRecord(platform::RecordDatabase& db, platform::Random& random,
               const std::function<bool()>& mayWin);

inline int PickUnmarkedRecord(platform::RecordDatabase& db, platform::Random& random) {
    return PickRecord(db, random, [&db] { return !db.isMarked(); });
}

}  // namespace draw
