#pragma once
// SteamPartyMatch carries one party match between the party's leader, whose machine runs the
// match engine, and the other members, whose machines only show it. It is a MatchRemote whose
// transport is the party's peer-to-peer packets: every message carries the match's session
// token, and only messages of this session from the peers expected at set-up count.
//
// One class serves both roles. Set up with an engine (the leader) it hosts: it waits until
// every member has said hello, relays each engine payload (each member's own view of the
// match state, each shop only to its owner) and feeds the members' commands to the engine
// under the player id of the Steam-given sender, so a member acts only for its own player.
// Set up without one (a member) it raises the same five match signals as an engine, with the
// deadlines moved onto the member's own clock, so the screens cannot tell the difference.
//
// The shell creates one per party match when the party raises match_requested and steps it
// every frame after the party. The party and, on the leader, the engine must outlive it or be
// let go by close() first.

#include <string>
#include <vector>

#include "core/dict.h"
#include "core/signal.h"
#include "net/match_remote.h"
#include "net/steam_api.h"

class MatchEngine;
class SteamParty;

class SteamPartyMatch : public MatchRemote {
  public:
    // How long both sides wait for the match to begin.
    static constexpr double CONNECT_TIMEOUT_SECONDS = 30.0;
    // A member repeats its hello this often until a welcome gets through.
    static constexpr double HELLO_INTERVAL_SECONDS = 1.0;
    // Player ids of party members are this prefix followed by the decimal Steam id.
    static constexpr const char* PLAYER_PREFIX = "steam_";

    explicit SteamPartyMatch(MonotonicClock clock = {});
    ~SteamPartyMatch() override;

    // Raised once on the leader when every expected peer has said hello.
    Signal<> all_connected;

    // Binds the relay to the party, the session token, the leader's Steam id and the mode;
    // with an engine as authority the relay takes the leader's role.
    void setup(SteamParty& group, const std::string& token, SteamId owner, const std::string& mode,
               MatchEngine* authority = nullptr);
    // Member: sends one command of the member's player to the leader while active.
    void send_command(const Dict& cmd) override;
    // Leader: sends every ready peer but itself its own view of the match.
    void push_state();
    // Ends the relay: the leader tells its members "host_left", a member gives up its player.
    void close() override;
    void stop_listen() { close(); }
    // Leader: {"id", "name"} of every human in the engine, in slot order; empty on a member.
    Dict roster() const;
    void step(double delta) override;

    static std::string player_id_of(SteamId id);
    // The Steam id behind a party player id, 0 for anything else.
    static SteamId steam_id_of(const std::string& player_id);

    bool has_begun() const { return begun_; }
    bool is_welcomed() const { return welcomed_; }
    const std::string& session() const { return session_; }
    SteamId host_id() const { return host_id_; }
    const std::vector<SteamId>& ready_peers() const { return ready_; }
    const std::vector<SteamId>& expected_peers() const { return expected_; }

  protected:
    void _send_latency_probe(const Dict& message) override;

  private:
    void _send_to(SteamId id, Dict message);
    void _broadcast(const Dict& message);
    void _send_state(SteamId id);
    void _fail_relay(const std::string& reason);
    void _let_go();
    bool _is_expected(SteamId id) const;
    bool _is_ready(SteamId id) const;
    void _on_packet_received(SteamId sender, const Dict& message);
    void _host_receive(SteamId sender, const Dict& message);
    void _member_receive(const Dict& message);
    void _host_step();
    void _member_step(double delta);
    void _on_engine_state(const Dict& state);
    void _on_engine_shop(const Dict& shop);

    SteamParty* party_ = nullptr;
    MatchEngine* engine_ = nullptr;
    std::string session_;
    SteamId host_id_ = 0;
    SteamId local_id_ = 0;
    std::vector<SteamId> ready_;     // in the order they said hello; the leader first
    std::vector<SteamId> expected_;  // the party's members at set-up, the leader included
    double connect_clock_ = 0.0;
    double hello_clock_ = 0.0;
    bool welcomed_ = false;
    bool begun_ = false;
    bool set_up_ = false;
    Dict last_state_;  // the engine's last raised state (the leader's own view)

    int packet_hook_ = 0;
    std::vector<std::pair<Signal<const Dict&>*, int>> engine_hooks_;
};
