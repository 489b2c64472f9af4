// The match screen against a synchronous fake shell: hotkeys and their gates, spectating,
// the paused timer, frames outside Combat, the judged round result, and the countdown of a
// real engine's combat that outlasts its deadline.
#include "ui/screens/match_screen.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include "game/match_clock.h"
#include "game/match_engine.h"
#include "support/phase_timers.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/match_hud/hud_popup.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// Builds four seats with slots 0 to 3, the human's id first. Each name is "Имя " plus the id, so a
// test can tell from the text which player the screen looked up.
Dict players() {
    Dict list = Dict::array();
    const char* ids[] = {"player", "bot_2", "bot_3", "bot_4"};
    int slot = 0;
    for (const char* id : ids) {
        list.push_back(Dict{{"id", id}, {"name", std::string("Имя ") + id}, {"slot", slot++},
                            {"lives", 40}, {"gladiatorId", "h_warden"}});
    }
    return list;
}

// Builds a match state in which the human always meets bot_2, and bot_3 meets bot_4. The round
// stays at 2 through every phase, so what a test sees change comes from the phase or the pause
// flag, not from a new round.
Dict state(const std::string& phase, bool paused = false) {
    return Dict{{"humanId", "player"},
                {"phase", phase},
                {"round", 2},
                {"paused", paused},
                {"players", players()},
                {"pairings", Dict::array({Dict{{"leftId", "player"}, {"rightId", "bot_2"}},
                                          Dict{{"leftId", "bot_3"}, {"rightId", "bot_4"}}})}};
}

// The duels repeat the pairings of state() and carry nothing but player ids, which is enough for
// the screen to find the human's opponent.
Dict frame() {
    auto duel = [](const char* left, const char* right) {
        return Dict{{"left", Dict{{"playerId", left}}}, {"right", Dict{{"playerId", right}}}};
    };
    return Dict{{"duels", Dict::array({duel("player", "bot_2"), duel("bot_3", "bot_4")})}};
}

// Offers take slots 1 to 3, the numbers the buy requests carry back. The reroll cost is fixed at
// 20, so 50 gold can pay for one and 10 cannot. Without offers the list is present but empty.
Dict shop(int gold, bool offers, bool unlimited = false) {
    Dict list = Dict::array();
    if (offers)
        for (int i = 0; i < 3; ++i) list.push_back(Dict{{"cardId", "nimble_step"}, {"slot", i + 1}});
    return Dict{{"playerId", "player"}, {"gold", gold}, {"offers", list},
                {"unlimitedGold", unlimited}, {"rerollCost", 20}};
}

// The event carries no text and no modifiers, so a handler has just the key code and the
// auto-repeat flag to go by.
QKeyEvent key_event(int key, bool repeat = false) {
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
}

// The screen on the harness's stage with every request it raises recorded.
class MatchScreenTest : public ::testing::Test {
protected:
    // The signals are connected before the first call into the screen, so a request raised during
    // setup would be recorded too. The shop starts closed and training is off; tests that need
    // either one turn it on.
    MatchScreenTest() {
        screen = new MatchScreen();
        ui.stage()->add_child(screen);
        QObject::connect(screen, &MatchScreenSeam::buy_card,
                         [this](int slot) { requests.push_back("buy" + std::to_string(slot)); });
        QObject::connect(screen, &MatchScreenSeam::reroll_pressed,
                         [this] { requests.push_back("reroll"); });
        QObject::connect(screen, &MatchScreenSeam::spectate_requested,
                         [this](const QString& id) { spectated.push_back(id); });
        screen->set_human_id("player");
        screen->show_shop(false);
        screen->set_training(false, false);
        ui.step();
    }

    // What the shell does with a state.
    void feed(const Dict& s) {
        // The state goes in before the shop is opened or closed for its phase. Preparation also
        // drops the watched player, and SpectatingTheOwnOpponentKeepsTheHuman relies on that step
        // to get the human's view back.
        screen->update_match_state(s);
        const std::string phase = dict::get_string(s, "phase");
        screen->show_shop(phase == "Preparation" || phase == "Shop");
        if (phase == "Preparation") screen->clear_spectate();
    }

    UiHarness ui;
    MatchScreen* screen = nullptr;
    std::vector<std::string> requests;
    std::vector<QString> spectated;
};

struct KeyRow {
    const char* phase;
    int stored_gold;  // -1: no shop payload
    bool offers;
    bool unlimited;
    // Presses of S before the tested key. Each one toggles the shop: after one press Q buys
    // nothing, after two W buys slot 2 again.
    int s_presses;
    int key;
    const char* request;  // "" for none
    bool consumed;
};

TEST_F(MatchScreenTest, HotkeysFollowPhaseShopAndGates) {
    // The R rows show its gates at a cost of 20: 50 gold rerolls, 10 is refused, 10 with unlimited
    // gold rerolls, and 100 without any offers is refused. A refused key returns false, so it
    // counts as not consumed.
    const KeyRow rows[] = {
        {"Shop", 50, true, false, 0, Qt::Key_Q, "buy1", true},
        {"Shop", 50, true, false, 0, Qt::Key_E, "buy3", true},
        {"Shop", -1, false, false, 0, Qt::Key_Q, "", false},
        {"Preparation", 50, true, false, 0, Qt::Key_W, "buy2", true},
        {"Shop", 50, true, false, 1, Qt::Key_Q, "", false},
        {"Shop", 50, true, false, 2, Qt::Key_W, "buy2", true},
        {"Combat", 50, true, false, 0, Qt::Key_E, "", false},
        {"Combat", 50, true, false, 0, Qt::Key_S, "", true},
        {"Shop", 50, true, false, 0, Qt::Key_R, "reroll", true},
        {"Shop", 10, true, false, 0, Qt::Key_R, "", false},
        {"Shop", 10, true, true, 0, Qt::Key_R, "reroll", true},
        {"Shop", 100, false, false, 0, Qt::Key_R, "", false},
        {"Shop", 50, true, false, 0, Qt::Key_I, "", true},
        {"Combat", 50, true, false, 0, Qt::Key_T, "", true},
        {"Shop", 50, true, false, 0, Qt::Key_Z, "", false},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(std::string(row.phase) + " key " + std::to_string(row.key) + " S×" +
                     std::to_string(row.s_presses) + " gold " + std::to_string(row.stored_gold));
        // One screen serves all rows, so the reset keeps the gold, the offers and the S toggles of
        // one row out of the next.
        screen->reset_for_match();
        feed(state("Shop"));
        // A row with -1 skips the payload, which leaves the screen in the Shop phase with no shop
        // data at all.
        if (row.stored_gold >= 0) {
            screen->update_shop(shop(row.stored_gold, row.offers, row.unlimited));
            // feed() opened the shop before the offers came, so it is opened again now that they
            // are there.
            screen->show_shop(true);
        }
        // Every row gets its payload in Shop and changes phase afterwards. The Combat rows
        // therefore still hold 50 gold and three offers, and E is refused there although there is
        // something to buy.
        if (std::string(row.phase) != "Shop") feed(state(row.phase));
        for (int i = 0; i < row.s_presses; ++i) EXPECT_TRUE(screen->_on_key(key_event(Qt::Key_S)));
        // Drops whatever the setup and the S presses raised, so the comparison below sees the
        // tested key alone.
        requests.clear();
        EXPECT_EQ(screen->_on_key(key_event(row.key)), row.consumed);
        const std::vector<std::string> expected =
            *row.request ? std::vector<std::string>{row.request} : std::vector<std::string>{};
        EXPECT_EQ(requests, expected);
    }
}

TEST_F(MatchScreenTest, HeldKeySendsOneRequestAndHiddenScreenTakesNone) {
    feed(state("Shop"));
    screen->update_shop(shop(50, true));
    screen->show_shop(true);
    EXPECT_TRUE(screen->_on_key(key_event(Qt::Key_Q)));
    // The second argument marks an auto-repeat event, as a held key sends. It is neither consumed
    // nor turned into a second purchase.
    EXPECT_FALSE(screen->_on_key(key_event(Qt::Key_Q, true)));
    screen->setVisible(false);
    EXPECT_FALSE(screen->_on_key(key_event(Qt::Key_Q)));
    EXPECT_EQ(requests, std::vector<std::string>{"buy1"});
}

TEST_F(MatchScreenTest, SpectatingTheOwnOpponentKeepsTheHuman) {
    feed(state("Combat"));
    screen->update_frame(frame());
    // The opponent is read from the frame's duel that holds the human, player against bot_2.
    EXPECT_EQ(screen->duel_enemy_id(), "bot_2");

    // Watching bot_2 would show the human's own duel from the other side, so the view stays with
    // the human and no return note appears.
    screen->focus_spectate("bot_2");
    EXPECT_EQ(screen->viewer(), "player");
    EXPECT_FALSE(screen->hud()->return_note()->isVisible());

    screen->focus_spectate("bot_3");
    EXPECT_EQ(screen->viewer(), "bot_3");
    EXPECT_TRUE(screen->hud()->return_note()->isVisible());
    EXPECT_TRUE(screen->hud()->return_note()->text().endsWith(QString::fromUtf8("Имя bot_3")));

    // The last opponent stays redirected after Combat, and Preparation returns the view.
    feed(state("RoundResult"));
    feed(state("Preparation"));
    EXPECT_EQ(screen->viewer(), "player");
    screen->focus_spectate("bot_2");
    EXPECT_EQ(screen->viewer(), "player");
    // Three entries for three focus calls: bot_2 is reported as "player" both times, and clearing
    // the view in Preparation reports nothing.
    EXPECT_EQ(spectated, (std::vector<QString>{"player", "bot_3", "player"}));

    // An id the state lacks still moves the camera and shows "—".
    screen->focus_spectate("ghost_9");
    EXPECT_TRUE(screen->hud()->return_note()->text().endsWith(QString::fromUtf8("—")));
}

TEST_F(MatchScreenTest, PauseFreezesTheTimerWhereItStood) {
    feed(state("Shop"));
    screen->update_timer(30.4);
    feed(state("Shop", true));
    screen->update_timer(55.0);
    EXPECT_DOUBLE_EQ(screen->timer_seconds(), 30.4);
    // Seconds are rounded up for display: 30.4 left reads as 0:31.
    EXPECT_EQ(screen->hud()->timer_label()->text(), "0:31");
    // A second paused state must not take a new reading. The timer stays at 30.4 although 55 and
    // then 70 were offered.
    feed(state("Shop", true));
    screen->update_timer(70.0);
    EXPECT_DOUBLE_EQ(screen->timer_seconds(), 30.4);
    feed(state("Shop"));
    screen->update_timer(55.0);
    EXPECT_DOUBLE_EQ(screen->timer_seconds(), 55.0);
    // A deadline already passed gives negative seconds, which are clamped to zero.
    screen->update_timer(-4.0);
    EXPECT_DOUBLE_EQ(screen->timer_seconds(), 0.0);
}

TEST_F(MatchScreenTest, FrameOutsideCombatChangesNothing) {
    feed(state("Shop"));
    screen->update_frame(frame());
    EXPECT_TRUE(screen->last_frame().empty());
    EXPECT_EQ(screen->duel_enemy_id(), "");
    EXPECT_FALSE(screen->hud()->has_duel());

    feed(state("Combat"));
    screen->update_frame(frame());
    EXPECT_FALSE(screen->last_frame().empty());
    EXPECT_TRUE(screen->hud()->has_duel());
    // The next Combat phase starts with no frame.
    feed(state("RoundResult"));
    feed(state("Combat"));
    EXPECT_TRUE(screen->last_frame().empty());

    // The last phase fed was Combat, so the frame below is refused only because the reset forgets
    // the phase as well as the frame.
    screen->reset_for_match();
    screen->update_frame(frame());
    EXPECT_TRUE(screen->last_frame().empty());
}

TEST_F(MatchScreenTest, RoundResultJudgesTheHumanWhileAnotherIsWatched) {
    feed(state("Combat"));
    screen->update_frame(frame());
    screen->focus_spectate("bot_3");
    ASSERT_EQ(screen->viewer(), "bot_3");
    Label* title = screen->hud()->banner_title();

    // bot_3 is on screen and wins, yet the banner announces a defeat, because the human's id is
    // looked up among the winners and not the viewer's.
    screen->flash_result(Dict{{"winners", Dict::array({"bot_3"})}});
    EXPECT_EQ(title->text(), QString::fromUtf8("ПОРАЖЕНИЕ В РАУНДЕ"));
    screen->flash_result(Dict{{"winners", Dict::array({"player", "bot_3"})}});
    EXPECT_EQ(title->text(), QString::fromUtf8("ПОБЕДА В РАУНДЕ"));
    // A draw counts as a defeat: the human is listed under draws, but not under winners.
    screen->flash_result(Dict{{"winners", Dict::array()}, {"draws", Dict::array({"player"})}});
    EXPECT_EQ(title->text(), QString::fromUtf8("ПОРАЖЕНИЕ В РАУНДЕ"));
}

TEST_F(MatchScreenTest, MatchClockAndActiveStyles) {
    EXPECT_EQ(MatchScreen::match_time_text(0), "00:00");
    // Fractions are cut off, unlike on the phase timer: 65.9 gives 1 minute 5 seconds. Minutes are
    // not carried into hours, so 6000 seconds read 100:00.
    EXPECT_EQ(MatchScreen::match_time_text(65.9), "01:05");
    EXPECT_EQ(MatchScreen::match_time_text(6000), "100:00");
    screen->set_match_time(125);
    EXPECT_EQ(screen->hud()->clock_label()->text(), QString::fromUtf8("МАТЧ 02:05"));

    screen->set_active_styles(Dict::array({"sect_fury"}), Dict::array({"sect_ice"}));
    EXPECT_EQ(screen->active_styles(), Dict::array({"sect_fury"}));
    // An empty first list leaves the earlier styles in place, and the second list does not replace
    // them.
    screen->set_active_styles(Dict::array(), Dict::array({"sect_poison"}));
    EXPECT_EQ(screen->active_styles(), Dict::array({"sect_fury"}));
}

TEST_F(MatchScreenTest, LayersAndCanvasFit) {
    EXPECT_EQ(screen->hud()->z_index(), MatchScreen::HUD_LAYER);
    EXPECT_EQ(screen->canvas()->z_index(), MatchScreen::CANVAS_LAYER);
    EXPECT_EQ(screen->popup()->z_index(), MatchScreen::POPUP_LAYER);
    EXPECT_EQ(screen->popup()->_backdrop()->z_index(), MatchScreen::BACKDROP_LAYER);
    screen->set_size(QSizeF(1920, 1080));
    // The canvas is 720 units high and scaled to fit: 1080 / 720 = 1.5, and 1920 / 1.5 = 1280
    // units across.
    EXPECT_DOUBLE_EQ(screen->canvas()->scale(), 1.5);
    EXPECT_DOUBLE_EQ(screen->canvas()->size().width(), 1280);
    screen->set_size(QSizeF(2560, 1080));
    EXPECT_DOUBLE_EQ(screen->canvas()->scale(), 1.5);
    // A wider window adds width instead of scale: the height still gives 1.5, so the canvas grows
    // to about 1706.67 units.
    EXPECT_NEAR(screen->canvas()->size().width(), 2560 / 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(screen->canvas()->size().height(), 720);
    // The canvas's overlays lie above the popup on a twin of the canvas.
    EXPECT_GT(screen->overlays()->z_index(), MatchScreen::POPUP_LAYER);
    EXPECT_DOUBLE_EQ(screen->overlays()->scale(), 1.5);
    EXPECT_EQ(screen->overlays()->size(), screen->canvas()->size());
}

TEST_F(MatchScreenTest, PauseControlVotesOutsideTraining) {
    int votes = 0;
    std::vector<bool> toggles;
    QObject::connect(screen, &MatchScreenSeam::pause_vote_requested, [&] { ++votes; });
    QObject::connect(screen, &MatchScreenSeam::pause_toggled, [&](bool p) { toggles.push_back(p); });
    // Outside training a press is a vote. In training it is a direct toggle that carries the
    // wanted state, so from a paused match it sends false.
    emit screen->hud()->pause_pressed();
    screen->set_training(true, true);
    EXPECT_TRUE(screen->hud()->next_round_button()->isVisibleTo(screen->hud()));
    feed(state("Shop", true));
    emit screen->hud()->pause_pressed();
    EXPECT_EQ(votes, 1);
    EXPECT_EQ(toggles, std::vector<bool>{false});
}

// A combat outlasts the deadline its phase announces: that deadline is the lead-in plus the
// fight limit, while the phase also waits after the playback before the round result. A real
// engine whose duels all run to a short limit, timed as the shell times it: through the
// wait the countdown stands at a red 0:00, as for any deadline passed, and the round result
// brings the next deadline back in white.
class CountdownTest : public UserDirTest {};

TEST_F(CountdownTest, ACombatPastItsDeadlineShowsARedZero) {
    PhaseTimersGuard timers;
    GameConfig::PREPARATION_SECONDS = 0.5;
    GameConfig::PRE_FIGHT_SECONDS = 0.5;
    GameConfig::COMBAT_MAX_SECONDS = 1.0;
    // The source returns a constant, so the clock does not follow real time during the test.
    MatchClock::set_source([] { return int64_t(1000); });
    UiHarness ui;
    auto engine = std::make_unique<MatchEngine>();
    engine->setup_human("Игрок");
    engine->fill_remaining_bots();
    engine->configure(Dict{{"mode", "training"}, {"presetHero", "h_warden"}});
    auto* screen = new MatchScreen();
    ui.stage()->add_child(screen);
    screen->set_human_id(QString::fromStdString(engine->get_human_id()));
    std::string phase;
    double ends_at = 0.0;
    double last_frame_at = 0.0;
    engine->match_state_updated.connect([&](const Dict& s) {
        phase = dict::get_string(s, "phase");
        // A state may carry a separate deadline for the HUD, which then takes precedence over the
        // phase's own.
        ends_at = dict::get_float(s, s.contains("hudEndsAt") ? "hudEndsAt" : "endsAt");
        screen->update_match_state(s);
    });
    engine->combat_frame.connect([&](const Dict& f) {
        last_frame_at = engine->now();
        screen->update_frame(f);
    });
    engine->run();

    double combat_deadline = 0.0;
    double past_deadline = 0.0;  // seconds of Combat after its deadline
    // The bound ends the loop after 2000 steps of 0.05, or 100 seconds of match time, if the round
    // result does not come. The assertion on the phase after the loop reports that case.
    for (int i = 0; i < 2000 && phase != "RoundResult"; ++i) {
        if (phase == "Shop") engine->apply_command(engine->get_human_id(), Dict{{"t", "ready"}});
        engine->advance(0.05);
        ui.step(1, 0.05);
        // Runs before the phase check below, so the step that reaches RoundResult also hands its
        // new deadline to the timer. The color and text checks after the loop depend on that.
        if (ends_at > 0.0) screen->update_timer(ends_at - engine->now());
        if (phase != "Combat") continue;
        combat_deadline = ends_at;
        // The small tolerance keeps rounding in the summed 0.05 steps from counting a step right
        // at the deadline as past it.
        if (engine->now() <= ends_at + 1e-9) continue;
        past_deadline += 0.05;
        EXPECT_EQ(screen->hud()->timer_label()->text(), "0:00");
        EXPECT_EQ(screen->hud()->timer_label()->style().color, VhMatchHud::RED500);
    }
    ASSERT_EQ(phase, "RoundResult");
    EXPECT_GE(last_frame_at, combat_deadline - 1e-9) << "the duels are played back to the limit";
    EXPECT_GE(past_deadline, GameConfig::POST_COMBAT_SECONDS) << "the wait after the playback";
    EXPECT_NE(screen->hud()->timer_label()->text(), "0:00");
    EXPECT_EQ(screen->hud()->timer_label()->style().color, VhMatchHud::WHITE);
    // The engine's callbacks hold references to locals declared after it, which would be destroyed
    // first at the end of the scope. It is released here while they still exist.
    engine.reset();
    MatchClock::reset_for_tests();
}

}  // namespace
