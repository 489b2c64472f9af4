// A whole eight-bot match from a seed, headless, with immediate playback.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/paths.h"
#include "game/headless_match.h"

static void BM_WholeEightBotMatch(benchmark::State& state) {
    // Shipped content only, never the user's own folder.
    Paths::set_user_dir_for_tests(std::filesystem::temp_directory_path() / "varnholt-bench-user");
    int64_t seed = 1;
    int rounds = 0;
    for (auto _ : state) {
        const HeadlessMatchResult result = play_headless_match(seed++);
        rounds += result.rounds;
        benchmark::DoNotOptimize(result.summary);
    }
    state.counters["rounds/match"] =
        benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeEightBotMatch)->Unit(benchmark::kMillisecond);
