#pragma once
// Random integers of the real program: a 64-bit Mersenne Twister seeded once from the system's
// entropy source, so picks in the same millisecond still differ.
#include <random>

#include "platform/runtime/random.h"

namespace platform {

class SystemRandom final : public Random {
public:
    SystemRandom();
    int between(int lo, int hi) override;

private:
    std::mt19937_64 m_engine;
};

}  // namespace platform
