#pragma once
// The winner pick: a record number chosen uniformly among the records of the open participant
// database that are not marked as drawn. Knows nothing of the screen; the winner draw shows, marks
// and counts what it returns.
#include "platform/recorddb.h"
#include "platform/runtime/random.h"

namespace draw {

// Rejection keeps the pick uniform over the unmarked records and costs a few tries while the 80%
// rule holds; should the tries run out (nearly everyone drawn), the unmarked records are listed
// and one is taken from the list, which is just as uniform. Returns the record number, current
// afterwards, or 0 when no record is left unmarked (no database open included).
int PickUnmarkedRecord(platform::RecordDatabase& db, platform::Random& random);

}  // namespace draw
