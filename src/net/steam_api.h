#pragma once
// SteamApi is the game's own binding to the Steam client: exactly the operations the game uses
// (identity, authentication sessions, friends and avatars, lobbies with data and invitations,
// reliable peer-to-peer packets) and the client's callbacks as signals. Callbacks are queued
// by the binding and delivered on the main thread inside run_callbacks(), which the shell
// calls once a frame. SteamIdentity owns the process's binding; OfflineSteam stands for a
// machine without a running client and LoopbackSteam is the in-process double of the tests.
// Ids are Steam's 64-bit ids; lobby ids live in the same space.

#include <cstdint>
#include <string>
#include <vector>

#include "core/signal.h"

using SteamId = std::uint64_t;
using SteamBytes = std::vector<std::uint8_t>;

// The answer of init: result 0 means ready; otherwise the message says why not.
struct SteamInitResult {
    int result = 0;
    std::string message;
};

struct SteamPacket {
    SteamBytes bytes;  // empty when no packet was waiting
    SteamId sender = 0;
};

class SteamApi {
  public:
    // Numbers the callers pass or compare against.
    static constexpr int INIT_OK = 0;
    static constexpr int INIT_NO_CLIENT = 2;
    static constexpr int FRIEND_FLAG_IMMEDIATE = 4;
    static constexpr int AVATAR_MEDIUM = 2;
    static constexpr int AVATAR_LARGE = 3;
    static constexpr int LOBBY_PRIVATE = 0;
    static constexpr int LOBBY_FRIENDS_ONLY = 1;
    static constexpr int LOBBY_MAX_MEMBERS = 8;
    static constexpr int RESULT_OK = 1;  // lobby creation and entry answers
    static constexpr int ENTER_FULL = 4;
    static constexpr int ENTER_GONE = 2;
    static constexpr int SEND_RELIABLE = 2;
    static constexpr int AUTH_BEGIN_OK = 0;
    static constexpr int AUTH_BEGIN_INVALID_TICKET = 1;
    static constexpr int AUTH_BEGIN_DUPLICATE = 2;
    static constexpr int AUTH_VERDICT_OK = 0;
    static constexpr int AUTH_VERDICT_REFUSED = 1;

    virtual ~SteamApi() = default;

    // Start-up and the per-frame delivery of callbacks.
    virtual SteamInitResult init(std::uint32_t app_id) = 0;
    virtual void run_callbacks() = 0;

    // The local user.
    virtual SteamId get_steam_id() = 0;
    virtual std::string get_persona_name() = 0;  // "" when Steam has none

    // Authentication sessions: a ticket of the local user; on the checking side a session
    // begins (0 when the ticket can be checked for that id), its verdict arrives later as
    // auth_session_verdict, and the session ends when the player leaves.
    virtual SteamBytes get_auth_session_ticket() = 0;
    virtual int begin_auth_session(const SteamBytes& ticket, SteamId user) = 0;
    virtual void end_auth_session(SteamId user) = 0;

    // Friends and personas.
    virtual int get_friend_count(int flags) = 0;
    virtual SteamId get_friend_by_index(int index, int flags) = 0;
    // True when the information is being fetched and persona_state_change will follow.
    virtual bool request_user_information(SteamId user, bool name_only) = 0;
    virtual std::string get_friend_persona_name(SteamId user) = 0;  // "" or "[unknown]" until known
    virtual int get_friend_persona_state(SteamId user) = 0;         // 0 offline .. 7
    virtual std::uint32_t get_friend_game_played(SteamId user) = 0;  // app id, 0 when none

    // Avatars: the pixels arrive later through avatar_loaded. False when none will come.
    virtual bool request_avatar(SteamId user, int size) = 0;

    // Lobbies.
    virtual void create_lobby(int type, int max_members) = 0;  // answered by lobby_created
    virtual void join_lobby(SteamId lobby) = 0;                // answered by lobby_entered
    virtual void leave_lobby(SteamId lobby) = 0;
    virtual bool set_lobby_data(SteamId lobby, const std::string& key,
                                const std::string& value) = 0;
    // "" when absent.
    virtual std::string get_lobby_data(SteamId lobby, const std::string& key) = 0;
    virtual bool set_lobby_type(SteamId lobby, int type) = 0;
    virtual SteamId get_lobby_owner(SteamId lobby) = 0;
    virtual int get_num_lobby_members(SteamId lobby) = 0;
    virtual SteamId get_lobby_member_by_index(SteamId lobby, int index) = 0;
    virtual bool invite_user_to_lobby(SteamId lobby, SteamId user) = 0;
    virtual void activate_game_overlay_invite_dialog(SteamId lobby) = 0;

    // Peer-to-peer packets.
    virtual bool allow_p2p_packet_relay(bool allow) = 0;
    virtual bool accept_p2p_session_with_user(SteamId user) = 0;
    virtual bool send_p2p_packet(SteamId to, const SteamBytes& bytes, int send_type,
                                 int channel) = 0;
    // The size of the next packet on the channel, 0 when none.
    virtual std::uint32_t is_p2p_packet_available(int channel) = 0;
    virtual SteamPacket read_p2p_packet(std::uint32_t size, int channel) = 0;

    // Callbacks, raised inside run_callbacks().
    Signal<int, SteamId> lobby_created;  // result, lobby
    // lobby, permissions, locked, response
    Signal<SteamId, std::uint32_t, bool, int> lobby_entered;
    Signal<SteamId, SteamId> lobby_chat_update;             // lobby, user whose membership changed
    Signal<int, SteamId, SteamId> lobby_data_update;        // success, lobby, member
    Signal<SteamId, SteamId, std::uint32_t> lobby_invite;   // inviter, lobby, app id
    Signal<SteamId, SteamId> game_lobby_join_requested;     // lobby, friend
    Signal<SteamId> p2p_session_request;                    // remote user
    Signal<SteamId, int> auth_session_verdict;              // user, verdict (0 valid)
    Signal<SteamId> persona_state_change;                   // user
    Signal<SteamId, int, const SteamBytes&> avatar_loaded;  // user, side, RGBA rows
};
