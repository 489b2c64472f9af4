// The card shop under a long session: eight players over thirty rounds of income, draws,
// purchases, rerolls and random abilities, and single draws for a mid-game build.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "data/game_config.h"
#include "services/shop_service.h"
#include "services/stats_service.h"

namespace {

// The hero store seeds its file on first use: keep it out of the real user folder.
void use_scratch_user_dir() {
    // The static initialiser runs once per process, however often the benchmarks call this
    // function.
    static const bool done = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("varnholt-shop-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Paths::set_user_dir_for_tests(dir);
        // atexit takes a plain function, so the lambda cannot capture dir; a static needs no
        // capture. Being constructed before the handler is registered, it is destroyed only after
        // the handler has run.
        static const std::filesystem::path scratch = dir;
        std::atexit([] {
            // With an error code a failed removal is ignored; an exception leaving an exit handler
            // would end the process abnormally.
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        });
        return true;
    }();
    (void)done;
}

constexpr int PLAYERS = 8;
constexpr int ROUNDS = 30;

void BM_ShopSession(benchmark::State& bench) {
    use_scratch_user_dir();
    int64_t seed = 1;
    int64_t actions = 0;
    for (auto _ : bench) {
        // A new shop and new players each time, so purchases do not pile up from one iteration to
        // the next.
        ShopService shop(seed++);
        std::vector<Dict> states;
        for (int i = 1; i <= PLAYERS; ++i) states.push_back(StatsService::create_bot_state(i));
        for (int round = 0; round < ROUNDS; ++round) {
            for (Dict& state : states) {
                state["gold"] = dict::get_int(state, "gold") + GameConfig::GOLD_PER_ROUND;
                shop.generate_offers(state);
                for (int slot = 1; slot <= GameConfig::SHOP_SLOTS; ++slot) {
                    // Only a successful purchase can clear the offers, so a refused one skips the
                    // refresh but still counts as an action.
                    if (dict::get_bool(shop.buy(state, slot), "ok")) shop.refresh_if_cleared(state);
                    ++actions;
                }
                shop.reroll(state);
                shop.auto_buy_best_affordable(state);
                if (dict::get_bool(shop.buy_random(state), "ok")) shop.generate_offers(state, true);
                // Reroll, best purchase and random purchase. An iteration thus adds 8 × 30 ×
                // (SHOP_SLOTS + 3) actions, 1680 if there were four slots; draws are not counted.
                actions += 3;
            }
        }
        benchmark::DoNotOptimize(states);
    }
    bench.SetItemsProcessed(actions);
}
BENCHMARK(BM_ShopSession)->Unit(benchmark::kMillisecond);

void BM_DrawOffersMidGame(benchmark::State& bench) {
    use_scratch_user_dir();
    ShopService shop(99);
    Dict state = StatsService::create_bot_state(1);
    // Set before the purchases, so that gold does not cut the build short.
    state["unlimitedGold"] = true;
    for (int i = 0; i < 25; ++i) shop.buy_random(state);
    for (auto _ : bench) benchmark::DoNotOptimize(shop.generate_offers(state, true));
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_DrawOffersMidGame);

void BM_RecalculateMidGame(benchmark::State& bench) {
    use_scratch_user_dir();
    ShopService shop(5);
    Dict state = StatsService::create_bot_state(1);
    state["unlimitedGold"] = true;
    for (int i = 0; i < 25; ++i) shop.buy_random(state);
    for (auto _ : bench) {
        // Works in place, so from the second iteration on it starts from an already recalculated
        // state.
        StatsService::recalculate_hero_level(state);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_RecalculateMidGame);

}  // namespace
