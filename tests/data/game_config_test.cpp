/*
 * Checks the GameConfig rule lookups and the style data they read through S11Data. The plain tests
 * cover numbers and names and need no setup. The StyleFileTest cases choose which styles.json is
 * loaded by changing the resource root, which is shared by the whole process. They use a fixture
 * folder, a root that does not exist, and the file found when the root is left alone.
 */
#include "data/game_config.h"

#include <gtest/gtest.h>

#include "core/paths.h"
#include "data/s11_data.h"
#include "support/console_capture.h"
#include "support/reset_services.h"

TEST(GameConfig, StyleLevelsAndThresholds) {
    const int levels[][2] = {{0, 0}, {3, 0}, {4, 1}, {9, 1},  {10, 2}, {19, 2},
                             {20, 3}, {39, 3}, {40, 4}, {100, 4}};
    for (const auto& [count, level] : levels) {
        EXPECT_EQ(GameConfig::style_level_from_count(count), level) << count;
    }
    // A count already on a step is given the step after it, so 4 gives 10. From 40 up no step is
    // left and 40 comes back, so the result need not exceed the count.
    const int next[][2] = {{0, 4}, {4, 10}, {19, 20}, {20, 40}, {40, 40}, {100, 40}};
    for (const auto& [count, threshold] : next) {
        EXPECT_EQ(GameConfig::style_next_threshold(count), threshold) << count;
    }
}

TEST(GameConfig, CreepRoundsAndHealth) {
    EXPECT_FALSE(GameConfig::is_creep_round(0));
    EXPECT_FALSE(GameConfig::is_creep_round(12));
    EXPECT_TRUE(GameConfig::is_creep_round(5));
    EXPECT_TRUE(GameConfig::is_creep_round(20));
    // The tier goes up by whole fives with a floor of 1: 9 still gives 1 and 10 gives 2, while
    // rounds 0 and 4 would divide to 0 and are lifted to 1.
    EXPECT_EQ(GameConfig::creep_tier(0), 1);
    EXPECT_EQ(GameConfig::creep_tier(4), 1);
    EXPECT_EQ(GameConfig::creep_tier(9), 1);
    EXPECT_EQ(GameConfig::creep_tier(10), 2);
    // Health rises by 288, 314, 340, 366 and 392, a step that grows by 26 each time. The rounds
    // share a double array with the health values, hence the cast to int.
    const double hp[][2] = {{5, 300}, {10, 588}, {15, 902}, {20, 1242}, {25, 1608}, {30, 2000}};
    for (const auto& [round, expected] : hp) {
        EXPECT_NEAR(GameConfig::creep_max_hp(static_cast<int>(round)), expected, 1e-9) << round;
    }
}

TEST(GameConfig, RaritiesAreMatchedExactly) {
    EXPECT_EQ(GameConfig::max_copies_for_rarity("Common"), 5);
    EXPECT_EQ(GameConfig::max_copies_for_rarity("Rare"), 3);
    EXPECT_EQ(GameConfig::max_copies_for_rarity("Legendary"), 1);
    // Case matters: a name that matches no rarity, the empty one included, gets 5 copies, the same
    // number as Common, and no error.
    EXPECT_EQ(GameConfig::max_copies_for_rarity("rare"), 5);
    EXPECT_EQ(GameConfig::max_copies_for_rarity(""), 5);
    EXPECT_EQ(GameConfig::rarity_color("Legendary"), "#e6be48");
    EXPECT_EQ(GameConfig::rarity_color("legendary"), "#3a4a60");
}

TEST(GameConfig, StyleAliases) {
    EXPECT_EQ(GameConfig::normalize_style_id("sect_frost"), "sect_ice");
    EXPECT_EQ(GameConfig::normalize_style_id("sect_none"), "");
    EXPECT_EQ(GameConfig::normalize_style_id("sect_ice"), "sect_ice");
    EXPECT_EQ(GameConfig::normalize_style_id("unknown"), "unknown");
    EXPECT_TRUE(GameConfig::style_is_debuff("sect_poison"));
    EXPECT_TRUE(GameConfig::style_is_debuff("sect_injury"));
    EXPECT_FALSE(GameConfig::style_is_debuff("sect_ice"));
    EXPECT_EQ(GameConfig::style_visual("nope").id, "sect_attack");
}

TEST(GameConfig, LivesLostWithRoundCaps) {
    struct Row {
        int round, streak, level, lives;
    };
    // The sum is a base of 2, one per ten full rounds, a streak part and one per five full levels,
    // so level 53 adds 10. Streaks of 4 and 6 both add 4. The round's cap is applied last.
    const Row rows[] = {
        {1, 0, 1, 2},     // base only
        {9, 6, 53, 6},    // 2 + 0 + 4 + 10 = 16, capped at 6
        {25, 4, 30, 14},  // 2 + 2 + 4 + 6, cap 50
        {10, 0, 0, 3},    // base grows every ten rounds
        {14, 4, 20, 8},   // 3 + 4 + 4 = 11, capped at 8
        {0, 0, 0, 2},     // below the first row: its cap applies
    };
    for (const auto& r : rows) {
        EXPECT_EQ(GameConfig::player_damage(r.round, r.streak, r.level), r.lives) << r.round;
    }
    EXPECT_EQ(GameConfig::player_damage_round_cap(0), 6);
    EXPECT_EQ(GameConfig::player_damage_round_cap(24), 12);
    EXPECT_EQ(GameConfig::player_damage_round_cap(99), 50);
}

// Resets the shared services around each test so that the resource root set by one cannot reach
// the next. ShippedFileCoversEveryStyleAndRuleField depends on this because it sets no root
// itself.
class StyleFileTest : public ::testing::Test {
protected:
    void SetUp() override { reset_services_for_tests(); }
    void TearDown() override { reset_services_for_tests(); }
};

TEST_F(StyleFileTest, BonusLookupsAgainstFixture) {
    Paths::set_resource_root_for_tests(VARNHOLT_TEST_DATA "/style_root");
    // The later record with the same id replaces the earlier one in the index.
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_attack", "attackspeed", 1), 1.0);
    // Level 6 lies above the top level of 4 and still returns a value, while level 0 gives no
    // bonus.
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_attack", "attackspeed", 6), 2.0);
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_attack", "attackspeed", 0), 0.0);
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_crit", "crit_chance", 4), 7.0);
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_crit", "missing", 2), 0.0);
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_ice", "ice_count_extra", 2), 0.0);
    EXPECT_EQ(GameConfig::get_style_bonus_value("sect_unknown", "x", 2), 0.0);
    // The list keeps both records, and skips the element that is no object.
    EXPECT_EQ(S11Data::styles().size(), 4u);
    EXPECT_EQ(GameConfig::style_name("sect_attack"), "Натиск II");
    EXPECT_EQ(GameConfig::style_name("sect_crit"), "sect_crit");
    EXPECT_EQ(GameConfig::style_name("sect_ice"), "");
    EXPECT_TRUE(S11Data::get_style("sect_evade").empty());
}

TEST_F(StyleFileTest, MissingFileWarnsOnceAndGivesNoBonus) {
    Paths::set_resource_root_for_tests("/nonexistent-varnholt-root");
    // The capture must exist before the first lookup, since that is what reads the file. Ten
    // lookups follow, and they may produce only one warning between them.
    ConsoleCapture capture;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GameConfig::get_style_bonus_value("sect_attack", "attackspeed", 2), 0.0);
        EXPECT_EQ(GameConfig::style_name("sect_attack"), "sect_attack");
    }
    EXPECT_EQ(capture.count_problems("S11Data: missing data/s11/styles.json"), 1);
    EXPECT_TRUE(S11Data::styles().empty());
}

TEST_F(StyleFileTest, ShippedFileCoversEveryStyleAndRuleField) {
    const char* fields[][2] = {
        {"sect_attack", "attackspeed"},      {"sect_attack", "attackdamage"},
        {"sect_health", "health_pct"},       {"sect_crit", "crit_chance"},
        {"sect_crit", "crit_damage"},        {"sect_evade", "evasion"},
        {"sect_evade", "damage_reduce_pct"}, {"sect_regen", "regen"},
        {"sect_ulti", "damage_pct"},         {"sect_ulti", "mana_regen"},
        {"sect_wisp", "health_bonus_pct"},   {"sect_wisp", "share_bonus"},
        {"sect_wisp", "cooldown_reduction"}, {"sect_poison", "poison_count_extra"},
        {"sect_poison", "poison_interval_reduce"}, {"sect_shield", "shield_count_bonus"},
        {"sect_ice", "ice_count_extra"},     {"sect_injury", "injury_count_bonus"},
        {"sect_fury", "fury_count_extra"},   {"sect_chaos", "chaos_damage"},
        {"sect_chaos", "chaos_prebattle"}};
    for (const auto& [style, field] : fields) {
        // An absent field reads as 0.0, so requiring more than zero also catches a field renamed
        // in the file.
        for (int level = 1; level <= 4; ++level) {
            EXPECT_GT(GameConfig::get_style_bonus_value(style, field, level), 0.0)
                << style << " " << field << " " << level;
        }
        // Each level is worth more than the one before.
        EXPECT_LT(GameConfig::get_style_bonus_value(style, field, 1),
                  GameConfig::get_style_bonus_value(style, field, 4));
    }
    for (auto id : GameConfig::STYLE_IDS) {
        const Dict& style = S11Data::get_style(std::string(id));
        ASSERT_FALSE(style.empty()) << id;
        // Every placeholder of the description names a passive field.
        const std::string text = dict::get_string(style, "description");
        // A percent sign may be plain text, so a pair counts as a placeholder only if the text
        // between is non-empty and has no space. In "+10% and %regen%" the first pair encloses "
        // and ", so its second sign is tried as an opening one and "regen" is found.
        for (std::size_t at = text.find('%'); at != std::string::npos;) {
            const std::size_t end = text.find('%', at + 1);
            if (end == std::string::npos) break;
            const std::string name = text.substr(at + 1, end - at - 1);
            const bool is_field = !name.empty() && name.find(' ') == std::string::npos;
            if (is_field) {
                EXPECT_TRUE(dict::get_object(style, "passive").contains(name)) << id << " " << name;
                at = text.find('%', end + 1);
            } else {
                at = end;
            }
        }
    }
}
