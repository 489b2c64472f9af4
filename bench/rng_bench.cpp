// Cost of one generator step, which the duel takes several times per tick.
#include <benchmark/benchmark.h>

#include "core/rng.h"

static void BM_GameRngNextNumber(benchmark::State& state) {
    GameRng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(rng.next_number());
}
BENCHMARK(BM_GameRngNextNumber);

static void BM_GameRngNextInteger(benchmark::State& state) {
    GameRng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(rng.next_integer(0, 12));
}
BENCHMARK(BM_GameRngNextInteger);
