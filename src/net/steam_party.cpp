/*
 * Turns Steam lobby callbacks, menu calls and lobby data into one picture of the party: who is in
 * it, who is invited and who leads. start() hooks the binding's signals, and most lobby callbacks
 * end in _sync(), which rebuilds the member list from Steam and raises changed. The leader
 * publishes its pending and removed lists as lobby data, and the other members copy them from
 * there. A match start travels the same way, as a session token that _check_for_new_match()
 * compares with the last one seen. step() does the timed work and passes on packets, checking each
 * sender against the member list that _sync() built.
 */
#include "net/steam_party.h"

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>

#include "data/game_config.h"
#include "net/party_envelope.h"
#include "net/party_lobby_data.h"
#include "net/steam_identity.h"

namespace {

const char* const kNoSteam = "Для приглашений запусти Steam.";

double system_unix_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Connects fn and returns the action that undoes it. The returned function holds a reference to
// the signal, so the signal's owner must still exist when it runs.
template <typename... Args, typename Fn>
std::function<void()> hook(Signal<Args...>& signal, Fn fn) {
    const auto id = signal.connect(std::move(fn));
    return [&signal, id] { signal.disconnect(id); };
}

}  // namespace

// Both callables get a default here and their setters ignore an empty function, so _display_name()
// and _now() can call them without a check.
SteamParty::SteamParty()
    : local_name_([] { return std::string("Игрок"); }), wall_clock_(system_unix_seconds) {}

// Leaves the lobby without raising changed, then takes back the hooks. Their lambdas capture this,
// so a hook left connected would call into a destroyed object.
SteamParty::~SteamParty() {
    if (backend_ && lobby_id_ != 0) backend_->leave_lobby(lobby_id_);
    for (auto& undo : disconnects_) undo();
}

void SteamParty::set_local_name_source(std::function<std::string()> source) {
    if (source) local_name_ = std::move(source);
}

void SteamParty::set_wall_clock(WallClock clock) {
    if (clock) wall_clock_ = std::move(clock);
}

double SteamParty::_now() const { return wall_clock_(); }

// --- start -----------------------------------------------------------------------------------

void SteamParty::start(const std::vector<std::string>& args) {
    start(SteamIdentity::ensure() ? SteamIdentity::binding() : nullptr, args);
}

void SteamParty::start(SteamApi* backend, const std::vector<std::string>& args) {
    // A second start is ignored, so the signals are hooked once. Without a backend local_id_ stays
    // 0 and the party remains local.
    if (backend_ || !backend) return;
    backend_ = backend;
    local_id_ = backend_->get_steam_id();

    disconnects_.push_back(hook(backend_->lobby_created, [this](int result, SteamId lobby) {
        _on_lobby_created(result, lobby);
    }));
    disconnects_.push_back(hook(backend_->lobby_entered, [this](SteamId lobby, std::uint32_t, bool, int response) {
        _on_lobby_entered(lobby, response);
    }));
    disconnects_.push_back(
        hook(backend_->lobby_chat_update, [this](SteamId lobby, SteamId) { _on_lobby_chat_update(lobby); }));
    disconnects_.push_back(hook(backend_->lobby_data_update, [this](int success, SteamId lobby, SteamId) {
        _on_lobby_data_update(success, lobby);
    }));
    disconnects_.push_back(
        hook(backend_->game_lobby_join_requested, [this](SteamId lobby, SteamId) { join_party(lobby); }));
    disconnects_.push_back(hook(backend_->lobby_invite, [this](SteamId inviter, SteamId lobby, std::uint32_t app) {
        _on_lobby_invite(inviter, lobby, app);
    }));
    disconnects_.push_back(
        hook(backend_->p2p_session_request, [this](SteamId remote) { _on_p2p_session_request(remote); }));

    // Lets Steam route packets through its relay servers when two players cannot connect directly.
    backend_->allow_p2p_packet_relay(true);

    // Stopping at i + 1 < size keeps the read of args[i + 1] in range, so a flag that comes last
    // is ignored. With {"game", "+connect_lobby", "123"} the match is at i = 1 and the id is read
    // from args[2].
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "+connect_lobby" || args[i] == "--connect-lobby") {
            // Only remembered here. The join runs at the first step(), so listeners connected
            // after start() still get its signals.
            launch_join_ = PartyLobbyData::read_id_text(args[i + 1]);
            break;
        }
    }
}

// --- entries ---------------------------------------------------------------------------------

bool SteamParty::is_leader() const { return lobby_id_ == 0 || local_id_ == owner_id_; }

bool SteamParty::is_member(SteamId id) const {
    return id != 0 && std::find(members_.begin(), members_.end(), id) != members_.end();
}

// The pointer refers to an element of pending_, so it is good only until that list next changes.
const Dict* SteamParty::pending_invite(SteamId id) const {
    for (const auto& [key, invite] : pending_) {
        if (key == id) return &invite;
    }
    return nullptr;
}

std::string SteamParty::_display_name(SteamId id) const {
    if (id == local_id_) return local_name_();
    if (backend_) {
        const std::string persona = backend_->get_friend_persona_name(id);
        // Steam gives an empty name or "[unknown]" for a user it has no data on, so both fall
        // through to the generic name.
        if (!persona.empty() && persona != "[unknown]") return persona;
    }
    return "Игрок Steam";
}

Dict SteamParty::entries() const {
    // members_ is still empty while a new lobby is sending its first invitations, so the local
    // player stands in until _sync() fills the list.
    const std::vector<SteamId> people =
        lobby_id_ != 0 && !members_.empty() ? members_ : std::vector<SteamId>{local_id_};
    Dict rows = Dict::array();
    for (SteamId id : people) {
        rows.push_back({{"id", id},
                        {"name", _display_name(id)},
                        {"state", "joined"},
                        {"self", id == local_id_},
                        {"leader", id == owner_id_ || lobby_id_ == 0}});
    }
    for (const auto& [id, invite] : pending_) {
        // Somebody who has joined while the invitation is still pending is listed once, as joined.
        if (std::find(people.begin(), people.end(), id) != people.end()) continue;
        const std::string name = dict::get_string(invite, "name");
        const std::string state = dict::get_string(invite, "state");
        rows.push_back({{"id", id},
                        {"name", name.empty() ? _display_name(id) : name},
                        {"state", state.empty() ? "invited" : state},
                        {"self", false},
                        {"leader", false}});
    }
    return rows;
}

void SteamParty::_emit_changed() { changed.emit(entries()); }

// Tells whether anything was removed, which _sync() uses to decide if the pending list must be
// published again.
bool SteamParty::_erase_pending(SteamId id) {
    const auto before = pending_.size();
    std::erase_if(pending_, [id](const auto& entry) { return entry.first == id; });
    return pending_.size() != before;
}

// --- invitations and removals ----------------------------------------------------------------

bool SteamParty::invite_friend(SteamId id, const std::string& player_name) {
    if (!backend_) {
        notice.emit(kNoSteam);
        return false;
    }
    if (!is_leader()) {
        notice.emit("Приглашения отправляет лидер группы.");
        return false;
    }
    if (id == 0 || id == local_id_ || is_member(id) || pending_invite(id)) return false;
    // entries() counts pending invitations as well as members, so an open invitation holds a seat:
    // two members and one invited player take three.
    if (entries().size() >= std::size_t(GameConfig::MAX_PLAYERS)) {
        notice.emit("В группе нет свободных мест.");
        return false;
    }
    // A new invitation lifts an earlier removal. Left in the set, the player could enter the lobby
    // and still not count as a member.
    if (removed_.erase(id) > 0) _publish_removed();
    pending_.emplace_back(id, Dict{{"name", player_name.empty() ? _display_name(id) : player_name},
                                   {"state", "sending"},
                                   {"expires", _now() + INVITE_SECONDS}});
    _emit_changed();
    if (lobby_id_ != 0) {
        _send_invite(id);
    } else if (!creating_) {
        _create_lobby(SteamApi::LOBBY_PRIVATE);
    }
    return true;
}

void SteamParty::_send_invite(SteamId id) {
    if (!pending_invite(id)) return;
    if (backend_->invite_user_to_lobby(lobby_id_, id)) {
        for (auto& [key, invite] : pending_) {
            if (key != id) continue;
            invite["state"] = "invited";
            notice.emit("Приглашение отправлено: " + dict::get_string(invite, "name"));
        }
    } else {
        // A failed send drops the entry, which frees its seat and lets the leader invite the same
        // player again.
        _erase_pending(id);
        notice.emit("Steam не смог отправить приглашение. Попробуй ещё раз.");
    }
    _publish_pending();
    _emit_changed();
}

bool SteamParty::cancel_invite(SteamId id) {
    if (!is_leader() || id == local_id_ || !pending_invite(id)) return false;
    _erase_pending(id);
    // The invitation may already have reached the friend and cannot be called back, so the id goes
    // into the removed set and is not counted as a member if it enters anyway.
    removed_.insert(id);
    _publish_pending();
    _publish_removed();
    _emit_changed();
    return true;
}

bool SteamParty::remove_member(SteamId id) {
    if (!backend_ || lobby_id_ == 0 || !is_leader() || id == local_id_ || !is_member(id)) return false;
    removed_.insert(id);
    _publish_removed();
    // The leader stops counting the player at once, whether or not its game obeys.
    _sync();
    return true;
}

void SteamParty::_publish_removed() {
    // Only the leader writes, and only into an existing lobby. Callers may therefore call this at
    // any time, as cancel_invite() does before the lobby is there.
    if (!backend_ || lobby_id_ == 0 || !is_leader()) return;
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_REMOVED, PartyLobbyData::removed_text(removed_));
}

void SteamParty::_publish_pending() {
    if (!backend_ || lobby_id_ == 0 || !is_leader()) return;
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_PENDING, PartyLobbyData::pending_text(pending_));
}

// --- the lobby -------------------------------------------------------------------------------

void SteamParty::_create_lobby(int type) {
    // Stays set until Steam answers, so further invitations join the waiting list and do not
    // create a second lobby.
    creating_ = true;
    backend_->create_lobby(type, SteamApi::LOBBY_MAX_MEMBERS);
}

void SteamParty::_on_lobby_created(int result, SteamId lobby) {
    if (!creating_) return;
    creating_ = false;
    if (result != SteamApi::RESULT_OK || lobby == 0) {
        // With no lobby to send through, the waiting invitations would hang in the "sending"
        // state, so they are dropped.
        pending_.clear();
        notice.emit("Не удалось создать группу Steam.");
        _emit_changed();
        return;
    }
    if (lobby_id_ != 0 || join_target_ != 0) {
        // The player joined another party while Steam was making this one: being in two
        // lobbies at once would split the party, so the new lobby is given up.
        backend_->leave_lobby(lobby);
        return;
    }
    lobby_id_ = lobby;
    // Set before the invitations go out, because _publish_pending() writes only when is_leader()
    // holds for the new lobby.
    owner_id_ = local_id_;
    removed_.clear();
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_REMOVED, "[]");
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_GAME, GAME_TAG);
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_NAME,
                             room_name_.empty() ? "Varnholt · " + local_name_() : room_name_);
    // The lobby may have been requested as private before configure_room() was called, so the
    // chosen type is applied again here.
    if (!room_name_.empty()) {
        backend_->set_lobby_type(lobby_id_, friends_only_ ? SteamApi::LOBBY_FRIENDS_ONLY : SteamApi::LOBBY_PRIVATE);
    }
    // The ids are copied first because _send_invite() erases from pending_ when a send fails,
    // which would break a loop over pending_ itself.
    std::vector<SteamId> ids;
    for (const auto& entry : pending_) ids.push_back(entry.first);
    for (SteamId id : ids) _send_invite(id);
    _sync();
    if (overlay_waits_) {
        overlay_waits_ = false;
        // _sync() can leave the lobby again, so the id is checked once more before the dialog
        // opens.
        if (lobby_id_ != 0) backend_->activate_game_overlay_invite_dialog(lobby_id_);
    }
}

void SteamParty::join_party(SteamId lobby) {
    if (!backend_ || lobby == 0 || lobby == lobby_id_) return;
    leave_party();
    join_target_ = lobby;
    backend_->join_lobby(lobby);
    notice.emit("Подключаемся к группе…");
}

void SteamParty::_on_lobby_invite(SteamId inviter, SteamId lobby, std::uint32_t app_id) {
    if (app_id != SteamIdentity::APP_ID || lobby == 0 || lobby == lobby_id_) return;
    invitation_received.emit(lobby, _display_name(inviter));
}

void SteamParty::_on_lobby_entered(SteamId lobby, int response) {
    // Steam reports entry for a lobby we created as well as for one we joined. An entry to any
    // other lobby is ignored.
    if (lobby == 0 || (lobby != lobby_id_ && lobby != join_target_)) return;
    join_target_ = 0;
    if (response != SteamApi::RESULT_OK) {
        notice.emit("Не удалось войти в группу: она заполнена или недоступна.");
        return;
    }
    if (backend_->get_lobby_data(lobby, PartyLobbyData::KEY_GAME) != GAME_TAG) {
        // For our own lobby the whole party state must be reset. A lobby only being joined has not
        // been stored in lobby_id_ yet, so leaving it in Steam is enough.
        if (lobby == lobby_id_) {
            leave_party();
        } else {
            backend_->leave_lobby(lobby);
        }
        notice.emit("Это лобби другой игры.");
        return;
    }
    // Must be worked out before lobby_id_ is overwritten on the next line, or it would always be
    // false.
    const bool joined_now = lobby != lobby_id_;
    lobby_id_ = lobby;
    // A match that began before we came in is not ours to join: its leader does not expect
    // us, so answering its token would only leave us waiting for a match that never starts.
    if (joined_now) last_session_ = backend_->get_lobby_data(lobby, PartyLobbyData::KEY_SESSION);
    _sync();
    if (lobby_id_ != 0) notice.emit("Ты в группе.");
}

void SteamParty::_on_lobby_chat_update(SteamId lobby) {
    if (lobby != 0 && lobby == lobby_id_) _sync();
}

void SteamParty::_on_lobby_data_update(int success, SteamId lobby) {
    if (success != 1 || lobby == 0 || lobby != lobby_id_) return;
    _sync();
    // Runs after _sync() so that match_requested carries the current owner, and is skipped if
    // _sync() has just left the lobby.
    if (lobby_id_ != 0) _check_for_new_match();
}

void SteamParty::_read_removals() {
    // The leader's own set is the truth: it never takes it back from the lobby, so a write
    // that Steam lost cannot let a removed player in again.
    if (owner_id_ == local_id_) return;
    removed_.clear();
    if (!backend_ || lobby_id_ == 0) return;
    removed_ = PartyLobbyData::read_removed(backend_->get_lobby_data(lobby_id_, PartyLobbyData::KEY_REMOVED));
}

// Rebuilds the party from Steam's view. The owner is read first because the removals, the leader
// checks and the member filter depend on it. It may end in leave_party(), so callers test
// lobby_id_ again before using the lobby.
void SteamParty::_sync() {
    if (!backend_ || lobby_id_ == 0) return;
    owner_id_ = backend_->get_lobby_owner(lobby_id_);
    _read_removals();
    if (removed_.count(local_id_) && !is_leader()) {
        leave_party();
        notice.emit("Лидер исключил тебя из группы.");
        return;
    }
    members_.clear();
    const int count = backend_->get_num_lobby_members(lobby_id_);
    for (int i = 0; i < count; ++i) {
        const SteamId id = backend_->get_lobby_member_by_index(lobby_id_, i);
        // is_member() looks at the list being built, so a repeated id is added once. With A as
        // owner, Steam's list A, B, B, C and C removed, the result is A, B.
        if (id == 0 || (removed_.count(id) && id != owner_id_) || is_member(id)) continue;
        members_.push_back(id);
    }
    if (!is_member(local_id_)) {
        leave_party();
        notice.emit("Ты больше не в группе.");
        return;
    }
    if (!is_leader()) {
        pending_ = PartyLobbyData::read_pending(backend_->get_lobby_data(lobby_id_, PartyLobbyData::KEY_PENDING));
    }
    bool dropped = false;
    // _erase_pending() stands before || so that it runs for each member. The other way round, the
    // first hit would stop the later erasures.
    for (SteamId id : members_) dropped = _erase_pending(id) || dropped;
    if (dropped && is_leader()) _publish_pending();
    _emit_changed();
}

void SteamParty::leave_party() {
    if (backend_ && lobby_id_ != 0) backend_->leave_lobby(lobby_id_);
    lobby_id_ = 0;
    owner_id_ = 0;
    members_.clear();
    pending_.clear();
    removed_.clear();
    // Forgetting the token is harmless for a later join, since _on_lobby_entered() takes that
    // lobby's current token as already seen.
    last_session_.clear();
    _emit_changed();
}

void SteamParty::open_invite_overlay() {
    if (!backend_) {
        notice.emit(kNoSteam);
    } else if (lobby_id_ != 0) {
        backend_->activate_game_overlay_invite_dialog(lobby_id_);
    } else if (!creating_) {
        overlay_waits_ = true;
        _create_lobby(SteamApi::LOBBY_PRIVATE);
    }
}

// The title and type are stored even when nothing can be sent yet, and _on_lobby_created() picks
// them up once the lobby exists.
void SteamParty::configure_room(const std::string& title, bool friends_only) {
    room_name_ = title;
    friends_only_ = friends_only;
    if (!backend_ || !is_leader()) return;
    const int type = friends_only ? SteamApi::LOBBY_FRIENDS_ONLY : SteamApi::LOBBY_PRIVATE;
    if (lobby_id_ == 0) {
        if (!creating_) _create_lobby(type);
        return;
    }
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_NAME, title);
    backend_->set_lobby_type(lobby_id_, type);
}

// --- matches ---------------------------------------------------------------------------------

void SteamParty::begin_match(const std::string& mode, const Dict& options) {
    if (!backend_ || lobby_id_ == 0 || !is_leader() || members_.size() < 2) return;
    const std::string token = PartyLobbyData::make_session_token(_now(), QRandomGenerator::global()->generate());
    match_options_ = options.is_object() ? options : Dict::object();
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_OPTIONS, match_options_.dump());
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_MODE, mode);
    // The token goes last: a member that sees it finds the options and mode already there.
    backend_->set_lobby_data(lobby_id_, PartyLobbyData::KEY_SESSION, token);
    // The leader raises its own match_requested here. When Steam later reports the same data
    // change, the token equals last_session_ and nothing is raised twice.
    _check_for_new_match();
}

void SteamParty::_check_for_new_match() {
    const std::string session = backend_->get_lobby_data(lobby_id_, PartyLobbyData::KEY_SESSION);
    if (session.empty() || session == last_session_) return;
    // Stored before the signal, so a listener that leads back here does not start the same match
    // again.
    last_session_ = session;
    // The options must be in place before the signal, because SteamPartyMatch::setup() reads them
    // from match_options().
    match_options_ = PartyLobbyData::read_options(backend_->get_lobby_data(lobby_id_, PartyLobbyData::KEY_OPTIONS));
    match_requested.emit(session, backend_->get_lobby_data(lobby_id_, PartyLobbyData::KEY_MODE), owner_id_);
}

// --- the frame -------------------------------------------------------------------------------

void SteamParty::step(double seconds) {
    if (!backend_) return;
    if (launch_join_ != 0) {
        const SteamId lobby = launch_join_;
        // Cleared before the join so the launch lobby is tried once and not on every frame.
        launch_join_ = 0;
        join_party(lobby);
    }
    sweep_clock_ += seconds;
    if (sweep_clock_ >= 1.0) {
        // Restarts from zero, so a five-second frame causes one sweep, not five.
        sweep_clock_ = 0.0;
        _sweep_invitations();
    }
    _read_packets();
}

void SteamParty::_sweep_invitations() {
    const double now = _now();
    const auto before = pending_.size();
    std::erase_if(pending_, [now](const auto& entry) { return dict::get_float(entry.second, "expires") < now; });
    if (pending_.size() == before) return;
    // A member trims only its own copy, while the leader also publishes the shortened list.
    if (is_leader()) _publish_pending();
    _emit_changed();
}

void SteamParty::_read_packets() {
    // Rejected packets count towards the limit too, so a flood of them cannot hold up the frame.
    for (int n = 0; n < MAX_PACKETS_PER_FRAME; ++n) {
        const std::uint32_t size = backend_->is_p2p_packet_available(CHANNEL);
        if (size == 0) break;
        const SteamPacket packet = backend_->read_p2p_packet(size, CHANNEL);
        // Only the sender id that Steam vouches for counts; a payload naming anybody is
        // never taken as who sent it.
        if (!is_member(packet.sender) || packet.sender == local_id_) continue;
        // The lobby id goes into decoding, and a packet that yields no payload is dropped
        // silently.
        if (auto payload = PartyEnvelope::decode(packet.bytes, lobby_id_)) packet_received.emit(packet.sender, *payload);
    }
}

// --- peer-to-peer sessions and sending -------------------------------------------------------

void SteamParty::_on_p2p_session_request(SteamId remote) {
    if (is_member(remote)) backend_->accept_p2p_session_with_user(remote);
}

bool SteamParty::send_packet(SteamId id, const Dict& message) {
    // The same membership rule as for receiving: nothing goes to a removed player, to oneself or
    // to anybody outside the lobby.
    if (!backend_ || lobby_id_ == 0 || id == local_id_ || !is_member(id)) return false;
    return backend_->send_p2p_packet(id, PartyEnvelope::encode(lobby_id_, message), SteamApi::SEND_RELIABLE, CHANNEL);
}
