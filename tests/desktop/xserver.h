#pragma once
// What the desktop tests' main found: empty when a real X server with a window manager runs.
#include <string>

namespace test {

extern std::string xServerProblem;

}  // namespace test
