/*
 * Checks that the hero logic catalogue is the 57 card logics followed by 66 hero ones, and that
 * lookups by id prefer the hero entry when both lists use the same id. The tests read the tables
 * through static accessors, and the one test that writes does so to a returned copy. Counts,
 * positions and texts are pinned exactly, so adding, moving or renaming a logic means updating the
 * numbers here too.
 */
#include "data/hero_logic_db.h"

#include <gtest/gtest.h>
#include <map>

namespace {

std::vector<std::string> ids_of(const HeroLogicDB::DefinitionList& list) {
    std::vector<std::string> ids;
    for (const Dict& def : list) ids.push_back(dict::get_string(def, "id"));
    return ids;
}

}  // namespace

TEST(HeroLogicDB, TablesHoldTheirDefinitionsByModeAndCategory) {
    EXPECT_EQ(HeroLogicDB::EXTRAS().size(), 61u);
    EXPECT_EQ(HeroLogicDB::extras().size(), 66u);
    // The 66 hero entries plus the 57 card logics give 123, so an id present in both lists, such
    // as damage, is counted twice.
    ASSERT_EQ(HeroLogicDB::all().size(), 123u);

    std::map<std::string, int> by_category, by_mode;
    for (const Dict& def : HeroLogicDB::extras()) {
        ++by_category[dict::get_string(def, "category")];
        ++by_mode[dict::get_string(def, "mode")];
        EXPECT_FALSE(dict::get_string(def, "name").empty()) << def["id"];
        EXPECT_FALSE(dict::get_string(def, "description").empty()) << def["id"];
        const std::string target = dict::get_string(def, "target");
        EXPECT_TRUE(target == "enemy" || target == "self") << def["id"];
    }
    // Map equality compares keys as well as counts, so an unexpected category fails too. The six
    // counts add up to 66, which covers all of extras().
    const std::map<std::string, int> expected_categories{
        {"damage", 27}, {"buff", 12}, {"debuff", 11}, {"defense", 10}, {"effect", 5},
        {"control", 1}};
    EXPECT_EQ(by_category, expected_categories);
    // Only viper's shard is a stats logic among the hero-only and published ones.
    EXPECT_EQ(by_mode, (std::map<std::string, int>{{"trigger", 65}, {"stats", 1}}));

    const auto buffs = ids_of(HeroLogicDB::by_category("buff"));
    ASSERT_EQ(buffs.size(), 12u);
    EXPECT_EQ(buffs.front(), "attack_speed_attacks");
    EXPECT_EQ(buffs.back(), "soul_shard");
    const auto effects = ids_of(HeroLogicDB::by_category("effect"));
    // Card effects come first in this list, so the heroes' own five are its tail. The iterator
    // arithmetic needs at least five elements.
    const std::vector<std::string> effect_tail(effects.end() - 5, effects.end());
    EXPECT_EQ(effect_tail, (std::vector<std::string>{"rot", "rot_bonus", "viper_poison_attack",
                                                     "s11_batch_passive", "s11_batch_ultimate"}));
    for (const Dict& def : HeroLogicDB::by_category("passive")) {
        EXPECT_EQ(def["mode"], "stats") << "card logics only";
    }
    EXPECT_TRUE(HeroLogicDB::by_category("nonsense").empty());
}

TEST(HeroLogicDB, EveryDefaultHasFiveValuesWithinItsBounds) {
    for (const Dict& def : HeroLogicDB::all()) {
        const Dict& tracks = dict::get_array(def, "tracks");
        // Only an upper limit is set, because a logic may have no tracks at all, as
        // s11_batch_passive does.
        EXPECT_LE(tracks.size(), 6u) << def["id"];
        for (const Dict& track : tracks) {
            const Dict& defaults = dict::get_array(track, "default");
            ASSERT_EQ(defaults.size(), 5u) << def["id"] << " " << track["key"];
            const double lo = dict::get_float(track, "min");
            const double hi = dict::get_float(track, "max");
            EXPECT_GT(dict::get_float(track, "step"), 0.0) << def["id"];
            for (const Dict& value : defaults) {
                ASSERT_TRUE(value.is_number());
                EXPECT_GE(value.get<double>(), lo) << def["id"] << " " << track["key"];
                EXPECT_LE(value.get<double>(), hi) << def["id"] << " " << track["key"];
            }
        }
    }
}

TEST(HeroLogicDB, HeroDamageShadowsTheCardOne) {
    EXPECT_EQ(HeroLogicDB::logic_name("damage"), "Прямой урон");
    EXPECT_EQ(HeroLogicDB::category_of("damage"), "damage");
    const Dict& tracks = HeroLogicDB::tracks("damage");
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0]["default"], Dict::parse("[40, 80, 120, 160, 240]"));

    const auto all = ids_of(HeroLogicDB::all());
    const auto first = std::find(all.begin(), all.end(), "damage");
    ASSERT_NE(first, all.end());
    // Both entries stay in all(): the card one lies within indices 0 to 56, and the hero one is
    // the first after them, at 57. A search from the front therefore finds the card entry, while
    // the lookups by id above returned the hero's.
    EXPECT_LT(first - all.begin(), 57);
    EXPECT_EQ(all[57], "damage");
    EXPECT_EQ(HeroLogicDB::all()[static_cast<std::size_t>(first - all.begin())].get()["name"],
              "Урон");
}

TEST(HeroLogicDB, LookupsAnswerNeutrallyForUnknownIds) {
    EXPECT_FALSE(HeroLogicDB::exists("no_such_logic"));
    EXPECT_TRUE(HeroLogicDB::get_logic("no_such_logic").empty());
    EXPECT_TRUE(HeroLogicDB::tracks("no_such_logic").empty());
    EXPECT_TRUE(HeroLogicDB::default_values("no_such_logic").empty());
    EXPECT_EQ(HeroLogicDB::logic_name("no_such_logic"), "no_such_logic");
    EXPECT_EQ(HeroLogicDB::logic_description("no_such_logic"), "");
    EXPECT_EQ(HeroLogicDB::category_of("no_such_logic"), "effect");

    EXPECT_TRUE(HeroLogicDB::exists("s11_batch_passive"));
    // A known logic can also have no tracks, so an empty result does not mean that the id is
    // unknown; exists() tells the two apart.
    EXPECT_TRUE(HeroLogicDB::tracks("s11_batch_passive").empty());
    EXPECT_TRUE(HeroLogicDB::default_values("s11_batch_passive").empty());
    EXPECT_EQ(HeroLogicDB::logic_name("viper_strike"), "Viper Strike");
    EXPECT_EQ(HeroLogicDB::category_of("stun"), "control");  // from the card catalogue
}

TEST(HeroLogicDB, DefaultValuesAreFreshCopies) {
    Dict values = HeroLogicDB::default_values("dot");
    EXPECT_EQ(values["damage"], Dict::parse("[20, 40, 60, 80, 120]"));
    EXPECT_EQ(values["duration"], Dict::parse("[2.0, 2.4, 2.8, 3.2, 4.0]"));
    EXPECT_EQ(values["interval"], Dict::parse("[0.4, 0.4, 0.4, 0.4, 0.4]"));
    // Had default_values() handed out the table's own array, this write would show up as 999 in
    // the next call instead of 20.
    values["damage"][0] = 999;
    EXPECT_EQ(HeroLogicDB::default_values("dot")["damage"][0], 20);
}

TEST(HeroLogicDB, TriggersCategoriesAndDescriptions) {
    EXPECT_EQ(HeroLogicDB::trigger_name("stats"), "Пассивно");
    EXPECT_EQ(HeroLogicDB::trigger_name("on_hit"), "При получении удара");
    EXPECT_EQ(HeroLogicDB::trigger_name("on_evade"), "on_evade");  // a card trigger only
    EXPECT_EQ(HeroLogicDB::trigger_description("on_evade"), "");
    EXPECT_EQ(HeroLogicDB::category_name("effect"), "Эффекты стиля");
    EXPECT_EQ(HeroLogicDB::category_name("mystery"), "mystery");

    const Dict entries = Dict::parse(
        R"([{"logic": "arc_bonus", "values": {"value": [20]}}, {"logic": ""},
            {"logic": "wrath"}, {"logic": "unknown_one"}])");
    // The entry with an empty id leaves no name and no stray comma, and the unknown id stands for
    // itself. The 20 given for arc_bonus does not appear, unlike in LogicDB::describe_logics,
    // which adds a first value.
    EXPECT_EQ(HeroLogicDB::describe_logics(entries), "Усиление дуги, Гнев грома, unknown_one");
    EXPECT_EQ(HeroLogicDB::describe_logics(Dict::array()), "");
}
