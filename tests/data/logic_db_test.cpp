/*
 * Pins the card logic catalogue of 57 definitions: its order, the shape of an entry, and what the
 * lookups return for known and unknown ids. A definition has a category, a mode and one to four
 * tracks, and a track holds a key, a range, a step and five defaults. The filters return parts of
 * all() in the same order, while default_values() and describe_logics() build new results.
 */
#include "data/logic_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Counts the characters of UTF-8 text by skipping continuation bytes, whose top two bits are 10.
// Яд takes four bytes, two of them continuations, so the result is 2.
std::size_t code_points(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> ids_of(const LogicDB::DefinitionList& list) {
    std::vector<std::string> ids;
    for (const Dict& d : list) ids.push_back(d["id"].get<std::string>());
    return ids;
}

}  // namespace

// Every definition is complete and self-consistent: ids match their keys, categories and modes
// pair up, every track has five defaults inside its range, and descriptions carry no numbers.
TEST(LogicDB, CatalogueIsCompleteAndConsistent) {
    // The list holds references, so d in the loop below is the catalogue's own object, and its
    // address can be compared with what get_logic() returns.
    const auto all = LogicDB::all();
    ASSERT_EQ(all.size(), 57u);
    EXPECT_EQ(all.front().get()["id"], "poison");
    EXPECT_EQ(all.back().get()["id"], "enemy_ult_power");
    EXPECT_EQ(LogicDB::LOGICS().size(), 57u);

    const std::set<std::string> keys_in_use{"value",        "chance",   "reduction",  "per",
                                            "pct",          "every",    "threshold",  "lifesteal",
                                            "attack_speed", "duration", "health_pct", "cap",
                                            "max_stack",    "cooldown", "minimum"};
    std::set<std::string> seen;
    for (const Dict& d : all) {
        const std::string id = d["id"];
        SCOPED_TRACE(id);
        EXPECT_TRUE(seen.insert(id).second);
        EXPECT_EQ(&LogicDB::get_logic(id), &d);
        const std::string category = d["category"];
        EXPECT_EQ(d["mode"], category == "passive" ? "stats" : "trigger");
        const std::string description = d["description"];
        // The limits are in characters. Cyrillic letters take two bytes each in UTF-8, so size()
        // would overstate the length.
        EXPECT_GE(code_points(description), 18u);
        EXPECT_LE(code_points(description), 121u);
        // chaos is the one logic whose description may contain digits.
        if (id != "chaos") {
            EXPECT_EQ(description.find_first_of("0123456789"), std::string::npos);
        }
        const Dict& tracks = d["tracks"];
        ASSERT_GE(tracks.size(), 1u);
        ASSERT_LE(tracks.size(), 4u);
        for (const Dict& t : tracks) {
            EXPECT_TRUE(keys_in_use.count(t["key"].get<std::string>())) << t["key"];
            EXPECT_FALSE(t["label"].get<std::string>().empty());
            ASSERT_EQ(t["default"].size(), 5u) << t["key"];
            const double lo = t["min"].get<double>(), hi = t["max"].get<double>();
            EXPECT_GT(t["step"].get<double>(), 0.0);
            for (const Dict& v : t["default"]) {
                EXPECT_GE(v.get<double>(), lo) << t["key"];
                EXPECT_LE(v.get<double>(), hi) << t["key"];
            }
        }
    }
    // Whole numbers are integers except the control logics' seconds, which are reals.
    EXPECT_TRUE(LogicDB::tracks("poison")[0]["default"][0].is_number_integer());
    EXPECT_TRUE(LogicDB::tracks("mana")[0]["default"][1].is_number_integer());
    EXPECT_TRUE(LogicDB::tracks("stun")[0]["default"][1].is_number_float());
}

TEST(LogicDB, FiltersKeepDisplayOrder) {
    // The 28 triggers and 29 stats make up the 57, and the triggers are in turn 25 effects and 3
    // controls.
    EXPECT_EQ(LogicDB::by_mode("trigger").size(), 28u);
    EXPECT_EQ(LogicDB::by_mode("stats").size(), 29u);
    EXPECT_TRUE(LogicDB::by_mode("").empty());
    const auto effects = ids_of(LogicDB::by_category("effect"));
    ASSERT_EQ(effects.size(), 25u);
    EXPECT_EQ(effects.front(), "poison");
    EXPECT_EQ(effects.back(), "heal_from_missing");
    EXPECT_EQ(LogicDB::by_category("control").size(), 3u);
    // The second argument narrows the result by mode. Effects are all triggers, so asking for
    // stats effects leaves none.
    EXPECT_TRUE(LogicDB::by_category("effect", "stats").empty());
    EXPECT_EQ(LogicDB::by_category("passive", "stats").size(), 29u);
    // The filters are slices of all() in its order.
    auto all = ids_of(LogicDB::all());
    auto controls = ids_of(LogicDB::by_category("control"));
    EXPECT_EQ(controls, (std::vector<std::string>{"stun", "silence", "disarm"}));
    EXPECT_LT(std::find(all.begin(), all.end(), "disarm") - all.begin(),
              std::find(all.begin(), all.end(), "stat_damage") - all.begin());
}

TEST(LogicDB, UnknownIdsGiveNeutralAnswers) {
    EXPECT_FALSE(LogicDB::exists("nope"));
    EXPECT_FALSE(LogicDB::exists("Poison"));  // ids compare exactly
    EXPECT_EQ(LogicDB::logic_name("nope"), "nope");
    EXPECT_EQ(LogicDB::logic_description("nope"), "");
    EXPECT_EQ(LogicDB::category_of("nope"), "effect");
    EXPECT_EQ(LogicDB::mode_of("nope"), "trigger");
    EXPECT_TRUE(LogicDB::tracks("nope").empty());
    EXPECT_TRUE(LogicDB::get_logic("nope").empty());
    EXPECT_TRUE(LogicDB::default_values("nope").empty());
    EXPECT_EQ(LogicDB::category_name("control"), "Контроль");
    // damage is a category of the hero logics, not of the cards, so this catalogue returns the key
    // unchanged.
    EXPECT_EQ(LogicDB::category_name("damage"), "damage");
}

TEST(LogicDB, TriggerNamesAreTheTextBeforeTheDash) {
    ASSERT_EQ(LogicDB::TRIGGERS.size(), 13u);
    EXPECT_EQ(LogicDB::TRIGGERS.front().id, "on_attack");
    EXPECT_EQ(LogicDB::TRIGGERS.back().id, "periodic");
    EXPECT_EQ(LogicDB::trigger_name("on_attack"), "При атаке");
    EXPECT_EQ(LogicDB::trigger_name("on_crit"), "При крит. ударе");
    EXPECT_EQ(LogicDB::trigger_name("on_battle_start"), "В начале боя");
    // The explanation of on_hit holds a second dash; only the first one splits.
    EXPECT_EQ(LogicDB::trigger_name("on_hit"), "При получении удара");
    // stats is a mode, not a trigger, so it has no entry in TRIGGERS and comes back as it is;
    // HeroLogicDB does have a name for it.
    EXPECT_EQ(LogicDB::trigger_name("stats"), "stats");
    EXPECT_FALSE(LogicDB::is_trigger("stats"));
    EXPECT_EQ(LogicDB::trigger_description("stats"), "");
    // The description is the whole text, including the name and the dash that trigger_name() cuts
    // off.
    EXPECT_EQ(LogicDB::trigger_description("periodic"),
              "Периодически — каждые N секунд (задаётся интервал).");
}

TEST(LogicDB, DefaultValuesAreCopies) {
    Dict values = LogicDB::default_values("attack_block");
    EXPECT_EQ(values, (Dict{{"chance", {12, 16, 20, 24, 32}}, {"reduction", {8, 16, 24, 32, 40}}}));
    values["chance"][0] = 99;
    EXPECT_EQ(LogicDB::tracks("attack_block")[0]["default"][0], 12);
}

TEST(LogicDB, DescribeLogicsNamesEntriesWithTheirFirstValue) {
    struct Case {
        Dict entries;
        std::string line;
    };
    // Only the first item under the key value is printed, and it keeps its JSON number type: [4.0,
    // 8.0] gives 4.0, while [7] gives 7. attack_block has just a chance, so its name stands alone.
    // An entry without a logic is skipped together with its separator, and an empty value list
    // adds nothing after the name.
    const Case cases[] = {
        {Dict::array(), ""},
        {Dict{{{"logic", "poison"}, {"values", {{"value", {4.0, 8.0}}}}},
              {{"logic", "attack_block"}, {"values", {{"chance", {12.0}}}}}},
         "Яд 4.0, Блок атаки"},
        {Dict{{{"values", {{"value", {1.0}}}}}, {{"logic", "counter_attack"}}}, "Ответная атака"},
        {Dict{{{"logic", "mana"}, {"values", {{"value", {1.5}}}}},
              {{"logic", "heal"}, {"values", {{"value", {7}}}}}},
         "Восстановление MP 1.5, Лечение HP 7"},
        {Dict{{{"logic", "made_up"}, {"values", {{"value", Dict::array()}}}}}, "made_up"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogicDB::describe_logics(c.entries), c.line) << c.entries;
}
