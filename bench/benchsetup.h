#pragma once
// What every bench's setup shares: a bench whose setup failed would measure nothing.
#include <cstdio>
#include <cstdlib>

#include "platform/result.h"

namespace bench {

// Stops the run at once when a setup step failed.
inline void must(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "bench setup failed: %s\n", what);
    std::abort();
}

// The same for a platform call, saying why it failed.
template <class T>
void must(const platform::Result<T>& result, const char* what) {
    if (!result) std::fprintf(stderr, "%s\n", platform::utf8(result.failure().text()).c_str());
    must(result.ok(), what);
}

}  // namespace bench
