// Duel simulation speed: one duel between two carded fighters, and a round of four duels
// from one simulator, as the match engine runs them (typed records); and one duel with its
// whole DuelResult record built. Reports simulated ticks per second.
// The fighters and their seven cards are hand-made records, so no content file is read.
#include <benchmark/benchmark.h>

#include <string>

#include "services/combat_catalog.h"
#include "services/combat_service.h"

namespace {

// Five equal entries, so a reader gets the same number from whichever of the five positions it
// picks, and the cards' strength does not vary by level.
Dict track(double value) {
    return Dict::array({value, value, value, value, value});
}

// Holds hand-made cards and one hero in memory and hands out references into its own two objects.
// The service is given a bare pointer to it, so each benchmark declares the catalogue before the
// service, which makes it outlive the service on the way out.
class BenchCatalog : public CombatCatalog {
  public:
    BenchCatalog() {
        add("venom_edge", "trigger", "on_attack", 0.6, {{"poison", {{"value", track(3)}}}});
        add("frost_nail", "trigger", "on_hit", 0.4, {{"frost", {{"value", track(8)}}}});
        // The one card given an interval, 3.0; the others keep the default of 0.0, as their
        // triggers are events or plain stats.
        add("iron_skin", "trigger", "periodic", 1.0, {{"shield", {{"value", track(12)}}}}, 3.0);
        add("war_cry", "trigger", "on_crit", 1.0, {{"fury", {{"value", track(20)}}}});
        add("sap", "trigger", "on_attack", 0.3, {{"vulnerability", {{"value", track(4)}}}});
        add("second_wind", "trigger", "on_poison", 0.5, {{"heal", {{"value", track(6)}}}});
        add("wear_blade", "stats", "stats", 1.0,
            {{"attack_block", {{"chance", track(12)}, {"reduction", track(30)}}}});
        heroes_ = {{"warrior",
                    {{"ultimate", {{"manaCost", 60}, {"name", "Рывок"}}},
                     {"passive", {{"name", "Закалка"}}}}}};
    }
    const Dict& card(std::string_view id) const override {
        // An unknown id yields the shared empty object rather than a temporary, because the return
        // type is a reference and must not dangle.
        const Dict* found = dict::find(cards_, id);
        return found ? *found : dict::empty_object();
    }
    const Dict& gladiator(std::string_view id) const override {
        const Dict* found = dict::find(heroes_, id);
        return found ? *found : dict::empty_object();
    }
    bool batch_hero(std::string_view) const override { return false; }
    // The fighters below are combatant records already.
    Dict to_combatant(const Dict& build) const override { return build; }

  private:
    // Turns the short form, an object keyed by logic name, into the list form of a card record:
    // {"frost": {"value": [8, 8, 8, 8, 8]}} becomes [{"logic": "frost", "values": {"value": [8, 8,
    // 8, 8, 8]}}]. Adding an id twice replaces the earlier card.
    void add(const std::string& id, const char* mode, const char* trigger, double chance,
             const Dict& logics, double interval = 0.0) {
        Dict entries = Dict::array();
        for (const auto& [logic, values] : logics.items())
            entries.push_back({{"logic", logic}, {"values", values}});
        cards_[id] = {
            {"id", id},           {"name", id},       {"sect", "sect_attack"}, {"mode", mode},
            {"trigger", trigger}, {"chance", chance}, {"interval", interval},  {"logics", entries}};
    }
    Dict cards_ = Dict::object();
    Dict heroes_ = Dict::object();
};

// The record goes through to_combatant unchanged, so it must already have the combatant's shape.
// Its gladiatorId and the keys of cardCounts have to match ids registered in BenchCatalog; a
// misspelt one would be looked up as an empty record instead of failing. The counts add up to
// twelve copies of seven cards.
Dict fighter(const std::string& id, int slot, double attack_speed, double damage) {
    return {
        {"id", id},
        {"playerId", id},
        {"name", id},
        {"slot", slot},
        {"gladiatorId", "warrior"},
        {"maxHp", 2400.0},
        {"damage", damage},
        {"attackSpeed", attack_speed},
        {"critChance", 20.0},
        {"evasionChance", 10.0},
        {"regenPerSecond", 6.0},
        {"manaRegenPerSecond", 8.0},
        {"lifestealPct", 5.0},
        {"heroUltimate",
         {{"id", "rush"},
          {"name", "Рывок"},
          {"logics", Dict::array({{{"logic", "damage"}, {"values", {{"value", track(90)}}}}})}}},
        {"cardCounts",
         {{"venom_edge", 2},
          {"frost_nail", 1},
          {"iron_skin", 3},
          {"war_cry", 1},
          {"sap", 2},
          {"second_wind", 1},
          {"wear_blade", 2}}}};
}

// Twenty ticks make one second of elapsed time. Adding 0.5 before the cast rounds to the nearest
// tick, so 12.35 s gives 247 even if the product lands just under it. The result needs at least
// one snapshot, since back() on an empty array is undefined.
int64_t ticks_of(const Dict& result) {
    return static_cast<int64_t>(dict::get_float(result["snapshots"].back(), "elapsed") * 20.0 +
                                0.5);
}

int64_t ticks_of(const DuelRecord& record) {
    // Here snapshots holds indices into states, so the last index leads to the final state; it
    // must not be empty either.
    return static_cast<int64_t>(record.states[record.snapshots.back()].elapsed * 20.0 + 0.5);
}

void BM_OneDuel(benchmark::State& state) {
    BenchCatalog catalog;
    // Built once outside the loop, so the timing covers duels and not the set-up of the service.
    CombatService service(1234, &catalog);
    const Dict left = fighter("p1", 0, 1.7, 42), right = fighter("p2", 1, 1.5, 48);
    int64_t ticks = 0;
    for (auto _ : state) {
        DuelRecord record = service.simulate_duel_record(1, left, right);
        ticks += ticks_of(record);
        benchmark::DoNotOptimize(record);
    }
    // kIsRate divides the total by the measured time: 200 duels of 600 ticks in 2 s show as 60000.
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneDuel)->Unit(benchmark::kMillisecond);

// The same duel as a match nobody watches records it: without its presentation.
void BM_OneDuelUnwatched(benchmark::State& state) {
    BenchCatalog catalog;
    CombatService service(1234, &catalog);
    // Set before the first duel, so every iteration runs this way. Seed and fighters equal those
    // of BM_OneDuel, which makes the two rates comparable.
    service.set_presentation_kept(false);
    const Dict left = fighter("p1", 0, 1.7, 42), right = fighter("p2", 1, 1.5, 48);
    int64_t ticks = 0;
    for (auto _ : state) {
        DuelRecord record = service.simulate_duel_record(1, left, right);
        ticks += ticks_of(record);
        benchmark::DoNotOptimize(record);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneDuelUnwatched)->Unit(benchmark::kMillisecond);

// The values in a record and the memory blocks it holds (each object and array, its room,
// each text and each key or text too long to be kept inline).
void count_record(const Dict& value, int64_t& values, int64_t& blocks) {
    // Adds to the caller's totals, which must start at zero. For {"chance": [1, 2]} it counts four
    // values (object, array, two numbers) and four blocks (two for each container).
    values += 1;
    // Sizes are in bytes, not letters: a text of up to 15 bytes counts one block, a longer one
    // two. Seven Cyrillic letters take 14 bytes in UTF-8 and still fit inline.
    if (value.is_string()) blocks += 1 + (value.get_ref<const std::string&>().size() > 15);
    if (!value.is_object() && !value.is_array()) return;
    // An empty container has no room for items yet, so it counts one block instead of two.
    blocks += 1 + (value.empty() ? 0 : 1);
    if (value.is_array()) {
        for (const Dict& item : value) count_record(item, values, blocks);
        return;
    }
    for (const auto& [key, item] : value.get_ref<const Dict::object_t&>()) {
        // A key lives inside its object's room, so it costs a block of its own only when it is too
        // long to be inline.
        blocks += key.size() > 15;
        count_record(item, values, blocks);
    }
}

void BM_OneDuelWholeRecord(benchmark::State& state) {
    BenchCatalog catalog;
    CombatService service(1234, &catalog);
    const Dict left = fighter("p1", 0, 1.7, 42), right = fighter("p2", 1, 1.5, 48);
    int64_t ticks = 0;
    for (auto _ : state) {
        Dict result = service.simulate_duel(1, left, right);
        ticks += ticks_of(result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    // The size of one such record, which bounds how fast it can be made at all.
    const Dict sample = CombatService(1234, &catalog).simulate_duel(1, left, right);
    int64_t values = 0, blocks = 0;
    count_record(sample, values, blocks);
    // Length of the record as compact JSON text, not the memory it takes.
    state.counters["bytes"] = static_cast<double>(sample.dump().size());
    state.counters["values"] = static_cast<double>(values);
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_OneDuelWholeRecord)->Unit(benchmark::kMillisecond);

void BM_RoundOfFourDuels(benchmark::State& state) {
    BenchCatalog catalog;
    CombatService service(1234, &catalog);
    std::vector<Dict> fighters;
    // Fighters grow steadily stronger: p0 has attack speed 1.3 and damage 36, p7 has 2.0 and 50.
    for (int i = 0; i < 8; ++i)
        fighters.push_back(
            fighter(std::string("p").append(std::to_string(i)), i, 1.3 + 0.1 * i, 36 + 2 * i));
    int64_t ticks = 0;
    for (auto _ : state) {
        // Neighbours meet: 0 with 1, 2 with 3, 4 with 5, 6 with 7. The reported time is for all
        // four duels, while ticks/s stays comparable with a single duel.
        for (int pair = 0; pair < 4; ++pair) {
            DuelRecord record =
                service.simulate_duel_record(3, fighters[2 * pair], fighters[2 * pair + 1]);
            ticks += ticks_of(record);
            benchmark::DoNotOptimize(record);
        }
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoundOfFourDuels)->Unit(benchmark::kMillisecond);

}  // namespace
