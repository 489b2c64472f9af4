// Party matches: the leader runs the engine and hosts its members over the party's packets;
// a member shows the match its leader sends. Also the party's notices and its redraws.

#include "app_core/profile_store.h"
#include "game/match_clock.h"
#include "game/match_engine.h"
#include "main/shell.h"
#include "net/steam_party.h"
#include "net/steam_party_match.h"
#include "world/world_seam.h"

// One member or none counts as no party, and _start_queue then goes on to the simulated search
// instead of begin_match.
bool Shell::_in_party() const { return _parts.party && _parts.party->members().size() > 1; }

void Shell::_party_notice(const std::string& text) {
    if (_parts.party) _parts.party->notice.emit(text);
}

// With no party the method returns before the lobby and mode screens are given one.
void Shell::_connect_party() {
    SteamParty* party = _parts.party;
    if (!party) return;
    _lobby->set_party(party);
    _mode->set_party(party);
    // Both redraws hang on the same signal and run in this order.
    const int redraw = party->changed.connect([this](const Dict&) { _mode->refresh_party(); });
    const int profile = party->changed.connect([this](const Dict&) {
        if (!_profile->isVisible()) return;
        const Dict shown = _profile->shown_player();
        // An entry without "self" is taken for the player's own and left as it is; only another
        // player's card is looked up again.
        if (dict::get_bool(shown, "self", true)) return;
        _profile->refresh_player(_lobby->social_player(shown));
    });
    const int match = party->match_requested.connect(
        [this](const std::string& session, const std::string& mode, SteamId owner) {
            _begin_party_match(session, mode, owner);
        });
    // The party pointer and the three connection ids are captured by value, so this can run long
    // after the method has returned. The connected lambdas hold this, so they must be disconnected
    // before the shell goes if the party outlives it.
    _party_unhooks.push_back([party, redraw, profile, match] {
        party->changed.disconnect(redraw);
        party->changed.disconnect(profile);
        party->match_requested.disconnect(match);
    });
}

// These are the same five handlers the leader's engine is connected to in _begin_party_match. Call
// it once per bridge: a second call would handle each payload twice.
void Shell::_bind_payloads_of(MatchRemote& bridge) {
    bridge.match_state_updated.connect([this](const Dict& state) { _on_match_state(state); });
    bridge.shop_state_updated.connect([this](const Dict& shop) { _on_shop_state(shop); });
    bridge.combat_frame.connect([this](const Dict& frame) { _on_combat_frame(frame); });
    bridge.round_result.connect([this](const Dict& result) { _on_round_result(result); });
    bridge.match_finished.connect([this](const Dict& summary) { _on_match_finished(summary); });
}

// Both sides of a party match start here. The owner id picks the role: the player it names builds
// and hosts the engine, and the others join as members.
void Shell::_begin_party_match(const std::string& session, const std::string& mode,
                               std::uint64_t owner) {
    SteamParty* party = _parts.party;
    if (!party) return;
    _teardown_engine();
    _stop_queue();
    _lobby->set_searching(false);
    _last_mode = mode;

    _show_screen("loading");
    _loading->set_stage(5);
    _loading->set_progress(0.8);
    _loading->set_status("Подключаем группу к арене…");
    if (!_world->is_ready()) _world->build();

    // The bridge's clock is in whole microseconds, while _monotonic gives seconds: 1.5 becomes
    // 1500000.
    auto bridge = std::make_unique<SteamPartyMatch>(
        [this] { return std::int64_t(std::llround(_monotonic() * 1e6)); });
    bridge->failed.connect([this](const std::string& reason) {
        go_lobby();
        _party_notice(reason);
    });

    // The raw pointer is taken before the move because bridge is null afterwards; the object
    // itself stays where it is. setup comes last so that whatever it emits finds the handlers
    // bound and _remote set.
    if (owner != party->local_id()) {
        SteamPartyMatch* member = bridge.get();
        _join_remote_match(std::move(bridge));
        member->setup(*party, session, owner, mode);
        return;
    }

    _engine = std::make_unique<MatchEngine>();
    // Options that are not an object are replaced by an empty one. "mode" and "friends" are
    // written afterwards, so they win over the same keys in the party's options.
    Dict options = party->match_options().is_object() ? party->match_options() : Dict::object();
    options["mode"] = mode;
    options["friends"] = true;
    _engine->configure(options);
    _engine->setup_human(ProfileStore::display_name, SteamPartyMatch::player_id_of(party->local_id()));
    // The local player already has a seat from setup_human, so the loop leaves it out, by the
    // "self" flag and again by id. Entries in a state other than "joined" get no seat.
    for (const Dict& entry : party->entries()) {
        if (dict::get_string(entry, "state") != "joined" || dict::get_bool(entry, "self")) continue;
        // An id that is missing, negative or not a number becomes 0, and the next check drops the
        // entry.
        const SteamId id = entry.contains("id") && entry["id"].is_number_unsigned()
                               ? entry["id"].get<SteamId>()
                               : 0;
        if (id == 0 || id == party->local_id()) continue;
        _engine->add_human(SteamPartyMatch::player_id_of(id), dict::get_string(entry, "name"));
    }
    MatchEngine* engine = _engine.get();
    engine->match_state_updated.connect([this](const Dict& state) { _on_match_state(state); });
    engine->shop_state_updated.connect([this](const Dict& shop) { _on_shop_state(shop); });
    engine->combat_frame.connect([this](const Dict& frame) { _on_combat_frame(frame); });
    engine->round_result.connect([this](const Dict& result) { _on_round_result(result); });
    engine->match_finished.connect([this](const Dict& summary) { _on_match_finished(summary); });

    _host = std::move(bridge);
    // Nothing runs until the bridge reports everyone connected. Bots come first so that the seats
    // read for the world include them, and run comes last, when the world, the live flag, the
    // start time and the hero screen are ready for the engine's first payloads.
    _host->all_connected.connect([this, engine] {
        if (_engine.get() != engine) return;  // an older match's bridge
        // Bots are added unless the options hold "fillBots" as false.
        if (dict::get_bool(engine->options, "fillBots", true)) engine->fill_remaining_bots();
        _seat_world(engine->get_player_states(), engine->get_human_id(),
                    dict::get_string(engine->options, "mode", "training") == "training",
                    dict::get_bool(engine->options, "manualNext", false));
        _match_live = true;
        _match_start_ms = MatchClock::now_ms();
        _show_screen("hero");
        engine->run();
    });
    // setup follows the all_connected hook and the seating of the humans, so a signal raised early
    // is still heard and the engine already knows its players.
    _host->setup(*party, session, owner, mode, engine);
}

// Takes ownership of the bridge; a null one leaves the current match untouched. The bridge still
// has to be started by the caller, as _begin_party_match does with setup.
void Shell::_join_remote_match(std::unique_ptr<MatchRemote> remote) {
    if (!remote) return;
    if (_remote.get() != remote.get()) _teardown_engine();
    _bind_payloads_of(*remote);
    _remote = std::move(remote);
    // A party member arrives with the loading screen already up, so its stage and progress are not
    // set a second time.
    if (_current_screen != "loading") {
        _show_screen("loading");
        _loading->set_stage(5);
        _loading->set_progress(0.8);
    }
}
