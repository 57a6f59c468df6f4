#pragma once
// The field definitions a new participant database is created with; the record's shape (field
// numbers and width) is app/participantrecord.h, shared with the draw.
#include <vector>

#include "app/participantrecord.h"
#include "platform/recorddb.h"

namespace roster {

using app::kFieldWidth;
using app::k备注;
using app::k姓名;
using app::k照片;

std::vector<platform::FieldDef> participantFields();

}  // namespace roster
