/*
 * Seeds a 64-bit Mersenne Twister once from four random_device words, and between draws uniformly
 * over lo..hi.
 */
#include "platform/runtime/systemrandom.h"

namespace platform {

SystemRandom::SystemRandom() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    m_engine.seed(seed);
}

int SystemRandom::between(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(m_engine);
}

}  // namespace platform
