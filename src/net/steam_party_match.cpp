#include "net/steam_party_match.h"

#include <algorithm>

#include "game/match_engine.h"
#include "net/match_protocol.h"
#include "net/party_lobby_data.h"
#include "net/steam_party.h"

namespace {

const char* const kLeaderGone = "Лидер покинул группу. Матч остановлен.";
const char* const kNotEverybody = "Не все игроки подключились. Попробуйте начать ещё раз.";
const char* const kLeaderEnded = "Лидер завершил матч.";
const char* const kRefused = "Команда отклонена";
// The engine's phase before run(): states of it only show who is seated so far.
const char* const kWaitingPhase = "WaitingForPlayers";

bool contains(const std::vector<SteamId>& ids, SteamId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

SteamPartyMatch::SteamPartyMatch(MonotonicClock clock) : MatchRemote(std::move(clock)) {}

SteamPartyMatch::~SteamPartyMatch() {
    _let_go();
}

std::string SteamPartyMatch::player_id_of(SteamId id) {
    return PLAYER_PREFIX + std::to_string(id);
}

SteamId SteamPartyMatch::steam_id_of(const std::string& player_id) {
    const std::string prefix = PLAYER_PREFIX;
    if (player_id.rfind(prefix, 0) != 0) return 0;
    return PartyLobbyData::read_id_text(player_id.substr(prefix.size()));
}

// --- set-up ------------------------------------------------------------------------------------

void SteamPartyMatch::setup(SteamParty& group, const std::string& token, SteamId owner,
                            const std::string& mode, MatchEngine* authority) {
    _let_go();
    party_ = &group;
    session_ = token;
    host_id_ = owner;
    engine_ = authority;
    local_id_ = group.local_id();

    options = group.match_options().is_object() ? group.match_options() : Dict::object();
    options["mode"] = mode;
    options["friends"] = true;

    human_id = player_id_of(local_id_);
    active_ = true;
    set_up_ = true;
    connect_clock_ = 0.0;
    hello_clock_ = 0.0;
    welcomed_ = false;
    begun_ = false;
    last_state_ = Dict();

    // The party's members already leave out the leader's removed set.
    expected_ = group.members();
    ready_.clear();
    packet_hook_ = group.packet_received.connect(
        [this](SteamId sender, const Dict& message) { _on_packet_received(sender, message); });

    if (!engine_) return;
    ready_.push_back(local_id_);
    // Only the party's members play: a seat the shell gave to anybody else (a removed player,
    // somebody who left before the match) is taken back before anything is relayed.
    std::vector<SteamId> strangers;
    for (const Dict* state : engine_->get_player_states()) {
        const SteamId seated = steam_id_of(dict::get_string(*state, "id"));
        if (seated != 0 && seated != local_id_ && !_is_expected(seated))
            strangers.push_back(seated);
    }
    for (SteamId id : strangers) engine_->drop_human(player_id_of(id));
    engine_hooks_.emplace_back(
        &engine_->match_state_updated,
        engine_->match_state_updated.connect([this](const Dict& s) { _on_engine_state(s); }));
    engine_hooks_.emplace_back(
        &engine_->shop_state_updated,
        engine_->shop_state_updated.connect([this](const Dict& s) { _on_engine_shop(s); }));
    engine_hooks_.emplace_back(&engine_->combat_frame,
                               engine_->combat_frame.connect([this](const Dict& frame) {
                                   _broadcast(Dict{{"t", "frame"}, {"frame", frame}});
                               }));
    engine_hooks_.emplace_back(&engine_->round_result,
                               engine_->round_result.connect([this](const Dict& result) {
                                   _broadcast(Dict{{"t", "round"}, {"result", result}});
                               }));
    engine_hooks_.emplace_back(&engine_->match_finished,
                               engine_->match_finished.connect([this](const Dict& payload) {
                                   _broadcast(Dict{{"t", "finished"}, {"payload", payload}});
                               }));
}

void SteamPartyMatch::_let_go() {
    if (party_ && packet_hook_ != 0) party_->packet_received.disconnect(packet_hook_);
    packet_hook_ = 0;
    for (auto& [signal, id] : engine_hooks_) signal->disconnect(id);
    engine_hooks_.clear();
}

bool SteamPartyMatch::_is_expected(SteamId id) const {
    return contains(expected_, id);
}

bool SteamPartyMatch::_is_ready(SteamId id) const {
    return contains(ready_, id);
}

// --- sending -----------------------------------------------------------------------------------

void SteamPartyMatch::_send_to(SteamId id, Dict message) {
    message["session"] = session_;
    // A refused send is not retried: a lost hello is repeated anyway, and the rest is lost with
    // a peer that is gone.
    party_->send_packet(id, message);
}

void SteamPartyMatch::_broadcast(const Dict& message) {
    if (!active_) return;
    for (SteamId id : std::vector<SteamId>(ready_)) {
        if (id != local_id_) _send_to(id, message);
    }
}

void SteamPartyMatch::_send_state(SteamId id) {
    Dict state = engine_->snapshot_for(player_id_of(id));
    // The engine adds the round's outcome to the state it raises at a round's end; the
    // per-viewer snapshot lacks it, and a member's screen must see it just the same.
    if (last_state_.is_object()) {
        for (auto it = last_state_.begin(); it != last_state_.end(); ++it) {
            if (!state.contains(it.key())) state[it.key()] = it.value();
        }
    }
    // The deadlines are on the engine's clock, so that is the clock the member shifts by.
    _send_to(id, Dict{{"t", "state"}, {"state", std::move(state)}, {"clock", engine_->now()}});
}

void SteamPartyMatch::push_state() {
    if (!active_ || !engine_) return;
    for (SteamId id : std::vector<SteamId>(ready_)) {
        if (id != local_id_) _send_state(id);
    }
}

void SteamPartyMatch::_on_engine_state(const Dict& state) {
    last_state_ = state;
    push_state();
}

void SteamPartyMatch::_on_engine_shop(const Dict& shop) {
    const SteamId owner = steam_id_of(dict::get_string(shop, "playerId"));
    // The leader's own shop stays on its screen; a bot's has nobody to go to.
    if (!active_ || owner == 0 || owner == local_id_) return;
    _send_to(owner, Dict{{"t", "shop"}, {"shop", shop}});
}

void SteamPartyMatch::send_command(const Dict& cmd) {
    if (!active_ || engine_) return;
    _send_to(host_id_, Dict{{"t", "cmd"}, {"cmd", cmd}});
}

void SteamPartyMatch::_send_latency_probe(const Dict& message) {
    _send_to(host_id_, message);
}

// --- the frame ---------------------------------------------------------------------------------

void SteamPartyMatch::step(double delta) {
    if (!active_ || !set_up_) return;
    if (!(delta > 0.0)) delta = 0.0;
    if (party_->lobby_id() == 0 || party_->owner_id() != host_id_) {
        _fail_relay(kLeaderGone);
        return;
    }
    if (!begun_) {
        connect_clock_ += delta;
        if (connect_clock_ > CONNECT_TIMEOUT_SECONDS) {
            _fail_relay(kNotEverybody);
            return;
        }
    }
    if (engine_) {
        _host_step();
    } else {
        _member_step(delta);
    }
}

void SteamPartyMatch::_host_step() {
    std::vector<SteamId> gone;
    for (SteamId id : expected_) {
        if (id != local_id_ && !party_->is_member(id)) gone.push_back(id);
    }
    for (SteamId id : gone) {
        std::erase(expected_, id);
        std::erase(ready_, id);
        // Before the match runs the player leaves; once it runs, bots play on for it.
        engine_->drop_human(player_id_of(id));
        if (!active_) return;
    }
    if (!begun_ && ready_.size() == expected_.size()) {
        begun_ = true;
        all_connected.emit();
    }
}

void SteamPartyMatch::_member_step(double delta) {
    if (welcomed_) _poll_latency(delta);
    if (!active_) return;
    hello_clock_ -= delta;
    if (!welcomed_ && hello_clock_ <= 0.0) {
        _send_to(host_id_, Dict{{"t", "hello"}});
        hello_clock_ = HELLO_INTERVAL_SECONDS;
    }
}

void SteamPartyMatch::_fail_relay(const std::string& reason) {
    // The members of a leader that gives up must not wait on their loading screens for a
    // match that will never come: they are told, as at a regular close.
    if (engine_) _broadcast(Dict{{"t", "host_left"}});
    MatchRemote::close();
    failed.emit(reason);
}

void SteamPartyMatch::close() {
    if (active_ && set_up_) {
        if (engine_) {
            _broadcast(Dict{{"t", "host_left"}});
        } else {
            // So that bots play on for the member's player.
            _send_to(host_id_, Dict{{"t", "cmd"}, {"cmd", Dict{{"t", "abandon"}}}});
        }
    }
    MatchRemote::close();
    _let_go();
}

// --- receiving ---------------------------------------------------------------------------------

void SteamPartyMatch::_on_packet_received(SteamId sender, const Dict& message) {
    if (!active_ || !set_up_) return;
    const Dict* session = dict::find(message, "session");
    if (!session || !session->is_string() || session->get<std::string>() != session_) return;
    // Only the Steam-given sender counts, and only while it is still one of the party.
    if (sender == local_id_ || !_is_expected(sender) || !party_->is_member(sender)) return;
    if (engine_) {
        _host_receive(sender, message);
    } else if (sender == host_id_) {
        _member_receive(message);
    }
}

void SteamPartyMatch::_host_receive(SteamId sender, const Dict& message) {
    const std::string kind = dict::get_string(message, "t");
    if (kind == "ping") {
        if (_is_ready(sender)) {
            _send_to(sender, Dict{{"t", "pong"}, {"stamp", MatchProtocol::stamp_of(message)}});
        }
    } else if (kind == "hello") {
        if (!_is_ready(sender)) ready_.push_back(sender);
        _send_to(sender, Dict{{"t", "welcome"}, {"playerId", player_id_of(sender)}});
        if (begun_) _send_state(sender);
    } else if (kind == "cmd") {
        const Dict* cmd = dict::find(message, "cmd");
        if (!cmd || !cmd->is_object()) return;
        // The command acts for the sender's own player, whatever the record claims.
        const Dict reply = engine_->apply_command(player_id_of(sender), *cmd);
        if (!active_ || dict::get_bool(reply, "ok")) return;
        const std::string error = dict::get_string(reply, "error");
        _send_to(sender,
                 Dict{{"t", "error"}, {"error", error.empty() ? std::string(kRefused) : error}});
    }
}

void SteamPartyMatch::_member_receive(const Dict& message) {
    const std::string kind = dict::get_string(message, "t");
    if (kind == "host_left") {
        _fail_relay(kLeaderEnded);
        return;
    }
    // A refused command changes nothing, exactly as for the leader's own refused commands.
    if (kind == "error") return;
    if (kind == "welcome") welcomed_ = true;
    if (kind == "state") {
        // A state of a match still waiting for its players is no beginning: counting it would
        // stop the wait's clock while the match may yet never start.
        const std::string phase = dict::get_string(dict::get_object(message, "state"), "phase");
        if (!phase.empty() && phase != kWaitingPhase) begun_ = true;
    }
    if (kind == "welcome" || kind == "state" || kind == "shop" || kind == "frame" ||
        kind == "round" || kind == "finished" || kind == "pong") {
        _on_message(message);
    }
}

Dict SteamPartyMatch::roster() const {
    Dict rows = Dict::array();
    if (!engine_) return rows;
    for (const Dict* state : engine_->get_player_states()) {
        if (dict::get_string(*state, "kind") != "Human") continue;
        rows.push_back(Dict{{"id", dict::get_string(*state, "id")},
                            {"name", dict::get_string(*state, "name")}});
    }
    return rows;
}
