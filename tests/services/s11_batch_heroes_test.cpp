// Each batch hero's ultimate and one of its passive reactions, played on hand-made fighters
// with the shipped parameters; the expected numbers are worked out from that file by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat_fixtures.h"
#include "services/combat_service.h"
#include "services/combatant.h"
#include "services/s11_batch_combat.h"
#include "support/temp_dir.h"

namespace {

// Plays one batch hero against a plain foe and compares hp, shield, stacks and booked damage with
// hand-computed values. A test calls make() first, which builds and links the pair, then starts an
// ultimate with cast() or a reaction with event(), and runs delayed effects through advance(), 20
// ticks to the simulated second. Only the batch ticker runs there, not the duel loop, so nothing
// else the duel would do adds to the totals. The tick count and both fighters' combatElapsed form
// one clock, moved by advance() and at().
class BatchHero : public UserDirTest {
  protected:
    // Declared before the service, which holds its address: members are destroyed in reverse
    // order, so the catalogue outlives it.
    TestCatalog catalog;
    // The first argument is the seed; with it fixed, reactions that depend on chance come out the
    // same on every run.
    CombatService service{11, &catalog};
    S11BatchCombat& batch = S11BatchCombat::instance();
    Combatant hero, foe;
    // Ticks already run. Time is computed as ticks / 20 rather than summed, so rounding errors do
    // not pile up.
    int ticks = 0;

    void SetUp() override {
        UserDirTest::SetUp();
        // Connects the service back to the batch: the helix test, for one, calls only the service
        // and expects the hero's reaction.
        service.set_batch_hooks(&batch);
    }
    // Replaces both fighters, so a test may call it again for another hero. foe_hp changes only
    // the current health: 300 means 300 of 1000.
    void make(const std::string& id, double foe_hp = 1000.0) {
        hero = Combatant::from_dict(fighter("hero"));
        hero.gladiatorId = id;
        // This marker lets events and the ticker work for the hero; the last test takes it away.
        // Its values stay empty because the numbers come from the parameters file.
        hero.heroPassive = {
            {"logics", {{{"logic", "s11_batch_passive"}, {"values", Dict::object()}}}}};
        foe = Combatant::from_dict(fighter("foe", 1000.0, 1));
        foe.hp = foe_hp;
        // Set after both assignments above, since those overwrite the whole fighter, links
        // included.
        hero.foe = &foe;
        foe.foe = &hero;
        ticks = 0;
    }
    // Runs the hero's ticker on every duel tick after the last one up to `seconds`.
    void advance(double seconds) {
        // `seconds` is a point in time, not a duration: advance(0.3) followed by advance(0.35)
        // runs one more tick. The 1e-9 keeps rounding from losing a tick that falls exactly on the
        // limit.
        while ((ticks + 1) / 20.0 <= seconds + 1e-9) {
            ++ticks;
            const double t = ticks / 20.0;
            // Both clocks move before the tick, because calls without a time argument, such as
            // attack_bonus, read combatElapsed.
            hero.combatElapsed = foe.combatElapsed = t;
            batch.tick(service, hero, foe, t);
        }
    }
    // Jumps the clock without running the ticker, so effects due in between do not fire.
    void at(double seconds) {
        hero.combatElapsed = foe.combatElapsed = seconds;
        // Rounded, not cut: a product just under a whole number would otherwise lose a tick.
        ticks = static_cast<int>(std::lround(seconds * 20.0));
    }
    // Total booked under a source key, from the damage or the healing table. A key never booked
    // has no row and counts as 0.
    static double booked(Combatant& unit, const std::string& key, bool healing = false) {
        StatRow* row = (healing ? unit.healingStats : unit.damageDealtStats).find(key);
        return row ? row->amount : 0.0;
    }
    // Number of hits booked under the key, 0 without a row, so a test can also check that nothing
    // fired.
    static int strikes(Combatant& unit, const std::string& key) {
        StatRow* row = unit.damageDealtStats.find(key);
        return row ? row->count : 0;
    }
};

// --- ultimates -----------------------------------------------------------------------------

TEST_F(BatchHero, AxeCallShieldsThenExecutesBelowThreshold) {
    make("axe", 300);
    batch.cast(service, hero, foe, 0.0);
    advance(0.3);
    EXPECT_DOUBLE_EQ(hero.shield, 0);
    advance(0.35);
    // Shield 60; 300 of 1000 is the 30 % threshold: 120 + 700 x 40 % = 400 pure kills.
    EXPECT_DOUBLE_EQ(hero.shield, 60);
    // The kill is booked as the 300 health the foe had left, not as the 400 dealt.
    EXPECT_DOUBLE_EQ(booked(hero, "axe_ult"), 300);
    EXPECT_DOUBLE_EQ(foe.hp, 0);
    EXPECT_EQ(dict::get_int(hero.s11Progress, "axeExecutions"), 1);
}

TEST_F(BatchHero, JuggBladeFuryStrikesSixTimesAndShedsDebuffs) {
    make("jugg");
    hero.frostStacks = 10;
    batch.cast(service, hero, foe, 0.0);
    // Runs past the 3 s, so a seventh strike would show up in the count.
    advance(3.5);
    // Every 0.5 s for 3 s: 6 x 29 physical, each strike taking off 20 % of the frost.
    EXPECT_EQ(strikes(hero, "jugg_ult"), 6);
    EXPECT_DOUBLE_EQ(booked(hero, "jugg_ult"), 174);
    EXPECT_NEAR(hero.frostStacks, 10 * std::pow(0.8, 6), 1e-9);
}

TEST_F(BatchHero, AntimageUltimateStrikesAndStuns) {
    make("antimage");
    // Both effects happen inside the cast, with no tick: 108 damage and a stun of 1 s from 2.0.
    batch.cast(service, hero, foe, 2.0);
    EXPECT_DOUBLE_EQ(foe.hp, 892);
    EXPECT_DOUBLE_EQ(foe.stunUntil, 3.0);
}

TEST_F(BatchHero, DrowMultishotLooseSixStrongerArrows) {
    make("drow_ranger");
    batch.cast(service, hero, foe, 0.0);
    advance(3.0);
    // Six waves over 2.5 s at scale 1 + 80 % : 13 x 1.8 damage and 4 x 1.8 frost each.
    EXPECT_EQ(strikes(hero, "drow_ranger_ult"), 6);
    EXPECT_NEAR(booked(hero, "drow_ranger_ult"), 6 * 23.4, 1e-9);
    EXPECT_NEAR(foe.frostStacks, 6 * 7.2, 1e-9);
}

TEST_F(BatchHero, PhantomStrikeForcesFourCritsWhileItLasts) {
    make("phantom_assassin");
    batch.cast(service, hero, foe, 1.0);
    int forced = 0;
    // Each call that answers true uses up one forced crit, so the fifth finds none left.
    for (int i = 0; i < 5; ++i) forced += batch.force_crit(hero, 2.0);
    EXPECT_EQ(forced, 4);
    // Still 75 with all four forced crits spent: the multiplier depends on the buff's time, not on
    // the crits left. By 5.0, 4 s after the cast, the buff is over.
    EXPECT_DOUBLE_EQ(batch.crit_multiplier(hero, 2.0), 75);
    EXPECT_DOUBLE_EQ(batch.speed(hero, 2.0), 40);
    EXPECT_DOUBLE_EQ(batch.speed(hero, 5.0), 0);
}

TEST_F(BatchHero, WindrunnerShootsMoreWithCharges) {
    make("windrunner");
    hero.evasionChance = 18;
    // Gives the five charges directly instead of gathering them through evasions.
    S11BatchCombat::wind_charge(hero, 0.0, 5);
    batch.cast(service, hero, foe, 0.0);
    // 1 + int(5 / 3) = 2 shots, 0.1 s apart, each 76 + (18 + 5 x 4) x 2 = 152 magic.
    EXPECT_DOUBLE_EQ(booked(hero, "windrunner_ult"), 152);
    advance(0.2);
    EXPECT_EQ(strikes(hero, "windrunner_ult"), 2);
    EXPECT_DOUBLE_EQ(booked(hero, "windrunner_ult"), 304);
}

TEST_F(BatchHero, LinaLagunaBladeFallsAfterTheFireStarts) {
    make("lina");
    batch.cast(service, hero, foe, 0.0);
    advance(0.45);
    EXPECT_DOUBLE_EQ(booked(hero, "lina_ult"), 138);  // no fury yet
    advance(4.0);
    // The gains fall at 0.5, 1.0 and so on up to 4.0, the last on the final tick run here, which
    // makes eight.
    EXPECT_DOUBLE_EQ(hero.furyStacks, 8 * 6);  // fiery soul: 6 fury every 0.5 s for 4 s
}

TEST_F(BatchHero, LichChainFrostChillsAndRaisesTheShield) {
    make("lich");
    batch.cast(service, hero, foe, 0.0);
    // 118 magic and 12 frost; 12 frost applied is one frost shield of 5 s.
    EXPECT_DOUBLE_EQ(foe.hp, 882);
    EXPECT_DOUBLE_EQ(foe.frostStacks, 12);
    // at() rather than advance(), so no shield pulse runs before the reading. The 100 hit comes
    // out as 85, 15 % less, under one frost shield.
    at(1.0);
    EXPECT_DOUBLE_EQ(service._apply_damage(hero, 100, true), 85);
}

TEST_F(BatchHero, OmniHammerGrowsWithHealingSinceTheLast) {
    make("omni_knight");
    hero.hp = 500;
    // Reports 20 frost as already cleansed, which the next purification turns into 20 / 10 x 8 =
    // 16 extra healing.
    batch.note_removed(hero, "frostStacks", 20);
    advance(4.95);
    EXPECT_DOUBLE_EQ(hero.hp, 500);
    advance(5.0);
    // Purification at 5 s: 27 + 20 / 10 x 8 = 43.
    EXPECT_DOUBLE_EQ(hero.hp, 543);
    batch.cast(service, hero, foe, 5.0);
    // Half of the 43 just healed goes on top of 90: 111.5. The cast has to follow the purification
    // for that.
    EXPECT_DOUBLE_EQ(booked(hero, "omni_knight_ult"), 90 + 43 * 0.5);
}

TEST_F(BatchHero, HuskarSpearsBurnOnEveryAttackOfTheBuff) {
    make("huskar");
    hero.hp = 550;
    // One tick turns the missing health into blood stacks and fury before the cast; without it the
    // spear would lack its 40 x 20 %.
    advance(0.05);
    batch.cast(service, hero, foe, 0.05);
    batch.event(service, hero, foe, "on_attack", 0.05);
    advance(3.1);
    // 45 % missing: 4 blood stacks, 40 permanent fury; a spear of 15 + 40 x 20 % burns 3 s.
    EXPECT_EQ(strikes(hero, "huskar_ult"), 3);
    // 15 + 8 = 23 for each of the three burns. The attack was at 0.05, so the burn is over by
    // 3.05.
    EXPECT_DOUBLE_EQ(booked(hero, "huskar_ult"), 69);
}

TEST_F(BatchHero, FacelessChronosphereLocksTheFoeAndSpeedsTheVoid) {
    make("faceless_void");
    batch.cast(service, hero, foe, 0.0);
    // These lookups take the time as an argument, so the field's end can be read at 3.0 without
    // running a tick.
    EXPECT_DOUBLE_EQ(batch.speed(hero, 1.0), 100);
    EXPECT_DOUBLE_EQ(batch.speed(foe, 1.0), -30);
    EXPECT_DOUBLE_EQ(batch.mana_regen_bonus(foe, 1.0), -3);
    EXPECT_DOUBLE_EQ(batch.speed(foe, 3.0), 0);
}

TEST_F(BatchHero, TrollRangedUltimateStrikesAndFreezes) {
    make("troll_warlord");
    batch.cast(service, hero, foe, 0.0);
    EXPECT_DOUBLE_EQ(booked(hero, "troll_warlord_ult"), 130);
    EXPECT_DOUBLE_EQ(foe.frostStacks, 10);
}

TEST_F(BatchHero, BloodrageDrainsTheSeekerAndRendsOnAttack) {
    make("bloodseeker");
    batch.cast(service, hero, foe, 0.0);
    EXPECT_DOUBLE_EQ(batch.speed(hero, 1.0), 30);
    batch.event(service, hero, foe, "on_attack", 1.0);
    EXPECT_DOUBLE_EQ(booked(hero, "bloodseeker_ult"), 17);  // 1.7 % of the foe's 1000
    // Stops short of 5.0, so the drain has run at 1, 2, 3 and 4 s only.
    advance(4.9);
    EXPECT_DOUBLE_EQ(hero.hp, 1000 - 4 * 8);  // 0.8 % of its own 1000 a second
}

TEST_F(BatchHero, LegionPressGivesAShieldEverySecond) {
    make("legion_commander");
    batch.cast(service, hero, foe, 0.0);
    // One second beyond the fifth shield, so the 105 also shows that no sixth follows.
    advance(6.0);
    EXPECT_DOUBLE_EQ(hero.shield, 5 * 21);
}

TEST_F(BatchHero, RikiTricksStrikeTenTimesWithInjury) {
    make("riki");
    batch.cast(service, hero, foe, 0.0);
    advance(3.5);
    // Ten strikes of 15; from the second on each meets the 2 injury of the one before.
    EXPECT_EQ(strikes(hero, "riki_ult"), 10);
    // The injury does not pile up: each later strike does 17, never 19, and the foe ends at 832.
    EXPECT_DOUBLE_EQ(foe.hp, 1000 - 15 - 9 * 17);
}

// --- passive reactions ---------------------------------------------------------------------

TEST_F(BatchHero, AxeHelixAnswersEverySecondPhysicalHit) {
    make("axe");
    hero.shield = 50;
    service._record_damage(foe, hero, "basic_attack", 10);
    EXPECT_DOUBLE_EQ(foe.hp, 1000);
    service._record_damage(foe, hero, "poison", 10);  // magic: no spin without talent 7
    service._record_damage(foe, hero, "basic_attack", 10);
    // The shield still counts in full, since booking a hit through _record_damage takes nothing
    // from it: 30 + 20 = 50.
    EXPECT_DOUBLE_EQ(booked(hero, "axe_talent"), 30 + 50 * 0.4);
}

TEST_F(BatchHero, JuggCritSpinsTwoBladeFuryStrikes) {
    make("jugg");
    batch.event(service, hero, foe, "on_crit", 1.0);
    // Both strikes land within the event, with no tick needed.
    EXPECT_EQ(strikes(hero, "jugg_talent"), 2);
    EXPECT_DOUBLE_EQ(booked(hero, "jugg_talent"), 58);
}

TEST_F(BatchHero, AntimageBurnsManaAndNeverGainsItsOwn) {
    make("antimage");
    hero.manaRegenPerSecond = 4;  // bonus min(50, 50 x 4 / 10) = 20 %
    foe.mana = 50;
    batch.event(service, hero, foe, "on_attack", 1.0);
    // The attack burns 5 mana, and the hero, starting from 0, gets 5 x 1.2 = 6.
    EXPECT_DOUBLE_EQ(foe.mana, 45);
    EXPECT_DOUBLE_EQ(hero.mana, 6);
    // 15 % of 10 burns 1.5 from the foe, and with the 20 % bonus the hero gets 1.8: 6 + 1.8 = 7.8.
    service._gain_mana(hero, 10);  // burns 15 % of it from the foe instead
    EXPECT_DOUBLE_EQ(foe.mana, 43.5);
    EXPECT_DOUBLE_EQ(hero.mana, 7.8);
}

TEST_F(BatchHero, DrowArrowOnEveryAttack) {
    make("drow_ranger");
    batch.event(service, hero, foe, "on_attack", 1.0);
    // These are the plain arrow's 13 damage and 4 frost, which the ultimate multiplies by 1.8.
    EXPECT_DOUBLE_EQ(booked(hero, "drow_ranger_talent"), 13);
    EXPECT_DOUBLE_EQ(foe.frostStacks, 4);
}

TEST_F(BatchHero, PhantomFocusStacksUpToFive) {
    make("phantom_assassin");
    // Six crits against a limit of five stacks: the sixth raises neither bonus.
    for (int i = 0; i < 6; ++i) batch.event(service, hero, foe, "on_crit", 1.0);
    EXPECT_DOUBLE_EQ(batch.attack_bonus(hero), 5 * 5);
    EXPECT_DOUBLE_EQ(batch.crit_multiplier(hero, 1.0), 5 * 10);
    EXPECT_DOUBLE_EQ(batch.crit_multiplier(hero, 6.0), 0);  // focus lasts 5 s
}

// The ticker drops a stack at its expiry and not before, also stacks added after an earlier
// drop: read at a time before the tick, the dropped ones are gone and the live ones stay.
TEST_F(BatchHero, TheTickerDropsStacksOnceTheyExpire) {
    make("phantom_assassin");
    for (int i = 0; i < 5; ++i) batch.event(service, hero, foe, "on_crit", 1.0);  // until 6 s
    // Puts the clock back to 1.0, when every stack would still count as live, so a missing one
    // must have been dropped by the ticker and not merely skipped as expired.
    const auto focus_at_one = [&] {
        hero.combatElapsed = 1.0;
        return batch.attack_bonus(hero);
    };
    batch.tick(service, hero, foe, 5.95);
    EXPECT_DOUBLE_EQ(focus_at_one(), 5 * 5);
    batch.tick(service, hero, foe, 6.0);
    EXPECT_DOUBLE_EQ(focus_at_one(), 0);
    // A stack added after the first drop must get its own expiry and be dropped in turn.
    batch.event(service, hero, foe, "on_crit", 6.5);  // until 11.5 s
    batch.tick(service, hero, foe, 11.45);
    EXPECT_DOUBLE_EQ(focus_at_one(), 5);
    batch.tick(service, hero, foe, 11.5);
    EXPECT_DOUBLE_EQ(focus_at_one(), 0);

    make("windrunner");
    // Far more evasions than the five charges a hero can hold.
    for (int i = 0; i < 30; ++i) batch.event(service, hero, foe, "on_evade", 1.0);  // until 7 s
    batch.tick(service, hero, foe, 6.95);
    EXPECT_GT(batch.evasion(hero, 2.0), 0);
    batch.tick(service, hero, foe, 7.0);
    EXPECT_DOUBLE_EQ(batch.evasion(hero, 2.0), 0);
}

TEST_F(BatchHero, WindrunnerEvasionsGatherChargesUpToFive) {
    make("windrunner");
    for (int i = 0; i < 30; ++i) batch.event(service, hero, foe, "on_evade", 1.0);
    EXPECT_DOUBLE_EQ(batch.evasion(hero, 2.0), 5 * 4);
    EXPECT_DOUBLE_EQ(batch.evasion(hero, 7.0), 0);  // charges last 6 s
}

TEST_F(BatchHero, LinaBreathesFireOnFuryGains) {
    make("lina");
    hero.furyStacks = 40;
    // A breath comes by chance, so the count is only bounded and the damage derived from it: 30 +
    // 40 x 0.5 = 50 each. The event itself adds no fury, so all breaths see the same 40.
    for (int i = 0; i < 20; ++i) batch.event(service, hero, foe, "on_fury", 1.0);
    const int breaths = strikes(hero, "lina_talent");
    EXPECT_GT(breaths, 0);
    EXPECT_LT(breaths, 20);
    EXPECT_DOUBLE_EQ(booked(hero, "lina_talent"), breaths * (30 + 40 * 0.5));
}

TEST_F(BatchHero, LichFrostShieldPulsesEverySecondFromBattleStart) {
    make("lich");
    batch.event(service, hero, foe, "on_battle_start", 0.0);
    // Pulses of 10 fall at 1 to 5 s; the sixth second shows that the shield has ended.
    advance(6.0);
    EXPECT_EQ(strikes(hero, "lich_talent"), 5);
    EXPECT_DOUBLE_EQ(booked(hero, "lich_talent"), 50);
    // Stops the test here if the list is empty, as reading element 0 would be undefined.
    ASSERT_FALSE(hero.visualEvents.empty());
    EXPECT_EQ(dict::get_string(hero.visualEvents[0], "name"), "FROST SHIELD");
}

TEST_F(BatchHero, HuskarBloodFollowsMissingHealthBothWays) {
    make("huskar");
    hero.hp = 550;
    advance(0.05);
    // 45 % missing counts as four whole steps of 10 %, each worth 10 fury and 0.5 gain bonus. At
    // 750 health, 25 % missing leaves two.
    EXPECT_DOUBLE_EQ(hero.s11PermanentFury, 40);
    EXPECT_DOUBLE_EQ(hero.s11FuryGainBonus, 2);
    hero.hp = 750;
    advance(0.1);
    EXPECT_DOUBLE_EQ(hero.s11PermanentFury, 20);
    EXPECT_DOUBLE_EQ(hero.s11FuryGainBonus, 1);
}

TEST_F(BatchHero, FacelessTimeLockStrikesAndAttacksAgain) {
    make("faceless_void");
    hero.damage = 24;
    double proc_at = -1;
    // Attacks once a tick, for up to 2 s, until the chance-based lock lands, and stops there so
    // that only one is booked.
    for (int i = 1; i <= 40 && proc_at < 0; ++i) {
        // Keeps the tick count in step, so the later advance() starts from the proc and not from
        // 0.
        at(i * 0.05);
        batch.event(service, hero, foe, "on_attack", i * 0.05);
        if (foe.lockUntil > 0) proc_at = i * 0.05;
    }
    ASSERT_GT(proc_at, 0);
    EXPECT_DOUBLE_EQ(foe.lockUntil, proc_at + 1.5);
    advance(proc_at + 0.4);
    EXPECT_DOUBLE_EQ(booked(hero, "faceless_void_talent"), 48);
    EXPECT_DOUBLE_EQ(booked(hero, "basic_attack"), 24);
}

TEST_F(BatchHero, TrollFervorClimbsToSevenAndResets) {
    make("troll_warlord");
    // Nine attacks against a limit of seven stacks.
    for (int i = 0; i < 9; ++i) batch.event(service, hero, foe, "on_attack", 1.0);
    EXPECT_DOUBLE_EQ(batch.speed(hero, 1.0), 7 * 6);
    // event() does not move the clock, so it is set to the attacks' time before the ticks start.
    // All seven stacks then end together, 2 s after the last attack.
    at(1.0);
    advance(2.95);
    EXPECT_DOUBLE_EQ(batch.speed(hero, 2.95), 7 * 6);
    advance(3.0);
    EXPECT_DOUBLE_EQ(batch.speed(hero, 3.0), 0);
}

TEST_F(BatchHero, BloodbathStrikesPureAndHealsTheSeeker) {
    make("bloodseeker");
    hero.hp = 500;
    // The first strike falls exactly at 5 s, so only one is booked: 25 damage and 7.5 healing.
    advance(5.0);
    EXPECT_DOUBLE_EQ(booked(hero, "bloodseeker_talent"), 25);
    EXPECT_DOUBLE_EQ(hero.hp, 500 + 25 * 0.3);
}

TEST_F(BatchHero, LegionSendsTroopsOnShieldGains) {
    make("legion_commander");
    hero.shield = 100;
    for (int i = 0; i < 20; ++i) batch.event(service, hero, foe, "on_shield", 1.0);
    // Troops come by chance, so the count is bounded and the damage follows from it: 30 + 25 = 55
    // each.
    const int troops = strikes(hero, "legion_commander_talent");
    EXPECT_GT(troops, 0);
    EXPECT_LT(troops, 20);
    EXPECT_DOUBLE_EQ(booked(hero, "legion_commander_talent"), troops * (30 + 100 * 0.25));
}

TEST_F(BatchHero, RikiVanishesIntoTricksOnEvasion) {
    make("riki");
    batch.event(service, hero, foe, "on_evade", 0.0);
    advance(2.0);
    // Booked under the ultimate's key, but half its length: five strikes instead of ten.
    EXPECT_EQ(strikes(hero, "riki_ult"), 5);  // 1.5 s at 0.3 s
    EXPECT_DOUBLE_EQ(foe.hp, 1000 - 15 - 4 * 17);
}

TEST_F(BatchHero, BloodseekerShardHealsItOnceWhenTheFoesWardFalls) {
    make("bloodseeker");
    hero.hp = 500;
    hero.shardLevels["bloodseeker_shard"] = 1;  // 30 % of the ward's health
    foe.wardHp = 10;
    foe.wardMaxHp = 100;
    batch.deal(service, hero, foe, 50, "physical", "test_strike");
    service._record_damage(hero, foe, "test_strike", 0);
    // 30 % of the ward's full 100, not of the 10 it had left. The total stays at 530 after both
    // calls, so the heal was paid once.
    EXPECT_DOUBLE_EQ(hero.hp, 530);
    EXPECT_DOUBLE_EQ(booked(hero, "bloodseeker_shard", true), 30);
}

// --- the marker ----------------------------------------------------------------------------

TEST_F(BatchHero, WithoutTheMarkerEventsAndTickerStopButTheUltimateStillRuns) {
    make("drow_ranger");
    // Removes the marker make() put there; has() then answers false.
    hero.heroPassive = Dict::object();
    batch.event(service, hero, foe, "on_attack", 1.0);
    EXPECT_DOUBLE_EQ(foe.hp, 1000);
    batch.cast(service, hero, foe, 0.0);
    advance(3.0);
    // The cast still leaves its effect on the hero, where it stays since no tick works it off.
    EXPECT_EQ(hero.fields.effects.size(), 1u);
    EXPECT_EQ(strikes(hero, "drow_ranger_ult"), 0);  // the ticker never fires the waves
    EXPECT_FALSE(batch.has(hero));
}

}  // namespace
