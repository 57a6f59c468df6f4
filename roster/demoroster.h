#pragma once
// The built-in demo roster: fourteen cartoon characters of our own and "Unknow", each with a
// picture of the same name in the images folder beside the program. InitialiseRoster loads it;
// tools/gen_demo_pictures draws the pictures.
#include <array>

namespace roster {

struct DemoParticipant {
    const char* 姓名;  // UTF-8, as written here
    const char* 备注;
    const char* 照片;
};

const std::array<DemoParticipant, 15>& DemoRoster();

}  // namespace roster
