#pragma once
// Random integers for the draw.
namespace platform {

class Random {
public:
    virtual ~Random() = default;
    // Uniform over lo..hi, both included (lo when hi < lo).
    virtual int between(int lo, int hi) = 0;
};

}  // namespace platform
