// Worst cases of the classic heroes' mechanics: two spinybacks whose quill sprays set each
// other off. One outermost hit between pathological spinybacks (every shot far past the
// other's gate, fourteen shots a spray, health that never runs out) fans out until the
// chain's bounds stop it; whole duels show what a mirror costs with shipped numbers and with
// the pathological ones. Counters: quill shots per iteration, simulated ticks per second.
#include <benchmark/benchmark.h>

#include <string>

#include "data/game_config.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

Dict track(double value) {
    return Dict::array({value, value, value, value, value});
}

Dict logic(const std::string& id, const Dict& values) {
    Dict tracks = Dict::object();
    for (const auto& [key, value] : values.items()) tracks[key] = track(value.get<double>());
    return {{"logic", id}, {"values", std::move(tracks)}};
}

// A spinyback hero with its quill talents; the extra-shot chance and the lifesteal are given.
class SpinyCatalog : public CombatCatalog {
  public:
    SpinyCatalog(double extra_chance, double lifesteal) {
        const Dict talents = Dict::array({
            {{"id", "extra"},
             {"logics",
              Dict::array({logic("quill_extra", {{"sect_level", 3}, {"chance", extra_chance}})})}},
            {{"id", "steal"},
             {"logics", Dict::array({logic("ability_lifesteal", {{"heal_pct", lifesteal}})})}},
            {{"id", "often"}, {"logics", Dict::array({logic("quill_threshold", {{"reduce", 4}})})}},
            {{"id", "goo"}, {"logics", Dict::array({logic("quill_on_goo", {{"enabled", 1}})})}},
        });
        hero_ = {{"id", "spinyback"},
                 {"ultimate", {{"manaCost", 100}, {"name", "Goo"}}},
                 {"talents", talents}};
    }
    const Dict& card(std::string_view) const override { return dict::empty_object(); }
    const Dict& gladiator(std::string_view id) const override {
        return id == "spinyback" ? hero_ : dict::empty_object();
    }
    bool batch_hero(std::string_view) const override { return false; }
    Dict to_combatant(const Dict& build) const override { return build; }

  private:
    Dict hero_;
};

Dict spinyback(const std::string& id, int slot, double quill_damage, double threshold,
               Dict talent_ids, double hp, double regen = 0.0) {
    Dict styles = Dict::object();
    for (const auto& style : GameConfig::STYLE_IDS) styles[std::string(style)] = 3;
    return {
        {"id", id},
        {"playerId", id},
        {"name", id},
        {"slot", slot},
        {"gladiatorId", "spinyback"},
        {"maxHp", 1150.0},
        {"hp", hp},
        {"damage", 20.0},
        {"attackSpeed", 1.05},
        {"critChance", 17.0},
        {"evasionChance", 13.0},
        {"manaRegenPerSecond", 11.0},
        {"regenPerSecond", regen},
        {"styleLevels", styles},
        {"talentIds", std::move(talent_ids)},
        {"heroPassive",
         {{"id", "bristleback_talent"},
          {"trigger", "stats"},
          {"logics",
           Dict::array(
               {logic("warpath", {{"attack", 8}, {"duration", 6}, {"max_stack", 6}}),
                logic("quill_spray", {{"damage", quill_damage}, {"threshold", threshold}})})}}},
        {"heroUltimate",
         {{"id", "bristleback_ult"},
          {"name", "Goo"},
          {"logics",
           Dict::array({logic("nasal_goo", {{"injury", 10}, {"slow", 6}, {"duration", 6}})})}}}};
}

int shots(const Combatant& c) {
    for (const StatRow& row : c.damageDealtStats.rows)
        if (row.key == "bristleback_quill") return row.count;
    return 0;
}

void BM_PathologicalQuillChain(benchmark::State& state) {
    SpinyCatalog catalog(100, 0);
    CombatService service(5, &catalog);
    const Dict talents = Dict::array({"extra"});
    const Combatant a0 = Combatant::from_dict(spinyback("a", 0, 1e6, 1, talents, 1e15));
    const Combatant b0 = Combatant::from_dict(spinyback("b", 1, 1e6, 1, talents, 1e15));
    int64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Combatant a = a0, b = b0;
        a.foe = &b;
        b.foe = &a;
        state.ResumeTiming();
        service._apply_damage(a, 1e6);
        total += shots(a) + shots(b);
    }
    state.counters["shots/hit"] = static_cast<double>(total) / state.iterations();
}
BENCHMARK(BM_PathologicalQuillChain)->Unit(benchmark::kMicrosecond);

void run_duels(benchmark::State& state, const SpinyCatalog& catalog, double quill_damage,
               double threshold, const Dict& talents, double regen) {
    CombatService service(5, &catalog);
    const Dict left = spinyback("a", 0, quill_damage, threshold, talents, 1150, regen);
    const Dict right = spinyback("b", 1, quill_damage, threshold, talents, 1150, regen);
    int64_t ticks = 0;
    for (auto _ : state) {
        Dict result = service.simulate_duel(1, left, right);
        ticks += static_cast<int64_t>(
            dict::get_float(result["snapshots"].back(), "elapsed") * 20.0 + 0.5);
        benchmark::DoNotOptimize(result);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["ticks/duel"] = static_cast<double>(ticks) / state.iterations();
}

// Shipped numbers with every quill talent and all thirteen styles at level 3.
void BM_MirrorDuelShipped(benchmark::State& state) {
    const SpinyCatalog catalog(5.5, 30);
    run_duels(state, catalog, 40, 8, Dict::array({"extra", "steal", "often", "goo"}), 0);
}
BENCHMARK(BM_MirrorDuelShipped)->Unit(benchmark::kMillisecond);

// Every quill just past the other's gate, fourteen shots a spray and a hundredfold spell
// lifesteal that refills each sprayer: chains fan out fourteen ways a level and stop only at
// their bounds, on every hit of the duel.
void BM_MirrorDuelPathological(benchmark::State& state) {
    const SpinyCatalog catalog(100, 10000);
    run_duels(state, catalog, 12, 1, Dict::array({"extra", "steal"}), 0);
}
BENCHMARK(BM_MirrorDuelPathological)->Unit(benchmark::kMillisecond);

}  // namespace
