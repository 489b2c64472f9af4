#pragma once
// LoopbackSteam is one user's Steam client in a test, over a LoopbackSteamNetwork shared with
// the other users' clients. Like the real client it queues its callbacks and raises them only
// inside run_callbacks(); the lobby data of a lobby it does not own is the copy it received
// with its last callback, while an owner reads its own writes back at once. Packets wait
// until the receiver has accepted the sender's session (a user accepts the sessions of the
// users it sends to itself). Destroying a client leaves its lobbies, as quitting Steam does.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/loopback_steam_network.h"
#include "net/steam_api.h"

class LoopbackSteam : public SteamApi {
  public:
    LoopbackSteam(std::shared_ptr<LoopbackSteamNetwork> network, SteamId self);
    ~LoopbackSteam() override;
    LoopbackSteam(const LoopbackSteam&) = delete;
    LoopbackSteam& operator=(const LoopbackSteam&) = delete;

    SteamInitResult init(std::uint32_t app_id) override;
    void run_callbacks() override;

    SteamId get_steam_id() override { return self_; }
    std::string get_persona_name() override;

    SteamBytes get_auth_session_ticket() override;
    int begin_auth_session(const SteamBytes& ticket, SteamId user) override;
    void end_auth_session(SteamId user) override;

    int get_friend_count(int flags) override;
    SteamId get_friend_by_index(int index, int flags) override;
    bool request_user_information(SteamId user, bool name_only) override;
    std::string get_friend_persona_name(SteamId user) override;
    int get_friend_persona_state(SteamId user) override;
    std::uint32_t get_friend_game_played(SteamId user) override;

    bool request_avatar(SteamId user, int size) override;

    void create_lobby(int type, int max_members) override;
    void join_lobby(SteamId lobby) override;
    void leave_lobby(SteamId lobby) override;
    bool set_lobby_data(SteamId lobby, const std::string& key, const std::string& value) override;
    std::string get_lobby_data(SteamId lobby, const std::string& key) override;
    bool set_lobby_type(SteamId lobby, int type) override;
    SteamId get_lobby_owner(SteamId lobby) override;
    int get_num_lobby_members(SteamId lobby) override;
    SteamId get_lobby_member_by_index(SteamId lobby, int index) override;
    bool invite_user_to_lobby(SteamId lobby, SteamId user) override;
    void activate_game_overlay_invite_dialog(SteamId lobby) override;

    bool allow_p2p_packet_relay(bool allow) override;
    bool accept_p2p_session_with_user(SteamId user) override;
    bool send_p2p_packet(SteamId to, const SteamBytes& bytes, int send_type, int channel) override;
    std::uint32_t is_p2p_packet_available(int channel) override;
    SteamPacket read_p2p_packet(std::uint32_t size, int channel) override;


  private:
    friend class LoopbackSteamNetwork;
    using LobbyData = std::map<std::string, std::string>;

    void queue(std::function<void(LoopbackSteam&)> callback) {
        queue_.push_back(std::move(callback));
    }
    // The first waiting packet for this user on the channel from an accepted sender.
    std::deque<LoopbackSteamNetwork::Packet>::iterator next_packet(int channel);

    std::shared_ptr<LoopbackSteamNetwork> net_;
    SteamId self_;
    std::uint32_t app_id_ = 0;
    bool relay_allowed_ = false;
    std::vector<std::function<void(LoopbackSteam&)>> queue_;
    std::map<SteamId, LobbyData> seen_data_;  // lobby data as last delivered to this client
    std::set<SteamId> learned_;               // users whose information arrived on request
};
