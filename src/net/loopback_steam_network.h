#pragma once
// LoopbackSteamNetwork is the shared "Steam backend" behind several LoopbackSteam clients in
// one test: the users with their personas, presence, friendships and avatars (fixtures set by
// the test), the lobbies with owner, members, type, data and the member cap, the queue of
// peer-to-peer packets with each user's accepted sessions, and the issued authentication
// tickets with the open sessions. A test owns it through a shared pointer that every client
// keeps; clients register themselves so that the network can queue callbacks for them.
// Membership and ownership change at once; what a client learns of it, and lobby data written
// by somebody else, reaches it only when its callbacks run.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/steam_api.h"

class LoopbackSteam;

class LoopbackSteamNetwork {
  public:
    // --- fixtures ---
    void add_user(SteamId id, const std::string& persona, int persona_state = 1,
                  std::uint32_t game_played = 0);
    void add_friends(SteamId a, SteamId b);
    // A user whose client is not running: its LoopbackSteam fails init.
    void set_client_running(SteamId id, bool running);
    // A new persona name: every client that knows the user gets persona_state_change.
    void set_persona(SteamId id, const std::string& persona);
    void set_avatar(SteamId id, int size, int side, const SteamBytes& rgba);
    void set_lobby_creation_fails(bool fails) { lobby_creation_fails_ = fails; }
    void set_invites_fail(bool fail) { invites_fail_ = fail; }
    // The verdict that sessions begun with this user's tickets receive (0 valid).
    void set_ticket_verdict(SteamId owner, int verdict);

    // --- inspection ---
    bool lobby_exists(SteamId lobby) const { return lobbies_.count(lobby) > 0; }
    std::vector<SteamId> lobby_members(SteamId lobby) const;
    SteamId lobby_owner(SteamId lobby) const;
    int lobby_type(SteamId lobby) const;
    int invite_dialogs_opened(SteamId user) const;
    bool in_auth_session(SteamId checker, SteamId user) const;

    // Runs the callbacks of every registered client, in the order of their ids.
    void run_all_callbacks();

  private:
    friend class LoopbackSteam;

    struct User {
        std::string persona;
        int persona_state = 1;
        std::uint32_t game_played = 0;
        bool running = true;
        std::set<SteamId> friends;
        std::map<int, std::pair<int, SteamBytes>> avatars;  // size -> (side, pixels)
        int ticket_verdict = SteamApi::AUTH_VERDICT_OK;
        int invite_dialogs = 0;
    };
    struct Lobby {
        SteamId owner = 0;
        std::vector<SteamId> members;  // in order of joining
        int type = SteamApi::LOBBY_PRIVATE;
        int max_members = SteamApi::LOBBY_MAX_MEMBERS;
        std::map<std::string, std::string> data;
    };
    struct Packet {
        SteamId from = 0;
        SteamId to = 0;
        int channel = 0;
        SteamBytes bytes;
    };

    // Queues a callback for the client of user (dropped when that user runs no client).
    void post(SteamId user, std::function<void(LoopbackSteam&)> callback);
    bool knows(SteamId viewer, SteamId user) const;
    bool is_member(SteamId lobby, SteamId user) const;
    void remove_member(SteamId lobby, SteamId user);

    std::map<SteamId, User> users_;
    std::map<SteamId, Lobby> lobbies_;
    std::map<SteamId, LoopbackSteam*> clients_;
    std::deque<Packet> packets_;
    std::map<SteamId, std::set<SteamId>> accepted_sessions_;   // receiver -> senders it accepts
    std::map<SteamId, std::set<SteamId>> requested_sessions_;  // receiver -> senders announced
    std::map<std::string, SteamId> tickets_;                   // issued ticket bytes -> owner
    std::map<SteamId, std::set<SteamId>> auth_sessions_;       // checker -> users in session
    SteamId next_lobby_ = 109775240000000001ULL;
    std::uint64_t next_ticket_ = 1;
    bool lobby_creation_fails_ = false;
    bool invites_fail_ = false;
};
