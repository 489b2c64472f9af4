#pragma once
// OfflineSteam is the binding of a machine where the Steam client is not running: start-up
// fails with a message, and every operation answers nothing (0, "", false, empty) so that each
// caller takes its local fallback. It is the process's binding unless another is installed.

#include "net/steam_api.h"

class OfflineSteam : public SteamApi {
  public:
    SteamInitResult init(std::uint32_t app_id) override;
    void run_callbacks() override {}

    SteamId get_steam_id() override { return 0; }
    std::string get_persona_name() override { return ""; }

    SteamBytes get_auth_session_ticket() override { return {}; }
    int begin_auth_session(const SteamBytes&, SteamId) override {
        return AUTH_BEGIN_INVALID_TICKET;
    }
    void end_auth_session(SteamId) override {}

    int get_friend_count(int) override { return 0; }
    SteamId get_friend_by_index(int, int) override { return 0; }
    bool request_user_information(SteamId, bool) override { return false; }
    std::string get_friend_persona_name(SteamId) override { return ""; }
    int get_friend_persona_state(SteamId) override { return 0; }
    std::uint32_t get_friend_game_played(SteamId) override { return 0; }

    bool request_avatar(SteamId, int) override { return false; }

    void create_lobby(int, int) override {}
    void join_lobby(SteamId) override {}
    void leave_lobby(SteamId) override {}
    bool set_lobby_data(SteamId, const std::string&, const std::string&) override { return false; }
    std::string get_lobby_data(SteamId, const std::string&) override { return ""; }
    bool set_lobby_type(SteamId, int) override { return false; }
    SteamId get_lobby_owner(SteamId) override { return 0; }
    int get_num_lobby_members(SteamId) override { return 0; }
    SteamId get_lobby_member_by_index(SteamId, int) override { return 0; }
    bool invite_user_to_lobby(SteamId, SteamId) override { return false; }
    void activate_game_overlay_invite_dialog(SteamId) override {}

    bool allow_p2p_packet_relay(bool) override { return false; }
    bool accept_p2p_session_with_user(SteamId) override { return false; }
    bool send_p2p_packet(SteamId, const SteamBytes&, int, int) override { return false; }
    std::uint32_t is_p2p_packet_available(int) override { return 0; }
    SteamPacket read_p2p_packet(std::uint32_t, int) override { return {}; }
};
