// A whole eight-bot match from a seed, headless, with immediate playback; and the same
// match with every combat frame received.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/paths.h"
#include "data/game_config.h"
#include "game/headless_match.h"
#include "game/match_clock.h"
#include "game/match_engine.h"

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

// The same match with a receiver of every combat frame, as a host that relays them has.
static void BM_WholeEightBotMatchWatched(benchmark::State& state) {
    Paths::set_user_dir_for_tests(std::filesystem::temp_directory_path() / "varnholt-bench-user");
    const double saved_playback = GameConfig::PLAYBACK_FRAME_SECONDS;
    GameConfig::PLAYBACK_FRAME_SECONDS = 0.0;
    int64_t seed = 1;
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t clock = seed++;
        MatchClock::set_source([clock] { return clock; });
        MatchEngine engine;
        engine.configure(Dict{{"mode", "training"}});
        engine.fill_remaining_bots();
        engine.combat_frame.connect([&](const Dict& frame) {
            ++frames;
            benchmark::DoNotOptimize(frame);
        });
        engine.run();
        for (int step = 0; step < 200000 && !engine.is_over(); ++step) engine.advance(1.0);
        engine.stop();
    }
    MatchClock::reset_for_tests();
    GameConfig::PLAYBACK_FRAME_SECONDS = saved_playback;
    state.counters["frames/match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeEightBotMatchWatched)->Unit(benchmark::kMillisecond);
