// The classic heroes' mechanics on their own shipped numbers: each scenario drives one hero's
// rules through the simulator's operations and checks the amounts the hero data promises.
#include "services/classic_hero_mechanics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "roster_duel_harness.h"
#include "services/combat_service.h"
#include "services/combatant.h"
#include "services/viper_combat.h"
#include "support/temp_dir.h"

namespace {

ClassicHeroMechanics& mechanics() {
    return ClassicHeroMechanics::standard();
}

double booked(const Combatant& c, const std::string& key) {
    for (const StatRow& row : c.damageDealtStats.rows)
        if (row.key == key) return row.amount;
    return 0.0;
}

int hits(const Combatant& c, const std::string& key) {
    for (const StatRow& row : c.damageDealtStats.rows)
        if (row.key == key) return row.count;
    return 0;
}

double healed(const Combatant& c, const std::string& key) {
    for (const StatRow& row : c.healingStats.rows)
        if (row.key == key) return row.amount;
    return 0.0;
}

// A hero of the roster against a dummy foe (crystal maiden, whose data drives none of these
// mechanics) with a deep health pool.
class ClassicBench : public UserDirTest {
  protected:
    CombatService service{77};
    Combatant hero, foe;

    void pit(const std::string& hero_id, const roster::Picks& picks = {},
             double foe_hp = 100000.0) {
        hero = roster::hero_combatant(hero_id, "hero", 0, picks);
        // The worked numbers count from the hero's base health, before any level bonus.
        hero.maxHp = hero.hp = base_health(hero_id);
        foe = roster::hero_combatant("crystal_maiden", "foe", 1);
        foe.maxHp = foe_hp;
        foe.hp = foe_hp;
        hero.foe = &foe;
        foe.foe = &hero;
    }
    static roster::Picks talents(std::vector<std::string> ids, int level = 15) {
        roster::Picks picks;
        picks.level = level;
        picks.talents = std::move(ids);
        return picks;
    }
    static roster::Picks shard(const std::string& id) {
        roster::Picks picks;
        picks.shards[id] = 1;
        return picks;
    }
    static double base_health(const std::string& hero_id) {
        return dict::get_float(dict::get_object(GladiatorDB::get_gladiator(hero_id), "base"),
                               "health");
    }
    // A working field of the mechanics by its name; 0 before any write.
    double ext(const Combatant& c, const std::string& key) {
        MechanicField field;
        return MechanicFields::field_of(key, field) ? c.fields.num(field) : 0.0;
    }
};

// --- zuus --------------------------------------------------------------------------------

TEST_F(ClassicBench, ZuusSpendsThirtyManaPerArcAndAtMostTwelveArcsATick) {
    pit("zuus");
    service._gain_mana(hero, 75.0);
    mechanics().tick_zuus(service, hero, foe, 0.05);
    EXPECT_EQ(hits(hero, "zuus_talent"), 2);
    EXPECT_DOUBLE_EQ(booked(hero, "zuus_talent"), 100.0);
    EXPECT_DOUBLE_EQ(ext(hero, "zuusManaAccum"), 15.0);

    // 400 mana at once (the cap cuts the bar, not the count): 12 arcs now, the rest later.
    pit("zuus");
    service._gain_mana(hero, 400.0);
    EXPECT_DOUBLE_EQ(hero.mana, 100.0);
    mechanics().tick_zuus(service, hero, foe, 0.05);
    EXPECT_EQ(hits(hero, "zuus_talent"), 12);
    EXPECT_DOUBLE_EQ(ext(hero, "zuusManaAccum"), 40.0);
    mechanics().tick_zuus(service, hero, foe, 0.10);
    EXPECT_EQ(hits(hero, "zuus_talent"), 13);
    EXPECT_DOUBLE_EQ(ext(hero, "zuusManaAccum"), 10.0);
}

TEST_F(ClassicBench, ZuusShardBurstStormStacksAndNimbus) {
    // The shard: the first three arcs of the duel, one of them on attack, add 5 % of the
    // foe's health before the arc.
    pit("zuus", shard("zuus_shard"), 10000.0);
    mechanics().cast_arc(service, hero, foe, 0.5, 1.0);
    mechanics().cast_arc(service, hero, foe, 0.6, 1.0);
    mechanics().cast_arc(service, hero, foe, 0.7, 1.0);  // as an attack's arc would be
    mechanics().cast_arc(service, hero, foe, 0.8, 1.0);
    EXPECT_EQ(hits(hero, "zuus_shard"), 3);
    EXPECT_DOUBLE_EQ(booked(hero, "zuus_shard"), 500.0 + 472.5 + 446.375);

    // Static burst and storm stacks every third arc; the stacks stop at ten.
    pit("zuus", talents({"zuus_talent_4", "zuus_talent_7"}));
    for (int arc = 1; arc <= 36; ++arc) {
        mechanics().cast_arc(service, hero, foe, 1.0, 1.0);
        if (arc == 3) {
            EXPECT_DOUBLE_EQ(booked(hero, "zuus_talent_4"), 130.0);
            EXPECT_DOUBLE_EQ(foe.stunUntil, 1.2);
        }
    }
    EXPECT_EQ(hits(hero, "zuus_talent_4"), 12);
    EXPECT_DOUBLE_EQ(ext(hero, "zuusUltAmp"), 10.0);
    EXPECT_DOUBLE_EQ(mechanics().wrath_damage(service, hero), 180.0 * 2.5);

    // Nimbus: the ultimate's strike every two seconds from 2.0, with its stun and its name.
    pit("zuus", talents({"zuus_talent_5", "zuus_talent_1"}));
    mechanics().tick_zuus(service, hero, foe, 1.95);
    EXPECT_EQ(hits(hero, "zuus_talent_5"), 0);
    mechanics().tick_zuus(service, hero, foe, 2.0);
    EXPECT_DOUBLE_EQ(booked(hero, "zuus_talent_5"), 260.0);
    EXPECT_DOUBLE_EQ(foe.stunUntil, 2.5);
    ASSERT_EQ(hero.visualEvents.size(), 1u);
    EXPECT_EQ(hero.visualEvents[0]["name"], "Nimbus");
    mechanics().tick_zuus(service, hero, foe, 3.95);
    mechanics().tick_zuus(service, hero, foe, 4.0);
    EXPECT_EQ(hits(hero, "zuus_talent_5"), 2);
}

// --- butcher -----------------------------------------------------------------------------

TEST_F(ClassicBench, FleshHeapGrowsHealthUpToItsCaps) {
    pit("butcher");
    mechanics().on_poison_damage(service, hero, foe, 1000.0, 1.0);
    EXPECT_DOUBLE_EQ(hero.maxHp, 1250.0 + 500.0);
    EXPECT_DOUBLE_EQ(hero.hp, 1250.0 + 500.0);
    mechanics().on_poison_damage(service, hero, foe, 10000.0, 2.0);
    EXPECT_DOUBLE_EQ(ext(hero, "pudgeBonusHp"), 1800.0);
    EXPECT_DOUBLE_EQ(hero.maxHp, 1250.0 + 1800.0);

    // The bottomless heap: cap 1800 + 2000, and 50 % + 30 % of the poison damage.
    pit("butcher", talents({"pudge_talent_5"}));
    hero.hp = 1000.0;
    mechanics().on_poison_damage(service, hero, foe, 1000.0, 1.0);
    EXPECT_DOUBLE_EQ(hero.maxHp, 1250.0 + 800.0);
    EXPECT_DOUBLE_EQ(hero.hp, 1000.0 + 800.0);
    mechanics().on_poison_damage(service, hero, foe, 100000.0, 2.0);
    EXPECT_DOUBLE_EQ(ext(hero, "pudgeBonusHp"), 3800.0);

    // Dense flesh: 2 % less damage per 100 bonus health, never more than 90 %.
    pit("butcher", talents({"pudge_talent_7"}));
    hero.fields.set(MechanicField::pudgeBonusHp, 1800.0);
    EXPECT_DOUBLE_EQ(mechanics().mitigate_flesh_heap(service, hero, 100.0), 64.0);
    hero.fields.set(MechanicField::pudgeBonusHp, 5000.0);
    EXPECT_NEAR(mechanics().mitigate_flesh_heap(service, hero, 100.0), 10.0, 1e-9);
}

TEST_F(ClassicBench, ButcherLifestealRotAndShardPulses) {
    // Spell lifesteal between 30 % (full health) and 48 % (none), the heap already full.
    pit("butcher", talents({"pudge_talent_2"}));
    hero.fields.set(MechanicField::pudgeBonusHp, 1800.0);
    hero.maxHp = 2000.0;
    hero.hp = 1000.0;
    mechanics().on_poison_damage(service, hero, foe, 100.0, 1.0);
    EXPECT_DOUBLE_EQ(healed(hero, "pudge_talent_2"), 39.0);

    // Rot: 0.8 % of maximum health as poison every 0.5 s for 2 s, the first pulse at the cast.
    pit("butcher");
    service._apply_hero_logics(hero, foe, hero.heroUltimate["logics"], 3.0, "pudge_ult");
    for (double t : {3.0, 3.25, 3.5, 4.0, 4.5, 5.0, 5.5})
        mechanics().tick_rot(service, hero, foe, t);
    EXPECT_DOUBLE_EQ(foe.poisonStacks, 4 * 10.0);

    // The shard: 60 poison on the foe and on the butcher itself, from second 1, once a second.
    pit("butcher", shard("pudge_shard"));
    for (double t : {0.95, 1.0, 1.5, 2.0}) mechanics().tick_butcher_shard(service, hero, foe, t);
    EXPECT_DOUBLE_EQ(foe.poisonStacks, 120.0);
    EXPECT_DOUBLE_EQ(hero.poisonStacks, 120.0);
}

// --- nevermore ---------------------------------------------------------------------------

TEST_F(ClassicBench, RazesGrowWithEveryRazeAndTheRequiemFiresOnce) {
    roster::Picks picks = talents({"nevermore_talent_1", "nevermore_talent_3"});
    picks.souls = 4.0;
    pit("nevermore", picks);
    EXPECT_DOUBLE_EQ(mechanics().soul_attack_bonus(service, hero), 4.0);
    mechanics().cast_raze(service, hero, foe, "nevermore_ult");
    EXPECT_DOUBLE_EQ(booked(hero, "nevermore_ult"), 140.0);
    // Four attacks: +5 raze damage each, and a raze of its own on the fourth.
    for (int i = 0; i < 4; ++i) mechanics().after_fiend_attack(service, hero, foe);
    EXPECT_DOUBLE_EQ(booked(hero, "nevermore_talent_3"), 140.0 + 40.0 + 20.0);
    mechanics().cast_raze(service, hero, foe, "nevermore_ult");
    EXPECT_DOUBLE_EQ(booked(hero, "nevermore_ult"), 140.0 + (140.0 + 80.0 + 20.0));

    // The requiem at 30 % health: 150 damage, +10 % per soul; once, and spent on a fallen foe.
    pit("nevermore", picks);
    hero.hp = 0.31 * hero.maxHp;
    mechanics().tick_requiem(service, hero, foe, 1.0);
    EXPECT_EQ(hits(hero, "nevermore_talent"), 0);
    hero.hp = 0.30 * hero.maxHp;
    mechanics().tick_requiem(service, hero, foe, 1.05);
    mechanics().tick_requiem(service, hero, foe, 1.10);
    EXPECT_EQ(hits(hero, "nevermore_talent"), 1);
    EXPECT_DOUBLE_EQ(booked(hero, "nevermore_talent"), 150.0 * 1.4);
    pit("nevermore");
    hero.hp = 1.0;
    foe.hp = 0.0;
    mechanics().tick_requiem(service, hero, foe, 1.0);
    EXPECT_TRUE(hero.fields.flag(MechanicField::requiemUsed));
    EXPECT_EQ(hits(hero, "nevermore_talent"), 0);

    // The last chord: the wave already at 50 %, then three razes growing as any others.
    pit("nevermore", talents({"nevermore_talent_9"}));
    hero.hp = 0.5 * hero.maxHp;
    mechanics().tick_requiem(service, hero, foe, 1.0);
    EXPECT_DOUBLE_EQ(booked(hero, "nevermore_talent"), 150.0);
    EXPECT_DOUBLE_EQ(booked(hero, "nevermore_talent_9"), 140.0 + 180.0 + 220.0);
}

// --- ursa --------------------------------------------------------------------------------

TEST_F(ClassicBench, FurySwipesDoubleForTheShardsFirstSwipesAndFeedTheTempo) {
    roster::Picks picks = talents({"ursa_talent_1", "ursa_talent_11"});
    picks.shards["ursa_shard"] = 1;
    pit("ursa", picks);
    std::vector<double> gains;
    for (int swipe = 0; swipe < 6; ++swipe) {
        const double before = foe.vulnerability;
        mechanics().apply_fury_swipes(service, hero, foe);
        gains.push_back(foe.vulnerability - before);
    }
    EXPECT_EQ(gains, (std::vector<double>{8, 8, 8, 8, 4, 4}));
    EXPECT_DOUBLE_EQ(foe.permanentVulnerability, 40.0);
    // 80 stacks on the foe: two steps of 30, +20 attack speed each.
    mechanics().tick_ursa(service, hero, foe);
    EXPECT_DOUBLE_EQ(hero.ursaTempoPct, 40.0);
}

// --- spinyback ---------------------------------------------------------------------------

TEST_F(ClassicBench, QuillSpraysFromLostHealthAndTheirDepthLimit) {
    // 30 % of 1150 health in one hit with an 8 % gate: three sprays, 6 % kept for the next.
    pit("spinyback");
    mechanics().note_quill(service, hero, 0.30 * 1150.0);
    EXPECT_EQ(hits(hero, "bristleback_quill"), 3);
    EXPECT_DOUBLE_EQ(booked(hero, "bristleback_quill"), 120.0);
    EXPECT_NEAR(ext(hero, "spinyLoss"), 0.06 * 1150.0, 1e-9);

    // Two spinybacks whose every quill crosses the other's gate: one hit sets off four
    // sprays in turn, and the fifth would be deeper than the chain may go.
    hero = roster::hero_combatant("spinyback", "a", 0);
    foe = roster::hero_combatant("spinyback", "b", 1);
    hero.foe = &foe;
    foe.foe = &hero;
    for (Combatant* c : {&hero, &foe}) {
        c->maxHp = 1150.0;
        c->hp = 1e9;
        c->heroPassive["logics"][1]["values"]["damage"] = Dict::array({92.0});
    }
    const double dealt = service._apply_damage(hero, 92.0);
    EXPECT_DOUBLE_EQ(dealt, 92.0);
    EXPECT_EQ(hits(hero, "bristleback_quill"), 2);
    EXPECT_EQ(hits(foe, "bristleback_quill"), 2);
    EXPECT_EQ(service._quill_depth, 0);
}

TEST_F(ClassicBench, WarpathGooAndTheOpeningVolley) {
    pit("spinyback");
    // Six stacks at most; a seventh replaces the one that runs out first.
    for (int s = 0; s < 6; ++s) mechanics().spiny_add_warpath(hero, s * 0.5);
    EXPECT_DOUBLE_EQ(mechanics().spiny_warpath_bonus(service, hero, 3.0), 6 * 8.0);
    mechanics().spiny_add_warpath(hero, 3.0);
    // The stack that ran out first made room: six stacks still run after its time.
    EXPECT_DOUBLE_EQ(mechanics().spiny_warpath_bonus(service, hero, 6.2), 6 * 8.0);

    // Goo: 10 permanent vulnerability and a 6 % slow for 6 s per cast; slows add up and
    // each runs out on its own.
    pit("spinyback");
    mechanics().cast_goo(service, hero, foe, 0.0, true);
    mechanics().cast_goo(service, hero, foe, 3.0, true);
    EXPECT_DOUBLE_EQ(foe.permanentVulnerability, 20.0);
    EXPECT_DOUBLE_EQ(mechanics().spiny_slow_pct(service, foe, 4.0), 12.0);
    EXPECT_DOUBLE_EQ(mechanics().spiny_slow_pct(service, foe, 6.5), 6.0);
    EXPECT_DOUBLE_EQ(mechanics().spiny_slow_pct(service, foe, 9.5), 0.0);
    EXPECT_EQ(ClassicHeroMechanics::spiny_warpath_count(hero, 4.0), 2);

    // The shard opens the duel with a goo (no warpath) and a spray.
    pit("spinyback", shard("bristleback_shard"));
    mechanics().open_spiny(service, hero, foe);
    mechanics().open_spiny(service, hero, foe);
    EXPECT_DOUBLE_EQ(foe.permanentVulnerability, 10.0);
    EXPECT_EQ(ClassicHeroMechanics::spiny_warpath_count(hero, 0.0), 0);
    // The spray meets the goo's vulnerability.
    EXPECT_DOUBLE_EQ(booked(hero, "bristleback_quill") + booked(hero, "vulnerability"), 50.0);
}

TEST_F(ClassicBench, AMirrorOfSpraysStaysWithinItsBudget) {
    // Pathological data: every quill lands far past the other's gate and neither side runs
    // out of health, so nothing but the bounds ends the chain.
    hero = roster::hero_combatant("spinyback", "a", 0);
    foe = roster::hero_combatant("spinyback", "b", 1);
    hero.foe = &foe;
    foe.foe = &hero;
    for (Combatant* c : {&hero, &foe}) {
        c->maxHp = 1150.0;
        c->hp = 1e15;
        c->heroPassive["logics"][1]["values"]["damage"] = Dict::array({1e6});
    }
    service._apply_damage(hero, 1e6);
    const int shots = hits(hero, "bristleback_quill") + hits(foe, "bristleback_quill");
    EXPECT_EQ(shots, ClassicHeroMechanics::MAX_QUILL_SHOTS_PER_CHAIN);
    // The next hit gets a budget of its own, and so does a spray of the goo.
    service._apply_damage(foe, 1e6);
    EXPECT_EQ(hits(hero, "bristleback_quill") + hits(foe, "bristleback_quill"), 2 * shots);
    mechanics().release_quill(service, hero, &foe, 1.0);
    EXPECT_GT(hits(hero, "bristleback_quill") + hits(foe, "bristleback_quill"), 2 * shots);
}

// --- viper -------------------------------------------------------------------------------

TEST_F(ClassicBench, ViperToxinsTickOnTheirOwnAndTheShardStopsAtItsCaps) {
    pit("viper");
    const Dict attack = hero.heroPassive["logics"][0]["values"];
    ViperCombat& viper = ViperCombat::standard();
    // A toxin left at 0.05 s by the duel's clock (sums of the tick length) hits five times.
    std::vector<double> hit_times;
    double t = 0.0;
    for (int tick = 0; tick < 140; ++tick) {
        if (tick == 1)
            viper.apply(service, hero, foe, "viper_poison_attack", attack, t, "viper_talent", 1);
        const int before = hits(hero, "viper_talent");
        viper.tick(service, hero, foe, t);
        if (hits(hero, "viper_talent") > before) hit_times.push_back(t);
        t += 0.05;
    }
    ASSERT_EQ(hit_times.size(), 5u);
    for (size_t i = 0; i < hit_times.size(); ++i)
        EXPECT_NEAR(hit_times[i], 1.05 + static_cast<double>(i), 1e-9);
    EXPECT_DOUBLE_EQ(booked(hero, "viper_talent"), 5 * 4.0);
    EXPECT_DOUBLE_EQ(foe.poisonStacks, 4.0);
    EXPECT_TRUE(hero.viperVenomMarks.empty());

    // The shard: 1 % resistance and 2 % spell lifesteal per running toxin, at most 45 and 50.
    pit("viper", shard("viper_shard"));
    for (int i = 0; i < 10; ++i)
        viper.apply(service, hero, foe, "viper_poison_attack", attack, 0.0, "viper_talent", 1);
    for (int i = 0; i < 5; ++i)
        viper.apply(service, hero, foe, "viper_poison_attack", attack, 3.0, "viper_talent", 1);
    EXPECT_DOUBLE_EQ(hero.viperMagicResistancePct, 15.0);
    viper.tick(service, hero, foe, 5.5);
    EXPECT_DOUBLE_EQ(hero.viperMagicResistancePct, 5.0);
    EXPECT_DOUBLE_EQ(hero.viperSpellLifestealPct, 10.0);
    for (int i = 0; i < 40; ++i)
        viper.apply(service, hero, foe, "viper_poison_attack", attack, 6.0, "viper_talent", 1);
    EXPECT_DOUBLE_EQ(hero.viperMagicResistancePct, 45.0);
    EXPECT_DOUBLE_EQ(hero.viperSpellLifestealPct, 50.0);
    // Magic damage the viper takes is cut by it.
    EXPECT_DOUBLE_EQ(service._apply_damage(hero, 100.0), 55.0);
}

TEST_F(ClassicBench, ViperStrikeCutsTheBaseRegenerationOrACreepsCurrentOne) {
    pit("viper");
    const Dict strike = hero.heroUltimate["logics"][0]["values"];
    ViperCombat& viper = ViperCombat::standard();
    foe.manaRegenPerSecond = 20.0;  // crystal maiden regenerates 12 a second by her base
    viper.apply(service, hero, foe, "viper_strike", strike, 4.0, "viper_ult", 1);
    EXPECT_DOUBLE_EQ(foe.poisonStacks, 30.0);
    EXPECT_DOUBLE_EQ(foe.viperBaseManaCut, 3.0);
    EXPECT_DOUBLE_EQ(service._effective_mana_regen(foe, 5.9), 17.0);
    EXPECT_DOUBLE_EQ(service._effective_mana_regen(foe, 6.0), 20.0);
    const double slowed = service._effective_attack_speed(foe, 5.0);
    EXPECT_NEAR(slowed / service._effective_attack_speed(foe, 6.0), 0.5, 1e-12);

    foe.gladiatorId = "creep";
    foe.manaRegenPerSecond = 8.0;
    viper.apply(service, hero, foe, "viper_strike", strike, 0.0, "viper_ult", 1);
    EXPECT_DOUBLE_EQ(foe.viperBaseManaCut, 2.0);
}

}  // namespace
