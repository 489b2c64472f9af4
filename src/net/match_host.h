#pragma once
// MatchHost runs one match engine for players who connect over WebSocket: it listens on a TCP
// port, turns each connection into a peer, seats a peer's player in the engine on its
// "hello", feeds the peer's commands to the engine and forwards the engine's payloads as
// match messages (each player gets its own view of the state and only its own shop). The
// dedicated host owns one for the whole run, next to the engine it is attached to, and calls
// step() once a frame; sockets only queue what arrives, all handling happens in step().
//
// The listener is public, so it guards itself: a player id must have a joinable form, a seat
// taken during a running match is given back only to a connection that proves it holds it
// (the Steam ticket, or the resume token the host handed out in the last "welcome"), one
// connection holds at most one seat, and connections that have not been welcomed are capped
// in number (per source address and overall) and time, as are inbound frames; display names
// are cut to PlayerName's limit.

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dict.h"
#include "core/signal.h"

class MatchEngine;

class MatchHost {
  public:
    // Connections not yet welcomed (still in the handshake, or without an accepted hello) are
    // bounded per source address and overall; a new connection beyond a bound closes the
    // oldest unwelcomed one in its stead, so idle sockets only ever push out each other. Eight
    // per address lets a household fill the whole room at once from behind one router.
    static constexpr int MAX_UNWELCOMED_PER_ADDRESS = 8;
    static constexpr int MAX_UNWELCOMED = 128;
    // Seconds a connection may take for its WebSocket handshake, and then for its hello; the
    // game's client says hello the moment its connection opens.
    static constexpr double HANDSHAKE_SECONDS = 3.0;
    static constexpr double HELLO_SECONDS = 5.0;
    // Connections the system may queue for accepting between two turns of the event loop.
    static constexpr int LISTEN_BACKLOG = 512;
    // Clients send only small messages; a bigger frame closes its connection.
    static constexpr int MAX_FRAME_BYTES = 16 * 1024;
    static constexpr std::size_t MAX_RESUME_TOKEN = 256;

    MatchHost();
    ~MatchHost();
    MatchHost(const MatchHost&) = delete;
    MatchHost& operator=(const MatchHost&) = delete;

    // Stores the engine and connects its five payload signals, once.
    void attach(MatchEngine* match_engine);
    MatchEngine* engine() const { return engine_; }

    // "" on success, else "Порт %d занят". Port 0 lets the system choose (see server_port).
    std::string start_listen(int port,
                             const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
    void stop_listen();
    bool listening() const { return listening_; }
    int server_port() const;

    // Every human among the engine's players, {"id", "name"}, in slot order.
    Dict roster() const;
    void push_state();
    void forward_shop(const Dict& shop);
    void forward_frame(const Dict& frame);
    void forward_round(const Dict& result);
    void forward_finished(const Dict& payload);

    // The per-frame step: delta is the frame's seconds (it also runs the time-outs).
    void step(double delta);

    std::size_t peer_count() const { return peers_.size(); }

  private:
    struct Peer {
        std::unique_ptr<QWebSocket> socket;
        std::string id;  // "" until welcomed
        std::string name;
        std::vector<std::string> inbox;
        double age = 0.0;      // seconds since the WebSocket opened
        bool session = false;  // a Steam auth session was begun for this peer's id
        std::string source;    // the source address it counts against (admission_source)
        std::uint64_t admitted = 0;
    };
    struct Handshake {
        QPointer<QTcpSocket> socket;
        double age = 0.0;
        std::string source;
        std::uint64_t admitted = 0;
    };

    void _detach();
    void _on_tcp_connection();
    void _on_websocket();
    bool _make_room_for(const std::string& source);
    void _close_peer(Peer& peer);

    void _on_state(const Dict& state);
    void _broadcast_lobby();
    void _broadcast(const Dict& message);
    void _send(Peer& peer, const Dict& message);
    void _refuse(Peer& peer, const std::string& text);
    void _handle(Peer& peer, const std::string& packet);
    void _hello(Peer& peer, const Dict& message);
    void _command(Peer& peer, const Dict& cmd);
    void _start(Peer& peer);
    void _drop(std::size_t index);
    void _on_verdict(const std::string& player_id, bool valid);
    bool _waiting() const;
    Peer* _holder(const std::string& player_id, const Peer* except);
    std::string _new_resume_token();
    double _clock() const;

    MatchEngine* engine_ = nullptr;
    std::vector<Signal<const Dict&>::Connection> engine_links_;
    Signal<const std::string&, bool>::Connection verdict_link_ = 0;
    bool listening_ = false;
    QTcpServer tcp_;
    QWebSocketServer upgrader_;
    std::vector<Handshake> handshakes_;
    std::vector<std::unique_ptr<Peer>> arrivals_;  // welcomed by the socket layer, not yet stepped
    std::vector<std::unique_ptr<Peer>> peers_;
    std::uint64_t admitted_ = 0;  // connections accepted so far: the order of their arrival
    // The resume token of every seat handed out, by player id; kept while the seat exists.
    std::map<std::string, std::string> resume_tokens_;
};
