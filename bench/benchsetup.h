#pragma once
// What every bench's setup shares: a bench whose setup failed would measure nothing.
#include <cstdio>
#include <cstdlib>

namespace bench {

// Stops the run at once when a setup step failed.
inline void must(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "bench setup failed: %s\n", what);
    std::abort();
}

}  // namespace bench
