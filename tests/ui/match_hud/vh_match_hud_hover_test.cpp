// The hover hero card on a stepped clock: opening from the roster, staying while the pointer
// moves between rows and card, the delayed hide, placement beside the row, the texts, the
// style grid, rebuilding by signature, Escape and a press outside.
#include <gtest/gtest.h>

#include <set>

#include "data/game_config.h"
#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/label.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/match_hud/vh_roster_row.h"

namespace {

class HoverTest : public ::testing::Test {
protected:
    HoverTest() : ui(QSize(1920, 1080)) {
        hud = new VhMatchHud();
        ui.stage()->add_child(hud);
        state = MatchPayloads::shop_phase();
        hud->apply_state(state, Dict::object(), "player");
        ui.step(2);
    }
    VhRosterRow* row(int i) { return hud->roster_row(i); }
    QString shown() { return hud->hover_card()->isVisible() ? hud->hover_player() : QString(); }
    QString text(const char* name) { return hud->hover_content()->find_as<Label>(name)->text(); }
    UiHarness ui;
    VhMatchHud* hud = nullptr;
    Dict state;
};

TEST_F(HoverTest, StaysBetweenRowsAndCardAndHidesAfterTheDelay) {
    const QString first = row(0)->meta("player_id").toString();
    const QString second = row(1)->meta("player_id").toString();
    ui.move(UiHarness::window_point(row(0)));
    EXPECT_EQ(shown(), first);
    ui.move(UiHarness::window_point(row(1)));  // the first row's hide is stale now
    EXPECT_EQ(shown(), second);
    hud->set_pointer_for_tests(QPointF(1500, 900));
    ui.step(20, 0.02);
    EXPECT_EQ(shown(), second);
    // Across into the card within the delay: it stays.
    ui.move(UiHarness::window_point(hud->hover_card()));
    ui.step(20, 0.02);
    EXPECT_EQ(shown(), second);
    // Out of both: gone 0.22 s later, not before.
    ui.move(QPointF(1500, 900));
    ui.step(10, 0.02);
    EXPECT_EQ(shown(), second);
    ui.step(3, 0.02);
    EXPECT_EQ(shown(), QString());
}

TEST_F(HoverTest, PlacementTextsAndGrid) {
    hud->_show_hover(row(0)->meta("player_id").toString());
    // The top row's centre is at 105 + 24 = 129: the top clamps to 16, the pointer sits 107 down.
    EXPECT_DOUBLE_EQ(hud->hover_card()->position().y(), 16);
    EXPECT_DOUBLE_EQ(hud->hover_pointer()->position().y(), 107);
    EXPECT_DOUBLE_EQ(hud->hover_card()->position().x(), 382);
    for (const auto& [streak, bonus] : {std::pair{4, 100}, std::pair{8, 150}}) {
        state["players"][0]["winStreak"] = streak;
        hud->apply_state(state, Dict::object(), "player");
        EXPECT_TRUE(text("HoverNote").contains(QString("+%1 золота").arg(bonus))) << streak;
    }
    Dict all = Dict::array();
    for (std::string_view id : GameConfig::STYLE_IDS) all.push_back(std::string(id));
    state["activeStyles"] = all;
    hud->apply_state(state, Dict::object(), "player");
    ui.step(2);
    std::set<double> rows;
    for (Control* cell : hud->hover_content()->find("HoverStyles")->child_controls()) rows.insert(cell->position().y());
    EXPECT_EQ(rows.size(), 4u);
    UiHarness::save(ui.render(), "hud_hover.png");
    EXPECT_EQ(text("HeroCardPlayerName"), QString::fromStdString(dict::get_string(state["players"][0], "name")));
}

TEST_F(HoverTest, RebuiltOnlyWhenTheDataChange) {
    hud->_show_hover("bot_3");
    const int builds = hud->hover_builds();
    hud->apply_state(state, Dict::object(), "player");
    EXPECT_EQ(hud->hover_builds(), builds);
    state["nextDamageByPlayerId"] = Dict{{"bot_3", 7}};
    hud->apply_state(state, Dict::object(), "player");
    EXPECT_EQ(hud->hover_builds(), builds + 1);
    EXPECT_EQ(text("HoverDamage"), "7");
    // The player gone from the state closes the card.
    Dict without = state;
    without["players"].erase(2);
    hud->apply_state(without, Dict::object(), "player");
    EXPECT_EQ(shown(), QString());
}

TEST_F(HoverTest, EscapeAndAPressOutsideClose) {
    hud->_show_hover("bot_3");
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(shown(), QString());
    hud->_show_hover("bot_3");
    ui.click(UiHarness::window_point(hud->hover_card()));  // inside: stays
    EXPECT_EQ(shown(), "bot_3");
    ui.click(QPointF(1000, 500));
    EXPECT_EQ(shown(), QString());
}

}  // namespace
