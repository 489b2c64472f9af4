// The contract with the hero mechanics modules: where the simulator asks its hooks, with
// what, and what it does with the answers; and the neutral answers every other fighter gets.
#include "services/combat_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_fixtures.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

// A module that owns every fighter whose hero id is "module" and logs its calls.
struct Probe : CombatHooks {
    // Calls land here in the order they were made, so the tests can compare the whole sequence,
    // not just whether a hook ran.
    std::vector<std::string> log;
    bool replace = false;
    bool has(const Combatant& unit) override { return unit.gladiatorId == "module"; }
    // Logs and answers false, so the hook itself never turns an attack into a crit.
    bool force_crit(Combatant&, double) override {
        log.push_back("force_crit");
        return false;
    }
    void enemy_cast(CombatService&, Combatant& source, Combatant& target, double) override {
        log.push_back("enemy_cast " + source.playerId + " " + target.playerId);
    }
    bool replaces_attack(Combatant&) override { return replace; }
    // Lands 40 damage and books it under the key the caller hands over, returning what
    // _apply_damage reported so that the row and the caller agree on the amount.
    double powershot(CombatService& service, Combatant& source, Combatant& target, double,
                     std::string_view key) override {
        const double dealt = service._apply_damage(target, 40, false);
        service._record_damage(source, target, key, dealt);
        return dealt;
    }
    // The damage is cut to a whole number, so a powershot of 40 logs as "after 40".
    void after_basic_attack(CombatService&, Combatant&, Combatant&, double dealt, bool,
                            double) override {
        log.push_back("after " + std::to_string(static_cast<int>(dealt)));
    }
};

struct HookBench : ::testing::Test {
    TestCatalog catalog;
    CombatService service{5, &catalog};
    Probe probe;
    Combatant a = Combatant::from_dict(fighter("a"));
    Combatant b = Combatant::from_dict(fighter("b"));
    void SetUp() override {
        service.set_batch_hooks(&probe);
        a.foe = &b;
        b.foe = &a;
    }
};

// With an attackSpeed of 1.0 the unlocked speed is 0.55. The lock takes 30% off both speed and
// mana regeneration (10 becomes 7) at 2.0 and is over at exactly 3.0.
TEST_F(HookBench, LockSlowsAnyFighterThroughTheNeutralAnswers) {
    service.set_batch_hooks(nullptr);
    a.attackSpeed = 1.0;
    a.manaRegenPerSecond = 10;
    service._apply_control(a, "lock", 2.0, 1.0);
    EXPECT_NEAR(service._effective_attack_speed(a, 2.0), 0.55 * 0.7, 1e-12);
    EXPECT_DOUBLE_EQ(service._effective_mana_regen(a, 2.0), 7);
    EXPECT_NEAR(service._effective_attack_speed(a, 3.0), 0.55, 1e-12);
    EXPECT_DOUBLE_EQ(service._effective_mana_regen(a, 3.0), 10);
}

// The crit chance of 100 must not short-circuit the hook: force_crit is logged first in both
// attacks. Starting at 500 health leaves room to see lifesteal, where 50% of the powershot's 40
// gives 20, hence 520.
TEST_F(HookBench, ForceCritIsAskedOnEveryAttackAndPowershotReplacesTheHit) {
    a.critChance = 100;
    a.lifestealPct = 50;
    a.hp = 500;
    service._attack(a, b, 1.0);
    probe.replace = true;
    service._attack(a, b, 2.0);
    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"force_crit", "after 0", "force_crit", "after 40"}));
    // The replaced attack books no basic_attack row; lifesteal follows the powershot.
    ASSERT_EQ(a.damageDealtStats.rows.size(), 1u);
    EXPECT_EQ(a.damageDealtStats.rows[0].key, "windrunner_shard");
    EXPECT_DOUBLE_EQ(a.hp, 520);
}

TEST_F(HookBench, EnemyCastNamesTheCastersFoeFirst) {
    catalog.heroes["plain"] = {{"ultimate", {{"manaCost", 30}}}};
    a.heroUltimate = {{"id", "u"}, {"name", "Взрыв"}, {"logics", Dict::array()}};
    // Exactly the mana cost, so a cast must go through with nothing to spare.
    a.mana = 30;
    service._try_cast_ultimate(a, b, 4.0);
    EXPECT_EQ(probe.log, std::vector<std::string>{"enemy_cast b a"});
    EXPECT_DOUBLE_EQ(a.s11LastCastTime, 4.0);
    EXPECT_EQ(a.ultCasts, 1);
    EXPECT_EQ(a.visualEvents[0]["type"], "Cast");
}

TEST_F(HookBench, NonPositiveFuryIsDroppedForAModuleHeroOnly) {
    // A chance of 50 needs a draw to settle, which makes the generator's state show whether the
    // deny card was consulted at all.
    catalog.add_stats_card("calm", Dict::array({entry("fury_deny", {{"chance", 50}})}));
    // The card sits on the foe, the fighter passed as the third argument of _apply_fury.
    b.cardCounts.items.emplace_back("calm", 1);
    a.gladiatorId = "module";
    const uint32_t before = service._rng.state();
    service._apply_fury(a, 0, &b);
    EXPECT_EQ(service._rng.state(), before);  // dropped before the deny roll
    a.gladiatorId = "plain";
    service._apply_fury(a, 0, &b);
    // For a plain hero the same amount of 0 still reaches the deny roll, so the state moves.
    EXPECT_NE(service._rng.state(), before);
}

}  // namespace
