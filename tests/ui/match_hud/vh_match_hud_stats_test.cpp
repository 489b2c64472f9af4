// The combat statistics panel and the duel intake: which duel is the viewer's, the rows and
// their figures, the signature that spares rebuilds, the colours of entries and the fold.
#include <gtest/gtest.h>

#include "data/gladiator_db.h"
#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/match_hud/vh_battle_bars.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

Dict entry(const char* key, const char* name, double amount, double percent, const char* colour = "#da5846") {
    return Dict{{"key", key}, {"name", name}, {"amount", amount}, {"percent", percent},
                {"color", colour}, {"styleId", "sect_attack"}};
}

Dict fighter(const char* id, Dict dealt = Dict::array()) {
    return Dict{{"playerId", id}, {"hp", 500.0}, {"maxHp", 1000.0},
                {"damageStats", Dict{{"total", 0}, {"entries", std::move(dealt)}}}};
}

Dict frame_of(std::vector<std::pair<Dict, Dict>> duels) {
    Dict list = Dict::array();
    for (auto& [left, right] : duels) list.push_back(Dict{{"left", left}, {"right", right}});
    return Dict{{"duels", list}};
}

class StatsTest : public ::testing::Test {
protected:
    StatsTest() : ui(QSize(1920, 1080)) {
        hud = new VhMatchHud();
        ui.stage()->add_child(hud);
    }
    void feed(const Dict& frame, const char* viewer = "me") {
        hud->apply_state(Dict{{"phase", "Combat"}, {"humanId", "me"}}, frame, viewer);
    }
    std::vector<Control*> rows() { return hud->stats_rows()->child_controls(); }
    UiHarness ui;
    VhMatchHud* hud = nullptr;
};

TEST_F(StatsTest, IntakeFindsTheViewersOwnDuel) {
    struct Row {
        Dict frame;
        bool duel;
        const char* viewer_side;  // the id kept as the viewer's side
        bool left;
    };
    const Row cases[] = {
        {frame_of({{fighter("me"), fighter("b")}}), true, "me", true},
        {frame_of({{fighter("b"), fighter("me")}}), true, "me", false},
        // The ghost of "me" fights later in the frame; his own duel comes first.
        {frame_of({{fighter("c"), fighter("me")}, {fighter("d"), fighter("me$clone")}}), true, "me", false},
        {frame_of({{fighter("me$clone"), fighter("d")}}), true, "me$clone", true},
        {frame_of({{fighter("b"), fighter("c")}}), false, "me$clone", true},
        {Dict::object(), false, "me$clone", true},
    };
    for (const Row& row : cases) {
        feed(row.frame);
        EXPECT_EQ(hud->has_duel(), row.duel);
        EXPECT_EQ(dict::get_string(hud->viewer_side(), "playerId"), row.viewer_side);
        // The bars always show the duel's left side on the left.
        if (row.duel) {
            EXPECT_EQ(hud->battle_bars()->half(0).badges[0].node->meta("player_id").toString().toStdString(),
                      dict::get_string(row.frame["duels"][row.left ? 0 : 0]["left"], "playerId"));
        }
    }
    // Without a duel the bars go and the rows stay.
    feed(frame_of({{fighter("me", Dict::array({entry("basic_attack", "x", 10, 1)})), fighter("b")}}));
    ui.step(20);
    EXPECT_TRUE(hud->battle_bars_panel()->isVisible());
    feed(frame_of({{fighter("b"), fighter("c")}}));
    ui.step(20);
    EXPECT_FALSE(hud->battle_bars_panel()->isVisible());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(StatsTest, RowsFiguresSharesAndSignature) {
    EXPECT_EQ(hud->stats_total()->text(), "0");
    EXPECT_TRUE(hud->stats_tab(0)->meta("selected").toBool());
    const Dict dealt = Dict::array({entry("card_x", "Клинок", 999.6, 1.3), entry("card_x", "card_x", 0.6, -0.2, "nonsense"),
                                    entry("basic_attack", "Удар", 5, 0.5)});
    feed(frame_of({{fighter("me", dealt), fighter("b")}}));
    ASSERT_EQ(rows().size(), 3u);
    auto text = [&](size_t i, const char* name) { return rows()[i]->find_as<Label>(name)->text(); };
    EXPECT_EQ(text(0, "StatsAmount"), "1 000");
    EXPECT_EQ(text(0, "StatsShare"), "100%");
    EXPECT_DOUBLE_EQ(rows()[0]->meta("share").toDouble(), 1.0);
    EXPECT_EQ(text(1, "StatsAmount"), "1");
    EXPECT_EQ(text(1, "StatsShare"), "0%");
    EXPECT_EQ(text(1, "StatsName"), QString::fromUtf8("—"));  // the name is its key
    EXPECT_EQ(rows()[1]->find_as<Label>("StatsAmount")->style().color, VhMatchHud::STEEL200);
    EXPECT_EQ(text(2, "StatsName"), QString::fromUtf8("Обычная атака"));
    EXPECT_EQ(hud->stats_total()->text(), "1 006");

    const int rebuilds = hud->stats_rebuilds();
    feed(frame_of({{fighter("me", dealt), fighter("b")}}));
    ui.step(2);
    ui.click(UiHarness::window_point(hud->stats_tab(0)));  // the selected tab again
    EXPECT_EQ(hud->stats_rebuilds(), rebuilds);
    ui.click(UiHarness::window_point(hud->stats_tab(1)));
    EXPECT_EQ(hud->stats_rebuilds(), rebuilds + 1);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(hud->stats_total()->text(), "0");
}

TEST(StatsTexts, GroupedIntegersAndColours) {
    const std::pair<long long, const char*> rows[] = {
        {0, "0"}, {999, "999"}, {1000, "1 000"}, {1000000, "1 000 000"}, {-4200, "-4 200"}, {1001, "1 001"}};
    for (const auto& [value, text] : rows) EXPECT_EQ(VhMatchHud::_grouped_int(value), text) << value;
    EXPECT_EQ(VhMatchHud::entry_colour(Dict{{"color", "#41d170"}}), QColor(0x41, 0xd1, 0x70));
    EXPECT_EQ(VhMatchHud::entry_colour(Dict{{"color", "(1, 0, 0, 1)"}}), VhMatchHud::STEEL200);
    EXPECT_EQ(VhMatchHud::entry_colour(Dict{{"color", 5}}), VhMatchHud::STEEL200);
    EXPECT_EQ(VhMatchHud::entry_colour(Dict::object()), VhMatchHud::STEEL200);
    // Ultimate and passive rows take the hero's ability names, with fallbacks.
    EXPECT_EQ(VhMatchHud::stat_face(Dict{{"key", "x_ult"}}, "").name, QString::fromUtf8("Ультимейт"));
    EXPECT_EQ(VhMatchHud::stat_face(Dict{{"key", "s11_passive"}}, "").name, QString::fromUtf8("Пассивка"));
    EXPECT_EQ(VhMatchHud::stat_face(Dict{{"key", "x_ult"}}, "").tint, VhMatchHud::GOLD300);
    // A hero's passive booked under its own id is named as the hero names it, not "—".
    const Dict& viper = GladiatorDB::get_gladiator("viper");
    const std::string passive = dict::get_string(dict::get_object(viper, "passive"), "id");
    ASSERT_FALSE(passive.empty());
    const VhMatchHud::StatFace face =
        VhMatchHud::stat_face(Dict{{"key", passive}, {"name", passive}}, "viper");
    EXPECT_EQ(face.name.toStdString(), dict::get_string(dict::get_object(viper, "passive"), "name"));
    EXPECT_EQ(VhMatchHud::stat_face(Dict{{"key", passive}, {"name", passive}}, "ursa").name,
              QString::fromUtf8("—")) << "another hero's key stays unnamed";
}

TEST_F(StatsTest, FoldStopsTheRunningAnimation) {
    Control* panel = hud->stats_panel();
    hud->toggle_stats_panel();
    EXPECT_TRUE(hud->stats_collapsed());
    EXPECT_EQ(hud->stats_fold_button()->text(), QString::fromUtf8("▸"));
    EXPECT_FALSE(hud->stats_rows()->is_visible_in_tree());
    ui.step(30, 0.02);
    EXPECT_DOUBLE_EQ(panel->size().height(), 40);
    hud->toggle_stats_panel();
    ui.step(5, 0.02);
    const double midway = panel->size().height();
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 286);
    hud->toggle_stats_panel();  // folds again from where the unfold stands
    ui.step(1, 0.02);
    EXPECT_LT(panel->size().height(), midway);
    ui.step(30, 0.02);
    EXPECT_DOUBLE_EQ(panel->size().height(), 40);
    EXPECT_EQ(panel->position().y(), 1080 - 220 - 286);
}

}  // namespace
