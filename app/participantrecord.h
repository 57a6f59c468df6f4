#pragma once
// The shape of a ParticipantRecord in database.edb (the RosterDatabase), shared by the roster that
// keeps it and the draw that reads it: three GBK text fields of at most 20 bytes, 姓名, 备注 and
// 照片, in this order (the roster grid's columns 1 to 3).
#include <cstddef>

namespace app {

inline constexpr int k姓名 = 1;
inline constexpr int k备注 = 2;
inline constexpr int k照片 = 3;
inline constexpr std::size_t kFieldWidth = 20;

}  // namespace app
