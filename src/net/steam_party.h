#pragma once
// SteamParty keeps the local player's party of Steam friends in a Steam lobby and carries the
// party's peer-to-peer packets. The lobby's owner is the leader: it invites, cancels, removes
// and starts party matches, and it alone writes the lobby data (PartyLobbyData) that tells
// every member the invitations, the removed players and the next match. Writing a new session
// token starts a match: every party, the leader's included, then raises match_requested.
//
// The main menu owns one SteamParty for the whole run. Without Steam it stays local: the
// local player is its only entry and its leader. Steam's callbacks reach it through the
// binding's signals (the shell runs them once a frame); step() is its per-frame work.
//
// Who counts as a member is decided here and nowhere else: Steam's member list less the
// leader's removed set. A removed player whose game ignores the removal can stay in the Steam
// lobby (Steam cannot expel anybody), but it is no member to any party: nobody sends to it,
// accepts its packets or sessions, or lists it among the joined players.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/dict.h"
#include "core/signal.h"
#include "net/party_envelope.h"
#include "net/steam_api.h"

class SteamParty {
public:
    static constexpr const char* GAME_TAG = PartyEnvelope::GAME_TAG;
    static constexpr int CHANNEL = 7;
    static constexpr double INVITE_SECONDS = 180.0;
    // Packets read in one frame at most; the rest wait with Steam for the next frame.
    static constexpr int MAX_PACKETS_PER_FRAME = 64;

    using WallClock = std::function<double()>;  // Unix seconds

    SteamParty();
    ~SteamParty();
    SteamParty(const SteamParty&) = delete;
    SteamParty& operator=(const SteamParty&) = delete;

    // Starts the party on the process's Steam binding (local when Steam is not ready), with
    // the program's command-line arguments for a launch-time lobby join.
    void start(const std::vector<std::string>& args);
    // Starts it on the given binding, which must outlive the party; none keeps it local.
    void start(SteamApi* backend, const std::vector<std::string>& args);

    // The profile's display name of the local player; tests and the shell set it.
    void set_local_name_source(std::function<std::string()> source);
    void set_wall_clock(WallClock clock);

    bool is_leader() const;
    Dict entries() const;
    bool invite_friend(SteamId id, const std::string& player_name = "");
    bool cancel_invite(SteamId id);
    bool remove_member(SteamId id);
    void join_party(SteamId lobby);
    void leave_party();
    void open_invite_overlay();
    void configure_room(const std::string& title, bool friends_only = true);
    void begin_match(const std::string& mode, const Dict& options = Dict::object());
    bool send_packet(SteamId id, const Dict& message);

    // The per-frame work: a deferred launch join, the invitation sweep, then the packets.
    void step(double seconds);

    SteamId local_id() const { return local_id_; }
    SteamId lobby_id() const { return lobby_id_; }
    SteamId owner_id() const { return owner_id_; }
    const std::vector<SteamId>& members() const { return members_; }
    bool is_member(SteamId id) const;
    const Dict& match_options() const { return match_options_; }
    const std::string& room_name() const { return room_name_; }
    const std::set<SteamId>& removed() const { return removed_; }
    // The pending invitation of an id, or nullptr.
    const Dict* pending_invite(SteamId id) const;

    Signal<const Dict&> changed;                                       // entries()
    Signal<const std::string&> notice;                                 // a text for the player
    Signal<SteamId, const std::string&> invitation_received;           // lobby, inviter's name
    Signal<SteamId, const Dict&> packet_received;                      // sender, payload
    Signal<const std::string&, const std::string&, SteamId> match_requested;  // session, mode, owner

private:
    std::string _display_name(SteamId id) const;
    double _now() const;
    void _create_lobby(int type);
    void _send_invite(SteamId id);
    void _publish_removed();
    void _publish_pending();
    void _read_removals();
    void _sync();
    void _check_for_new_match();
    void _sweep_invitations();
    void _read_packets();
    void _emit_changed();
    bool _erase_pending(SteamId id);

    void _on_lobby_created(int result, SteamId lobby);
    void _on_lobby_entered(SteamId lobby, int response);
    void _on_lobby_chat_update(SteamId lobby);
    void _on_lobby_data_update(int success, SteamId lobby);
    void _on_lobby_invite(SteamId inviter, SteamId lobby, std::uint32_t app_id);
    void _on_p2p_session_request(SteamId remote);

    SteamApi* backend_ = nullptr;
    std::vector<std::function<void()>> disconnects_;  // undo our hooks on the binding's signals
    SteamId local_id_ = 0;
    SteamId lobby_id_ = 0;
    SteamId owner_id_ = 0;
    std::vector<SteamId> members_;
    std::vector<std::pair<SteamId, Dict>> pending_;  // in insertion order
    Dict match_options_ = Dict::object();
    std::string room_name_;

    bool creating_ = false;
    SteamId join_target_ = 0;
    SteamId launch_join_ = 0;  // a lobby from the command line, joined at the next step
    bool overlay_waits_ = false;
    std::string last_session_;
    bool friends_only_ = true;
    double sweep_clock_ = 0.0;
    std::set<SteamId> removed_;

    std::function<std::string()> local_name_;
    WallClock wall_clock_;
};
