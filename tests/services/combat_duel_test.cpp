// The duel loop: tick arithmetic, timers, end and winner rules, creep duels, ultimates,
// bonus swings and determinism.
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixtures.h"
#include "core/rng.h"
#include "data/game_config.h"
#include "services/combat_hooks.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

// Fight time after n ticks: the loop's own running sum.
double tick_time(int n) {
    // n * 0.05 can round differently from the repeated sum, and the tests below compare some times
    // exactly, so the additions have to be repeated here.
    double t = 0;
    for (int i = 0; i < n; ++i) t += 0.05;
    return t;
}

// Changes the global fight limit for one scope. The old value is saved before the constructor body
// overwrites it and restored by the destructor, also when a failed ASSERT leaves the test early.
// The object needs a name: an unnamed temporary would restore the limit at once.
struct MaxSeconds {
    double saved = GameConfig::COMBAT_MAX_SECONDS;
    explicit MaxSeconds(double seconds) { GameConfig::COMBAT_MAX_SECONDS = seconds; }
    ~MaxSeconds() { GameConfig::COMBAT_MAX_SECONDS = saved; }
};

// Collects the attack cues of one fighter across all presentation entries, in the order they were
// made. Filtering by source is needed because an entry's cues can belong to either side.
std::vector<double> impact_times(const Dict& result, const std::string& source) {
    std::vector<double> times;
    for (const Dict& e : result["presentation"])
        for (const Dict& cue : e["attackImpacts"])
            if (cue["sourceId"] == source) times.push_back(cue["time"].get<double>());
    return times;
}

// Returns a reference into the result, so the result has to live as long as the side is used. A
// temporary result is fine within a single expression.
const Dict& final_side(const Dict& result, const char* side) {
    return result["snapshots"].back()[side];
}

// The catalogue is declared before the service, which receives its address, so it is built first
// and destroyed last. The seed 21 is repeated in the test that mirrors the draws.
struct DuelLoop : ::testing::Test {
    TestCatalog catalog;
    CombatService service{21, &catalog};
};

TEST_F(DuelLoop, HarmlessDuelRunsItsFullThousandAndOneTicks) {
    Dict left = fighter("l");
    // Mana serves as a tick counter: 1 per second adds 0.05 per tick, the same running sum as the
    // time, so the final value shows that exactly 1001 ticks ran.
    left["manaRegenPerSecond"] = 1.0;
    left["maxMana"] = 1000.0;
    const Dict result = service.simulate_duel(3, left, fighter("r"));
    EXPECT_DOUBLE_EQ(final_side(result, "left")["mana"].get<double>(), tick_time(1001));
    EXPECT_NEAR(result["snapshots"].back()["elapsed"].get<double>(), 50.05, 1e-9);
    EXPECT_EQ(result["winnerId"], "l");  // all equal, equal slots: the left
    EXPECT_EQ(result["loserId"], "r");
    EXPECT_EQ(result["draw"], false);
    EXPECT_EQ(result["snapshots"].back()["round"], 3);
    // 100 cadence snapshots (every 0.5 s up to 49.5) and the final one.
    EXPECT_EQ(result["snapshots"].size(), 101u);
}

TEST_F(DuelLoop, WinnerRulesWhenBothStand) {
    // Nobody deals damage, so each duel runs out of time with the health it began with, and a
    // short limit is enough to reach the winner rules.
    MaxSeconds short_duel(0.2);
    struct Case {
        double left_hp, left_max, right_hp, right_max;
        int left_slot, right_slot;
        const char* winner;
    };
    // In the second case the fractions are 0.5 and 0.500002. So small a gap counts as a tie, and
    // 250 health beats 50.0002; a strict comparison would pick the right.
    const std::vector<Case> cases{
        {60, 100, 50, 100, 0, 0, "l"},        // health fraction
        {250, 500, 50.0002, 100, 0, 0, "l"},  // fractions count as equal: health decides
        {50, 100, 100, 200, 0, 0, "r"},       // equal fractions, more health
        {50, 100, 50, 100, 3, 1, "r"},        // all equal: the lower slot
        {50, 100, 50, 100, 1, 1, "l"},        // equal slots: the left
    };
    for (const auto& c : cases) {
        Dict left = fighter("l", c.left_max, c.left_slot);
        // fighter() starts at full health, so the wounded value has to be set separately.
        left["hp"] = c.left_hp;
        Dict right = fighter("r", c.right_max, c.right_slot);
        right["hp"] = c.right_hp;
        EXPECT_EQ(service.simulate_duel(1, left, right)["winnerId"], c.winner)
            << c.left_hp << " vs " << c.right_hp;
    }
}

TEST_F(DuelLoop, CadenceSnapshotsAndDecayFollowTheRunningSums) {
    MaxSeconds short_duel(3.2);
    Dict left = fighter("l");
    left["frostStacks"] = 100.0;
    const Dict result = service.simulate_duel(1, left, fighter("r"));
    // Ten additions of 0.05 end just below 0.5, so the first cadence snapshot waits for tick 11.
    // Rounding likewise moves the later ones to 51 and 61, while 20, 30 and 40 are met on time.
    const std::vector<int> ticks{0, 11, 20, 30, 40, 51, 61};
    // The stacks wear down once per second by ceil(30 %) + 1: 100 loses 31, 69 loses 22, and 47
    // loses 16, which leaves 31.
    const std::vector<double> frost{100, 100, 69, 69, 47, 47, 31};
    for (size_t i = 0; i < ticks.size(); ++i) {
        const Dict& snap = result["snapshots"][i];
        EXPECT_DOUBLE_EQ(snap["elapsed"].get<double>(), tick_time(ticks[i])) << i;
        EXPECT_DOUBLE_EQ(snap["left"]["frostStacks"].get<double>(), frost[i]) << i;
    }
}

TEST_F(DuelLoop, AttackIntervalsAreMetOnTheFirstTickThatReachesThem) {
    MaxSeconds short_duel(3.0);
    struct Case {
        double reduce;  // 10 s at the floored rate, less this
        double stun_until;
        std::vector<int> ticks;
    };
    // Ticks count from 0, so an interval of 1 s is filled by the twentieth addition, on tick 19.
    // For 0.5 s ten additions fall just short, so the attacks lie 11 ticks apart; the timer starts
    // again from zero each time. A stun until 1.2 loses the attack due on tick 19 instead of
    // delaying it: the next one comes on tick 39.
    const std::vector<Case> cases{
        {9.0, 0.0, {19, 39, 59}}, {9.5, 0.0, {10, 21, 32, 43, 54}}, {9.0, 1.2, {39, 59}}};
    for (const auto& c : cases) {
        Dict left = fighter("l");
        left["attackIntervalReduce"] = c.reduce;
        left["stunUntil"] = c.stun_until;
        const std::vector<double> times =
            impact_times(service.simulate_duel(1, left, fighter("r")), "l");
        std::vector<double> expected;
        for (int tick : c.ticks) expected.push_back(tick_time(tick));
        EXPECT_EQ(times, expected) << c.reduce << " " << c.stun_until;
    }
}

TEST_F(DuelLoop, PeriodicPassiveFiresAtOnceAndTalentsOneIntervalIn) {
    // Within 5 s an interval of 2 s gives the passive the times 0, 2 and 4, and the talent 2 and
    // 4.
    MaxSeconds short_duel(5.0);
    Dict left = fighter("l");
    left["heroPassive"] = {{"id", "pulse"},
                           {"trigger", "periodic"},
                           {"interval", 2.0},
                           {"logics", Dict::array({entry("damage", {{"value", 5}})})}};
    left["talentLogics"] =
        Dict::array({{{"trigger", "periodic"},
                      {"chance", 1.0},
                      {"interval", 2.0},
                      {"source", "t_spark"},
                      {"logics", Dict::array({entry("damage", {{"value", 3}})})}}});
    const Dict result = service.simulate_duel(1, left, fighter("r"));
    // A missing row reads as 0 from the map, so an ability that never fired fails the comparison
    // instead of stopping the test.
    std::map<std::string, int> counts;
    for (const Dict& row : final_side(result, "left")["damageStats"]["entries"])
        counts[row["key"]] = row["count"];
    EXPECT_EQ(counts["pulse"], 3);
    EXPECT_EQ(counts["talent:t_spark"], 2);
}

TEST_F(DuelLoop, ChanceDrawsOfHeroAbilitiesAndAttacks) {
    Combatant a = Combatant::from_dict(fighter("a"));
    Combatant b = Combatant::from_dict(fighter("b"));
    a.heroPassive = {{"trigger", "on_attack"}, {"chance", 1.0}, {"logics", Dict::array()}};
    // A second generator with the service's seed takes a draw by hand wherever the service should
    // take one. Equal states then prove the number of draws, which a check of the outcome could
    // not. The empty logics keep the ability itself from drawing.
    GameRng mirror(21);
    service._trigger_hero_abilities(a, b, "on_attack", 0);
    EXPECT_EQ(service._rng.state(), mirror.state());
    // A chance of 1.0 above needed no draw; anything uncertain costs exactly one.
    a.heroPassive["chance"] = 0.5;
    service._trigger_hero_abilities(a, b, "on_attack", 0);
    mirror.next_number();
    EXPECT_EQ(service._rng.state(), mirror.state());
    // With 0 % crit chance an attack still takes its crit draw, and only that one.
    a.heroPassive = Dict::object();
    service._attack(a, b, 1.0);
    mirror.next_number();
    EXPECT_EQ(service._rng.state(), mirror.state());
}

TEST_F(DuelLoop, BonusSwingFollowsOnceAndOnlyWhileBothStand) {
    catalog.add_trigger_card("twin", "on_attack", Dict::array({entry("extra_attack")}));
    Combatant a = Combatant::from_dict(fighter("a"));
    Combatant b = Combatant::from_dict(fighter("b"));
    a.cardCounts.items.emplace_back("twin", 1);
    a.damage = 10;
    // The card owes a swing on every attack, but the bonus swing itself does not earn another, so
    // one call gives two attacks of 10 and leaves 980 health.
    service._attack(a, b, 1.0);
    EXPECT_EQ(a.attacksLanded, 2);
    EXPECT_FALSE(a.bonusSwing);
    EXPECT_DOUBLE_EQ(b.hp, 980);

    // The first attack of 10 fells a foe with 5 health, so no second swing follows in this call.
    b.hp = 5;
    service._attack(a, b, 2.0);
    EXPECT_EQ(a.attacksLanded, 3);  // the foe fell: the swing stays owed
    EXPECT_TRUE(a.bonusSwing);
}

TEST_F(DuelLoop, UltimateIsPaidFromManaAndAZeroCostNeverCastsForFree) {
    catalog.heroes["caster"] = {{"ultimate", {{"manaCost", 0}, {"name", "Вспышка"}}}};
    Dict left = fighter("l");
    left["gladiatorId"] = "caster";
    left["heroUltimate"] = {{"id", "flash"}, {"name", "Вспышка"}, {"logics", Dict::array()}};
    // With a catalogue cost of 0 the cast waits for a full bar of 100. Ticks 99 to 999 in steps of
    // 100 make the 10 casts of a 1001-tick duel.
    left["manaRegenPerSecond"] = 20.0;  // one mana per tick: full on ticks 99, 199, ...
    EXPECT_EQ(final_side(service.simulate_duel(1, left, fighter("r")), "left")["ultCasts"], 10);

    // A hero with a cost of 0 and a mana bar of 0 has no cost to pay: it never casts
    // (it would otherwise cast on each of the 1001 ticks).
    left["maxMana"] = 0.0;
    const Dict result = service.simulate_duel(1, left, fighter("r"));
    EXPECT_EQ(final_side(result, "left")["ultCasts"], 0);
    EXPECT_TRUE(final_side(result, "left")["visualEvents"].empty() ||
                final_side(result, "left")["visualEvents"][0]["type"] != "Cast");
}

TEST_F(DuelLoop, TheLeftActsFirstAndAFallenLeftStillTakesItsDueAttack) {
    MaxSeconds short_duel(0.1);
    catalog.heroes["caster"] = {{"ultimate", {{"manaCost", 50}}}};
    const Dict nuke = {{"id", "nuke"},
                       {"logics", Dict::array({entry("damage", {{"value", 5000}})})}};
    // Builds one side of the duel. The caster starts with exactly the 50 mana its ultimate costs,
    // so it casts on the first tick, and its damage of 0 keeps its own attacks out of the result.
    // The other side hits for 500 and heals by all of it.
    const auto duelist = [&](const char* id, bool casts) {
        Dict record = fighter(id, 1000);
        record["attackIntervalReduce"] = 20.0;  // an attack due on every tick
        record["damage"] = 500.0;
        record["lifestealPct"] = 100.0;
        if (casts) {
            record["gladiatorId"] = "caster";
            record["heroUltimate"] = nuke;
            record["mana"] = 50.0;
            record["damage"] = 0.0;
        }
        return record;
    };
    // The right falls to the left's ultimate and makes no attack in that tick.
    Dict result = service.simulate_duel(1, duelist("l", true), duelist("r", false));
    EXPECT_EQ(result["winnerId"], "l");
    EXPECT_EQ(final_side(result, "right")["attacksLanded"], 0);
    // The left falls to the right's ultimate, still attacks, and its lifesteal raises it.
    result = service.simulate_duel(1, duelist("l", false), duelist("r", true));
    // Entry 0 shows the state before the fight, so entry 1 is the first tick. The left falls to 0,
    // then its attack for 500 heals it by the same 500.
    const Dict& first_tick = result["presentation"][1];
    EXPECT_EQ(first_tick["left"]["attacksLanded"], 1);
    EXPECT_DOUBLE_EQ(first_tick["left"]["hp"].get<double>(), 500);
}

// A mechanics module that strikes back from inside the attack events.
struct Retort : CombatHooks {
    int calls = 0;
    void event(CombatService& service, Combatant& source, Combatant& target, std::string_view name,
               double elapsed) override {
        // The strike is made for on_attack alone. Since _attack raises that event itself, this
        // hook would call itself without end if the service did not block the nested event.
        if (name != "on_attack") return;
        ++calls;
        service._attack(source, target, elapsed, 1.0);
    }
};

TEST_F(DuelLoop, HooksMayCallBackIntoTheSimulator) {
    Retort retort;
    service.set_batch_hooks(&retort);
    Combatant a = Combatant::from_dict(fighter("a"));
    Combatant b = Combatant::from_dict(fighter("b"));
    service._attack(a, b, 1.0);
    // The strike inside the dispatch raises no further on_attack of the same fighter.
    EXPECT_EQ(retort.calls, 1);
    EXPECT_EQ(a.attacksLanded, 2);
    // The fighter's own damage is 0, so the single point of lost health comes from the inner
    // strike, which passes 1.0.
    EXPECT_DOUBLE_EQ(b.hp, 999);
    // The hook object is local to the test and is destroyed before the fixture's service, so the
    // service has to let go of its pointer first.
    service.set_batch_hooks(nullptr);
}

TEST_F(DuelLoop, CreepWinsWhenTimeRunsOutAndLosesAtZeroHealth) {
    MaxSeconds short_duel(1.0);
    Dict creep = fighter("creep_5", 300);
    creep["gladiatorId"] = "creep";
    // With 1 of 300 health the creep would lose a normal duel on the health fraction. Winning here
    // shows that the time limit alone decides for the creep.
    creep["hp"] = 1.0;
    Dict result = service.simulate_creep_duel(5, fighter("p"), creep);
    EXPECT_EQ(result["creep"], true);
    EXPECT_EQ(result["winnerId"], "creep_5");
    EXPECT_EQ(result["loserId"], "p");

    // Both wards strike in the same tick: both fall, the creep at 0 loses.
    Dict player = fighter("p", 10);
    // A share of 0 keeps the wards from absorbing anything, and both are due at 0.05 with 100
    // damage against 10 health. The second ward still strikes after the first has felled its
    // target, so both sides reach 0 before the winner is chosen.
    for (Dict* record : {&player, &creep}) {
        (*record)["wardHp"] = 50.0;
        (*record)["wardShare"] = 0.0;
        (*record)["wardAttack"] = 100.0;
        (*record)["wardNextAttackAt"] = 0.05;
        (*record)["hp"] = 10.0;
    }
    result = service.simulate_creep_duel(5, player, creep);
    EXPECT_DOUBLE_EQ(final_side(result, "left")["hp"].get<double>(), 0);
    EXPECT_EQ(result["winnerId"], "p");
}

TEST_F(DuelLoop, FighterWithoutHealthEndsTheDuelBeforeTheFirstTick) {
    // The end is checked before the first tick, so the start is the one snapshot and the one
    // presentation entry.
    const Dict result = service.simulate_duel(1, fighter("l", 0), fighter("r"));
    ASSERT_EQ(result["snapshots"].size(), 1u);
    EXPECT_DOUBLE_EQ(result["snapshots"][0]["elapsed"].get<double>(), 0);
    EXPECT_EQ(result["presentation"].size(), 1u);
    EXPECT_EQ(result["winnerId"], "r");
}

TEST_F(DuelLoop, SameSeedGivesTheSameDuelByteForByte) {
    // A poison chance of 0.5, crits and evasion make the duel depend on many draws, so a single
    // extra or missing draw would change the text.
    catalog.add_trigger_card("coin_bite", "on_hit", Dict::array({entry("poison", {{"value", 3}})}),
                             0.5);
    Dict left = fighter("l", 600);
    left["damage"] = 30.0;
    left["attackSpeed"] = 1.6;
    left["critChance"] = 40.0;
    left["cardCounts"] = {{"coin_bite", 1}};
    Dict right = fighter("r", 650, 1);
    right["damage"] = 25.0;
    right["attackSpeed"] = 1.8;
    right["evasionChance"] = 30.0;
    right["cardCounts"] = {{"coin_bite", 2}};
    const auto run = [&](int64_t seed) {
        // Each run needs its own service, because a duel moves the generator on and a second one
        // on the same service would start from another state.
        CombatService fresh(seed, &catalog);
        return fresh.simulate_duel(2, left, right).dump();
    };
    EXPECT_EQ(run(99), run(99));
    // Different seeds have to give different duels; otherwise the equality above would also hold
    // for a simulator that ignores its seed.
    EXPECT_NE(run(99), run(100));
}

}  // namespace
