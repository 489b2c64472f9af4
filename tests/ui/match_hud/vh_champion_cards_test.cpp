// The champion cards skip a refill when nothing they show changed: a HUD that saw one state
// and frame and then another shows the second exactly as a HUD that saw only the second, for
// a change of every input a card reads.
#include <gtest/gtest.h>

#include <functional>

#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/vh_panel.h"
#include "ui/match_hud/vh_match_hud.h"

#undef emit

namespace {

// Everything a player sees on one card, tooltips included.
QStringList card_look(const VhMatchHud::ChampionCard& card) {
    // A hidden card is reduced to this flag. Old texts left on it are invisible to the player, so
    // they must not count as a difference between two HUDs.
    QStringList look{QString::number(card.panel->isVisible())};
    if (!card.panel->isVisible()) return look;
    look << card.name->text() << card.level->text() << card.talent_count->text() << card.stance->text()
         << QString::number(card.stance->isVisible()) << QString::fromStdString(card.style)
         << QString::number(card.switchable)
         << QString::fromStdString(VhMatchHud::ability_info(card.passive).dump())
         << card.level_badge->meta("tip_title").toString() << card.talent->meta("tip_body").toString();
    // The colour is part of the look because a live attack speed can change it as well as the
    // number.
    for (size_t i = 0; i < 4; ++i)
        look << card.values[i]->text() << card.values[i]->style().color.name()
             << card.pills[i]->meta("tip_body").toString();
    return look;
}

// Both cards go into one string with a line per item, so a failed comparison prints which item
// differs.
std::string cards_look(VhMatchHud& hud) {
    return (card_look(hud.own_card()) + card_look(hud.enemy_card())).join('\n').toStdString();
}

class CardsSkipTest : public ::testing::Test {
protected:
    CardsSkipTest() : ui(QSize(1920, 1080)) {}
    // Each HUD starts without any earlier state, so its first apply_state has nothing to skip
    // against.
    VhMatchHud* fresh() {
        auto* hud = new VhMatchHud();
        ui.stage()->add_child(hud);
        return hud;
    }
    UiHarness ui;
};

// One HUD gets the base and then the change, the other only the change. The first check proves
// that the change is visible on the cards at all, without which the case would test nothing. The
// second proves that no part of the base was left standing by a wrongly skipped refill.
TEST_F(CardsSkipTest, EveryInputACardReadsRefreshesIt) {
    Dict base = MatchPayloads::combat();
    // The base needs values that the cases can move away from: the opponent starts with a talent
    // so that the "enemy talents" case, which empties the list, makes a difference.
    base["players"][0]["stats"] = Dict{{"damage", 41.5}, {"attackSpeed", 1.3}, {"critChance", 12.7}};
    base["players"][1]["talents"] = Dict::array({"t1"});
    Dict base_frame = MatchPayloads::combat_frame();
    base_frame["duels"][0]["left"]["stats"] = Dict{{"attackSpeed", 1.45}, {"attackSpeedBase", 1.3}};
    struct Case {
        const char* what;
        // Receives the state, the frame and the viewer's id, and alters whichever the case is
        // about.
        std::function<void(Dict&, Dict&, QString&)> change;
    };
    const Case cases[] = {
        {"own damage", [](Dict& s, Dict&, QString&) { s["players"][0]["stats"]["damage"] = 60.0; }},
        {"enemy crit", [](Dict& s, Dict&, QString&) { s["players"][1]["stats"]["critChance"] = 33.0; }},
        {"own level", [](Dict& s, Dict&, QString&) { s["players"][0]["level"] = 7; }},
        {"enemy talents", [](Dict& s, Dict&, QString&) { s["players"][1]["talents"] = Dict::array(); }},
        {"enemy name", [](Dict& s, Dict&, QString&) { s["players"][1]["name"] = "Другой"; }},
        {"own hero", [](Dict& s, Dict&, QString&) { s["players"][0]["gladiatorId"] = "troll_warlord"; }},
        {"stance", [](Dict& s, Dict&, QString&) {
             // The hero has to change together with the flag, because the stance shows only for
             // troll_warlord.
             s["players"][0]["gladiatorId"] = "troll_warlord";
             s["players"][0]["s11TrollMelee"] = true;
         }},
        {"live speed", [](Dict&, Dict& f, QString&) { f["duels"][0]["left"]["stats"]["attackSpeed"] = 1.6; }},
        {"enemy live speed", [](Dict&, Dict& f, QString&) {
             f["duels"][0]["right"]["stats"] = Dict{{"attackSpeed", 2.2}, {"attackSpeedBase", 1.0}};
         }},
        {"no frame", [](Dict&, Dict& f, QString&) { f = Dict::object(); }},
        {"opponent", [](Dict& s, Dict&, QString&) { s["pairings"][0]["rightId"] = "bot_3"; }},
        {"phase", [](Dict& s, Dict&, QString&) { s["phase"] = "Shop"; }},
        {"viewer", [](Dict&, Dict&, QString& viewer) { viewer = "bot_3"; }},
        {"ghost enemy", [](Dict&, Dict&, QString& viewer) { viewer = "bot_7"; }},
    };
    for (const Case& c : cases) {
        // Copies, so that one case's change does not leak into the next.
        Dict changed = base, frame = base_frame;
        QString viewer = "player";
        c.change(changed, frame, viewer);
        VhMatchHud* seen_both = fresh();
        seen_both->apply_state(base, base_frame, "player");
        // Taken before the second apply_state, which refills the same card objects.
        const std::string before = cards_look(*seen_both);
        seen_both->apply_state(changed, frame, viewer);
        VhMatchHud* seen_one = fresh();
        seen_one->apply_state(changed, frame, viewer);
        EXPECT_NE(cards_look(*seen_both), before) << c.what;
        EXPECT_EQ(cards_look(*seen_both), cards_look(*seen_one)) << c.what;
        // The HUDs are only queued for removal; the step that follows lets it happen before the
        // next case adds its own.
        seen_both->queue_free();
        seen_one->queue_free();
        ui.step(1);
    }
}

// humanId stands beside the player records and not inside them. A refill decision that compared
// only the viewer's record would miss this change and leave the switch usable on a card that is no
// longer the human's.
TEST_F(CardsSkipTest, TheHumanDecidesTheStanceSwitchEvenWhenTheRecordsStay) {
    Dict state = MatchPayloads::preparation(3);
    state["players"][0]["gladiatorId"] = "troll_warlord";
    VhMatchHud* hud = fresh();
    hud->apply_state(state, Dict::object(), "player");
    EXPECT_TRUE(hud->own_card().switchable);
    state["humanId"] = "bot_2";  // now watching as someone else: the viewer's record is unchanged
    hud->apply_state(state, Dict::object(), "player");
    EXPECT_FALSE(hud->own_card().switchable);
}

}  // namespace
