// The roster skips a refill when nothing it shows changed: a HUD that saw one state and then
// another shows the second exactly as a HUD that saw only the second, for a change of every
// input the rows read, and a state changing only elsewhere builds nothing new.
#include <gtest/gtest.h>

#include <functional>

#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/match_hud/vh_face_image.h"
#include "ui/match_hud/vh_lives_ring.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/match_hud/vh_roster_row.h"

#undef emit

namespace {

// Everything a player sees on the roster, row by row.
std::string roster_look(VhMatchHud& hud) {
    // The look is flattened to text so that two HUDs can be compared with one string, and a failed
    // check prints the rows that differ.
    QStringList look;
    for (int i = 0; i < 8; ++i) {
        Control* slot = hud.roster_slots()[size_t(i)];
        // A hidden slot still takes a line, so row five of one HUD is compared with row five of
        // the other, and a player who leaves changes the look.
        if (!slot->isVisible()) {
            look.push_back("hidden");
            continue;
        }
        VhRosterRow* row = hud.roster_row(i);
        // The player id goes in first, so two players changing places shows even when all their
        // other values are equal.
        QStringList parts{row->meta("player_id").toString(), row->tone};
        for (const char* name : {"Level", "Nick", "Gold", "Damage", "Hp"}) {
            const Label* label = row->find_as<Label>(name);
            // HexArgb keeps the alpha, so a label that only fades also counts as changed.
            parts << label->text() << label->style().color.name(QColor::HexArgb);
        }
        auto* face = row->find_as<VhFaceImage>("Avatar");
        // The cache key stands for the image data and not for its pixels. Two HUDs agree only when
        // their faces share the same data; the same picture loaded twice would have two keys.
        parts << QString::number(face->image().cacheKey()) << face->face_tint().name(QColor::HexArgb);
        // A status hidden behind a duel bracket is the bracket showing.
        parts << row->find("StatusBadge")->meta("key").toString()
              << QString::number(row->find("Status")->isVisible())
              << QString::number(row->find("SelfTag")->isVisible())
              << QString::number(row->modulate().alphaF(), 'f', 2)
              << QString::number(row->find_as<VhLivesRing>("Ring")->ratio(), 'f', 3)
              << QString::number(static_cast<MarginContainer*>(slot)->margins().bottom());
        look.push_back(parts.join('|'));
    }
    return look.join('\n').toStdString();
}

class RosterSkipTest : public ::testing::Test {
protected:
    RosterSkipTest() : ui(QSize(1920, 1080)) {}
    // The HUD becomes a child of the stage, and several may stand there at once. A test that makes
    // many has to queue them for deletion itself.
    VhMatchHud* fresh() {
        auto* hud = new VhMatchHud();
        ui.stage()->add_child(hud);
        return hud;
    }
    UiHarness ui;
};

TEST_F(RosterSkipTest, EveryInputTheRowsReadRefreshesThem) {
    // The third seat is a person, so that its face is its hero's portrait.
    Dict base = MatchPayloads::combat();
    base["players"][2]["id"] = "guest_3";
    base["players"][2]["kind"] = "Human";
    // Pairings name players by id, so the renamed seat has to be renamed here too, or its duel
    // would refer to a player who is not in the list.
    base["pairings"][1]["leftId"] = "guest_3";
    struct Case {
        const char* what;
        std::function<void(Dict&)> change;
    };
    // Each case changes one thing the rows read, sometimes through two keys. A new input read by
    // the rows needs a case here, because a skip that overlooks it would leave old rows on screen.
    const Case cases[] = {
        {"gold", [](Dict& s) { s["players"][2]["gold"] = 999; }},
        {"level", [](Dict& s) { s["players"][3]["level"] = 9; }},
        {"name", [](Dict& s) { s["players"][1]["name"] = "Другой"; }},
        {"lives reorder", [](Dict& s) { s["players"][6]["lives"] = 99; }},
        {"eliminated", [](Dict& s) { s["players"][4]["eliminated"] = true; }},
        {"offline", [](Dict& s) { s["players"][5]["connected"] = false; }},
        {"hero face", [](Dict& s) { s["players"][2]["gladiatorId"] = "h_frost"; }},
        {"last damage", [](Dict& s) { s["players"][2]["lastDamageTaken"] = 7; }},
        {"slot order", [](Dict& s) { s["players"][4]["lives"] = 40; s["players"][4]["slot"] = 9; }},
        {"fight status", [](Dict& s) { s["fightStatusByPlayerId"] = Dict{{"guest_3", "Lost"}, {"bot_4", "Won"}}; }},
        {"next damage", [](Dict& s) { s["nextDamageByPlayerId"] = Dict{{"bot_5", 12}}; }},
        {"pairings", [](Dict& s) { s["pairings"].erase(1); }},
        {"creep round", [](Dict& s) { s["creepRound"] = true; }},
        {"phase", [](Dict& s) { s["phase"] = "Shop"; s["shopReadyByPlayerId"] = Dict{{"bot_2", true}}; }},
        {"human", [](Dict& s) { s["humanId"] = "guest_3"; }},
        {"a bot", [](Dict& s) { s["players"][2]["kind"] = "Bot"; }},
        {"a player gone", [](Dict& s) { s["players"].erase(s["players"].size() - 1); }},
    };
    for (const Case& c : cases) {
        // The change is made on a copy, because base is the starting state of every case.
        Dict changed = base;
        c.change(changed);
        VhMatchHud* seen_both = fresh();
        seen_both->apply_state(base, Dict::object(), "player");
        // The frames let the rows settle before they are read; the same wait follows each state,
        // so the looks are taken at the same stage.
        ui.step(2);
        const std::string before = roster_look(*seen_both);
        seen_both->apply_state(changed, Dict::object(), "player");
        ui.step(2);
        // This HUD has no earlier state to hold on to, so its rows are built from the changed one
        // alone and serve as the reference.
        VhMatchHud* seen_one = fresh();
        seen_one->apply_state(changed, Dict::object(), "player");
        ui.step(2);
        // Without this check a change that shows nowhere would pass the next line and prove
        // nothing about refreshing.
        EXPECT_NE(roster_look(*seen_both), before) << c.what;
        // A row that was wrongly skipped would keep a value of the first state and differ from the
        // reference here.
        EXPECT_EQ(roster_look(*seen_both), roster_look(*seen_one)) << c.what;
        // Deletion is queued, so the step after it lets both HUDs go before the next case adds two
        // more.
        seen_both->queue_free();
        seen_one->queue_free();
        ui.step(1);
    }
}

TEST_F(RosterSkipTest, AStateChangedOnlyElsewhereLeavesTheRowsAlone) {
    VhMatchHud* hud = fresh();
    Dict state = MatchPayloads::combat();
    // A lost fight and some damage taken give the rows a status to show, so a needless refill
    // would have something to rebuild.
    state["fightStatusByPlayerId"] = Dict{{"bot_3", "Lost"}};
    state["players"][2]["lastDamageTaken"] = 6;
    hud->apply_state(state, Dict::object(), "player");
    ui.step(2);
    // The badge's address is kept because a rebuilt badge could look exactly the same; only the
    // pointer tells a skipped refill from a repeated one.
    Control* badge = hud->roster_row(2)->find("StatusBadge");
    const std::string look = roster_look(*hud);
    // The clock, the cards and the statistics of a player are on no row.
    state["endsAt"] = 123.0;
    state["players"][2]["cards"] = Dict::array({"wisp_guard", "shadow_riposte"});
    state["players"][2]["stats"]["damage"] = 77.0;
    // The second argument changes too, from an empty object to a combat frame, so the arrival of a
    // frame must not refill the rows either.
    hud->apply_state(state, MatchPayloads::combat_frame(), "player");
    ui.step(2);
    EXPECT_EQ(roster_look(*hud), look);
    EXPECT_EQ(hud->roster_row(2)->find("StatusBadge"), badge);
}

}  // namespace
