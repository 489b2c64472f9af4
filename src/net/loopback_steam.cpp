/*
 * Carries out one user's Steam calls directly on the maps shared through net_, and hands results
 * back as lambdas in queue_ that emit the client's signals when run_callbacks() runs. Lookups
 * answer from the shared state at once, while actions such as joining a lobby change that state
 * immediately and only announce it later. Callbacks meant for other users go through net_->post(),
 * which places them in the other client's own queue_. Calls that cannot be carried out report it
 * by false, zero, an empty value or a result code.
 */
#include "net/loopback_steam.h"

#include <algorithm>

LoopbackSteam::LoopbackSteam(std::shared_ptr<LoopbackSteamNetwork> network, SteamId self)
    : net_(std::move(network)), self_(self) {
    net_->clients_[self_] = this;
}

LoopbackSteam::~LoopbackSteam() {
    // The ids are collected first because remove_member() may erase a lobby from lobbies_, which
    // would break a loop still walking that map.
    std::vector<SteamId> joined;
    for (const auto& [id, lobby] : net_->lobbies_) {
        if (net_->is_member(id, self_)) joined.push_back(id);
    }
    // From here on post() finds no client for this id, so nothing queued while leaving can land in
    // the object being destroyed.
    net_->clients_.erase(self_);
    for (SteamId id : joined) net_->remove_member(id, self_);
}

SteamInitResult LoopbackSteam::init(std::uint32_t app_id) {
    // A user the network does not know fails in the same way as one whose client is switched off.
    // app_id_ is set only on success and later travels in lobby invitations.
    auto it = net_->users_.find(self_);
    if (it == net_->users_.end() || !it->second.running) {
        return {INIT_NO_CLIENT, "the Steam client is not running"};
    }
    app_id_ = app_id;
    return {INIT_OK, ""};
}

void LoopbackSteam::run_callbacks() {
    // Callbacks queued while these run wait for the next call, as Steam's do.
    auto batch = std::move(queue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
    // append to it.
    queue_.clear();
    for (auto& callback : batch) callback(*this);
}

std::string LoopbackSteam::get_persona_name() {
    auto it = net_->users_.find(self_);
    return it == net_->users_.end() ? "" : it->second.persona;
}

// --- authentication ---------------------------------------------------------------------

SteamBytes LoopbackSteam::get_auth_session_ticket() {
    // The ticket is 16 bytes: the user's id, then a serial number, both with the highest byte
    // first. Serial 1, for example, ends the ticket with seven zero bytes and a 1. The serial
    // makes two tickets of the same user differ.
    SteamBytes ticket;
    const std::uint64_t serial = net_->next_ticket_++;
    for (int shift = 56; shift >= 0; shift -= 8) ticket.push_back(std::uint8_t(self_ >> shift));
    for (int shift = 56; shift >= 0; shift -= 8) ticket.push_back(std::uint8_t(serial >> shift));
    // The key is built from a range, so zero bytes inside the ticket are kept rather than ending
    // the string.
    net_->tickets_[std::string(ticket.begin(), ticket.end())] = self_;
    return ticket;
}

// A ticket that was never issued cannot be checked at all; one issued to somebody else
// begins a session whose verdict then refuses it.
int LoopbackSteam::begin_auth_session(const SteamBytes& ticket, SteamId user) {
    auto issued = net_->tickets_.find(std::string(ticket.begin(), ticket.end()));
    if (ticket.empty() || issued == net_->tickets_.end()) return AUTH_BEGIN_INVALID_TICKET;
    // Sessions are kept per checking user. A second session for the same user is a duplicate until
    // end_auth_session() is called, even when the first one was refused. The ticket itself is not
    // used up.
    auto& sessions = net_->auth_sessions_[self_];
    if (sessions.count(user)) return AUTH_BEGIN_DUPLICATE;
    sessions.insert(user);
    // The return value and the verdict are separate: a ticket issued to user 1 but presented for
    // user 2 returns AUTH_BEGIN_OK, and the refusal follows in the callback.
    int verdict = AUTH_VERDICT_REFUSED;
    if (issued->second == user) {
        auto owner = net_->users_.find(user);
        verdict = owner == net_->users_.end() ? AUTH_VERDICT_REFUSED : owner->second.ticket_verdict;
    }
    queue([user, verdict](LoopbackSteam& c) { c.auth_session_verdict.emit(user, verdict); });
    return AUTH_BEGIN_OK;
}

void LoopbackSteam::end_auth_session(SteamId user) {
    // Ending a session that was never begun changes nothing, since erasing an absent id has no
    // effect.
    net_->auth_sessions_[self_].erase(user);
}

// --- friends, personas, avatars ------------------------------------------------------------

int LoopbackSteam::get_friend_count(int flags) {
    auto it = net_->users_.find(self_);
    if (it == net_->users_.end() || !(flags & FRIEND_FLAG_IMMEDIATE)) return 0;
    return int(it->second.friends.size());
}

SteamId LoopbackSteam::get_friend_by_index(int index, int flags) {
    auto it = net_->users_.find(self_);
    if (it == net_->users_.end() || !(flags & FRIEND_FLAG_IMMEDIATE)) return 0;
    const auto& friends = it->second.friends;
    if (index < 0 || index >= int(friends.size())) return 0;
    // The friends are a sorted set, so the index follows ascending ids and shifts when a friend is
    // added.
    return *std::next(friends.begin(), index);
}

bool LoopbackSteam::request_user_information(SteamId user, bool) {
    // False means that no callback will follow, either because the user does not exist or because
    // the name is already known.
    if (!net_->users_.count(user) || net_->knows(self_, user)) return false;
    queue([user](LoopbackSteam& c) {
        // Recorded before the signal, so a handler that asks for the persona name already gets the
        // real one.
        c.learned_.insert(user);
        c.persona_state_change.emit(user);
    });
    return true;
}

std::string LoopbackSteam::get_friend_persona_name(SteamId user) {
    auto it = net_->users_.find(user);
    if (it == net_->users_.end()) return "";
    return net_->knows(self_, user) ? it->second.persona : "[unknown]";
}

int LoopbackSteam::get_friend_persona_state(SteamId user) {
    auto it = net_->users_.find(user);
    return it == net_->users_.end() ? 0 : it->second.persona_state;
}

std::uint32_t LoopbackSteam::get_friend_game_played(SteamId user) {
    auto it = net_->users_.find(user);
    return it == net_->users_.end() ? 0 : it->second.game_played;
}

bool LoopbackSteam::request_avatar(SteamId user, int size) {
    auto it = net_->users_.find(user);
    if (it == net_->users_.end()) return false;
    auto avatar = it->second.avatars.find(size);
    if (avatar == it->second.avatars.end()) return false;
    // Side and pixels are copied now, so replacing the avatar before the callback runs does not
    // change what this request delivers.
    const int side = avatar->second.first;
    const SteamBytes pixels = avatar->second.second;
    queue([user, side, pixels](LoopbackSteam& c) { c.avatar_loaded.emit(user, side, pixels); });
    return true;
}

// --- lobbies ---------------------------------------------------------------------------------

void LoopbackSteam::create_lobby(int type, int max_members) {
    // On this path no lobby is stored, no id is used up and lobby_entered is not raised.
    if (net_->lobby_creation_fails_) {
        queue([](LoopbackSteam& c) { c.lobby_created.emit(2, 0); });
        return;
    }
    const SteamId id = net_->next_lobby_++;
    LoopbackSteamNetwork::Lobby lobby;
    lobby.owner = self_;
    lobby.members = {self_};
    lobby.type = type;
    // A request for 0 members becomes 1, and one above LOBBY_MAX_MEMBERS is cut down to it.
    lobby.max_members = std::clamp(max_members, 1, LOBBY_MAX_MEMBERS);
    net_->lobbies_[id] = lobby;
    queue([id](LoopbackSteam& c) {
        c.lobby_created.emit(RESULT_OK, id);
        c.lobby_entered.emit(id, 0, false, RESULT_OK);
    });
}

void LoopbackSteam::join_lobby(SteamId id) {
    auto it = net_->lobbies_.find(id);
    if (it == net_->lobbies_.end()) {
        queue([id](LoopbackSteam& c) { c.lobby_entered.emit(id, 0, false, ENTER_GONE); });
        return;
    }
    auto& lobby = it->second;
    if (!net_->is_member(id, self_)) {
        // With max_members at 2, a lobby of one still admits a joiner and a lobby of two answers
        // ENTER_FULL. Somebody already inside skips this check and is not added twice.
        if (int(lobby.members.size()) >= lobby.max_members) {
            queue([id](LoopbackSteam& c) { c.lobby_entered.emit(id, 0, false, ENTER_FULL); });
            return;
        }
        // The members are told before the joiner is added to the list, so the joiner gets no
        // update about itself.
        for (SteamId member : lobby.members) {
            const SteamId joiner = self_;
            net_->post(member,
                       [id, joiner](LoopbackSteam& c) { c.lobby_chat_update.emit(id, joiner); });
        }
        lobby.members.push_back(self_);
    }
    // The joiner receives the lobby's data as it stands when its callback runs.
    queue([id](LoopbackSteam& c) {
        // Looked up again because the lobby may have ceased to exist since the join was queued.
        auto now = c.net_->lobbies_.find(id);
        if (now != c.net_->lobbies_.end()) c.seen_data_[id] = now->second.data;
        c.lobby_entered.emit(id, 0, false, RESULT_OK);
    });
}

void LoopbackSteam::leave_lobby(SteamId id) {
    net_->remove_member(id, self_);
    seen_data_.erase(id);
}

bool LoopbackSteam::set_lobby_data(SteamId id, const std::string& key, const std::string& value) {
    auto it = net_->lobbies_.find(id);
    if (it == net_->lobbies_.end() || it->second.owner != self_) return false;
    it->second.data[key] = value;
    // Each write sends the whole map as it stood then, so two writes before the callbacks run
    // arrive as two successive states. The owner is a member too and is also notified.
    const LobbyData snapshot = it->second.data;
    for (SteamId member : it->second.members) {
        net_->post(member, [id, snapshot](LoopbackSteam& c) {
            c.seen_data_[id] = snapshot;
            c.lobby_data_update.emit(1, id, id);
        });
    }
    return true;
}

std::string LoopbackSteam::get_lobby_data(SteamId id, const std::string& key) {
    auto it = net_->lobbies_.find(id);
    // A member who inherits the lobby switches here from its delivered copy to the live data.
    if (it != net_->lobbies_.end() && it->second.owner == self_) {
        auto value = it->second.data.find(key);
        return value == it->second.data.end() ? "" : value->second;
    }
    auto seen = seen_data_.find(id);
    if (seen == seen_data_.end()) return "";
    auto value = seen->second.find(key);
    return value == seen->second.end() ? "" : value->second;
}

bool LoopbackSteam::set_lobby_type(SteamId id, int type) {
    auto it = net_->lobbies_.find(id);
    if (it == net_->lobbies_.end() || it->second.owner != self_) return false;
    it->second.type = type;
    return true;
}

SteamId LoopbackSteam::get_lobby_owner(SteamId id) {
    return net_->is_member(id, self_) ? net_->lobby_owner(id) : 0;
}

int LoopbackSteam::get_num_lobby_members(SteamId id) {
    // The membership check must come first, because operator[] would create a lobby for an unknown
    // id.
    return net_->is_member(id, self_) ? int(net_->lobbies_[id].members.size()) : 0;
}

SteamId LoopbackSteam::get_lobby_member_by_index(SteamId id, int index) {
    if (!net_->is_member(id, self_)) return 0;
    const auto& members = net_->lobbies_[id].members;
    return index >= 0 && index < int(members.size()) ? members[index] : 0;
}

bool LoopbackSteam::invite_user_to_lobby(SteamId id, SteamId user) {
    if (net_->invites_fail_ || !net_->is_member(id, self_) || !net_->users_.count(user))
        return false;
    const SteamId inviter = self_;
    // The sender's app id is captured because the lambda runs on the receiver's client, which has
    // its own.
    const std::uint32_t app = app_id_;
    net_->post(user,
               [inviter, id, app](LoopbackSteam& c) { c.lobby_invite.emit(inviter, id, app); });
    return true;
}

void LoopbackSteam::activate_game_overlay_invite_dialog(SteamId) {
    auto it = net_->users_.find(self_);
    if (it != net_->users_.end()) ++it->second.invite_dialogs;
}

// --- packets ---------------------------------------------------------------------------------

bool LoopbackSteam::allow_p2p_packet_relay(bool allow) {
    relay_allowed_ = allow;
    return true;
}

bool LoopbackSteam::accept_p2p_session_with_user(SteamId user) {
    net_->accepted_sessions_[self_].insert(user);
    net_->requested_sessions_[self_].erase(user);
    return true;
}

bool LoopbackSteam::send_p2p_packet(SteamId to, const SteamBytes& bytes, int, int channel) {
    if (to == self_ || bytes.empty() || !net_->users_.count(to)) return false;
    // Talking to somebody accepts their session on this side.
    net_->accepted_sessions_[self_].insert(to);
    net_->packets_.push_back({self_, to, channel, bytes});
    // The request is announced once per sender: three packets to a user who has not accepted yet
    // queue three packets but one p2p_session_request.
    if (!net_->accepted_sessions_[to].count(self_) && !net_->requested_sessions_[to].count(self_)) {
        net_->requested_sessions_[to].insert(self_);
        const SteamId from = self_;
        net_->post(to, [from](LoopbackSteam& c) { c.p2p_session_request.emit(from); });
    }
    return true;
}

std::deque<LoopbackSteamNetwork::Packet>::iterator LoopbackSteam::next_packet(int channel) {
    const auto& accepted = net_->accepted_sessions_[self_];
    // Packets are searched oldest first, and those of senders not yet accepted are passed over
    // without holding up later ones.
    return std::find_if(net_->packets_.begin(), net_->packets_.end(), [&](const auto& p) {
        return p.to == self_ && p.channel == channel && accepted.count(p.from) > 0;
    });
}

std::uint32_t LoopbackSteam::is_p2p_packet_available(int channel) {
    auto it = next_packet(channel);
    // Zero can only mean that nothing is waiting, since send_p2p_packet() refuses empty payloads.
    return it == net_->packets_.end() ? 0 : std::uint32_t(it->bytes.size());
}

SteamPacket LoopbackSteam::read_p2p_packet(std::uint32_t, int channel) {
    auto it = next_packet(channel);
    if (it == net_->packets_.end()) return {};
    // Bytes and sender are taken out before erase() invalidates the iterator.
    SteamPacket packet{std::move(it->bytes), it->from};
    net_->packets_.erase(it);
    return packet;
}
