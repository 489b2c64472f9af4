// The fighter-state layer of the duel: damage pipeline, booking, stacks, statuses, rates.
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixtures.h"
#include "data/game_config.h"
#include "services/combat_hooks.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

// Fixture with two linked fighters of 1000 health on a service seeded with 7. Tests change fields
// directly and call single steps of the pipeline, so no tick loop interferes with the numbers.
// booked() returns the first row with the key and gives 0 when there is none, so an expected 0
// holds for a missing row as well as an empty one.
struct DuelBench : FighterPair<7> {
    double booked(const StatBlock& block, const std::string& key) {
        for (const auto& row : block.rows)
            if (row.key == key) return row.amount;
        return 0.0;
    }
};

// The decay does not depend on the size of the hit: a shield of 30 loses 10 to a hit of 50 and to
// a hit of 10 alike.
TEST_F(DuelBench, ShieldHoldsItsWholeValueAgainstEveryHitAndDecaysOncePerHit) {
    b.shield = 30;
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 50, false), 20);
    EXPECT_DOUBLE_EQ(b.shield, 20);  // 30 - (ceil(9) + 1)
    b.shield = 30;
    b.hp = 1000;
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 10, false), 0);
    EXPECT_DOUBLE_EQ(b.shield, 20);
    // Taking the decay from a shield of 1 would go below zero, so it stops at 0.
    b.shield = 1;
    service._apply_damage(b, 10, false);
    EXPECT_DOUBLE_EQ(b.shield, 0);
    b.shield = 1;
    // The permanent part is the floor of the decay. The same start of 1 now ends on 5, so the
    // floor can even lift the shield.
    b.s11PermanentShield = 5;
    service._apply_damage(b, 10, false);
    EXPECT_DOUBLE_EQ(b.shield, 5);
}

// The stacks add to the hit first and wear down afterwards: 10 stacks turn a hit of 0 into 10 and
// drop to 6. The losses of 4, 2 and 1 fit the shield's rule, ceil(30 %) + 1, cut off at what is
// left.
TEST_F(DuelBench, VulnerabilityPassesAZeroHitAndWearsDown) {
    b.vulnerability = 10;
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 0, false), 10);
    EXPECT_DOUBLE_EQ(b.vulnerability, 6);
    b.vulnerability = 10;
    // The flag spares the stacks for a single hit and is used up by it, so the next hit wears them
    // down again.
    b._keepVulnerability = true;
    service._apply_damage(b, 0, false);
    EXPECT_DOUBLE_EQ(b.vulnerability, 10);
    EXPECT_FALSE(b._keepVulnerability);
    b.vulnerability = 3;
    service._apply_damage(b, 0, false);
    EXPECT_DOUBLE_EQ(b.vulnerability, 1);
    service._apply_damage(b, 0, false);
    EXPECT_DOUBLE_EQ(b.vulnerability, 0);
    // Removed stacks are noted on every fighter.
    EXPECT_DOUBLE_EQ(b.fields.num(MechanicField::s11RemovedDebuffs), 4 + 2 + 1);
}

// _apply_damage returns one sum, 25 + 10 = 35, and _record_damage splits it again into the
// source's row and the vulnerability row. The split relies on what the hit just left on the
// target, so each hit has to be booked before the next one lands.
TEST_F(DuelBench, VulnerabilityPartIsBookedUnderItsOwnRow) {
    b.vulnerability = 10;
    const double dealt = service._apply_damage(b, 25, true);
    EXPECT_DOUBLE_EQ(dealt, 35);
    service._record_damage(a, b, "fireball", dealt);
    EXPECT_DOUBLE_EQ(booked(a.damageDealtStats, "fireball"), 25);
    EXPECT_DOUBLE_EQ(booked(a.damageDealtStats, "vulnerability"), 10);
    EXPECT_DOUBLE_EQ(booked(b.damageTakenStats, "vulnerability"), 10);

    // With 8 health left, no more than 8 can be booked. The vulnerability part is served first and
    // takes all 8, which leaves 0 for the fireball. The inner call runs first because it is an
    // argument of the booking.
    Combatant low = Combatant::from_dict(fighter("low"));
    low.hp = 8;
    low.vulnerability = 10;
    service._record_damage(a, low, "fireball", service._apply_damage(low, 25, true));
    EXPECT_DOUBLE_EQ(booked(low.damageTakenStats, "vulnerability"), 8);
    EXPECT_DOUBLE_EQ(booked(low.damageTakenStats, "fireball"), 0);
}

TEST_F(DuelBench, WardTakesItsShareUpToItsHealthBeforeTheShield) {
    b.wardHp = 20;
    b.wardShare = 50;
    b.shield = 10;
    // 100: the ward takes 20 (not 50), 80 meet the shield of 10, 70 reach health.
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 100, false), 70);
    // Half of 100 would be 50, but the ward cannot absorb more than the 20 health it has.
    EXPECT_DOUBLE_EQ(b.wardHp, 0);
    EXPECT_TRUE(b.s11WardDeathPending);
    // A booking, even of 0, reaches note_damage, which clears the pending ward death.
    service._record_damage(a, b, "basic_attack", 0);
    EXPECT_FALSE(b.s11WardDeathPending);
}

// A mitigation hook that swallows every hit.
struct Swallow : CombatHooks {
    double mitigate(Combatant&, double, std::string_view, CombatService&) override { return 0; }
};

// Mitigation runs before shield and vulnerability, and a hit it brings to 0 ends there. That
// differs from a hit that starts at 0, which still collects the vulnerability stacks.
TEST_F(DuelBench, HitSwallowedByMitigationTouchesNeitherShieldNorVulnerability) {
    Swallow swallow;
    service.set_batch_hooks(&swallow);
    b.shield = 30;
    b.vulnerability = 10;
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 50, false), 0);
    EXPECT_DOUBLE_EQ(b.shield, 30);
    EXPECT_DOUBLE_EQ(b.vulnerability, 10);
    EXPECT_DOUBLE_EQ(b.hp, 1000);
}

TEST_F(DuelBench, BasicAttackRunsEvasionCritWardShieldAndVulnerabilityInOrder) {
    // 100 damage, a sure crit at 150 % -> 150; a sure evasion keeps 40 % -> 60; the ward
    // takes half -> 30; a shield of 10 -> 20; vulnerability 5 -> 25 health.
    a.damage = 100;
    a.critChance = 100;
    b.evasionChance = 100;
    // No wardShare is set here, so the half in the sum above is the fighter's default share.
    b.wardHp = 500;
    b.shield = 10;
    b.vulnerability = 5;
    service._attack(a, b, 1.0);
    EXPECT_DOUBLE_EQ(b.hp, 1000 - 25);
    EXPECT_DOUBLE_EQ(b.wardHp, 470);
    // The two rows add up to the 25 health lost. What the ward and the shield absorbed is booked
    // in neither.
    EXPECT_DOUBLE_EQ(booked(a.damageDealtStats, "basic_attack"), 20);
    EXPECT_DOUBLE_EQ(booked(a.damageDealtStats, "vulnerability"), 5);
    // The evasion is noted on the attacker, whose list carries the events of its own attacks. An
    // evaded attack still hits for its reduced damage, so it counts as landed below.
    ASSERT_EQ(a.visualEvents.size(), 1u);
    EXPECT_EQ(a.visualEvents[0]["type"], "Evade");
    EXPECT_EQ(a.visualEvents[0]["id"], "a:1");
    EXPECT_EQ(a.attacksLanded, 1);
}

// Event records are made when first read and extended as events follow: the own keys come
// first, a data key that repeats one sets it in place, any other goes last.
TEST_F(DuelBench, VisualEventRecordsFollowTheEventsInOrder) {
    service._emit_visual_event(a, b, "Evade", 1.5);
    // Reading the records here builds the first one before the second event exists, so the next
    // emit has to extend a list that has already been read.
    ASSERT_EQ(a.visualEvents.dict().size(), 1u);
    service._emit_visual_event(a, b, "Cast", 2.0, {{"name", "Буря"}, {"type", "Ult"}});
    // The data key "type" replaces "Cast" with "Ult" in its old second place, while "name" is new
    // and goes to the end. The ids count up per fighter.
    const Dict expected = Dict::array(
        {{{"id", "a:1"}, {"type", "Evade"}, {"elapsed", 1.5}, {"sourceId", "a"}, {"targetId", "b"}},
         {{"id", "a:2"},
          {"type", "Ult"},
          {"elapsed", 2.0},
          {"sourceId", "a"},
          {"targetId", "b"},
          {"name", "Буря"}}});
    // Comparing the dumped text checks the order of the keys as well as their values.
    EXPECT_EQ(a.visualEvents.dict().dump(), expected.dump());
    // A copy of the fighter has the same records.
    const Combatant copy = a;
    EXPECT_EQ(copy.visualEvents.dict(), expected);
}

TEST_F(DuelBench, MagicResistanceAppliesToMagicalHitsOnly) {
    b.viperMagicResistancePct = 25;
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 100, true), 75);
    EXPECT_DOUBLE_EQ(service._apply_damage(b, 100, false), 100);
    // Direct damage: magic resistance and the ward, never shield or vulnerability.
    b.shield = 50;
    // A hit passing through both layers would also come to 75 - 50 + 50 = 75. The unchanged shield
    // checked below rules that out, so the two checks are needed together.
    b.vulnerability = 50;
    EXPECT_DOUBLE_EQ(service._apply_direct_damage(b, 100, true), 75);
    EXPECT_DOUBLE_EQ(b.shield, 50);
}

TEST_F(DuelBench, ManaControlAndTemporaryBuffs) {
    // 95 + 10 would be 105; the gain stops at the maximum of 100.
    a.mana = 95;
    service._gain_mana(a, 10);
    EXPECT_DOUBLE_EQ(a.mana, 100);

    service._apply_control(b, "stun", 2.0, 1.0);
    // This shorter stun would end at 1.7. It does not cut the running one, because the later end
    // wins.
    service._apply_control(b, "stun", 0.5, 1.2);
    EXPECT_DOUBLE_EQ(b.stunUntil, 3.0);
    // The end time is exclusive: the fighter is held at 2.9 and free at exactly 3.0.
    EXPECT_FALSE(service._can_attack(b, 2.9));
    EXPECT_TRUE(service._can_attack(b, 3.0));

    a.tempAttacks = {{5, 10}, {3, 10}, {50, 1}};  // the last has run out at 2
    // At 2.0 the running entries give 5 + 3 = 8, so under a cap of 10 there is room for 2 of the
    // 6. The second call finds no room and does not lengthen the list.
    service._add_temp_attack(a, 6, 5, 10, 2.0);
    EXPECT_DOUBLE_EQ(service._active_temp_attack(a, 2.0), 10);
    service._add_temp_attack(a, 6, 5, 10, 2.0);
    EXPECT_EQ(a.tempAttacks.size(), 3u);

    // The limit of 3 stacks counts per source: four calls for "blade" give 3 * 5 = 15, and "other"
    // has its own count and adds 5, for 20 in all.
    for (int i = 0; i < 4; ++i)
        service._add_capped_stack(a, a.adStackCounts, a.attackDamagePct, "blade", 5, 3);
    service._add_capped_stack(a, a.adStackCounts, a.attackDamagePct, "other", 5, 3);
    EXPECT_DOUBLE_EQ(a.attackDamagePct, 20);
}

TEST_F(DuelBench, TranceStartsOnceAndSoulBorrowsTime) {
    b.tranceThreshold = 30;
    b.tranceAttackSpeed = 40;
    b.tranceDuration = 4;
    b.hp = 400;
    // The trance starts when a hit takes health from above the threshold to below it, here from
    // 400 to 250 of 1000 against a limit of 30 %.
    service._apply_damage(b, 150, false);  // 40 % -> 25 %
    EXPECT_TRUE(b.tranceUsed);
    EXPECT_DOUBLE_EQ(b.bonusAttackSpeedPct, 40);
    // The bonus began at time 0 with a duration of 4, so it is already gone at exactly 4.0.
    service._expire_trance_speed(b, 4.0);
    EXPECT_DOUBLE_EQ(b.bonusAttackSpeedPct, 0);

    a.soulDuration = 3;
    a.soulHpPct = 50;
    // The soul's end is counted from combatElapsed: 10 + 3 = 13. A test that calls _apply_damage
    // directly has to set the clock itself.
    a.combatElapsed = 10;
    // The blow would kill, but the soul sets health to 50 % of the maximum, 500. It cannot cast
    // meanwhile, and the borrowed health is lost at 13.0, not a step earlier.
    service._apply_damage(a, 5000, false);
    EXPECT_DOUBLE_EQ(a.hp, 500);
    EXPECT_FALSE(service._can_cast(a, 12.9));
    service._expire_soul(a, 12.95);
    EXPECT_DOUBLE_EQ(a.hp, 500);
    service._expire_soul(a, 13.0);
    EXPECT_DOUBLE_EQ(a.hp, 0);
}

TEST_F(DuelBench, ChaosStrikesOncePerHundredPoints) {
    // 250 points hold two full hundreds, so two strikes land for 120 together and the remaining 50
    // wait for the next gain.
    service._add_chaos(a, b, 250);
    EXPECT_DOUBLE_EQ(a.chaosPoints, 50);
    EXPECT_DOUBLE_EQ(b.hp, 1000 - 120);
    EXPECT_DOUBLE_EQ(booked(a.damageDealtStats, "chaos"), 120);
}

TEST_F(DuelBench, AttackSpeedCurveAndFloors) {
    a.attackSpeed = 1.0;
    a.furyStacks = 250;
    EXPECT_NEAR(service._effective_attack_speed(a, 0), 0.9625, 1e-12);
    b.attackSpeed = 1.0;
    // A slow beyond 100 % drives the rate below zero. The interval cannot be derived from such a
    // rate, so it uses the floored one: 10 s less the reduction of 0.5 gives 9.5.
    b.slowPct = 150;
    b.slowUntil = 10;
    b.attackIntervalReduce = 0.5;
    EXPECT_LT(service._effective_attack_speed(b, 0), 0);
    EXPECT_DOUBLE_EQ(service._attack_interval(b, 0), 9.5);
}

TEST_F(DuelBench, HealingRulesAndDenyRolls) {
    // A heal raises a fighter that fell earlier in the tick.
    a.hp = 0;
    service._heal(a, 30, b, 0, "lifesteal");
    EXPECT_DOUBLE_EQ(a.hp, 30);
    // The foe's heal denial rolls on every heal, also one that would heal nothing.
    catalog.add_stats_card("thorn", Dict::array({entry("heal_deny", {{"chance", 1}})}));
    b.cardCounts.items.emplace_back("thorn", 1);
    // At full health the heal has nothing to restore, yet the denial still takes its draw.
    // Skipping it would shift the later draws of the same seed.
    a.hp = a.maxHp;
    const uint32_t before = service._rng.state();
    service._heal(a, 5, b, 0, "regen");
    EXPECT_NE(service._rng.state(), before);
}

TEST_F(DuelBench, PoisonApplicationShortensTheTickAndKeepsSourcesInOrder) {
    service._apply_poison(a, b, 4, 0.5, "venom");
    // The later application at 0.7 does not push back the tick already due at 1.5. The stacks add
    // up to 4 + 2 = 6, while each source keeps its own entry in order of arrival.
    service._apply_poison(a, b, 2, 0.7, "");
    ASSERT_EQ(b.poisonSourcesOrder.size(), 2u);
    EXPECT_EQ(b.poisonSourcesOrder[1].key, "poison");
    EXPECT_DOUBLE_EQ(b.poisonStacks, 6);
    EXPECT_DOUBLE_EQ(*b.nextPoisonTickAt, 1.5);
}

TEST_F(DuelBench, StyleSourceNames) {
    // "plain" is the hero id that fighter() gives, so the ultimate's name below comes from the
    // fighter's own hero, whatever hero the key mentions.
    catalog.heroes["plain"] = {{"ultimate", {{"name", "Гнев"}}}};
    EXPECT_EQ(service._style_source_name(a, "sect_chaos"),
              GameConfig::style_name("sect_chaos") + " — бонус стиля");
    EXPECT_EQ(service._style_source_name(a, "frost"), "Frost");
    EXPECT_EQ(service._style_source_name(a, "zuus_ult"), "Гнев");
    EXPECT_EQ(service._style_source_name(a, "s11_passive"), "Пассивка");
    EXPECT_EQ(service._style_source_name(a, "poison"), "Яд");
    // A key without a known name is made readable: underscores become spaces and each word gets a
    // capital.
    EXPECT_EQ(service._style_source_name(a, "deep_cut_x"), "Deep Cut X");
}

TEST_F(DuelBench, StatisticsSerializeLargestFirstWithTypes) {
    // The rows are booked as 10, 30, 20 and come out as 30, 20, 10. A poison row gets its type
    // from its key, "magic" is written as "magical", and a row booked without a kind is physical.
    service._record_damage(a, b, "basic_attack", 10);
    service._record_damage(a, b, "poison", 30);
    service._record_damage(a, b, "spark", 20, "magic");
    const Dict block = CombatService::_serialize_stats(a.damageDealtStats, false);
    EXPECT_DOUBLE_EQ(block["total"].get<double>(), 60);
    ASSERT_EQ(block["entries"].size(), 3u);
    EXPECT_EQ(block["entries"][0]["key"], "poison");
    EXPECT_EQ(block["entries"][0]["damageType"], "poison");
    EXPECT_EQ(block["entries"][1]["damageType"], "magical");
    EXPECT_EQ(block["entries"][2]["damageType"], "physical");
    // Despite its name, percent is a fraction: 30 of 60 is 0.5.
    EXPECT_DOUBLE_EQ(block["entries"][0]["percent"].get<double>(), 0.5);
    EXPECT_EQ(block["entries"][1]["name"], "spark");
    EXPECT_EQ(block["entries"][1]["icon"], "?");
}

// A record made after a row's kind changed shows the new kind, whichever way the row was
// booked (by its text or by a known key), while the record made before keeps the old one.
TEST_F(DuelBench, RecordedStatisticsFollowAChangedKind) {
    // Count_ stands for no known key, so the row is found by its text; the other value goes to the
    // row directly. Both ways must end in the same row.
    for (const StatKey known : {StatKey::Count_, StatKey::Vulnerability}) {
        // Fresh copies start each pass with empty statistics, so the total is 10 + 5 = 15 both
        // times.
        Combatant x = a, y = b;
        const std::string_view key = "vulnerability";
        service._record_damage(x, y, key, known, 10, "physical");
        // A capture holds on to a shared record of the statistics. A later change must produce a
        // new record, because earlier snapshots still read this one.
        const SharedStats* before = service._capture_side(x, 0.0).damageStats;
        service._record_damage(x, y, key, known, 5, "magic");
        const SharedStats* after = service._capture_side(x, 0.0).damageStats;
        ASSERT_NE(before, after);
        EXPECT_EQ(before->dict()["entries"][0]["damageType"], "physical");
        EXPECT_EQ(after->dict()["entries"][0]["damageType"], "magical");
        EXPECT_DOUBLE_EQ(after->total, 15);
        // The playback's patch of the earlier record gives what building it anew gives.
        Dict patched = before->dict_copy();
        ASSERT_TRUE(after->patch(patched, *before));
        EXPECT_EQ(patched, after->dict());
    }
}

TEST_F(DuelBench, SideShowsEffectiveValuesAndCopiesOfTheFighter) {
    // The shown rate starts from the display value of 1.2, not from the fighter's own 1.0.
    a.hudStats = {{"attackSpeed", 1.2}, {"damage", 40}};
    a.attackSpeed = 1.0;
    a.bonusAttackSpeedPct = 50;
    a.stunUntil = 3.0;
    a.frostStacks = 10;
    a.s11PermanentFrost = 5;
    a.manaRegenPerSecond = 10;
    a.manaRegenDebuffPct = 50;
    a.manaRegenDebuffUntil = 5;
    service._emit_visual_event(a, b, "Cast", 1.0, {{"name", "Буря"}});
    // At 2.0 the stun has 3.0 - 2.0 = 1.0 left and the mana debuff, running until 5, halves 10 to
    // 5. The silence was never set and shows 0, not a negative time.
    const Dict side = service._make_side(a, 2.0);
    EXPECT_DOUBLE_EQ(side["stats"]["attackSpeedBase"].get<double>(), 1.2);
    // 50 points less the frost curve at all 15 stacks (the permanent 5 count too).
    EXPECT_NEAR(side["stats"]["attackSpeed"].get<double>(),
                1.2 * (1.0 + (50.0 - 150.0 * 15 / 265) / 100), 1e-12);
    EXPECT_DOUBLE_EQ(side["stunRemaining"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(side["silenceRemaining"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(side["frostStacks"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(side["manaRegenPerSecond"].get<double>(), 5);
    EXPECT_EQ(side["level"], 1);
    EXPECT_EQ(side["visualEvents"][0]["name"], "Буря");
    EXPECT_EQ(side["visualEvents"][0]["targetId"], "b");
    EXPECT_EQ(side["damageStats"]["total"], 0.0);
    // The side is a copy: later events do not change it.
    service._emit_visual_event(a, b, "Evade", 2.0);
    EXPECT_EQ(side["visualEvents"].size(), 1u);
}

}  // namespace
