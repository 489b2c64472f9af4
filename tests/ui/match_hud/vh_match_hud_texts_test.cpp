// What the HUD's ability tooltips say: description markup, formula ladders, glossary notes,
// rarity names and the two info records.
#include <gtest/gtest.h>

#include "ui/paint/bracket_markup.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// QString::arg puts the text in place of %1. The colours belong to the expected strings, so a
// change of either colour in the HUD's markup has to be repeated here.
const char* NUM = "[color=#ff6b57][b]%1[/b][/color]";
const char* TERM = "[color=#f3c56b][b]%1[/b][/color]";

QString num(const char* text) { return QString(NUM).arg(QString::fromUtf8(text)); }
QString term(const char* text) { return QString(TERM).arg(QString::fromUtf8(text)); }
// The icon comes from the HUD itself, so the rows below check where an icon stands and not which
// one it is. A term without an icon gets no trailing space either.
QString with_icon(const char* text) {
    const QString icon = VhMatchHud::_term_icon_bb(QString::fromUtf8(text));
    return term(text) + (icon.isEmpty() ? QString() : " " + icon);
}

TEST(VhMatchHudTexts, DescriptionMarkupHighlightsTermsAndNumbers) {
    struct Row {
        const char* text;
        QString markup;
    };
    // Terms are matched inside words and without regard to case, and the longest known form wins.
    // "ЗАМОРОЗКА" is marked whole, but "заморозить" only in its "мороз"; "защита" keeps its final
    // "а" inside the mark, while "защиты" leaves "ы" outside. A number takes its percent sign and
    // either decimal mark with it. An opening bracket in the text becomes [lb], so it can't start
    // a tag.
    const Row rows[] = {
        {"Яд 3 раза, щит 10%", with_icon("Яд") + " " + num("3") + QString::fromUtf8(" раза, ") +
                                   with_icon("щит") + " " + num("10%")},
        {"1.5 и 1,5", num("1.5") + QString::fromUtf8(" и ") + num("1,5")},
        {"ЗАМОРОЗКА", with_icon("ЗАМОРОЗКА")},
        {"заморозить", QString::fromUtf8("за") + with_icon("мороз") + QString::fromUtf8("ить")},
        {"защиты", QString::fromUtf8("за") + with_icon("щит") + QString::fromUtf8("ы")},
        {"защита", QString::fromUtf8("за") + with_icon("щита")},
        {"[b]x", "[lb]b]x"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(VhMatchHud::_ability_bbcode(QString::fromUtf8(row.text)), row.markup) << row.text;
    // A literal bracket survives the markup converter as a bracket.
    EXPECT_EQ(BracketMarkup::to_plain(VhMatchHud::_ability_bbcode("[b]x")), "[b]x");
}

TEST(VhMatchHudTexts, FormulaLaddersMarkTheTier) {
    // The tier counts from one: 3 picks the third of the five values, so the "сейчас" part reads
    // 12.
    const Dict poison{{"rarity", "Common"},
                      {"logics", Dict::array({Dict{{"logic", "poison"},
                                                   {"values", Dict{{"value", {4, 8, 12, 16, 24}}}}}})}};
    // Two copies owned: the shop offers the third.
    EXPECT_EQ(VhMatchHud::_logic_formula(poison, std::min(2 + 1, 5)),
              "Яд = 4 / 8 / 12 / 16 / 24   →   сейчас 12");
    // Whole values lose their fraction in a ladder, so 3.0 prints as 3 while 1.5 stays 1.5.
    const Dict decimals{
        {"logics", Dict::array({Dict{{"logic", "poison"},
                                     {"values", Dict{{"value", {1.5, 3.0, 4.5, 6.0, 9.0}}}}}})}};
    // Tier 9 is past the five values and falls back to the last one, which happens to be 9 as
    // well.
    EXPECT_EQ(VhMatchHud::_logic_formula(decimals, 9), "Яд = 1.5 / 3 / 4.5 / 6 / 9   →   сейчас 9");
    // With several tracks each gets its own line and its name after the comma; in the single-track
    // cases above "значение" is left out. A track with one value has no ladder to mark, so it ends
    // without the arrow. A key without a Russian name, such as "wobble", is printed as it is.
    const Dict tracks{{"logics", Dict::array({Dict{{"logic", "poison"},
                                                   {"values", Dict{{"value", {4}},
                                                                   {"chance", {10, 20}},
                                                                   {"wobble", {1, 2}}}}}})}};
    EXPECT_EQ(VhMatchHud::_logic_formula(tracks, 1),
              "Яд, значение = 4\nЯд, шанс = 10 / 20   →   сейчас 10\n"
              "Яд, wobble = 1 / 2   →   сейчас 1");
    // A ready-made formula is shown word for word when the record has no logics, and a record with
    // neither gives an empty string.
    EXPECT_EQ(VhMatchHud::_logic_formula(Dict{{"formula", "своя"}}, 1), "своя");
    EXPECT_EQ(VhMatchHud::_logic_formula(Dict::object(), 1), "");
}

TEST(VhMatchHudTexts, ManaLineOnlyForUltimates) {
    // The mana cost keeps its decimal, 100.0, unlike the ladder values above, which drop a zero
    // fraction.
    const Dict ultimate{{"name", "Буря"}, {"manaCost", 100.0}, {"description", "Хаос."}};
    const Dict info = VhMatchHud::_hero_ability_info(ultimate, "h_warden", "ultimate");
    EXPECT_EQ(dict::get_string(info, "formula"), "Мана = 100.0");
    EXPECT_EQ(dict::get_string(info, "kind"), "Ультимативная");
    EXPECT_TRUE(dict::get_bool(info, "ult"));

    // From an empty record the name, the kind and the description all fall back to texts chosen by
    // the last argument, so the tooltip still has something to say.
    const Dict passive = VhMatchHud::_hero_ability_info(Dict::object(), "h_warden", "passive");
    EXPECT_EQ(dict::get_string(passive, "name"), "Пассивка");
    EXPECT_EQ(dict::get_string(passive, "kind"), "Пассивная");
    EXPECT_EQ(dict::get_string(passive, "description"), "Пассивная способность");
    EXPECT_EQ(dict::get_string(passive, "formula"), "");
    EXPECT_FALSE(dict::get_bool(passive, "ult"));
}

TEST(VhMatchHudTexts, TermBlocksFromStylesAndStemsAtMostTwo) {
    // The inflected "заморозки" is found by its stem and titled with the glossary's "Мороз", while
    // "урон" adds no block.
    const Dict one = VhMatchHud::_term_blocks({}, "Наносит урон и вызывает заморозки.");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(dict::get_string(one[0], "title"), "Мороз");
    // The styles come before the stems found in the text and keep their order. Poison and fury
    // already fill both places, so the frost in "заморозки" is dropped.
    const Dict two = VhMatchHud::_term_blocks({"sect_poison", "sect_fury", ""}, "заморозки");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(dict::get_string(two[0], "title"), "Яд");
    EXPECT_EQ(dict::get_string(two[1], "title"), "Ярость");
    // A style outside the glossary is titled by its Russian name.
    const Dict other = VhMatchHud::_term_blocks({"sect_attack"}, "");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(dict::get_string(other[0], "title"), "Натиск");
    // A style with neither a glossary entry nor a Russian name is left out instead of showing its
    // raw key.
    EXPECT_EQ(VhMatchHud::_term_blocks({"sect_unknown"}, "").size(), 0u);
}

TEST(VhMatchHudTexts, CardTipAndRarities) {
    // The card has an id but no name and no description, so the tip has to fall back for both.
    const Dict card{{"id", "venom"},
                    {"rarity", "Legendary"},
                    {"sect", "sect_poison"},
                    {"secondarySects", Dict::array({"sect_ice"})},
                    {"logics", Dict::array({Dict{{"logic", "poison"},
                                                 {"values", Dict{{"value", {4, 8, 12}}}}}})}};
    const Dict info = VhMatchHud::_card_tip_info(card, 1);
    // The fallback is a general word and not the id "venom", which a player should not see.
    EXPECT_EQ(dict::get_string(info, "name"), "Способность");
    EXPECT_EQ(dict::get_string(info, "kind"), "Легендарная");
    EXPECT_TRUE(dict::get_bool(info, "ult"));
    // The card names a main and a secondary sect, and two blocks come out, which is also the limit
    // of _term_blocks.
    EXPECT_EQ(dict::get_array(info, "terms").size(), 2u);
    EXPECT_FALSE(dict::get_string(info, "description").empty());  // from the logic catalogue
    // A placeholder that no value can fill turns into a dash, so the raw %x% doesn't reach the
    // player.
    EXPECT_EQ(VhMatchHud::_card_text(Dict{{"description", "Просто %x%."}}, 1), "Просто —.");
    EXPECT_EQ(VhMatchHud::_card_text(Dict::object(), 1), "");
    EXPECT_EQ(VhMatchHud::_rarity_title("Rare"), "Редкая");
    // The kind is coarser than the title: Epic counts as ordinary here, while Legendary has a word
    // of its own.
    EXPECT_EQ(VhMatchHud::_rarity_kind("Epic"), "ОБЫЧНАЯ");
    EXPECT_EQ(VhMatchHud::_rarity_kind("Legendary"), "ЛЕГЕНДАРНАЯ");
}

}  // namespace
