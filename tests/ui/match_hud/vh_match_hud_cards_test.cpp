// The champion cards and the VS plate: stat texts, the live attack speed, when the enemy's
// card shows, the stance switch, the plate's entrance and exit, and the kept portrait layer.
#include <gtest/gtest.h>

#include <QPainter>

#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

#undef emit

namespace {

// Each test begins with a HUD that has had no state yet, which the VS plate test relies on for its
// first check.
class CardsTest : public ::testing::Test {
protected:
    CardsTest() : ui(QSize(1920, 1080)) {
        hud = new VhMatchHud();
        ui.stage()->add_child(hud);
    }
    UiHarness ui;
    VhMatchHud* hud = nullptr;
};

// Damage is rounded, 41.5 to 42, but chances are cut: 12.7 shows as 12% and 99.9 as 99%, so a
// chance just short of certain never reads 100%.
TEST_F(CardsTest, StatTextsAndLiveAttackSpeed) {
    Dict state = MatchPayloads::combat();
    state["players"][0]["stats"] = Dict{{"damage", 41.5}, {"attackSpeed", 1.3}, {"critChance", 12.7},
                                        {"evasionChance", 99.9}};
    hud->apply_state(state, Dict::object(), "player");
    // The reference stays valid through the later apply_state calls, since the HUD refills the
    // same card and does not make a new one.
    const auto& card = hud->own_card();
    EXPECT_EQ(card.values[0]->text(), "42");
    EXPECT_EQ(card.values[1]->text(), "1.30");
    EXPECT_EQ(card.values[2]->text(), "12%");
    EXPECT_EQ(card.values[3]->text(), "99%");
    EXPECT_EQ(card.pills[2]->meta("tip_body").toString(),
              QString::fromUtf8("Удвоенный урон обычной атаки\nСейчас: 12%"));
    struct Row {
        double live;
        QColor colour;
    };
    // The two speeds lie on either side of the point where the number turns gold: 1.36 is 0.06
    // above the base of 1.30 and counts as raised, while 1.34 is only 0.04 above and stays white.
    for (const Row& row : {Row{1.36, VhMatchHud::GOLD500}, Row{1.34, VhMatchHud::WHITE}}) {
        Dict frame = MatchPayloads::combat_frame();
        frame["duels"][0]["left"]["stats"] = Dict{{"attackSpeed", row.live}, {"attackSpeedBase", 1.30}};
        hud->apply_state(state, frame, "player");
        // The frame's live speed replaces the 1.30 from the state, in the same two-decimal form.
        EXPECT_EQ(card.values[1]->text(), QString::number(row.live, 'f', 2));
        EXPECT_EQ(card.values[1]->style().color, row.colour);
    }
}

TEST_F(CardsTest, EnemyCardOnlyInCombatWithAnOpponent) {
    hud->apply_state(MatchPayloads::combat(), Dict::object(), "player");
    EXPECT_TRUE(hud->enemy_card().panel->isVisible());
    EXPECT_EQ(hud->enemy_card().name->text(), QString::fromStdString(dict::get_string(MatchPayloads::combat()["players"][1], "name")));
    Dict prep = MatchPayloads::preparation(4);
    // With the pairings of a fight copied in, the viewer has an opponent here too, so it is the
    // phase that hides the enemy's card.
    prep["pairings"] = MatchPayloads::combat()["pairings"];
    hud->apply_state(prep, Dict::object(), "player");
    EXPECT_FALSE(hud->enemy_card().panel->isVisible());
    EXPECT_TRUE(hud->own_card().panel->isVisible());
    // The eliminated bot_8 has no pairing: no enemy card in Combat, its own card still shows.
    hud->apply_state(MatchPayloads::combat(), Dict::object(), "bot_8");
    EXPECT_FALSE(hud->enemy_card().panel->isVisible());
    EXPECT_TRUE(hud->own_card().panel->isVisible());
    // An id with the "$clone" suffix must still find its opponent.
    EXPECT_EQ(VhMatchHud::_enemy_of(MatchPayloads::combat(), "bot_2$clone"), "bot_7");
}

// Three conditions must hold together: a phase other than Combat, the human as the viewer, and
// troll_warlord as the hero. The last three rows that expect false break one condition each.
TEST_F(CardsTest, StanceSwitchOnlyOnTheHumansOwnCardBetweenFights) {
    struct Row {
        const char* phase;
        const char* viewer;  // whose card is the viewer's
        const char* hero;
        bool own_switch;
    };
    const Row rows[] = {
        {"Shop", "player", "troll_warlord", true},       {"Preparation", "player", "troll_warlord", true},
        {"RoundResult", "player", "troll_warlord", true}, {"Combat", "player", "troll_warlord", false},
        {"Shop", "player", "h_warden", false},           {"Shop", "bot_2", "troll_warlord", false},
    };
    int presses = 0;
    QObject::connect(hud, &VhMatchHud::stance_pressed, [&] { ++presses; });
    for (const Row& row : rows) {
        Dict state = MatchPayloads::combat();
        state["phase"] = row.phase;
        // All players get the hero, so in Combat the enemy's card shows a stance as well and has
        // to refuse the switch for a reason other than the hero.
        for (Dict& p : state["players"]) p["gladiatorId"] = row.hero;
        // Only the first player is melee. The check of the stance text after the loop depends on
        // it.
        state["players"][0]["s11TrollMelee"] = true;
        hud->apply_state(state, Dict::object(), row.viewer);
        // The click position is taken from the laid-out card, so the new state needs its frames
        // first.
        ui.step(2);
        const auto& own = hud->own_card();
        EXPECT_EQ(own.switchable, row.own_switch) << row.phase << row.viewer << row.hero;
        // The stance label depends on the hero alone and stays visible where switching is not
        // allowed.
        EXPECT_EQ(own.stance->isVisible(), std::string(row.hero) == "troll_warlord");
        // The counter runs on over all the rows, so each row compares against its own starting
        // value.
        const int before = presses;
        ui.click(UiHarness::window_point(own.passive));
        EXPECT_EQ(presses - before, row.own_switch ? 1 : 0) << row.phase << row.viewer;
        if (std::string(row.phase) == "Combat") {
            const auto& enemy = hud->enemy_card();
            EXPECT_FALSE(enemy.switchable);
            EXPECT_TRUE(enemy.stance->isVisible());
            ui.click(UiHarness::window_point(enemy.passive));
            // The count includes the earlier click on the own card, so zero here means that
            // neither icon reacted during the fight.
            EXPECT_EQ(presses - before, 0);
        }
    }
    EXPECT_EQ(hud->own_card().stance->text(), QString::fromUtf8("МОРОЗ ⇄"));  // bot_2 is not melee
    // The card is still as the last row left it, with bot_2 as the viewer. The hint about pressing
    // the icon between fights is part of the description even though this card cannot be switched.
    const Dict info = VhMatchHud::ability_info(hud->own_card().passive);
    EXPECT_NE(dict::get_string(info, "description").find("\n\nНажмите на иконку между боями"), std::string::npos);
}

// The order of the steps matters: the plate is driven without a state, then cut short during its
// entrance, then left to its own timer, and last closed by the shop.
TEST_F(CardsTest, VsPlateEntranceAndExit) {
    hud->show_vs("player", "bot_2");  // no state yet
    EXPECT_FALSE(hud->vs_plate()->isVisible());
    hud->apply_state(MatchPayloads::combat(), Dict::object(), "player");
    hud->hide_vs();  // hidden already
    EXPECT_FALSE(hud->vs_hiding());
    hud->show_vs("player", "bot_2");
    EXPECT_TRUE(hud->vs_plate()->isVisible());
    EXPECT_DOUBLE_EQ(hud->vs_plate()->opacity(), 0.0);
    // 0.09 s, early enough to find the plate still fading in.
    ui.step(3, 0.03);
    const double midway = hud->vs_plate()->opacity();
    EXPECT_GT(midway, 0.0);
    hud->hide_vs();  // cuts the entrance short
    EXPECT_TRUE(hud->vs_hiding());
    // The exit starts from the opacity reached so far. Starting from full opacity would make the
    // plate flash.
    EXPECT_DOUBLE_EQ(hud->vs_plate()->opacity(), midway);
    ui.step(1, 0.03);
    EXPECT_LT(hud->vs_plate()->opacity(), midway);
    ui.step(20, 0.03);
    EXPECT_FALSE(hud->vs_plate()->isVisible());
    EXPECT_FALSE(hud->vs_hiding());
    // Left alone it hides itself after 1.8 s (once the first call's timer has run out, as
    // earlier timers are not cancelled); the shop hides it at once.
    ui.step(40, 0.03);
    // 64 steps of 0.03 s, or 1.92 s, have passed since the first show, so its 1.8 s timer can no
    // longer hide this second plate early.
    hud->show_vs("player", "bot_2");
    // 1.5 s is short of the 1.8 s limit. The next 20 steps bring it to 2.1 s, past the limit.
    ui.step(50, 0.03);
    EXPECT_TRUE(hud->vs_plate()->isVisible());
    ui.step(20, 0.03);
    // Either answer is accepted, as the exit may be running or already finished at this moment.
    EXPECT_TRUE(hud->vs_hiding() || !hud->vs_plate()->isVisible());
    ui.step(20, 0.03);
    EXPECT_FALSE(hud->vs_plate()->isVisible());
    hud->show_vs("player", "bot_2");
    hud->set_shop_allowed(true);
    hud->show_shop(true);
    // Checked without a step in between: opening the shop skips the fade.
    EXPECT_FALSE(hud->vs_plate()->isVisible());
}


// The portrait keeps its cut and veiled layer between paints: a new face or a new box must
// show as a portrait made fresh for it would.
QImage painted(Control* control) {
    // The control paints straight into an image of its own size, without the stage, so two
    // portraits can be compared pixel by pixel. The black ground makes transparent parts equal in
    // both.
    QImage out(control->size().toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter painter(&out);
    control->paint(&painter, nullptr, nullptr);
    painter.end();
    return out;
}

TEST_F(CardsTest, KeptPortraitFollowsANewFaceAndBox) {
    Dict state = MatchPayloads::combat();
    hud->apply_state(state, Dict::object(), "player");
    Control* face = hud->own_card().portrait;
    face->set_size(QSizeF(132, 158));
    const QImage first = painted(face);
    EXPECT_EQ(painted(face), first);
    const std::string other = dict::get_string(state["players"][1], "gladiatorId");
    // If both players had the same hero, the portrait would have no reason to change and the
    // inequality below would fail for the wrong cause.
    ASSERT_NE(other, dict::get_string(state["players"][0], "gladiatorId"));
    state["players"][0]["gladiatorId"] = other;
    hud->apply_state(state, Dict::object(), "player");
    // A portrait painted once only, at the given size, for the changed state.
    UiHarness fresh_ui(QSize(1920, 1080));
    // Every call makes another HUD, so its portrait has no kept layer from an earlier face or
    // size. The size is set after the state, as it was for the tested portrait.
    const auto fresh = [&](QSizeF size) {
        auto* other_hud = new VhMatchHud();
        fresh_ui.stage()->add_child(other_hud);
        other_hud->apply_state(state, Dict::object(), "player");
        other_hud->own_card().portrait->set_size(size);
        return painted(other_hud->own_card().portrait);
    };
    const QImage second = painted(face);
    EXPECT_NE(second, first);
    EXPECT_EQ(second, fresh(face->size()));
    // Now only the box changes and the face stays, so the kept layer has to be renewed for the
    // size alone.
    const QSizeF wider = face->size() + QSizeF(20, 0);
    face->set_size(wider);
    EXPECT_EQ(painted(face), fresh(wider));
}

}  // namespace
