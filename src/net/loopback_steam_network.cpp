/*
 * Keeps the state that the clients read and change directly, and turns changes that other users
 * should notice into callbacks on those clients' queues. Fixture setters other than add_user()
 * ignore ids that were not added before, so users come first in a test. post() only appends to a
 * queue, and handlers run when a client's run_callbacks() is called, singly or through
 * run_all_callbacks().
 */
#include "net/loopback_steam_network.h"

#include <algorithm>

#include "net/loopback_steam.h"

void LoopbackSteamNetwork::add_user(SteamId id, const std::string& persona, int persona_state,
                                    std::uint32_t game_played) {
    // Adding an existing id again overwrites these three values but keeps its friends, avatars and
    // running flag.
    User& user = users_[id];
    user.persona = persona;
    user.persona_state = persona_state;
    user.game_played = game_played;
}

void LoopbackSteamNetwork::add_friends(SteamId a, SteamId b) {
    if (a == b || !users_.count(a) || !users_.count(b)) return;
    users_[a].friends.insert(b);
    users_[b].friends.insert(a);
}

void LoopbackSteamNetwork::set_client_running(SteamId id, bool running) {
    if (users_.count(id)) users_[id].running = running;
}

void LoopbackSteamNetwork::set_persona(SteamId id, const std::string& persona) {
    if (!users_.count(id)) return;
    users_[id].persona = persona;
    // The user's own client is among the receivers, since knows() holds for oneself.
    for (const auto& [viewer, client] : clients_) {
        if (knows(viewer, id))
            post(viewer, [id](LoopbackSteam& c) { c.persona_state_change.emit(id); });
    }
}

void LoopbackSteamNetwork::set_avatar(SteamId id, int size, int side, const SteamBytes& rgba) {
    if (users_.count(id)) users_[id].avatars[size] = {side, rgba};
}

void LoopbackSteamNetwork::set_ticket_verdict(SteamId owner, int verdict) {
    if (users_.count(owner)) users_[owner].ticket_verdict = verdict;
}

std::vector<SteamId> LoopbackSteamNetwork::lobby_members(SteamId lobby) const {
    auto it = lobbies_.find(lobby);
    return it == lobbies_.end() ? std::vector<SteamId>{} : it->second.members;
}

SteamId LoopbackSteamNetwork::lobby_owner(SteamId lobby) const {
    auto it = lobbies_.find(lobby);
    return it == lobbies_.end() ? 0 : it->second.owner;
}

int LoopbackSteamNetwork::lobby_type(SteamId lobby) const {
    auto it = lobbies_.find(lobby);
    return it == lobbies_.end() ? -1 : it->second.type;
}

int LoopbackSteamNetwork::invite_dialogs_opened(SteamId user) const {
    auto it = users_.find(user);
    return it == users_.end() ? 0 : it->second.invite_dialogs;
}

bool LoopbackSteamNetwork::in_auth_session(SteamId checker, SteamId user) const {
    auto it = auth_sessions_.find(checker);
    return it != auth_sessions_.end() && it->second.count(user) > 0;
}

void LoopbackSteamNetwork::run_all_callbacks() {
    // The ids are copied and looked up again because a callback may destroy or create clients. A
    // callback that client 1 posts to client 2 still runs in this pass, while one from 2 to 1
    // waits for the next.
    std::vector<SteamId> ids;
    for (const auto& entry : clients_) ids.push_back(entry.first);
    for (SteamId id : ids) {
        auto it = clients_.find(id);
        if (it != clients_.end()) it->second->run_callbacks();
    }
}

void LoopbackSteamNetwork::post(SteamId user, std::function<void(LoopbackSteam&)> callback) {
    auto it = clients_.find(user);
    if (it != clients_.end()) it->second->queue(std::move(callback));
}

bool LoopbackSteamNetwork::knows(SteamId viewer, SteamId user) const {
    if (viewer == user) return true;
    auto u = users_.find(viewer);
    if (u != users_.end() && u->second.friends.count(user)) return true;
    auto c = clients_.find(viewer);
    // What was learned on request lives in the viewer's client and is lost with it, while
    // friendships stay in users_.
    return c != clients_.end() && c->second->learned_.count(user) > 0;
}

bool LoopbackSteamNetwork::is_member(SteamId lobby, SteamId user) const {
    auto it = lobbies_.find(lobby);
    if (it == lobbies_.end()) return false;
    const auto& m = it->second.members;
    return std::find(m.begin(), m.end(), user) != m.end();
}

// Ownership passes to the longest-staying member; an empty lobby ceases to exist.
void LoopbackSteamNetwork::remove_member(SteamId lobby_id, SteamId user) {
    auto it = lobbies_.find(lobby_id);
    if (it == lobbies_.end()) return;
    Lobby& lobby = it->second;
    auto pos = std::find(lobby.members.begin(), lobby.members.end(), user);
    if (pos == lobby.members.end()) return;
    // Removed first, so that the leaver is not notified and front() is already the successor: if 5
    // leaves members 5, 3, 9, the owner becomes 3.
    lobby.members.erase(pos);
    if (lobby.members.empty()) {
        // The reference to the lobby dies with this erase, hence the immediate return.
        lobbies_.erase(it);
        return;
    }
    if (lobby.owner == user) lobby.owner = lobby.members.front();
    for (SteamId member : lobby.members) {
        post(member,
             [lobby_id, user](LoopbackSteam& c) { c.lobby_chat_update.emit(lobby_id, user); });
    }
}
