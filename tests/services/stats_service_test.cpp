/*
 * Checks how StatsService turns a player state into numbers: cards give style points, points give
 * style levels, and these with talents and shards give the hero level, the stats and the fighter
 * used in combat. The state is a plain record that the calls change in place, and its counts,
 * levels and stats are results stored by the last recomputation. apply_card and apply_talent
 * refresh them, whereas tests that add cards with give call recalculate_hero_level themselves when
 * they need the stored values. The last part compares two ways of building a fighter, straight
 * from the state and through the combatant record, which have to agree.
 */
#include "services/stats_service.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue_fixture.h"
#include "services/combatant.h"
#include "data/gladiator_db.h"

namespace {

class StatsServiceTest : public CatalogueTest {
  protected:
    // The hero choice is checked with EXPECT because a gtest ASSERT returns without a value and
    // would not compile in a function that returns a Dict.
    static Dict warden() {
        Dict state = StatsService::create_player_state("p1", 1, "Игрок", 1);
        EXPECT_TRUE(dict::get_bool(StatsService::set_gladiator(state, "h_warden"), "ok"));
        return state;
    }
    static const Dict& stats(const Dict& state) { return dict::get_object(state, "stats"); }
    // The fallback of -1 lies outside the values expected in these tests, so a missing stat fails
    // the comparison instead of passing as 0.
    static double stat(const Dict& state, const char* key) {
        return dict::get_float(stats(state), key, -1.0);
    }
};

TEST_F(StatsServiceTest, NewStatesKeepTheClonedHeroBlockUntilTheFirstRecompute) {
    Dict human = StatsService::create_player_state("p7", 3, "Варя", 3);
    const Dict& viper = GladiatorDB::get_default();
    EXPECT_EQ(human["gladiatorId"], viper["id"]);
    EXPECT_EQ(human["level"], 1);
    EXPECT_EQ(human["styleLevels"], StatsService::create_empty_style_levels());
    EXPECT_FALSE(human.contains("styleCounts"));
    // Here the block equals the hero's own numbers, without the health for hero level 1. Code that
    // reads the stats before a recomputation sees this lower health.
    EXPECT_EQ(human["stats"], StatsService::clone_stats(viper["stats"]));
    EXPECT_EQ(human["kind"], "Human");
    EXPECT_EQ(human["hasSelectedGladiator"], false);
    std::vector<std::string> keys;
    for (auto it = human.begin(); it != human.end(); ++it) keys.push_back(it.key());
    // The order is part of the check, since the keys are compared as a list. A member added to new
    // states needs its entry at the matching place. styleCounts is absent because the first
    // recomputation adds it.
    const std::vector<std::string> expected{"lives",
                                            "gold",
                                            "level",
                                            "styleLevels",
                                            "gladiatorId",
                                            "gladiatorName",
                                            "hasSelectedGladiator",
                                            "cards",
                                            "talents",
                                            "talentLevels",
                                            "shard_levels",
                                            "stats",
                                            "winStreak",
                                            "lossStreak",
                                            "souls",
                                            "roundLosses",
                                            "lastIncome",
                                            "lastDamageTaken",
                                            "lastLivesBefore",
                                            "refreshCoins",
                                            "eliminated",
                                            "placement",
                                            "id",
                                            "userId",
                                            "name",
                                            "kind",
                                            "slot"};
    EXPECT_EQ(keys, expected);

    // The 150 health per hero level appears only with the first recomputation.
    StatsService::recalculate_hero_level(human);
    EXPECT_DOUBLE_EQ(dict::get_float(human["stats"], "maxHp"),
                     dict::get_float(viper["stats"], "maxHp") + 150.0);

    // A bot differs from a human in its derived identity, with number 2 giving bot_2 and user id
    // -2, and in starting with a hero already selected.
    const Dict bot = StatsService::create_bot_state(2);
    EXPECT_EQ(bot["id"], "bot_2");
    EXPECT_EQ(bot["userId"], -2);
    EXPECT_EQ(bot["name"], "Bot 2");
    EXPECT_EQ(bot["kind"], "Bot");
    EXPECT_EQ(bot["hasSelectedGladiator"], true);
    EXPECT_EQ(bot["gladiatorId"], GladiatorDB::get_by_index(2)["id"]);
}

TEST_F(StatsServiceTest, CloneReadsTheStoredCritChanceAsThePercentItIs) {
    // The hero store keeps critical chance in percent: 1 means 1 %, never 100 %.
    for (double crit : {0.3, 1.0, 25.0}) {
        // 0.3 and 1.0 are the values where a fraction and a percentage could be confused. A
        // conversion that multiplied small values by 100 would turn them into 30 and 100. The
        // resource type is passed along to show that a member outside the stat block is dropped.
        const Dict block =
            StatsService::clone_stats(Dict{{"critChance", crit}, {"resourceType", "mana"}});
        EXPECT_DOUBLE_EQ(dict::get_float(block, "critChance"), crit);
        EXPECT_FALSE(block.contains("resourceType"));
    }
    // An empty hero record still yields the full block of 18 stats, so later steps can read a stat
    // without testing for it.
    const Dict defaults = StatsService::clone_stats(Dict::object());
    EXPECT_EQ(defaults.size(), 18u);
    EXPECT_EQ(defaults.begin().key(), "maxHp");
    EXPECT_DOUBLE_EQ(dict::get_float(defaults, "maxHp"), 1000.0);
    EXPECT_DOUBLE_EQ(dict::get_float(defaults, "critMultiplier"), 150.0);
    EXPECT_DOUBLE_EQ(dict::get_float(defaults, "evasionDamageReduction"), 60.0);
    EXPECT_DOUBLE_EQ(dict::get_float(defaults, "maxMana"), 100.0);
}

// Warden: health 1250, damage 24, attack speed 0.95, crit 10, evasion 8, mana regen 9. Style
// bonuses from the shipped styles: attack L1 +8 % speed / +5 % damage, L2 +16 % / +10 %;
// evade L1 +6 evasion / +5 reduction; health L1 +10 % health. Each step adds to the last.
TEST_F(StatsServiceTest, WardenDerivedStatsAcrossLevels) {
    // One row applies some copies of a card, a talent or neither, and then lists the totals
    // expected at that point. Null in card goes with 0 copies, and null in talent means no talent.
    struct Step {
        const char* what;
        const char* card;
        int copies;
        const char* talent;
        int level;
        double max_hp, damage, attack_speed, evasion, evasion_reduction;
    };
    // The hero level is 1 plus the sum of the style levels. In the last row attack is at 2 and
    // evade and health are at 1, so the level is 1 + 2 + 1 + 1 = 5.
    const Step steps[] = {
        // Hero level 1: 1250 + 150.
        {"bare hero", nullptr, 0, nullptr, 1, 1400.0, 24.0, 0.95, 8.0, 60.0},
        // 4 attack points: L1, hero level 2. Keen Blade at 4 copies gives +20 damage.
        {"4 keen", "keen_blade", 4, nullptr, 2, 1250.0 + 300.0, 44.0 * 1.05, 0.95 * 1.08, 8.0,
         60.0},
        // Keen at 5 copies +30; attack 5 points so far.
        {"5 keen", "keen_blade", 1, nullptr, 2, 1550.0, 54.0 * 1.05, 0.95 * 1.08, 8.0, 60.0},
        // Unseen Blade x5: attack 10 (L2), evade 5 (L1), level 4; blade 6 % per 3 evasion at
        // evasion 14: floor(14 / 3) = 4 steps, x1.24.
        {"5 unseen", "unseen_blade", 5, nullptr, 4, 1250.0 + 600.0, 54.0 * 1.10 * 1.24, 0.95 * 1.16,
         14.0, 65.0},
        // Talent I of the warden: +8 damage at tier I, after everything else.
        {"talent 1", nullptr, 0, "h_warden_t1", 4, 1850.0, 54.0 * 1.10 * 1.24 + 8.0, 0.95 * 1.16,
         14.0, 65.0},
        // Talent III: attack speed x1.06.
        {"talent 3", nullptr, 0, "h_warden_t3", 4, 1850.0, 54.0 * 1.10 * 1.24 + 8.0,
         0.95 * 1.16 * 1.06, 14.0, 65.0},
        // Blood Blade x5: 240 + 6 per attack point (15 points); health 5 points (L1) adds
        // 10 %; hero level 5.
        {"5 blood", "blood_blade", 5, nullptr, 5, (1250.0 + 240.0 + 6.0 * 15) * 1.10 + 5 * 150.0,
         54.0 * 1.10 * 1.24 + 8.0, 0.95 * 1.16 * 1.06, 14.0, 65.0},
    };
    // The state is created once, outside the loop, so the rows build on one another and their
    // order cannot be changed without working out the numbers again.
    Dict state = warden();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < step.copies; ++i) {
            ASSERT_TRUE(dict::get_bool(StatsService::apply_card(state, step.card), "ok"));
        }
        // The order of the calculation shows in the numbers. Damage takes flat bonuses first, then
        // the style percentage, then the evasion blade, then the talent: 54 x 1.10 x 1.24 + 8 =
        // 81.656. Health takes its percentage before the level health: (1250 + 240 + 90) x 1.10 +
        // 750 = 2488, so the 150 per level is not multiplied.
        if (step.talent) StatsService::apply_talent(state, step.talent);
        EXPECT_EQ(state["level"], step.level);
        EXPECT_NEAR(stat(state, "maxHp"), step.max_hp, 1e-9);
        EXPECT_NEAR(stat(state, "damage"), step.damage, 1e-9);
        EXPECT_NEAR(stat(state, "attackSpeed"), step.attack_speed, 1e-12);
        EXPECT_NEAR(stat(state, "evasionChance"), step.evasion, 1e-12);
        EXPECT_NEAR(stat(state, "evasionDamageReduction"), step.evasion_reduction, 1e-12);
        // No row touches these two, so they guard against a bonus that lands on the wrong stat.
        EXPECT_DOUBLE_EQ(stat(state, "critChance"), 10.0);
        EXPECT_DOUBLE_EQ(stat(state, "manaRegenPerSecond"), 9.0);
    }
    // Attack collects 5 points from Keen Blade, 5 from Unseen Blade and 5 from Blood Blade. These
    // 15 points are still level 2, because level 3 starts at 20.
    EXPECT_EQ(state["styleCounts"],
              (Dict{{"sect_attack", 15}, {"sect_evade", 5}, {"sect_health", 5}}));
    EXPECT_EQ(state["styleLevels"]["sect_attack"], 2);
    EXPECT_EQ(state["styleLevels"]["sect_health"], 1);
}

TEST_F(StatsServiceTest, RareCardsWeighTwoInEveryStyle) {
    // One copy gives 2 points to the main style and 2 to the secondary one; the weight is not
    // split between them. With 2 points neither style has a level, with 4 both reach level 1, and
    // the hero goes from level 1 to 3.
    add_card("c_rare_eye", "Rare", "sect_crit", Dict::array({"sect_evade"}));
    Dict state = warden();
    StatsService::apply_card(state, "c_rare_eye");
    EXPECT_EQ(state["styleCounts"], (Dict{{"sect_crit", 2}, {"sect_evade", 2}}));
    EXPECT_EQ(state["level"], 1);
    StatsService::apply_card(state, "c_rare_eye");
    EXPECT_EQ(state["styleCounts"], (Dict{{"sect_crit", 4}, {"sect_evade", 4}}));
    EXPECT_EQ(state["level"], 3);
}

// The style facts of a card are read when the catalogue stores it: an edited, a moved (the
// user set grows) or a deleted card counts as it is now.
TEST_F(StatsServiceTest, StyleCountsFollowEveryChangeOfTheCard) {
    add_card("c_shift", "Common", "sect_crit");
    Dict state = warden();
    give(state, "c_shift", 2);
    EXPECT_EQ(StatsService::style_counts(state), (Dict{{"sect_crit", 2}}));
    // The state still holds the same two ids. After the edit they count 2 x 2 = 4 for each of the
    // new styles and nothing for the old one, so the points come from the catalogue at the time of
    // the call.
    add_card("c_shift", "Rare", "sect_evade", Dict::array({"sect_ice"}));
    for (int i = 0; i < 6; ++i) add_card("c_other_" + std::to_string(i), "Common", "sect_regen");
    EXPECT_EQ(StatsService::style_counts(state), (Dict{{"sect_evade", 4}, {"sect_ice", 4}}));
    // The array form has an entry for a style without points, which reads 0, while the record form
    // leaves such a style out. Its index comes from GameConfig::style_index.
    const StylePoints points = StatsService::style_points(state);
    EXPECT_EQ(points[GameConfig::style_index("sect_evade")], 4);
    EXPECT_EQ(points[GameConfig::style_index("sect_ice")], 4);
    EXPECT_EQ(points[GameConfig::style_index("sect_crit")], 0);
    CardDB::delete_custom("c_shift");
    EXPECT_TRUE(StatsService::style_counts(state).empty());
}

// A recount writes the counts, levels and stats into the records the state already holds
// when their keys allow: whatever changed, the state must come out as a recount into empty
// records makes it (values, value kinds and member order).
TEST_F(StatsServiceTest, ARecountInPlaceGivesWhatAFreshOneGives) {
    add_card("c_crit", "Common", "sect_crit");
    add_card("c_evade", "Rare", "sect_evade", Dict::array({"sect_ice"}));
    add_card("c_ward", "Common", "sect_wisp", Dict::array(), 100,
             Dict{{{"logic", "stat_ward_hp"}, {"values", {{"value", {30}}, {"per", {2}}}}}},
             "stats");
    add_card("c_lifesteal", "Common", "sect_regen", Dict::array(), 100,
             Dict{{{"logic", "stat_lifesteal"}, {"values", {{"value", {5}}}}}}, "stats");
    add_card("c_haste", "Common", "sect_regen", Dict::array(), 100,
             Dict{{{"logic", "stat_attack_pct"}, {"values", {{"value", {5}}}}}}, "stats");
    // Returns a change that removes every copy of one card by building a new list. The inner
    // lambda keeps the pointer, which is fine for the string literals used here because they live
    // as long as the program.
    auto drop_all = [](const char* id) {
        return [id](Dict& state) {
            Dict kept = Dict::array();
            for (const Dict& card : state["cards"])
                if (card != id) kept.push_back(card);
            state["cards"] = kept;
        };
    };
    // The positions refer to the list built in the loop below: 0 and 1 are c_crit, 2 is c_ward, 3
    // is c_evade and 4 is c_lifesteal. Swapping 0 and 3 makes sect_evade the first style met, and
    // swapping 2 and 4 reverses the two stats cards.
    auto swap_cards = [](std::size_t a, std::size_t b) {
        return [a, b](Dict& state) { std::swap(state["cards"][a], state["cards"][b]); };
    };
    // The rows go from changes to the cards, which alter the set or the order of keys, to changes
    // in the stored records themselves, which leave a wrong value kind, a wrong type or an extra
    // key. std::function lets lambdas with and without captures share one table.
    const struct {
        const char* change;
        std::function<void(Dict&)> apply;
    } rows[] = {
        {"a card of a new style", [](Dict& s) { give(s, "c_evade", 1); }},
        {"another copy", [](Dict& s) { give(s, "c_crit", 1); }},
        {"the first style's cards gone", drop_all("c_crit")},
        {"styles first met in another order", swap_cards(0, 3)},
        {"stats cards in another order", swap_cards(2, 4)},
        {"a stats card gone", drop_all("c_ward")},
        {"a stats card of another kind", [](Dict& s) { s["cards"][4] = "c_haste"; }},
        {"an unknown card", [](Dict& s) { give(s, "c_missing", 1); }},
        {"a level held as a real", [](Dict& s) { s["styleLevels"]["sect_crit"] = 0.5; }},
        {"a count held as a real", [](Dict& s) { s["styleCounts"]["sect_crit"] = 2.5; }},
        {"a stat held as an integer", [](Dict& s) { s["stats"]["damage"] = 7; }},
        {"a record held that is no object", [](Dict& s) { s["styleCounts"] = Dict::array(); }},
        {"a level record with a stray key", [](Dict& s) { s["styleLevels"]["stray"] = 1; }},
    };
    for (const auto& row : rows) {
        Dict state = warden();
        give(state, "c_crit", 2);
        give(state, "c_ward", 1);
        give(state, "c_evade", 1);
        give(state, "c_lifesteal", 1);
        // This first recount fills the records, so the change that follows meets existing keys and
        // the second recount has something to reuse.
        StatsService::recalculate_hero_level(state);
        row.apply(state);
        Dict fresh = state;
        // The records are set to null and not erased, so they keep their places among the state's
        // members. Erasing them would move them to the end and make the two dumps differ for a
        // reason that has nothing to do with the recount.
        for (const char* key : {"styleCounts", "styleLevels", "stats"}) fresh[key] = nullptr;
        StatsService::recalculate_hero_level(state);
        StatsService::recalculate_hero_level(fresh);
        // Text is compared because Dict equality treats 7 and 7.0 as the same number. The dump
        // shows the kind of a value and the order of the members as well.
        EXPECT_EQ(state.dump(), fresh.dump()) << row.change;
    }
}

TEST_F(StatsServiceTest, StatsCardAndTalentEdgeRules) {
    auto stats_card = [](const std::string& id, Dict logics) {
        add_card(id, "Common", "sect_chaos", Dict::array(), 100, std::move(logics), "stats");
    };
    // An evasion blade counting every 0 points counts every single point: 8 evasion, 4 % each.
    stats_card("c_blade0",
               Dict{{{"logic", "stat_damage_per_evasion"},
                     {"values", {{"pct", {4, 4, 4, 4, 4}}, {"every", {0, 0, 0, 0, 0}}}}}});
    Dict bladed = warden();
    StatsService::apply_card(bladed, "c_blade0");
    // 8 evasion at 4 % each is 32 %, so the damage is 24 x 1.32 = 31.68. The step of 0 is read as
    // 1, which also avoids a division by zero.
    EXPECT_NEAR(stat(bladed, "damage"), 24.0 * 1.32, 1e-9);

    // Two trance cards: the one acquired later sets all four values.
    auto trance = [](double threshold) {
        return Dict{{{"logic", "low_hp_burst"},
                     {"values",
                      {{"threshold", {threshold}},
                       {"lifesteal", {threshold + 1}},
                       {"attack_speed", {threshold + 2}},
                       {"duration", {threshold + 3}}}}}};
    };
    stats_card("c_trance_a", trance(10));
    stats_card("c_trance_b", trance(40));
    Dict tranced = warden();
    StatsService::apply_card(tranced, "c_trance_a");
    StatsService::apply_card(tranced, "c_trance_b");
    // The values are replaced as a set. They are neither added up nor compared to keep the better
    // one.
    EXPECT_DOUBLE_EQ(stat(tranced, "tranceThreshold"), 40.0);
    EXPECT_DOUBLE_EQ(stat(tranced, "tranceDuration"), 43.0);

    // Cards clamp the critical chance at 100; a talent comes after the clamp.
    stats_card("c_crit90", Dict{{{"logic", "stat_crit_chance"}, {"values", {{"value", {90}}}}}});
    Dict assassin = StatsService::create_player_state("p2", 2, "Ли", 2);
    StatsService::set_gladiator(assassin, "h_assassin");
    StatsService::apply_card(assassin, "c_crit90");
    EXPECT_DOUBLE_EQ(stat(assassin, "critChance"), 100.0);
    StatsService::apply_talent(assassin, "h_assassin_t2");
    // The talent adds 4 to the clamped 100. If the clamp came last, this would still read 100, so
    // the stat can leave the recount above 100 and code using it must allow for that.
    EXPECT_DOUBLE_EQ(stat(assassin, "critChance"), 104.0);
    // An id the talent data does not know leaves the number as it was.
    StatsService::apply_talent(assassin, "no_such_talent");
    EXPECT_DOUBLE_EQ(stat(assassin, "critChance"), 104.0);
}

TEST_F(StatsServiceTest, RarityChancesFollowStylesAtLevelTwoAndThree) {
    const char* styles[] = {"sect_attack", "sect_evade", "sect_crit",   "sect_health",
                            "sect_regen",  "sect_ulti",  "sect_poison", "sect_ice",
                            "sect_shield", "sect_injury"};
    // One Common card per style makes the number of copies equal to the number of points, so the
    // cases below can be written in points.
    for (const char* style : styles) add_card(std::string("c_") + style, "Common", style);
    struct Case {
        std::vector<int> points;  // per style above, in order
        double common, rare, legendary;
    };
    // A style at level 2 or above adds 3.5 % Rare, and one at level 3 adds 1.5 % Legendary. 20, 10
    // and 10 points give 3 x 0.035 = 0.105 and 1 x 0.015. With 9 and 19 points just the second
    // style counts. Ten styles at level 3 would sum to 0.15 Legendary, but the chance stops at
    // 0.12. Common takes what is left, 0.53 in that last case.
    const Case cases[] = {
        {{}, 1.0, 0.0, 0.0},
        {{20, 10, 10}, 0.88, 0.105, 0.015},
        {{9, 19}, 0.965, 0.035, 0.0},
        {{40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, 1.0 - 0.35 - 0.12, 0.35, 0.12},
    };
    for (const Case& c : cases) {
        Dict state = warden();
        // A case may list fewer points than there are styles; the styles after its end get no
        // cards.
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            give(state, std::string("c_") + styles[i], c.points[i]);
        }
        const Dict chances = StatsService::rarity_chances(state);
        EXPECT_NEAR(dict::get_float(chances, "Common"), c.common, 1e-12);
        EXPECT_NEAR(dict::get_float(chances, "Rare"), c.rare, 1e-12);
        EXPECT_NEAR(dict::get_float(chances, "Legendary"), c.legendary, 1e-12);
    }
}

TEST_F(StatsServiceTest, RefusalsLeaveTheStateUnchanged) {
    Dict state = warden();
    const Dict before = state;
    EXPECT_EQ(StatsService::apply_card(state, "no_such_card"),
              (Dict{{"ok", false}, {"reason", "unknown_card"}}));
    EXPECT_EQ(StatsService::set_gladiator(state, "no_such_hero"),
              (Dict{{"ok", false}, {"reason", "unknown_gladiator"}}));
    // The whole state is compared with the copy taken before both calls, so a refusal that had
    // already added the card or switched the hero would be noticed.
    EXPECT_EQ(state, before);
    // A card the catalogue no longer knows counts as a copy but gives no points.
    give(state, "gone_card", 2);
    EXPECT_EQ(StatsService::get_card_counts(state), (Dict{{"gone_card", 2}}));
    EXPECT_TRUE(StatsService::style_counts(state).empty());
}

TEST_F(StatsServiceTest, SoulsFromRoundsAndTheSoulShard) {
    Dict fiend = StatsService::create_player_state("p3", 3, "Эхо", 3);
    StatsService::set_gladiator(fiend, "nevermore");
    // A won round brings this hero 2 souls and a lost one brings 1, and the loss is also counted
    // in roundLosses.
    StatsService::note_round_souls(fiend, "win");
    EXPECT_EQ(fiend["souls"], 2);
    StatsService::note_round_souls(fiend, "loss");
    EXPECT_EQ(fiend["souls"], 3);
    EXPECT_EQ(fiend["roundLosses"], 1);

    fiend["roundLosses"] = 7;
    // Seven lost rounds change nothing while the shard is missing, so the total is the stored 3
    // souls.
    EXPECT_EQ(StatsService::soul_count(fiend), 3);
    fiend["shard_levels"]["nevermore_shard"] = 1;
    // 3 souls for every 3 rounds lost: 7 / 3 = 2 -> 6.
    EXPECT_EQ(StatsService::soul_count(fiend), 9);
    // The shard's souls are worked out on each call and not written back. Storing them would count
    // them again here and give 15 instead of 9.
    EXPECT_DOUBLE_EQ(dict::get_float(StatsService::to_combatant(fiend), "souls"), 9.0);

    Dict plain = warden();
    // Lost rounds are counted for this hero too, but souls are not, so a later check on souls
    // cannot rely on roundLosses alone.
    StatsService::note_round_souls(plain, "loss");
    EXPECT_EQ(plain["roundLosses"], 1);
    EXPECT_EQ(plain["souls"], 0);
}

TEST_F(StatsServiceTest, CombatantWardFromWispPoints) {
    add_card("c_wisp", "Common", "sect_wisp");
    Dict state = warden();
    Dict c = StatsService::to_combatant(state);
    // Without wisp points the ward has no health, while its attack already holds the base value of
    // 20. Health is therefore the value that tells whether there is a ward.
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardHp"), 0.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardAttack"), 20.0);

    StatsService::apply_card(state, "c_wisp");
    c = StatsService::to_combatant(state);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardHp"), 100.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardMaxHp"), 100.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardAttack"), 20.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardShare"), 50.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardInterval"), 1.5);
    // The first ward attack comes after one full interval, not at time 0.
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardNextAttackAt"), 1.5);

    // 4 points: level 1 (+10 % health, +5 share, 0.1 s faster), 3 extra points.
    give(state, "c_wisp", 3);
    // The recount brings the stored counts and levels up to date with the three cards just added;
    // the combatant takes its values from them when they are present.
    StatsService::recalculate_hero_level(state);
    c = StatsService::to_combatant(state);
    // Each point after the first adds 30 health and 6 attack: (100 + 3 x 30) x 1.10 = 209 health
    // and 20 + 3 x 6 = 38 attack. The level bonus of 10 % applies to health and leaves attack
    // alone.
    EXPECT_NEAR(dict::get_float(c, "wardHp"), (100.0 + 90.0) * 1.10, 1e-9);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardAttack"), 38.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardShare"), 55.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardInterval"), 1.4);
    EXPECT_EQ(c["maxHp"], state["stats"]["maxHp"]);
    EXPECT_EQ(c["hp"], c["maxHp"]);

    // A frozen build without style points counts them from its cards.
    Dict build = state;
    // Only the counts are removed and the stored levels stay. The ward must come out the same,
    // with 4 points found from the four copies.
    build.erase("styleCounts");
    const Dict from_cards = StatsService::to_combatant(build);
    EXPECT_EQ(from_cards["wardHp"], c["wardHp"]);
    EXPECT_EQ(from_cards["styleXp"], (Dict{{"sect_wisp", 4}}));
    EXPECT_EQ(from_cards["cardCounts"], (Dict{{"c_wisp", 4}}));
}

TEST_F(StatsServiceTest, CombatantOfACreepHasNoHeroAbilities) {
    // A creep's record is much smaller than a player's: it has no slot, level, style records,
    // talents or mana. Converting it must fill these with defaults, such as slot 0, hero level 1,
    // 150 % critical damage and 100 mana, and must not fail on the unknown hero id.
    const Dict creep{{"id", "creep_5"},
                     {"name", "Страж"},
                     {"gladiatorId", "creep"},
                     {"gladiatorName", "Страж"},
                     {"stats",
                      {{"maxHp", 560.0},
                       {"damage", 30.0},
                       {"attackSpeed", 1.0},
                       {"critChance", 0.0},
                       {"regenPerSecond", 0.0},
                       {"shield", 0.0}}},
                     {"cards", Dict::array()}};
    const Dict c = StatsService::to_combatant(creep);
    EXPECT_EQ(c["playerId"], "creep_5");
    EXPECT_EQ(c["slot"], 0);
    EXPECT_EQ(c["heroPassive"], Dict::object());
    EXPECT_EQ(c["heroUltimate"], Dict::object());
    EXPECT_EQ(c["talentLogics"], Dict::array());
    EXPECT_DOUBLE_EQ(dict::get_float(c, "wardHp"), 0.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "hp"), 560.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "critMultiplier"), 150.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c, "maxMana"), 100.0);
    EXPECT_EQ(c["heroLevel"], 1);
    EXPECT_EQ(c["styleLevels"], StatsService::create_empty_style_levels());
    // Null means that no poison tick is scheduled. A 0 would be a valid time in the fight.
    EXPECT_TRUE(c["nextPoisonTickAt"].is_null());
}

TEST_F(StatsServiceTest, CombatantCarriesShardsAndTriggeredTalents) {
    Dict warden_state = warden();
    warden_state["shard_levels"]["h_warden_shard"] = 3;
    const Dict hero = GladiatorDB::get_gladiator("h_warden");
    const Dict c = StatsService::to_combatant(warden_state);
    const Dict& logics = c["heroUltimate"]["logics"];
    // The shard adds one entry behind the hero's own ultimate effects, and its tier is the shard
    // level, 3 in this case.
    ASSERT_EQ(logics.size(), hero["ultimate"]["logics"].size() + 1);
    EXPECT_EQ(logics.back()["logic"], "damage");
    EXPECT_EQ(logics.back()["tier"], 3);
    EXPECT_EQ(c["heroPassive"], hero["passive"]);
    // The hero record itself is untouched.
    EXPECT_FALSE(
        GladiatorDB::get_gladiator("h_warden")["ultimate"]["logics"].back().contains("tier"));

    Dict maiden = StatsService::create_player_state("p4", 4, "Ина", 4);
    StatsService::set_gladiator(maiden, "crystal_maiden");
    for (const char* t :
         {"crystal_maiden_talent_11", "crystal_maiden_talent_11", "crystal_maiden_talent_3"}) {
        // Talent 11 is taken twice and before talent 3. The result below holds each once and lists
        // 3 first, so neither repeats nor the order of taking decide the list.
        StatsService::apply_talent(maiden, t);
    }
    // The list is copied into a value because the combatant it belongs to is a temporary that is
    // gone at the end of this line.
    const Dict talents = StatsService::to_combatant(maiden)["talentLogics"];
    ASSERT_EQ(talents.size(), 2u);
    EXPECT_EQ(talents[0]["source"], "crystal_maiden_talent_3");
    EXPECT_EQ(talents[0]["trigger"], "on_cast");
    EXPECT_EQ(talents[1]["source"], "crystal_maiden_talent_11");
    EXPECT_DOUBLE_EQ(dict::get_float(talents[1], "chance"), 0.4);
}

// The fighter make_combatant fills straight from a build must be the one Combatant::from_dict
// reads from to_combatant's record: every field either builder sets, compared one by one.
void expect_same_fighter(const Combatant& fast, const Combatant& read) {
// The macro brings its own semicolon, so the uses stand side by side without one, and the printed
// name tells which field differs. EXPECT lets the check go on after a mismatch, so one run shows
// every differing field. A field missing from this list can drift apart unnoticed, so a new
// Combatant field needs an entry.
#define VARNHOLT_SAME(field) EXPECT_EQ(fast.field, read.field) << #field;
    VARNHOLT_SAME(playerId) VARNHOLT_SAME(name) VARNHOLT_SAME(gladiatorId)
    VARNHOLT_SAME(gladiatorName) VARNHOLT_SAME(slot) VARNHOLT_SAME(hp) VARNHOLT_SAME(maxHp)
    VARNHOLT_SAME(shield) VARNHOLT_SAME(wardHp) VARNHOLT_SAME(wardMaxHp) VARNHOLT_SAME(wardShare)
    VARNHOLT_SAME(wardAttack) VARNHOLT_SAME(wardInterval) VARNHOLT_SAME(wardNextAttackAt)
    VARNHOLT_SAME(mana) VARNHOLT_SAME(maxMana) VARNHOLT_SAME(manaRegenPerSecond)
    VARNHOLT_SAME(regenPerSecond) VARNHOLT_SAME(healingPowerFlat) VARNHOLT_SAME(damage)
    VARNHOLT_SAME(attackSpeed) VARNHOLT_SAME(attackIntervalReduce) VARNHOLT_SAME(critChance)
    VARNHOLT_SAME(bonusCritChance) VARNHOLT_SAME(critMultiplier) VARNHOLT_SAME(evasionChance)
    VARNHOLT_SAME(bonusEvasion) VARNHOLT_SAME(evasionDamageReduction) VARNHOLT_SAME(lifestealPct)
    VARNHOLT_SAME(attackDamagePct) VARNHOLT_SAME(bonusAttackSpeedPct)
    VARNHOLT_SAME(ultimateAttackSpeedPct) VARNHOLT_SAME(ursaTempoPct) VARNHOLT_SAME(slowPct)
    VARNHOLT_SAME(slowUntil) VARNHOLT_SAME(manaRegenDebuffPct) VARNHOLT_SAME(manaRegenDebuffUntil)
    VARNHOLT_SAME(ultimateAttacksLeft) VARNHOLT_SAME(ultActiveUntil)
    VARNHOLT_SAME(ursaKeepVulnerability) VARNHOLT_SAME(ursaBonusDamage) VARNHOLT_SAME(stunUntil)
    VARNHOLT_SAME(silenceUntil) VARNHOLT_SAME(disarmUntil) VARNHOLT_SAME(frostStacks)
    VARNHOLT_SAME(furyStacks) VARNHOLT_SAME(poisonStacks) VARNHOLT_SAME(vulnerability)
    VARNHOLT_SAME(permanentVulnerability) VARNHOLT_SAME(chaosPoints)
    VARNHOLT_SAME(poisonTickSeconds) VARNHOLT_SAME(nextPoisonTickAt)
    VARNHOLT_SAME(tranceThreshold) VARNHOLT_SAME(tranceLifesteal) VARNHOLT_SAME(tranceAttackSpeed)
    VARNHOLT_SAME(tranceDuration) VARNHOLT_SAME(soulDuration) VARNHOLT_SAME(soulHpPct)
    VARNHOLT_SAME(heroLevel) VARNHOLT_SAME(styleLevelByIndex) VARNHOLT_SAME(styleLevels)
    VARNHOLT_SAME(styleCounts) VARNHOLT_SAME(styleXp) VARNHOLT_SAME(ultimatePowerPercent)
    VARNHOLT_SAME(souls) VARNHOLT_SAME(heroPassive) VARNHOLT_SAME(heroUltimate)
    VARNHOLT_SAME(talentLogics) VARNHOLT_SAME(talentIds) VARNHOLT_SAME(shardLevels)
    VARNHOLT_SAME(nextPassiveAt) VARNHOLT_SAME(cardCounts.items) VARNHOLT_SAME(s11TrollMelee)
    VARNHOLT_SAME(s11Progress) VARNHOLT_SAME(hudStats) VARNHOLT_SAME(hudLevel)
    VARNHOLT_SAME(fields.values) VARNHOLT_SAME(fields.written) VARNHOLT_SAME(fields.spinyWarpath)
    VARNHOLT_SAME(fields.spinySlows.size()) VARNHOLT_SAME(ext)
#undef VARNHOLT_SAME
}

TEST_F(StatsServiceTest, FighterFilledFromTheBuildEqualsTheRecordReadBack) {
    add_card("c_wisp", "Common", "sect_wisp");
    std::vector<std::pair<std::string, Dict>> builds;

    Dict warden_state = warden();
    for (const char* card : {"nimble_step", "nimble_step", "wisp_lantern", "bone_chill"})
        StatsService::apply_card(warden_state, card);
    give(warden_state, "c_wisp", 3);
    // The wisp cards came in through give, so the recount is needed for the stored counts and
    // levels to include them before the build is copied into the list.
    StatsService::recalculate_hero_level(warden_state);
    warden_state["shard_levels"]["h_warden_shard"] = 2;
    builds.emplace_back("warden with cards, ward and shard", warden_state);

    Dict maiden = StatsService::create_player_state("p4", 4, "Ина", 4);
    StatsService::set_gladiator(maiden, "crystal_maiden");
    for (const char* t : {"crystal_maiden_talent_11", "crystal_maiden_talent_3"})
        StatsService::apply_talent(maiden, t);
    builds.emplace_back("talents", maiden);

    Dict fiend = StatsService::create_player_state("p3", 3, "Эхо", 3);
    StatsService::set_gladiator(fiend, "nevermore");
    // With 7 lost rounds and the shard at level 1, both ways have to arrive at the same 6 extra
    // souls, although the state itself stores none.
    fiend["roundLosses"] = 7;
    fiend["shard_levels"]["nevermore_shard"] = 1;
    fiend["s11TrollMelee"] = true;
    builds.emplace_back("souls from the soul shard", fiend);

    // The preparation step grants the lich a card on a copy of the build.
    Dict lich = StatsService::create_bot_state(2);
    StatsService::set_gladiator(lich, "lich");
    lich["shard_levels"]["lich_shard"] = 1;
    builds.emplace_back("prepared lich", lich);

    // Keys out of the builders' order, a style level given twice over, no counts (counted
    // from the cards), a stats card's key and a mistyped stat.
    Dict odd = warden_state;
    // This is a copy, so the first build in the list keeps its counts and levels.
    odd.erase("styleCounts");
    Dict levels = Dict::object();
    levels["sect_wisp"] = 2;
    levels["sect_attack"] = "high";
    levels["sect_crit"] = 1;
    // Going through the underlying container adds a second entry with the same key, which the
    // normal index operator would overwrite. The test does not say which of the two entries
    // counts, just that both ways of building choose alike.
    levels.get_ref<Dict::object_t&>().emplace_back("sect_wisp", 3);
    odd["styleLevels"] = levels;
    Dict stats = Dict::object();
    stats["wardHpPct"] = 20;
    stats["damage"] = 31;
    stats["maxHp"] = 900.5;
    stats["critMultiplier"] = "lots";
    // Wrong value kinds are spread over levels and stats: a word for a level, a word for a
    // multiplier and a boolean for a duration. Both ways must fall back or convert in the same
    // manner.
    stats["tranceDuration"] = true;
    stats.get_ref<Dict::object_t&>().emplace_back("damage", 99);
    odd["stats"] = stats;
    builds.emplace_back("out of order", odd);

    builds.emplace_back("creep", Dict{{"id", "creep_5"},
                                      {"name", "Страж"},
                                      {"gladiatorId", "creep"},
                                      {"stats", {{"shield", 5.0}, {"maxHp", 560.0}}},
                                      {"cards", Dict::array({"no_such_card", 7})}});
    // An array in place of a record holds none of the expected members, so this row compares the
    // two fighters made purely from defaults.
    builds.emplace_back("not a build", Dict::array());

    for (const auto& [label, build] : builds) {
        SCOPED_TRACE(label);
        // The first fighter is filled directly from the build, the second takes the longer way
        // through the record. A rule changed in one of them and forgotten in the other fails here
        // under the label of the build.
        expect_same_fighter(StatsService::make_combatant(build),
                            Combatant::from_dict(StatsService::to_combatant(build)));
    }
}

}  // namespace
