// The roster of the arena HUD: its order and group breaks, hidden slots, tones and marks, the
// badge rebuilt only for a new signature, the lives rings, the duel brackets and the row click.
#include <gtest/gtest.h>

#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/match_hud/vh_face_image.h"
#include "ui/match_hud/vh_lives_ring.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/match_hud/vh_roster_links.h"
#include "ui/match_hud/vh_roster_row.h"

#undef emit

namespace {

Dict person(const char* id, int lives, int slot, bool eliminated = false) {
    return Dict{{"id", id}, {"name", id}, {"lives", lives}, {"slot", slot}, {"eliminated", eliminated}};
}

// Reduces a layout to its ids so that it compares with a plain list. breaks, when given, is
// appended to and not cleared here, so a caller that reuses the vector clears it first. The places
// hold pointers to player records, so the state behind them has to stay alive during the call.
std::vector<std::string> order(const std::vector<VhMatchHud::RosterPlace>& places,
                               std::vector<std::string>* breaks = nullptr) {
    std::vector<std::string> ids;
    for (const auto& place : places) {
        ids.push_back(dict::get_string(*place.player, "id"));
        if (breaks && place.break_after) breaks->push_back(ids.back());
    }
    return ids;
}

TEST(RosterLayout, OrderAndBreaksByPhase) {
    Dict players = Dict::array({person("E", 30, 5), person("A", 40, 1), person("B", 40, 2),
                                person("C", 10, 3), person("D", 20, 4), person("X", 0, 6, true)});
    // Outside Combat: lives, then slot; the eliminated last; no breaks.
    Dict shop{{"phase", "Shop"}, {"players", players}};
    std::vector<std::string> breaks;
    // A and B tie at 40 lives and slots 1 and 2 settle it; then E with 30, D with 20, C with 10. X
    // closes the list as the eliminated one.
    EXPECT_EQ(order(VhMatchHud::_player_layout(shop), &breaks),
              (std::vector<std::string>{"A", "B", "E", "D", "C", "X"}));
    EXPECT_TRUE(breaks.empty());

    Dict combat{{"phase", "Combat"}, {"players", players}};
    // Here the pairings set the order, left before right, not the lives: C with 10 comes before D
    // with 20, and E with 30 after both. A$clone is no player's id, so it adds no row and A is not
    // listed twice. X is in no pairing and goes last.
    combat["pairings"] = Dict::array({Dict{{"leftId", "A"}, {"rightId", "B"}},
                                      Dict{{"leftId", "C"}, {"rightId", "D"}},
                                      Dict{{"leftId", "E"}, {"rightId", "A$clone"}}});
    breaks.clear();
    EXPECT_EQ(order(VhMatchHud::_player_layout(combat), &breaks),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "X"}));
    // A break follows each pairing, also after E, who stands alone, because X comes below.
    EXPECT_EQ(breaks, (std::vector<std::string>{"B", "D", "E"}));

    // A creep round: one player per pairing, the creeps' own records never listed.
    Dict creeps{{"phase", "Combat"}, {"creepRound", true}};
    // With 99 lives the creep's record would lead the list if it were sorted in with the players.
    // creep_B has no record at all, which the layout has to bear too.
    creeps["players"] = Dict::array({person("A", 40, 1), person("B", 30, 2),
                                     Dict{{"id", "creep_A"}, {"isCreep", true}, {"lives", 99}, {"slot", 90}}});
    creeps["pairings"] = Dict::array({Dict{{"leftId", "B"}, {"rightId", "creep_B"}, {"creep", true}},
                                      Dict{{"leftId", "A"}, {"rightId", "creep_A"}, {"creep", true}}});
    breaks.clear();
    EXPECT_EQ(order(VhMatchHud::_player_layout(creeps), &breaks), (std::vector<std::string>{"B", "A"}));
    // No break after A: nothing follows the last group.
    EXPECT_EQ(breaks, std::vector<std::string>{"B"});
}

class RosterTest : public ::testing::Test {
protected:
    RosterTest() : ui(QSize(1920, 1080)) {
        hud = new VhMatchHud();
        ui.stage()->add_child(hud);
    }
    // Looks a player up by the id the row carries, as the row number depends on phase and
    // pairings. A hidden slot does not count, whatever id its row holds. Returns nullptr when
    // nobody matches, and several callers dereference the result at once, so the id has to be in
    // the state applied last.
    VhRosterRow* row_of(const std::string& id) {
        for (int i = 0; i < 8; ++i) {
            VhRosterRow* row = hud->roster_row(i);
            if (row->meta("player_id").toString().toStdString() == id && hud->roster_slots()[i]->isVisible())
                return row;
        }
        return nullptr;
    }
    UiHarness ui;
    VhMatchHud* hud = nullptr;
};

TEST_F(RosterTest, SlotsTonesMarksAndGaps) {
    Dict state = MatchPayloads::combat();
    hud->apply_state(state, Dict::object(), "player");
    ui.step(2);
    for (Control* slot : hud->roster_slots()) EXPECT_TRUE(slot->isVisible());
    VhRosterRow* self = row_of("player");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->tone, "self");
    EXPECT_TRUE(self->find("SelfTag")->isVisible());
    EXPECT_EQ(self->find_as<Label>("Nick")->style().color, QColor(0xf1, 0xcc, 0x73));
    EXPECT_EQ(row_of("bot_2")->tone, "enemy");
    EXPECT_FALSE(row_of("bot_2")->find("SelfTag")->isVisible());
    EXPECT_EQ(row_of("bot_3")->tone, "plain");
    // Duels: player+bot_2, bot_3+bot_4, bot_5+bot_6, bot_7 (the ghost side is no row), bot_8.
    auto margin = [&](int i) {
        return static_cast<MarginContainer*>(hud->roster_slots()[size_t(i)])->margins().bottom();
    };
    // Slots 1, 3 and 5 end a pair and slot 6 holds bot_7 alone, so these carry the gap of 10; slot
    // 7 is the last row and has none.
    const double expected[] = {0, 10, 0, 10, 0, 10, 10, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(margin(i), expected[i]) << i;
    // The eliminated player's row is dimmed with a cross.
    VhRosterRow* gone = row_of("bot_8");
    EXPECT_NEAR(gone->modulate().alphaF(), 0.55, 0.01);
    EXPECT_EQ(gone->find("StatusBadge")->meta("key").toString(), "dead");

    // The last opponent keeps the enemy tone into the next phase; seven players hide slot 8.
    Dict prep = MatchPayloads::preparation(4);
    // The preparation state is given the fight's pairings, from which bot_2 can still be told as
    // the opponent after the phase has changed.
    prep["pairings"] = state["pairings"];
    prep["players"].erase(prep["players"].size() - 1);
    hud->apply_state(prep, Dict::object(), "player");
    EXPECT_EQ(row_of("bot_2")->tone, "enemy");
    EXPECT_FALSE(hud->roster_slots()[7]->isVisible());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(hud->roster_slots()[size_t(i)]->isVisible());
}

TEST_F(RosterTest, OfflineFaceIsDarkened) {
    Dict state = MatchPayloads::shop_phase();
    state["players"][2]["connected"] = false;
    hud->apply_state(state, Dict::object(), "player");
    VhRosterRow* row = row_of(dict::get_string(state["players"][2], "id"));
    // QColor compares its 16-bit channels exactly, so the expected tint is built with fromRgbF
    // from fractions. The 8-bit constructor would miss: 0.55 gives 36044, while 140 of 255 gives
    // 35980.
    EXPECT_EQ(row->find_as<VhFaceImage>("Avatar")->face_tint(), QColor::fromRgbF(0.55f, 0.58f, 0.62f));
    EXPECT_EQ(row->find("StatusBadge")->meta("key").toString(), "offline");
    EXPECT_EQ(row_of("player")->find_as<VhFaceImage>("Avatar")->face_tint(), QColor(255, 255, 255));
}

TEST_F(RosterTest, BadgeIsRebuiltOnlyForANewSignature) {
    Dict state = MatchPayloads::combat();
    state["fightStatusByPlayerId"] = Dict{{"bot_3", "Lost"}};
    state["players"][2]["lastDamageTaken"] = 6;
    hud->apply_state(state, Dict::object(), "player");
    Control* badge = row_of("bot_3")->find("StatusBadge");
    EXPECT_EQ(badge->find_as<Label>("LossFigure")->text(), QString::fromUtf8("−6"));
    hud->apply_state(state, Dict::object(), "player");
    EXPECT_EQ(row_of("bot_3")->find("StatusBadge"), badge);  // same signature, same badge
    state["players"][2]["lastDamageTaken"] = 9;
    hud->apply_state(state, Dict::object(), "player");
    Control* again = row_of("bot_3")->find("StatusBadge");
    // badge may be gone by now, so its address is compared and the control behind it is left
    // alone. The figure going from 6 to 9 is enough for a new signature.
    EXPECT_NE(again, badge);
    EXPECT_EQ(again->find_as<Label>("LossFigure")->text(), QString::fromUtf8("−9"));
}

TEST(RosterRings, RatioColoursByLives) {
    QImage shape(40, 40, QImage::Format_ARGB32);
    shape.fill(Qt::white);
    VhLivesRing ring(shape);
    struct Row {
        int lives;
        bool dead;
        double ratio;
        QColor filled;  // the colour at a quarter turn
        QColor past_half;  // the colour at 0.6 of a turn
    };
    // The ratio is lives / 50, held at 1: 24 gives 0.48, and 80 gives 1.0, not 1.6. Green starts
    // at exactly one half, so 24 and 25 lie on either side of the limit. Zero lives or a dead
    // player turn both sampled points grey, although 30 lives still report 0.6.
    const Row rows[] = {
        {24, false, 0.48, VhLivesRing::ORANGE, VhLivesRing::TRACK},
        {25, false, 0.5, VhLivesRing::GREEN, VhLivesRing::TRACK},
        {50, false, 1.0, VhLivesRing::GREEN, VhLivesRing::GREEN},
        {80, false, 1.0, VhLivesRing::GREEN, VhLivesRing::GREEN},
        {0, false, 0.0, VhLivesRing::GREY, VhLivesRing::GREY},
        {30, true, 0.6, VhLivesRing::GREY, VhLivesRing::GREY},
    };
    for (const Row& row : rows) {
        VhMatchHud::_paint_hp_ring(&ring, row.lives, row.dead);
        EXPECT_NEAR(ring.ratio(), row.ratio, 1e-9) << row.lives;
        EXPECT_EQ(ring.colour_at(0.25), row.filled) << row.lives;
        EXPECT_EQ(ring.colour_at(0.6), row.past_half) << row.lives;
    }
    // Painted pixels: twelve to three o'clock filled at 25 lives, nine o'clock the track.
    VhMatchHud::_paint_hp_ring(&ring, 25, false);
    // The image is 40 by 40 with its centre near (20, 20): x 36 is three o'clock, a quarter turn,
    // and x 3 is nine o'clock, three quarters, beyond the ratio of 0.5.
    EXPECT_EQ(ring.painted().pixelColor(36, 20).rgb(), VhLivesRing::GREEN.rgb());
    EXPECT_EQ(ring.painted().pixelColor(3, 20).rgb(), VhLivesRing::TRACK.rgb());
    const int recolours = ring.recolours();
    VhMatchHud::_paint_hp_ring(&ring, 25, false);
    EXPECT_EQ(ring.recolours(), recolours);
    VhMatchHud::_paint_hp_ring(nullptr, 25, false);  // a ring without its material: nothing
}

TEST_F(RosterTest, BracketsJoinRunningDuelsOnly) {
    Dict state = MatchPayloads::combat();
    hud->apply_state(state, Dict::object(), "player");
    ui.step(3);
    // player-bot_2, bot_3-bot_4, bot_5-bot_6 fight; the ghost pairing has no second row.
    ASSERT_EQ(hud->duel_brackets()->links.size(), 3u);
    EXPECT_EQ(hud->duel_brackets()->links[0].color.red(), 0xe9);  // gold for the human
    // A running duel's bracket stands in for the status of its two rows, so Status is hidden
    // there; bot_7, whose ghost pairing has no bracket, keeps it.
    EXPECT_FALSE(row_of("player")->find("Status")->isVisible());
    EXPECT_TRUE(row_of("bot_7")->find("Status")->isVisible());
    // The duel of bot_3 and bot_4 ends: its bracket goes, both badges come back.
    state["fightStatusByPlayerId"] = Dict{{"bot_3", "Won"}, {"bot_4", "Lost"}};
    hud->apply_state(state, Dict::object(), "player");
    ui.step(2);
    EXPECT_EQ(hud->duel_brackets()->links.size(), 2u);
    EXPECT_TRUE(row_of("bot_3")->find("Status")->isVisible());
    EXPECT_EQ(row_of("bot_3")->find("StatusBadge")->meta("key").toString(), "win");
    // A creep round draws none.
    hud->apply_state(MatchPayloads::creep_round(), Dict::object(), "player");
    ui.step(2);
    EXPECT_TRUE(hud->duel_brackets()->links.empty());
}

TEST_F(RosterTest, ClickClosesTheHoverCardBeforeSpectating) {
    hud->apply_state(MatchPayloads::shop_phase(), Dict::object(), "player");
    ui.step(2);
    VhRosterRow* row = row_of("bot_3");
    ui.move(UiHarness::window_point(row));
    EXPECT_EQ(hud->hover_player(), "bot_3");
    // A start value other than the empty string: if the signal never came, the last check would
    // fail instead of passing by accident.
    QString open_at_emit = "unset";
    QString asked;
    // The lambda runs inside the emit, so it reads hover_player at that very moment; reading after
    // the click could not tell whether the card closed before or after the signal.
    QObject::connect(hud, &VhMatchHud::spectate_requested, [&](const QString& id) {
        asked = id;
        open_at_emit = hud->hover_player();
    });
    ui.click(UiHarness::window_point(row));
    EXPECT_EQ(asked, "bot_3");
    EXPECT_EQ(open_at_emit, "");
}

}  // namespace
