#pragma once
// The ParticipantRecord as the roster and the draw store it in database.edb (the RosterDatabase):
// three GBK text fields of at most 20 bytes, 姓名, 备注 and 照片, in this order (the grid's
// columns 1 to 3).
#include <vector>

#include "platform/recorddb.h"

namespace roster {

inline constexpr int k姓名 = 1;
inline constexpr int k备注 = 2;
inline constexpr int k照片 = 3;
inline constexpr std::size_t kFieldWidth = 20;

// The field definitions a new participant database is created with.
std::vector<platform::FieldDef> participantFields();

}  // namespace roster
