// The batch heroes as the balance table fights them, with the shipped catalogues: one duel
// between two talented level-10 heroes (typed record; simulated ticks per second), the same
// duel with its whole DuelResult record, and the whole balance table of one hero (every
// roster foe at levels 1, 10 and 20, three seeds) on one thread and on every hardware thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "batch_duel_harness.h"
#include "core/parallel_runs.h"
#include "core/paths.h"
#include "core/rng.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"

namespace {

void shipped_content_only() {
    Paths::set_user_dir_for_tests(std::filesystem::temp_directory_path() / "varnholt-bench-user");
    CombatCatalog::load_all();
}

struct Pair {
    Dict left, right;
};

Pair axe_against_jugg() {
    GameRng draft(7919 + 10);
    Pair pair;
    pair.left = BatchDuelHarness::fighter_build("axe", 10, draft, "batch", 0);
    pair.right = BatchDuelHarness::fighter_build("jugg", 10, draft, "roster", 1);
    return pair;
}

int64_t ticks_of(const DuelRecord& record) {
    return static_cast<int64_t>(record.states[record.snapshots.back()].elapsed * 20.0 + 0.5);
}

void BM_BatchHeroDuel(benchmark::State& state) {
    shipped_content_only();
    const Pair pair = axe_against_jugg();
    int64_t ticks = 0;
    for (auto _ : state) {
        CombatService service(41);
        DuelRecord record = service.simulate_duel_record(1, pair.left, pair.right);
        ticks += ticks_of(record);
        benchmark::DoNotOptimize(record);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchHeroDuel)->Unit(benchmark::kMillisecond);

void BM_BatchHeroDuelWholeRecord(benchmark::State& state) {
    shipped_content_only();
    const Pair pair = axe_against_jugg();
    for (auto _ : state) {
        CombatService service(41);
        Dict result = service.simulate_duel(1, pair.left, pair.right);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_BatchHeroDuelWholeRecord)->Unit(benchmark::kMillisecond);

// Argument: threads; 0 for every hardware thread.
void BM_BalanceTableOfOneHero(benchmark::State& state) {
    shipped_content_only();
    const int threads =
        state.range(0) > 0 ? static_cast<int>(state.range(0)) : parallel_runs::hardware_threads();
    const std::vector<int> levels(std::begin(BatchDuelHarness::LEVELS),
                                  std::end(BatchDuelHarness::LEVELS));
    int duels = 0;
    for (auto _ : state) {
        const auto rates = BatchDuelHarness::run({"axe"}, levels, 3, threads);
        duels += rates.front().duels;
        benchmark::DoNotOptimize(rates);
    }
    state.counters["duels/s"] =
        benchmark::Counter(static_cast<double>(duels), benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
}
BENCHMARK(BM_BalanceTableOfOneHero)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
