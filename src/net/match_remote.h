#pragma once
// MatchRemote is the client side of a match hosted over WebSocket: it connects to a match
// host, introduces the local player with its PlayerIdentity, turns the host's messages into
// the five signals a match engine raises (so whoever holds it wires them like an engine's)
// plus connected_to_room, lobby_updated and failed, sends the player's commands and measures
// the round trip. The shell holds one for a hosted match and steps it every frame; the party
// relay derives from it and replaces the transport. A "wss://" address connects with TLS or
// fails visibly; it is never downgraded. The resume token of the host's "welcome" is kept and
// sent back in the next "hello" to the same host under the same id, to reclaim the seat.

#include <QWebSocket>
#include <deque>
#include <memory>
#include <string>

#include "core/dict.h"
#include "core/signal.h"
#include "net/latency_probe.h"
#include "net/monotonic_clock.h"

class MatchRemote {
  public:
    // A connection not open this long after connect_to counts as a silent host.
    static constexpr double OPEN_TIMEOUT_SECONDS = 8.0;
    // A resume token longer than this is not kept (it is echoed to the host verbatim).
    static constexpr std::size_t MAX_RESUME_TOKEN = 256;

    explicit MatchRemote(MonotonicClock clock = {});
    virtual ~MatchRemote();
    MatchRemote(const MatchRemote&) = delete;
    MatchRemote& operator=(const MatchRemote&) = delete;

    Signal<> connected_to_room;
    Signal<const Dict&> lobby_updated;
    Signal<const std::string&> failed;
    Signal<const Dict&> match_state_updated;
    Signal<const Dict&> shop_state_updated;
    Signal<const Dict&> combat_frame;
    Signal<const Dict&> round_result;
    Signal<const Dict&> match_finished;

    // Read by the shell.
    std::string human_id;
    Dict options = Dict{{"mode", "training"}, {"friends", true}};
    bool left = false;
    bool eliminated = false;

    void connect_to(const std::string& address, const Dict& identity);
    virtual void close();
    virtual void send_command(const Dict& cmd);
    bool is_active() const { return active_; }
    int latency_ms() const;
    // The per-frame step: delta is the frame's seconds.
    virtual void step(double delta);


  protected:
    virtual void _send_latency_probe(const Dict& message) { _send(message); }
    // Decodes one frame and dispatches it; the party relay hands over decoded messages.
    void _on_packet(std::string_view packet);
    void _on_message(const Dict& message);
    void _poll_latency(double delta);
    void _read_self(const Dict& state);
    // Sends while the connection is open; drops the message otherwise.
    void _send(const Dict& message);
    double _clock_seconds() const { return double(clock_()) / 1e6; }

    bool active_ = false;

  private:
    void _fail(const std::string& reason);
    void _drop_socket();

    MonotonicClock clock_;
    LatencyProbe probe_;
    std::unique_ptr<QWebSocket> socket_;
    std::deque<std::string> inbox_;
    Dict identity_ = Dict::object();
    bool opened_ = false;
    double connect_clock_ = 0.0;
    std::string resume_token_;
    std::string resume_for_;  // "url|player id" the token belongs to
    std::string url_;
};
