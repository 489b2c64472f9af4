/*
 * Feeds raw card records to CardDB::normalize_custom_card and compares the fields that come out.
 * Most rules are rows of one table, each naming an input and only the fields it is about. The loop
 * also normalises each result a second time, which must change nothing, because saved cards pass
 * through the same rules when they are read back. A second test reads amounts by level from a
 * normalised card.
 */
#include <gtest/gtest.h>

#include "data/card_db.h"

namespace {

// The expected record is partial: fields of the result that it does not list are not compared, so
// a row has to list whatever it means to check.
struct NormalizeCase {
    const char* what;
    Dict input;
    // Fields the result must hold; a null value means the field must be absent.
    Dict expected;
};

// The parameter is a Dict rather than a list, so that a row can also pass a bare number where a
// track is expected.
Dict poison_values(Dict value) {
    return Dict{{"logic", "poison"}, {"values", {{"value", value}}}};
}

// Stores doubles even when the call is written with whole numbers; a plain braced list would hold
// integers, and its dump would read 4 where the result reads 4.0.
Dict reals(std::initializer_list<double> values) {
    Dict list = Dict::array();
    for (double v : values) list.push_back(v);
    return list;
}

}  // namespace

TEST(CardNormalize, TableOfCases) {
    // The complete default track of poison. Gaps are filled by position: {4, 8} takes the third to
    // fifth defaults 12, 16 and 24, and {-5, 9000} becomes {-5, 9000, 12, 16, 24}.
    const Dict poison_full = reals({4, 8, 12, 16, 24});
    // Rows do not depend on one another. Where two rules meet, the row shows their order:
    // sect_bogus first becomes sect_attack, and only then is sect_attack dropped from the
    // secondary styles as a repeat of the main one, which leaves sect_poison.
    const NormalizeCase cases[] = {
        {"empty input gets every default",
         Dict::object(),
         {{"id", ""},
          {"name", ""},
          {"description", ""},
          {"cost", 100},
          {"rarity", "Common"},
          {"sect", "sect_attack"},
          {"secondarySects", Dict::array()},
          {"mode", "trigger"},
          {"trigger", "on_attack"},
          {"chance", 1.0},
          {"interval", 0.0},
          {"logics", Dict::array()},
          {"maxLevel", 1},
          {"xpSect", nullptr},
          {"chanceTiers", nullptr},
          {"builtin", nullptr}}},
        {"stats card forces its trigger and keeps only stats logics",
         {{"mode", "stats"},
          {"trigger", "on_attack"},
          {"logics",
           {poison_values({4}), {{"logic", "stat_damage"}, {"values", {{"value", {7}}}}}}}},
         {{"trigger", "stats"},
          {"logics",
           {{{"logic", "stat_damage"}, {"values", {{"value", reals({7, 10, 15, 20, 30})}}}}}},
          {"maxLevel", 5}}},
        {"an unknown mode is a trigger card", {{"mode", "passive"}}, {{"mode", "trigger"}}},
        {"trigger \"stats\" on a trigger card", {{"trigger", "stats"}}, {{"trigger", "on_attack"}}},
        {"unknown trigger", {{"trigger", "on_sneeze"}}, {{"trigger", "on_attack"}}},
        {"known trigger kept", {{"trigger", "periodic"}}, {{"trigger", "periodic"}}},
        {"short track filled from the defaults, never by repeating",
         {{"logics", {poison_values({4, 8})}}},
         {{"logics", {{{"logic", "poison"}, {"values", {{"value", poison_full}}}}}}}},
        {"long track cut to five",
         {{"logics", {poison_values({1, 2, 3, 4, 5, 6, 7})}}},
         {{"logics", {{{"logic", "poison"}, {"values", {{"value", reals({1, 2, 3, 4, 5})}}}}}}}},
        {"a number instead of a list counts as empty",
         {{"logics", {poison_values(5)}}},
         {{"logics", {{{"logic", "poison"}, {"values", {{"value", poison_full}}}}}}}},
        {"keys that are no track are dropped, missing tracks filled",
         {{"mode", "stats"},
          {"logics",
           {{{"logic", "attack_block"}, {"values", {{"chance", {50}}, {"bogus", {1}}}}}}}},
         {{"logics",
           {{{"logic", "attack_block"},
             {"values",
              {{"chance", reals({50, 16, 20, 24, 32})},
               {"reduction", reals({8, 16, 24, 32, 40})}}}}}}}},
        {"values are not clamped to the track range",
         {{"logics", {poison_values({-5, 9000})}}},
         {{"logics",
           {{{"logic", "poison"}, {"values", {{"value", reals({-5, 9000, 12, 16, 24})}}}}}}}},
        {"unknown logics and non-records are dropped",
         {{"logics", {{{"logic", "made_up"}}, 7, "poison", {{"logic", "stat_damage"}}}}},
         {{"logics", Dict::array()}, {"maxLevel", 1}}},
        {"an alias as main style becomes sect_attack",
         {{"sect", "sect_frost"}},
         {{"sect", "sect_attack"}}},
        {"secondary styles: no main style, no repeats, no aliases, no junk",
         {{"sect", "sect_attack"},
          {"secondarySects", {"sect_attack", "sect_ice", "sect_ice", "sect_frost", "nonsense", 3}}},
         {{"secondarySects", {"sect_ice"}}}},
        {"secondary styles rebuilt against the final main style",
         {{"sect", "sect_bogus"}, {"secondarySects", {"sect_attack", "sect_poison"}}},
         {{"sect", "sect_attack"}, {"secondarySects", {"sect_poison"}}}},
        {"secondary styles that are no list",
         {{"secondarySects", "sect_ice"}},
         {{"secondarySects", Dict::array()}}},
        {"chance clamped high", {{"chance", 1.5}}, {{"chance", 1.0}}},
        {"chance clamped low", {{"chance", -1}}, {{"chance", 0.0}}},
        {"interval at least zero", {{"interval", -2}}, {{"interval", 0.0}}},
        {"cost cut toward zero", {{"cost", 150.9}}, {{"cost", 150}}},
        {"cost of another type", {{"cost", "cheap"}}, {{"cost", 100}}},
        {"chanceTiers clamped, any length",
         {{"chanceTiers", {1.2, 0.5}}},
         {{"chanceTiers", reals({1.0, 0.5})}}},
        {"empty chanceTiers left out",
         {{"chanceTiers", Dict::array()}},
         {{"chanceTiers", nullptr}}},
        {"xpSect kept only when it is a style", {{"xpSect", "sect_ice"}}, {{"xpSect", "sect_ice"}}},
        {"xpSect alias dropped", {{"xpSect", "sect_frost"}}, {{"xpSect", nullptr}}},
        {"unknown rarity passes, unknown fields vanish",
         {{"rarity", "Mythic"}, {"builtin", true}, {"custom", true}, {"maxLevel", 9}},
         {{"rarity", "Mythic"}, {"builtin", nullptr}, {"custom", nullptr}, {"maxLevel", 1}}},
        {"numbers as text fields are written out",
         {{"id", 42}, {"name", 1.5}},
         {{"id", "42"}, {"name", "1.5"}}},
    };
    for (const auto& c : cases) {
        // Names the row in each failure message, as all rows share the checks below.
        SCOPED_TRACE(c.what);
        const Dict card = CardDB::normalize_custom_card(c.input);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            // Null is only a marker in the table: the key itself must be missing, so a field
            // present with the value null fails.
            if (it.value().is_null()) {
                EXPECT_FALSE(card.contains(it.key())) << it.key();
            } else {
                // Stops the test on a missing field, because the lookups below read a const
                // record, where [] requires the key to exist.
                ASSERT_TRUE(card.contains(it.key())) << it.key();
                // This comparison takes 1 and 1.0 as equal, which is why the dumped texts are
                // compared as well.
                EXPECT_EQ(card[it.key()], it.value()) << it.key();
                // Reals stay reals and whole fields stay integers.
                EXPECT_EQ(card[it.key()].dump(), it.value().dump()) << it.key();
            }
        }
        // Normalising a normalised card changes nothing.
        EXPECT_EQ(CardDB::normalize_custom_card(card), card);
    }
}

TEST(CardNormalize, LogicAmountReadsTheTierOfTheFirstEntry) {
    // The same logic appears twice with different chances; 99 in the second entry must never come
    // back from a lookup. Neither entry gives a reduction, so that track comes from the defaults.
    Dict card = CardDB::normalize_custom_card(
        {{"mode", "stats"},
         {"logics",
          {{{"logic", "attack_block"}, {"values", {{"chance", {12, 16, 20, 24, 32}}}}},
           {{"logic", "attack_block"}, {"values", {{"chance", {99}}}}}}}});
    struct Row {
        const char* logic;
        int level;
        const char* track;
        double amount;
    };
    // Levels count from 1 and are held within the five tiers: level 3 reads the third value, 20,
    // while 0 reads the first, 12, and 9 the last, 32. Reduction at level 2 gives the default 16.
    // A track the logic does not have, or a logic the card does not have, gives 0.
    const Row rows[] = {
        {"attack_block", 0, "chance", 12},
        {"attack_block", 1, "chance", 12},
        {"attack_block", 3, "chance", 20},
        {"attack_block", 9, "chance", 32},
        {"attack_block", 2, "reduction", 16},
        {"attack_block", 2, "value", 0},
        {"poison", 2, "value", 0},
    };
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(CardDB::logic_amount(card, r.logic, r.level, r.track), r.amount)
            << r.logic << " " << r.track << " " << r.level;
    }
    EXPECT_TRUE(CardDB::has_logic(card, "attack_block"));
    EXPECT_FALSE(CardDB::has_logic(card, "poison"));
    // A record without any logics field gives 0 too, so a card that was not found can be asked
    // without a check first.
    EXPECT_DOUBLE_EQ(CardDB::logic_amount(Dict::object(), "poison", 1), 0.0);
}
