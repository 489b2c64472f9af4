// The style pieces of the arena HUD: rail counts and thresholds, the blocked strip, the style
// tooltip's card list and texts, the effect tooltip, and whose figures each of them shows.
#include <gtest/gtest.h>

#include "data/game_config.h"
#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/match_hud/vh_battle_bars.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

Dict card(const char* id, const char* rarity, const char* sect, Dict secondary = Dict::array()) {
    return Dict{{"id", id}, {"name", id}, {"rarity", rarity}, {"sect", sect},
                {"secondarySects", std::move(secondary)}, {"description", "Яд %value%"},
                {"logics", Dict::array({Dict{{"logic", "poison"}, {"values", Dict{{"value", {2, 4, 6}}}}}})}};
}

std::vector<std::string> ids(const VhMatchHud::StyleCards& cards) {
    std::vector<std::string> out;
    for (const auto& entry : cards.shown) out.push_back(dict::get_string(entry.card, "id") + ":" + entry.state);
    return out;
}

TEST(StyleCards, RankStatesAndRemainingShare) {
    const Dict catalogue = Dict::array({
        card("rare_a", "Rare", "sect_poison"),        card("leg_a", "Legendary", "sect_poison"),
        card("common_a", "Common", "sect_poison"),    card("common_b", "Common", "sect_poison"),
        card("other", "Common", "sect_fury"),         card("rare_b", "Rare", "sect_poison"),
        card("common_c", "Common", "sect_poison"),
    });
    const Dict owned = Dict::array({"common_b", "common_b"});
    const auto at3 = VhMatchHud::_style_card_entries("sect_poison", 3, false, owned, &catalogue);
    EXPECT_EQ(ids(at3), (std::vector<std::string>{"common_b:owned", "leg_a:available", "rare_a:available",
                                                  "rare_b:available", "common_a:available"}));
    EXPECT_EQ(at3.shown[0].blurb, "Яд 4");  // filled in for the copies owned
    EXPECT_EQ(at3.shown[0].cap, 5);
    // Slots: 3 + 1 + 5 + 5 + 3 + 5 = 22, left 20: 91 %.
    EXPECT_EQ(at3.remaining_pct, 91);
    // Below the unlock levels the rarer cards are locked; blocked, nothing is available.
    const auto at0 = VhMatchHud::_style_card_entries("sect_poison", 0, false, owned, &catalogue);
    EXPECT_EQ(ids(at0)[1], "common_a:available");
    EXPECT_EQ(ids(at0)[3], "leg_a:locked");
    const auto blocked = VhMatchHud::_style_card_entries("sect_poison", 4, true, owned, &catalogue);
    for (const auto& entry : blocked.shown) EXPECT_NE(entry.state, "available");

    const Dict single = Dict::array({card("only", "Common", "sect_ice")});
    EXPECT_EQ(VhMatchHud::_style_card_entries("sect_ice", 0, false, owned, &single).remaining_pct, 100);
    EXPECT_EQ(VhMatchHud::_style_card_entries("sect_ice", 0, false, Dict::array({"only", "only"}), &single)
                  .remaining_pct,
              60);
    const auto none = VhMatchHud::_style_card_entries("sect_chaos", 4, false, owned, &single);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(none.remaining_pct, 100);

    // A Rare seen through its secondary style opens at that style's level 2.
    const Dict secondary = Dict::array({card("rare_ice", "Rare", "sect_fury", Dict::array({"sect_ice"}))});
    EXPECT_EQ(ids(VhMatchHud::_style_card_entries("sect_ice", 2, false, Dict::array(), &secondary)),
              std::vector<std::string>{"rare_ice:available"});
}

TEST(StyleTexts, PluralsBonusAndNumbers) {
    struct Row {
        int n;
        const char* text;
    };
    const Row rows[] = {{0, "эффекты не накоплены"}, {1, "1 эффект на цели"},   {21, "21 эффект на цели"},
                        {3, "3 эффекта на цели"},    {22, "22 эффекта на цели"}, {5, "5 эффектов на цели"},
                        {11, "11 эффектов на цели"}, {12, "12 эффектов на цели"}, {112, "112 эффектов на цели"}};
    for (const Row& row : rows) EXPECT_EQ(VhMatchHud::_effects_phrase(row.n), row.text) << row.n;

    const Dict style{{"description", " Урон +%dmg%%, щит %shield%, %gone%, %dmg% "},
                     {"passive", Dict{{"dmg", {5.0, 10.0, 15.0, 20.0}}, {"shield.value", {1.5, 3}}}}};
    EXPECT_EQ(VhMatchHud::_style_bonus_text(style), "Урон +5 / 10 / 15 / 20%, щит 1.5 / 3, —, 5 / 10 / 15 / 20");
    EXPECT_EQ(VhMatchHud::_style_bonus_text(Dict{{"description", "%x%"}, {"passive", Dict{{"x", 4}}}}), "—");
    EXPECT_EQ(VhMatchHud::_style_bonus_text(Dict{{"description", "  "}}), "Описание стиля не задано.");
    EXPECT_EQ(VhMatchHud::_pretty_num(Dict(7)), "7");
    EXPECT_EQ(VhMatchHud::_pretty_num(Dict(10.0)), "10");
    EXPECT_EQ(VhMatchHud::_pretty_num(Dict(2.25)), "2.25");
    EXPECT_EQ(VhMatchHud::_pretty_num(Dict("x")), "x");
}

class StyleHudTest : public ::testing::Test {
protected:
    StyleHudTest() : ui(QSize(1920, 1080)) {
        hud = new VhMatchHud();
        ui.stage()->add_child(hud);
    }
    Control* rail_icon(const char* style) { return hud->style_rail()->find(QString("RailIcon_") + style); }
    QString tip_title() { return hud->style_tip_box()->find_as<Label>("StyleTitle")->text(); }
    QString tip_line() { return hud->style_tip_box()->find_as<Label>("StyleEffects")->text(); }
    UiHarness ui;
    VhMatchHud* hud = nullptr;
};

TEST_F(StyleHudTest, RailCountsThresholdsAndActiveStyles) {
    Dict state = MatchPayloads::shop_phase();
    Dict& me = state["players"][0];
    me.erase("cards");
    me["styleCounts"] = Dict{{"sect_fury", 4}, {"sect_ice", 25}, {"sect_poison", 45}};
    state.erase("activeStyles");
    state["blockedStyles"] = Dict::array({"sect_attack", "sect_evade", "sect_health", "sect_wisp", "sect_chaos"});
    hud->apply_state(state, Dict::object(), "player");
    struct Row {
        const char* style;
        const char* badge;
        bool dimmed;
    };
    const Row rows[] = {{"sect_ulti", "0/4", true}, {"sect_fury", "4/10", false},
                        {"sect_ice", "25/40", false}, {"sect_poison", "45/40", false}};
    for (const Row& row : rows) {
        EXPECT_EQ(rail_icon(row.style)->find_as<Label>("RailCount")->text(), row.badge) << row.style;
        EXPECT_EQ(rail_icon(row.style)->meta("dimmed").toBool(), row.dimmed) << row.style;
    }
    int shown = 0;
    for (Control* icon : hud->rail_icons()) shown += icon->isVisible();
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(hud->locked_strip()->find("BlockedRow")->child_controls().size(), 5u);

    // All thirteen: the icons shrink to stay inside the rail, the strip empties.
    Dict all = Dict::array();
    for (std::string_view id : GameConfig::STYLE_IDS) all.push_back(std::string(id));
    state["activeStyles"] = all;
    state["blockedStyles"] = Dict::array();
    hud->apply_state(state, Dict::object(), "player");
    ui.step(2);
    shown = 0;
    for (Control* icon : hud->rail_icons()) {
        shown += icon->isVisible();
        EXPECT_LE(icon->rect().bottom(), hud->style_rail()->size().height());
    }
    EXPECT_EQ(shown, 13);
    EXPECT_TRUE(hud->locked_strip()->find("BlockedRow")->child_controls().empty());
}

TEST_F(StyleHudTest, SpectatedCountsButTheHumansLevels) {
    Dict state = MatchPayloads::combat();
    state["players"][0]["styleCounts"] = Dict{{"sect_poison", 12}};
    state["players"][0].erase("cards");
    state["players"][2]["styleCounts"] = Dict{{"sect_poison", 3}};
    state["players"][2].erase("cards");
    Dict frame = MatchPayloads::combat_frame();
    frame["duels"][1]["left"]["poisonStacks"] = 4.5;  // bot_3, the watched fighter
    hud->apply_state(state, frame, "bot_3");
    EXPECT_EQ(rail_icon("sect_poison")->find_as<Label>("RailCount")->text(), "3/4");
    EXPECT_FALSE(rail_icon("sect_poison")->isVisible());  // not among this match's active styles
    hud->_show_style_tip(hud->bag_button(), "sect_poison");
    EXPECT_TRUE(hud->style_tip()->isVisible());
    EXPECT_EQ(tip_title(), QString::fromUtf8("%1 (2/4)").arg(QString::fromStdString(GameConfig::style_name("sect_poison"))));
    EXPECT_EQ(tip_line(), QString::fromUtf8("5 эффектов на цели"));
    EXPECT_EQ(hud->style_tip_box()->find_as<Label>("StyleNote")->text(),
              QString::fromUtf8("Уровень 2 · прогресс 12 / 20. Пороги: 4 / 10 / 20 / 40."));
    EXPECT_FALSE(hud->plain_tip()->isVisible());
    EXPECT_FALSE(hud->ability_tip()->isVisible());

    // Outside Combat nothing is accumulated; a blocked style says so.
    Dict shop = MatchPayloads::shop_phase();
    shop["blockedStyles"] = Dict::array({"sect_poison"});
    hud->apply_state(shop, Dict::object(), "player");
    hud->_show_style_tip(hud->bag_button(), "sect_fury");
    EXPECT_EQ(tip_line(), QString::fromUtf8("эффекты не накоплены"));
    hud->_show_style_tip(hud->bag_button(), "sect_poison");
    EXPECT_EQ(tip_line(), QString::fromUtf8("Стиль заблокирован в этом матче"));
    EXPECT_EQ(hud->style_tip_box()->find_as<Label>("StyleNote")->text(),
              QString::fromUtf8("Стиль заблокирован в этом матче, эффекты не накапливаются."));
    for (Control* row : hud->style_tip_box()->child_controls())
        if (row->objectName() == "StyleCardRow") {
            EXPECT_NE(row->meta("state").toString(), "available");
        }
}

TEST_F(StyleHudTest, UnknownStyleShowsFallbacksAndNoCards) {
    hud->apply_state(MatchPayloads::shop_phase(), Dict::object(), "player");
    hud->_show_style_tip(hud->bag_button(), "sect_unknown");
    EXPECT_EQ(tip_title(), "sect_unknown (0/4)");
    EXPECT_NE(hud->style_tip_box()->find("NoCards"), nullptr);
    EXPECT_EQ(hud->style_tip_box()->find_as<Label>("RemainingPct")->text(), "100%");
    EXPECT_DOUBLE_EQ(hud->style_tip_box()->find("RemainingTrack")->meta("share").toDouble(), 1.0);
    hud->_show_style_tip(hud->bag_button(), "");  // an empty id: nothing changes
    EXPECT_EQ(tip_title(), "sect_unknown (0/4)");
}

TEST_F(StyleHudTest, EffectTipNamesTheHolderAndItsSources) {
    Dict frame = MatchPayloads::combat_frame();
    Dict& enemy = frame["duels"][0]["right"];  // bot_2 against the viewer
    enemy["poisonStacks"] = 7;
    enemy["styleApplications"] = Dict{{"sect_poison", Dict::array({Dict{{"key", "venom"}, {"name", "Укус"}, {"amount", 5.5}},
                                                                  7, Dict{{"key", "s11_passive"}, {"count", 2}}})}};
    hud->apply_state(MatchPayloads::combat(), frame, "player");
    ui.step(20);
    hud->_show_effect_tip(hud->bag_button(), "sect_poison", "bot_2");
    EXPECT_EQ(tip_title(), QString::fromStdString(GameConfig::style_name("sect_poison")));
    EXPECT_EQ(tip_line(), QString::fromUtf8("7 эффектов на цели"));
    std::vector<QString> amounts;
    for (Control* row : hud->style_tip_box()->child_controls())
        if (row->objectName() == "SourceRow")
            amounts.push_back(row->find_as<Label>("SourceAmount")->text());
    EXPECT_EQ(amounts, (std::vector<QString>{"6", "2"}));  // the entry that is no record is skipped
    hud->_show_effect_tip(hud->bag_button(), "sect_poison", "player");
    EXPECT_EQ(tip_line(), QString::fromUtf8("эффекты не наложены"));
    EXPECT_EQ(hud->style_tip_box()->find("SourcesCaption"), nullptr);

    // The bars' badges open it; an anchor on the right half opens it to the left.
    Control* badge = hud->battle_bars()->half(1).badges[2].node;
    ui.move(UiHarness::window_point(badge));
    EXPECT_TRUE(hud->style_tip()->isVisible());
    EXPECT_EQ(tip_line(), QString::fromUtf8("7 эффектов на цели"));
    ui.move(QPointF(960, 500));
    EXPECT_FALSE(hud->style_tip()->isVisible());
    hud->_show_style_tip(rail_icon("sect_ice"), "sect_ice");
    EXPECT_LT(hud->style_tip()->mapRectToScene(hud->style_tip()->local_rect()).right(),
              rail_icon("sect_ice")->mapRectToScene(rail_icon("sect_ice")->local_rect()).left());
}

}  // namespace
