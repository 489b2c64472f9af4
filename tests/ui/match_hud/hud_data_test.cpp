/*
 * Checks the functions that turn match data held in Dict values into what the HUD shows: phase
 * names, number and formula texts, highlighted markup, player order, pairings and the side record
 * of a fighter. The functions are called statically, with the data passed in, and the expected
 * results show how missing, empty or wrongly typed fields fall back. Several tests compare the
 * input with a copy taken before the calls, since lookups and sorting must not alter the shared
 * match state. The last test feeds highlighted text to the markup converter to check that the two
 * agree on escaping.
 */
#include "ui/match_hud/hud_data.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/paint/bracket_markup.h"

namespace {

const std::string kGold = "[color=#edca79]";
const std::string kEnd = "[/color]";

std::string gold(const std::string& text) { return kGold + text + kEnd; }

}  // namespace

TEST(HudDataPhases, NamesAndShopWindow) {
    struct Row {
        const char* phase;
        const char* name;
        bool shop;
    };
    // Matching is exact and case-sensitive: "shop" opens no shop although "Shop" does. Every phase
    // here other than "Combat" shows the preparation name, the empty one included, so the name
    // alone does not tell whether the shop is open.
    const Row rows[] = {
        {"Combat", "Бой", false},           {"Preparation", "Подготовка", true},
        {"Shop", "Подготовка", true},       {"RoundResult", "Подготовка", false},
        {"HeroSelect", "Подготовка", false}, {"", "Подготовка", false},
        {"shop", "Подготовка", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        EXPECT_EQ(HudData::phase_name(row.phase), row.name);
        EXPECT_EQ(HudData::can_shop(row.phase), row.shop);
    }
}

TEST(HudDataText, NumbersKeepTheirJsonType) {
    EXPECT_EQ(HudData::number_text(Dict(8)), "8");
    // An integer and a float of equal value print differently, so converting a number to double on
    // the way here would change the visible text from "8" to "8.0".
    EXPECT_EQ(HudData::number_text(Dict(8.0)), "8.0");
    EXPECT_EQ(HudData::number_text(Dict(2.5)), "2.5");
    EXPECT_EQ(HudData::number_text(Dict(-3)), "-3");
    EXPECT_EQ(HudData::number_text(Dict("8")), "—");
}

TEST(HudDataText, FormattedPlaceholders) {
    // The entries cover each shape a value can have: a list indexed by level, a lone number that
    // serves every level, and shapes that give no number and so end as a dash.
    const Dict values = {{"dmg", {10, 20, 30}},
                         {"slow.value", {1.5, 2.5}},
                         {"empty", Dict::array()},
                         {"word", "много"},
                         {"record", {{"a", 1}}},
                         {"single", 2.5},
                         {"whole", 4},
                         {"mixed", {1, "x"}}};
    struct Row {
        const char* description;
        int level;
        const char* expected;
    };
    // Levels count from 1 and are clamped to the list at both ends: with {10, 20, 30}, level 2
    // gives 20, level 5 gives 30 and level 0 gives 10. In "%%dmg%" the first percent sign opens no
    // key and is kept, and the second starts the real placeholder, hence "%10".
    const Row rows[] = {
        // One placeholder twice: the last value at a level past the list, the first at level 0.
        {"%dmg% и ещё %dmg%", 5, "30 и ещё 30"},
        {"%dmg% и ещё %dmg%", 0, "10 и ещё 10"},
        {"%dmg%", 2, "20"},
        // The key with ".value" appended stands in for an absent key.
        {"замедление %slow%", 2, "замедление 2.5"},
        {"%slow.value%", 1, "1.5"},
        {"%empty%|%word%|%record%|%missing%", 1, "—|—|—|—"},
        {"%single% / %whole%", 3, "2.5 / 4"},
        {"%mixed%", 2, "—"},
        // Percent signs that open no key run stay as they are.
        {"на 15% больше, %dmg%", 1, "на 15% больше, 10"},
        {"100%", 1, "100%"},
        {"%%dmg%", 1, "%10"},
        {"50% урона %", 1, "50% урона %"},
        {"%не ключ%", 1, "%не ключ%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        EXPECT_EQ(HudData::formatted(row.description, values, row.level), row.expected);
    }
}

TEST(HudDataText, AbilityDescription) {
    // An absent description gets the stock sentence, while one that is present but empty stays
    // empty. The two cases must not be merged.
    EXPECT_EQ(HudData::ability_description(Dict::object()), "Описание не задано.");
    EXPECT_EQ(HudData::ability_description({{"description", ""}}), "");
    EXPECT_EQ(HudData::ability_description({{"description", "%a% урона"}}), "— урона");
    const Dict ability = {{"description", "%a% урона"}, {"values", {{"a", {5, 7, 9}}}}};
    EXPECT_EQ(HudData::ability_description(ability, 2), "7 урона");
}

TEST(HudDataText, FormulaRulesInOrder) {
    // The empty "skip" list must be passed over, so the first logic is explained by its "value"
    // track alone.
    const Dict logics = Dict::array(
        {{{"logic", "no_such_logic"}, {"values", {{"value", {10, 20.5, 30}}, {"skip", Dict::array()}}}},
         {{"logic", "other"}, {"values", {{"chance", {5}}}}}});
    struct Row {
        const char* name;
        Dict card;
        int copies;
        std::string expected;
    };
    // The rows walk the sources in order of precedence: a non-empty own formula, logics with a
    // usable track, valueList, effect values, then list-valued entries of the ability, and last
    // the stock sentence. A valueList that is present but empty still shuts out the effect values.
    // The copy count picks the entry and is clamped to the list: 5 copies of {10, 20, 30} use
    // min(5, 3) = 3, so the result is 30. Among the ability's own values the ".value" ending is
    // dropped from the label, and strings, empty lists and plain numbers give no line.
    const Row rows[] = {
        {"own formula wins over logics",
         {{"formula", "Урон × 2"}, {"logics", logics}, {"valueList", {1, 2}}}, 3, "Урон × 2"},
        {"one line per logic track, unknown logic by id",
         {{"formula", ""}, {"logics", logics}}, 2,
         "no_such_logic (value): 10 / 20.5 / 30 → N=2 = 20.5\nother (chance): 5 → N=2 = 5"},
        {"logics without a track fall through to the value list",
         {{"logics", Dict::array({{{"logic", "x"}, {"values", {{"v", Dict::array()}}}}})},
          {"valueList", {4, 6}}},
         1, "Эффект(N) = значения[min(N, 2) − 1]\nЗначения: 4 / 6\nПри N = 1: 4"},
        {"value list at more copies than values",
         {{"valueList", {10, 20, 30}}, {"effect", {{"values", {1}}}}}, 5,
         "Эффект(N) = значения[min(N, 3) − 1]\nЗначения: 10 / 20 / 30\nПри N = 5: 30"},
        {"an empty value list falls through, not to the effect",
         {{"valueList", Dict::array()}, {"effect", {{"values", {1}}}}}, 1,
         "Отдельная числовая формула в данных этой способности не задана."},
        {"effect values without a value list",
         {{"effect", {{"values", {2.0, 3.0}}}}}, 2,
         "Эффект(N) = значения[min(N, 2) − 1]\nЗначения: 2.0 / 3.0\nПри N = 2: 3.0"},
        {"list-valued values of the ability",
         {{"values", {{"damage.value", {8, 9}}, {"name", "x"}, {"none", Dict::array()}, {"slow", {1.5}}}}}, 2,
         "Значения из данных способности:\ndamage: 9\nslow: 1.5"},
        {"nothing to explain", {{"values", {{"a", 1}}}}, 1,
         "Отдельная числовая формула в данных этой способности не задана."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HudData::formula(row.card, row.copies), row.expected);
    }
}

TEST(HudDataText, FormulaNamesKnownLogics) {
    // The logic catalogue's display name replaces the id.
    const Dict card = {{"logics", Dict::array({{{"logic", "heal"}, {"values", {{"value", {10}}}}}})}};
    const std::string text = HudData::formula(card, 1);
    // With a start position of 0, rfind can match only at the very beginning, so npos means that
    // the text does not open with the raw id.
    EXPECT_EQ(text.rfind("heal (", 0), std::string::npos) << text;
    EXPECT_NE(text.find(" (value): 10 → N=1 = 10"), std::string::npos) << text;
}

TEST(HudDataText, HighlightedWordsAndNumbers) {
    struct Row {
        const char* text;
        std::string expected;
    };
    // Terms match inside longer words, so only the "щита" part of "защита" turns gold, and an
    // incomplete stem such as "ярост" stays plain. A number takes its decimal part and percent
    // sign with it, but a full stop with no digit after it stays outside the tag. An opening
    // bracket becomes [lb] so that the text cannot form a tag; the closing one needs no change.
    const Row rows[] = {
        {"[Яд] наносит 12,5% урона", "[lb]" + gold("Яд") + "] наносит " + gold("12,5%") + " урона"},
        {"защита", "за" + gold("щита")},
        {"ЯРОСТЬ и ярости, ярост", gold("ЯРОСТЬ") + " и " + gold("ярости") + ", ярост"},
        {"Уязвимость", gold("Уязвимость")},
        {"хаоса мороз Щит", gold("хаоса") + " " + gold("мороз") + " " + gold("Щит")},
        {"3.5 и 7. и 10%", gold("3.5") + " и " + gold("7") + ". и " + gold("10%")},
        {"a < b [x]", "a < b [lb]x]"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(HudData::highlighted(row.text), row.expected);
    }
}

TEST(HudDataPlayers, SortedSurvivorsByLivesThenSeat) {
    const Dict players = Dict::array({
        {{"id", "a"}, {"lives", 30}, {"eliminated", true}, {"slot", 0}},
        {{"id", "b"}, {"lives", 1}, {"slot", 5}},
        {{"id", "c"}, {"lives", 20}, {"slot", 3}},
        {{"id", "d"}, {"lives", 20}, {"slot", 1}},
        {{"id", "e"}, {"slot", 2}, {"eliminated", false}},
        {{"id", "f"}, {"eliminated", true}, {"lives", 0}},
    });
    const Dict before = players;
    const Dict sorted = HudData::sorted_players(players);
    std::vector<std::string> ids;
    for (const Dict& p : sorted) ids.push_back(p["id"]);
    // Survivors come first, by lives from high to low, and the lower slot breaks a tie: d and c
    // both have 20, with slots 1 and 3. The missing lives of e rank below the single life of b,
    // and a comes after all survivors despite its 30 lives.
    EXPECT_EQ(ids, (std::vector<std::string>{"d", "c", "b", "e", "a", "f"}));
    EXPECT_EQ(players, before);
}

TEST(HudDataPlayers, LookupGhostsAndPairings) {
    const Dict state = {
        {"players", Dict::array({{{"id", "p1"}, {"name", "Ирма"}, {"lives", 40}},
                                 {{"id", "p2"}, {"name", "Бор"}}})},
        {"pairings", Dict::array({{{"leftId", "p3"}, {"rightId", "p4"}},
                                  {{"leftId", "p2"}, {"rightId", "p1$clone"}},
                                  {{"leftId", "p1"}, {"rightId", "p2"}}})},
    };
    const Dict before = state;

    EXPECT_EQ(HudData::player(state, "p2")["name"], "Бор");
    // Comparing addresses shows that find_player returns a pointer into the given state rather
    // than to a copy, so it is valid only as long as that state is neither changed nor destroyed.
    EXPECT_EQ(HudData::find_player(state, "p2"), &state["players"][1]);
    EXPECT_TRUE(HudData::player(state, "nobody").empty());
    EXPECT_TRUE(HudData::player(state, "nobody$clone").empty());

    // A "$clone" id has no record of its own: the result is built from the record of p1 with the
    // id and name replaced. The comparison with before shows that the original keeps its name.
    const Dict ghost = HudData::player(state, "p1$clone");
    EXPECT_EQ(ghost["id"], "p1$clone");
    EXPECT_EQ(ghost["name"], "Ирма (копия)");
    EXPECT_EQ(ghost["lives"], 40);
    EXPECT_EQ(state, before);

    EXPECT_EQ(HudData::opponent_id(state, "p1$clone"), "p2");
    // p2 stands in two pairings, and the first one listed decides. Ids are compared whole, so p1
    // skips the pairing of its clone and finds its own further down.
    EXPECT_EQ(HudData::opponent_id(state, "p2"), "p1$clone");
    EXPECT_EQ(HudData::opponent_id(state, "p1"), "p2");
    EXPECT_EQ(HudData::opponent_id(state, "p9"), "");
    // Both ids come from the pairing alone; neither p3 nor p4 is in the players list.
    EXPECT_EQ(HudData::pair_side_ids(state, "p4"), (Dict{{"left", "p3"}, {"right", "p4"}}));
    EXPECT_TRUE(HudData::pair_side_ids(state, "p9").empty());
    EXPECT_TRUE(HudData::pair_side_ids(Dict::object(), "p1").empty());
}

TEST(HudDataSides, StackReadsTheStyleField) {
    // The field names follow no single pattern, so each style needs its own mapping. A style with
    // no field here, such as sect_regen, reads as 0.
    const Dict side = {{"poisonStacks", 4}, {"frostStacks", 2.5}, {"shield", 30},
                       {"vulnerability", 1}, {"furyStacks", 6}, {"chaosPoints", 9}};
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_poison"), 4.0);
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_ice"), 2.5);
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_shield"), 30.0);
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_injury"), 1.0);
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_fury"), 6.0);
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_chaos"), 9.0);
    EXPECT_DOUBLE_EQ(HudData::stack(side, "sect_regen"), 0.0);
    EXPECT_DOUBLE_EQ(HudData::stack(Dict::object(), "sect_poison"), 0.0);
}

TEST(HudDataSides, RecommendedStyleSkipsEmptyAfterAliases) {
    // Aliases are resolved before the empty style is filtered out: sect_frost becomes sect_ice,
    // and sect_sect_none has to be recognised as empty too. Entries that are not strings are
    // skipped, and the first style left wins.
    EXPECT_EQ(HudData::recommended_style({{"styles", {"sect_none", "sect_frost"}}}), "sect_ice");
    EXPECT_EQ(HudData::recommended_style({{"styles", {"sect_sect_none", 3, "sect_poison"}}}),
              "sect_poison");
    EXPECT_EQ(HudData::recommended_style({{"styles", {"sect_none"}}}), "");
    EXPECT_EQ(HudData::recommended_style(Dict::object()), "");
}

class HudDataCatalogues : public UserDirTest {};

TEST_F(HudDataCatalogues, RecommendReadsTheHeroStore) {
    EXPECT_EQ(HudData::recommend("viper"), "sect_poison");
    EXPECT_EQ(HudData::recommend("no_such_hero"), "");
}

TEST_F(HudDataCatalogues, SideFromPlayer) {
    const Dict bare = HudData::side_from_player(Dict::object());
    EXPECT_EQ(bare["playerId"], "");
    EXPECT_EQ(bare["name"], "—");
    EXPECT_EQ(bare["hp"], 0.0);
    // The equality above would also hold for an integer 0, so the stored type is checked
    // separately; number_text would print the two differently.
    EXPECT_TRUE(bare["hp"].is_number_float());
    EXPECT_EQ(bare["maxMana"], 100.0);
    EXPECT_EQ(bare["level"], 1);
    EXPECT_TRUE(bare["styleCounts"].empty());
    EXPECT_TRUE(bare["stats"].is_object());

    const Dict p = {{"id", "p1"},
                    {"name", "Ирма"},
                    {"gladiatorId", "viper"},
                    {"level", 4},
                    {"stats", {{"maxHp", 900}, {"mana", 20}, {"maxMana", 80}}},
                    {"styleLevels", {{"sect_regen", 0}}},
                    {"cards", {"natural_healing", "natural_healing"}}};
    const Dict side = HudData::side_from_player(p);
    EXPECT_EQ(side["playerId"], "p1");
    // The player has no hp of its own, so the side starts at the full maxHp of 900.
    EXPECT_EQ(side["hp"], 900.0);
    EXPECT_EQ(side["maxHp"], 900.0);
    EXPECT_EQ(side["mana"], 20.0);
    EXPECT_EQ(side["maxMana"], 80.0);
    EXPECT_EQ(side["level"], 4);
    EXPECT_EQ(side["stats"], p["stats"]);
    EXPECT_EQ(side["styleLevels"], p["styleLevels"]);
    // The counts come from the cards, one for each copy, and not from styleLevels, which holds 0
    // for the same style.
    EXPECT_EQ(side["styleCounts"], (Dict{{"sect_regen", 2}}));
}

TEST(HudDataText, HighlightedShowsLiterallyThroughTheConverter) {
    const QString markup = QString::fromStdString(HudData::highlighted("[Яд] <b>12,5%</b> & щит"));
    // Brackets and angle brackets of the text show as themselves; only the colour tags act.
    EXPECT_EQ(BracketMarkup::to_plain(markup), QString::fromUtf8("[Яд] <b>12,5%</b> & щит"));
    const QString html = BracketMarkup::to_html(markup);
    EXPECT_FALSE(html.contains("<b>")) << html.toStdString();
    EXPECT_TRUE(html.contains("&lt;b&gt;")) << html.toStdString();
    // One colour for each highlighted piece: "Яд", "12,5%" and "щит".
    EXPECT_EQ(html.count("#edca79"), 3) << html.toStdString();
}
