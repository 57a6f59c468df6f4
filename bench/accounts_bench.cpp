// The cost of a sign-in's password check (Argon2id at the stored form's parameters): it runs on
// the event loop, so it should stay well under half a second.
#include <benchmark/benchmark.h>

#include "accounts/passwords.h"

namespace {

void BM_VerifyPassword(benchmark::State& state) {
    const auto stored = accounts::HashPassword("secret");
    if (!stored) {
        state.SkipWithError("hashing failed");
        return;
    }
    for (auto _ : state)
        if (!accounts::VerifyPassword("secret", *stored)) state.SkipWithError("no match");
}
BENCHMARK(BM_VerifyPassword)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
