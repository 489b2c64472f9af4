// Cost of the card lookups the duel makes for every owned card on every trigger event.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/paths.h"
#include "data/card_db.h"

namespace {

// Keeps the developer's own cards.json out of the figures.
void use_empty_user_folder() {
    static const auto dir = std::filesystem::temp_directory_path() / "varnholt-bench-cards";
    Paths::set_user_dir_for_tests(dir);
}

}  // namespace

static void BM_CardDBGetCard(benchmark::State& state) {
    use_empty_user_folder();
    const std::string id = "battle_trance";
    CardDB::get_card(id);  // loads both sets outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(&CardDB::get_card(id));
}
BENCHMARK(BM_CardDBGetCard);

static void BM_CardDBLogicAmount(benchmark::State& state) {
    use_empty_user_folder();
    const Dict& card = CardDB::get_card("battle_trance");
    for (auto _ : state) {
        benchmark::DoNotOptimize(CardDB::logic_amount(card, "low_hp_burst", 3, "attack_speed"));
    }
}
BENCHMARK(BM_CardDBLogicAmount);
