// Local matches: start, seating, the per-frame drive, the routing of the engine's five
// payloads to the screens and the world, the end of a match and teardown.

#include <algorithm>
#include <cmath>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "core/console.h"
#include "data/game_config.h"
#include "game/match_clock.h"
#include "game/match_engine.h"
#include "main/shell.h"
#include "net/match_remote.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "net/steam_party_match.h"
#include "ui/controls/frame_clock.h"
#include "world/world_seam.h"

namespace {

// The phases in which the shop may be open. Both the match state and the shop state handlers use
// it, so the panel follows one rule whichever payload arrives first.
bool can_shop(const std::string& phase) { return phase == "Preparation" || phase == "Shop"; }

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// In a party only the leader's request counts, and it goes to the party instead of starting an
// engine here; other members just get a notice. A player alone goes on to a local training match.
void Shell::_on_local_match_requested(const Dict& options) {
    if (_in_party()) {
        if (_parts.party->is_leader()) {
            _parts.party->begin_match("training", options);
        } else {
            _party_notice("Матч запускает лидер группы.");
        }
        return;
    }
    _on_training_start(options);
}

// Same party gate as _on_local_match_requested, but a player alone enters the simulated search.
void Shell::_on_mode_chosen(const std::string& mode) {
    if (_in_party()) {
        if (_parts.party->is_leader()) {
            _parts.party->begin_match(mode);
        } else {
            _party_notice("Режим выбирает лидер группы.");
        }
        return;
    }
    _start_queue(mode);
}

// Remembers the options and the mode so _on_play_again can repeat the match. Anything that isn't
// an object is stored as an empty one.
void Shell::_on_training_start(const Dict& options) {
    _last_training_options = options.is_object() ? options : Dict::object();
    _last_mode = "training";
    _launch_match(_last_training_options);
}

// With the islands already built the match begins within this call; otherwise a coroutine builds
// them behind the loading screen, and _engine is still unchanged when this returns. Callers must
// not assume a new engine exists afterwards.
void Shell::_launch_match(const Dict& options) {
    if (_world->is_ready()) {
        _begin_match(options);
        return;
    }
    FrameClock::spawn(_launch_match_task(options), this);
}

// The options are taken by value, as the caller's reference may be gone after the first co_await.
FrameTask Shell::_launch_match_task(Dict options) {
    _show_screen("loading");
    _loading->set_stage(5);
    _loading->set_progress(0.2);
    _loading->set_status("Генерация островов…");
    // World building blocks the thread, so the loading screen gets two frames to appear first.
    co_await FrameClock::frames(2);
    console::info("MATCH LOAD: building islands");
    _world->build();
    console::info("MATCH LOAD: islands ready");
    _loading->set_progress(0.85);
    _loading->set_status("Подготовка бойцов…");
    co_await FrameClock::frames(1);
    // Kept set exactly around _begin_match, whose switch to the hero screen happens while the
    // loading screen must stay on top until finish() is done.
    _keep_loading = true;
    _loading->set_z_index(100);
    _begin_match(options);
    _keep_loading = false;
    co_await _loading->finish();
    _loading->set_z_index(0);
    _loading->setVisible(false);
}

// The order matters: the old match is torn down first, the new engine is configured and filled,
// then its signals are connected and the world seated, and run() comes last so the first payload
// finds its handlers and seats in place.
void Shell::_begin_match(const Dict& options) {
    _teardown_engine();
    if (!_world->is_ready()) _world->build();

    _engine = std::make_unique<MatchEngine>();
    Dict match_options = options.is_object() ? options : Dict::object();
    // Writes the default back, so the engine and _match_mode read the same mode even when the
    // caller gave none.
    match_options["mode"] = dict::get_string(match_options, "mode", "training");
    _engine->configure(match_options);
    // A missing or non-numeric count means a full table.
    const int bots = match_options.contains("botCount") && match_options["botCount"].is_number()
                         ? std::clamp(dict::get_int(match_options, "botCount", 7), 0, 7)
                         : 7;
    // The human joins before the bots. Seven bots make a table of eight; a botCount of 12 is cut
    // to 7, and -3 becomes 0, a match without bots.
    _engine->setup_human("Ты");
    _engine->fill_bots(bots);

    MatchEngine* engine = _engine.get();
    engine->match_state_updated.connect([this](const Dict& state) { _on_match_state(state); });
    engine->shop_state_updated.connect([this](const Dict& shop) { _on_shop_state(shop); });
    engine->combat_frame.connect([this](const Dict& frame) { _on_combat_frame(frame); });
    engine->round_result.connect([this](const Dict& result) { _on_round_result(result); });
    engine->match_finished.connect([this](const Dict& summary) { _on_match_finished(summary); });

    const std::string mode = dict::get_string(match_options, "mode", "training");
    _seat_world(engine->get_player_states(), engine->get_human_id(), mode == "training",
                dict::get_bool(match_options, "manualNext", false));
    // Marks the world as seated, so _on_match_state doesn't seat it a second time.
    _match_live = true;
    _match_start_ms = MatchClock::now_ms();
    // Must follow _seat_world, which sets up the players and hides the podium that the preset
    // highlights here.
    const std::string preset = dict::get_string(match_options, "presetHero");
    if (!preset.empty()) {
        _world->set_hero(q(engine->get_human_id()), q(preset));
        _world->highlight_podium(q(preset));
    }
    _show_screen("hero");
    engine->run();
}

// Keys the players by id, leaving out null entries, non-objects and creeps; of two with the same
// id the later one wins. The bridge or engine must already be in its member, because the draft
// screen's mode is read through _match_mode.
void Shell::_seat_world(const std::vector<const Dict*>& players, const std::string& human_id,
                        bool training, bool manual_next) {
    Dict seated = Dict::object();
    for (const Dict* p : players) {
        if (!p || !p->is_object() || dict::get_bool(*p, "isCreep", false)) continue;
        seated[dict::get_string(*p, "id")] = *p;
    }
    _world->setup_players(seated, q(human_id));
    _territories_pending = true;
    _world->hide_hero_podium();
    _match->set_human_id(q(human_id));
    _match->show_shop(false);
    _match->set_training(training, manual_next);
    _hero->reset_for_match(q(_match_mode()));
}

// May be called from inside a signal of the very objects it ends, so they are stopped and moved to
// the retired lists rather than destroyed. Moving leaves the members null, which makes a second
// call harmless and lets the rest of _process see at once that the match is gone.
void Shell::_teardown_engine() {
    _match_live = false;
    // The bridges go before the engine they relay, and are freed at the end of the frame.
    if (_host) {
        _host->stop_listen();
        _retired_bridges.push_back(std::move(_host));
    }
    if (_remote) {
        _remote->close();
        _retired_bridges.push_back(std::move(_remote));
    }
    if (_engine) {
        _engine->stop();
        // Freed when the next frame starts, after its coroutine has seen the stop.
        _retired_engines.push_back(std::move(_engine));
    }
    if (_hero) _hero->reset_for_match();
    if (_match) _match->reset_for_match();
}

// A remote match with a known player id takes precedence over a local engine; with neither the
// result is "", which callers must not treat as a player.
std::string Shell::_viewer_id() const {
    if (_remote && !_remote->human_id.empty()) return _remote->human_id;
    return _engine ? _engine->get_human_id() : "";
}

// Follows the same precedence as _viewer_id, so both speak of the same player. Being eliminated
// counts as having left: it closes the shop and stops the draft from being shown.
bool Shell::_viewer_left() const {
    if (_remote && !_remote->human_id.empty()) return _remote->left || _remote->eliminated;
    return _engine && (_engine->is_human_left() || _engine->is_human_eliminated());
}

std::string Shell::_match_mode() const {
    if (_remote) return dict::get_string(_remote->options, "mode", "training");
    if (_engine) return dict::get_string(_engine->options, "mode", "training");
    return "training";
}

// Seconds from either source: an injected reading of 2,500,000 microseconds gives 2.5, and the
// match clock's milliseconds are divided by 1000.
double Shell::_monotonic() const {
    return _parts.clock ? double(_parts.clock()) / 1e6 : double(MatchClock::now_ms()) / 1000.0;
}

// An injected source is clamped, so a stray value can't leave the range. lo must not exceed hi on
// either path.
int Shell::_random(int lo, int hi) {
    if (_parts.random_int) return std::clamp(_parts.random_int(lo, hi), lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(_rng);
}

double Shell::_now() const {
    // A remote host's deadlines arrive moved onto our monotonic clock. A local engine's are
    // on its own clock, which frames advance by at most MAX_ENGINE_STEP: reading that clock
    // keeps the countdown true after a stalled frame.
    if (!_remote && _engine) return _engine->now();
    return _monotonic();
}

void Shell::_process(double delta) {
    // The retired objects are freed here, before anything is stepped, when none of their own calls
    // from the last frame is still running.
    _retired_bridges.clear();
    _retired_engines.clear();
    // A stall of 1.2 seconds moves the bridges and the engine by 0.25 only, while the party
    // receives the full 1.2. Negative deltas count as zero for both.
    const double seconds = std::min(std::max(delta, 0.0), MAX_ENGINE_STEP);
    _step_queue();
    SteamIdentity::run_callbacks();
    if (_parts.party) _parts.party->step(std::max(delta, 0.0));
    // A bridge's signals may tear the match down; it then waits in the retired list.
    if (_host) _host->step(seconds);
    if (_remote) _remote->step(seconds);
    if (_engine) _engine->advance(seconds);
    // Checked after stepping, since any of the steps above may have ended the match.
    if (!_engine && !_remote) return;
    if (_match_start_ms > 0)
        _match->set_match_time((MatchClock::now_ms() - _match_start_ms) / 1000.0);
    if (_current_phase == "HeroSelect") {
        // The draft shows whole seconds and stops at zero: 4.6 left reads "5s", and a passed
        // deadline reads "0s".
        const double left = std::max(0.0, _ends_at - _now());
        _hero->set_timer_text(QString::number(std::round(left), 'f', 0) + "s");
    } else if (_ends_at > 0.0) {
        _match->update_timer(_ends_at - _now());
    }
}

// Handles states of local and remote matches alike. Each step compares the new phase with the
// previous one, so repeated states within a phase refresh the screens without restarting a battle
// or handing out territories again.
void Shell::_on_match_state(const Dict& state) {
    const std::string phase = dict::get_string(state, "phase");
    // Done before the early return and false outside Combat, so a pause can't outlast the fight.
    _world->set_combat_paused(phase == "Combat" && dict::get_bool(state, "paused", false));
    if (phase == "WaitingForPlayers") return;
    const std::string viewer = _viewer_id();
    // Reached by a match that didn't go through _begin_match, such as a remote one: its first
    // state past WaitingForPlayers seats the world and starts the match time.
    if (!_match_live) {
        if (!_world->is_ready()) _world->build();
        std::vector<const Dict*> players;
        for (const Dict& p : dict::get_array(state, "players")) players.push_back(&p);
        _seat_world(players, dict::get_string(state, "humanId", viewer), _match_mode() == "training",
                    false);
        _match_live = true;
        _match_start_ms = MatchClock::now_ms();
    }
    // Must be saved before the overwrite, as the transitions below depend on it. In a second
    // Combat state both are "Combat", so start_battle isn't called again.
    _previous_phase = _current_phase;
    _current_phase = phase;
    // A separate deadline for the display, when sent, wins over the phase's own.
    if (state.contains("hudEndsAt")) {
        _ends_at = dict::get_float(state, "hudEndsAt");
    } else {
        _ends_at = dict::get_float(state, "endsAt");
    }

    _match->set_active_styles(dict::get_array(state, "activeStyles"),
                              dict::get_array(state, "blockedStyles"));
    _match->update_match_state(state);
    _hero->update_match_state(state);
    if (phase != "Combat" && phase != "HeroSelect")
        _world->update_styles(dict::get_array(state, "players"));

    // Settings and the editors stay open while the match goes on beneath them. MatchResult
    // switches nothing here, because _on_match_finished shows the result screen.
    if (_current_screen != "settings" && _current_screen != "editor" &&
        _current_screen != "hero_editor") {
        if (phase == "HeroSelect") {
            if (!_viewer_left()) {
                _show_screen("hero");
                _world->hide_hero_podium();
            }
        } else if (phase != "MatchResult") {
            _show_screen("match");
        }
    }
    if (phase == "Preparation") {
        _match->clear_spectate();
        _world->set_weather(dict::get_int(state, "round"));
        // A match begun with a preset hero has no draft: its first preparation hands the
        // territories out all the same (the daylight, the island sky, the heroes sent home).
        if (_previous_phase == "HeroSelect" || _territories_pending) {
            // Cleared on first use: a later preparation that follows a round result leaves the
            // territories and the camera as they are.
            _territories_pending = false;
            _world->hide_hero_podium();
            _world->assign_territories();
            _world->focus_player(q(viewer));
        }
    }
    // The battle starts on entering Combat and is ended only on leaving RoundResult, so its scene
    // remains while the outcome is shown.
    if (phase == "Combat" && _previous_phase != "Combat") {
        _world->start_battle(dict::get_array(state, "pairings"), q(viewer));
    } else if (_previous_phase == "RoundResult" && phase != "RoundResult") {
        _world->end_battle();
    }
    // The outcome arrives in its own payload, cached by _on_round_result; the world receives it
    // with the states of the RoundResult phase.
    if (phase == "RoundResult" && !_round_result_cache.empty())
        _world->set_round_outcome(_round_result_cache);
    _match->show_shop(can_shop(_current_phase) && !_viewer_left());
}

void Shell::_on_shop_state(const Dict& shop) {
    const std::string viewer = _viewer_id();
    // A shop without a playerId is taken as the viewer's own; one for another player is dropped.
    if (dict::get_string(shop, "playerId", viewer) != viewer) return;
    _match->update_shop(shop);
    _match->show_shop(can_shop(_current_phase) && !_viewer_left());
}

void Shell::_on_combat_frame(const Dict& frame) {
    _match->update_frame(frame);
    _world->apply_frame(frame);
}

void Shell::_on_round_result(const Dict& result) {
    _round_result_cache = result;
    _match->flash_result(result);
}

// Settles the profile before showing the screens: placement gives the rating change, the result is
// recorded, and then the lobby header is refreshed so it shows the new values. A viewer not found
// in the list counts as eighth with no hero.
void Shell::_on_match_finished(const Dict& payload) {
    const std::string mode = _match_mode();
    const std::string viewer = _viewer_id();
    int placement = 8;
    std::string hero;
    for (const Dict& p : dict::get_array(payload, "players")) {
        if (dict::get_string(p, "id") == viewer && !viewer.empty()) {
            placement = dict::get_int(p, "placement", 8);
            hero = dict::get_string(p, "gladiatorId");
        }
    }
    // Computed once, so the change applied to the rating is the same one the result screen shows.
    const int delta = ProfileStore::rating_delta(placement, mode);
    if (delta != 0) ProfileStore::rating += delta;
    const double duration =
        _match_start_ms > 0 ? std::max(0.0, (MatchClock::now_ms() - _match_start_ms) / 1000.0) : 0.0;
    ProfileStore::record_result(placement, mode, hero, duration);
    _result->set_result(payload, q(viewer), delta, mode == "training");
    _show_screen("result");
    _lobby->refresh_profile_header();
    // The conditional yields a temporary, which the reference keeps alive to the end of the
    // method; a missing winner becomes an empty Dict and skips the focus and the victory sound.
    const Dict& winner = payload.contains("winner") ? payload["winner"] : Dict();
    const std::string winner_id = winner.is_object() ? dict::get_string(winner, "id") : "";
    if (!winner_id.empty()) {
        _world->focus_winner(q(winner_id));
        if (winner_id == viewer) GameAudio::play_victory();
    }
}

void Shell::_on_leave_match() {
    // In a remote match leaving is only a request to the host; no ban or rating loss is applied
    // here.
    if (_remote && _remote->is_active()) {
        _remote->send_command(Dict{{"t", "abandon"}});
        return;
    }
    // A player who has already left returns here, so the ban and the rating loss aren't charged
    // twice.
    if (!_engine || _engine->is_human_left()) return;
    _engine->abandon_match();
    const std::string mode = _match_mode();
    if (mode == "training") return;
    ProfileStore::ban_search(GameConfig::LEAVE_MATCH_BAN_SECONDS);
    // Ranked costs points on top of the ban, for example 1200 becomes 1170, while other modes
    // except training bring the ban alone. Both changes come before the save so that it includes
    // them.
    if (mode == "ranked") ProfileStore::rating -= RANKED_LEAVE_PENALTY;
    ProfileStore::save_profile();
    _lobby->refresh_profile_header();
}

void Shell::_on_settings_leave_match() {
    // Must come before go_lobby, which tears down the engine and the bridge: afterwards there
    // would be no match left to abandon and no mode to judge the penalty by.
    _on_leave_match();
    _world->end_battle();
    go_lobby();
}

void Shell::_on_play_again() {
    _click();
    // Training repeats with its stored options and skips the search; other modes queue again in
    // the mode played last.
    if (!_last_training_options.empty() && _last_mode == "training") {
        _launch_match(Dict(_last_training_options));
        return;
    }
    // The finished match stays until the next one begins.
    _start_queue(_last_mode);
}

// Tears the match down first, so the world and the screens return to the lobby with no engine or
// bridge still driving them. It applies no penalty itself; leaving early has to go through
// _on_leave_match.
void Shell::go_lobby() {
    _teardown_engine();
    _world->hide_hero_podium();
    _world->show_lobby();
    _show_screen("lobby");
    _lobby->refresh_profile_header();
}
