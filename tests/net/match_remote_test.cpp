/*
 * Drives a MatchRemote through real loopback sockets: against a small recording host, against
 * plain TCP listeners that never finish a WebSocket opening, and against addresses that cannot be
 * reached or opened. Client owns the MatchRemote, gives it a settable clock and turns its signals
 * into lists. Network progress comes from pump, which runs the Qt event loop and the client's step
 * in turn, while timeouts are reached by passing seconds to step, so no test waits them out. A
 * test must pump until a message has arrived before it reads the recorded lists.
 */
#include "net/match_remote.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <vector>

#include "net/match_protocol.h"

namespace {

// A match host reduced to what the client needs: it records what arrives and sends what the
// test tells it to, on 127.0.0.1 with a port the system picks.
class TinyHost {
  public:
    TinyHost() : server_("tiny", QWebSocketServer::NonSecureMode) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QWebSocketServer::newConnection, &server_, [this] {
            // Drains the queue until nextPendingConnection returns null. peer_ ends up as the
            // newest socket, so after a reconnect send() talks to the new connection, while
            // messages from each accepted socket go into the same received list. The server owns
            // the sockets; peer_ only points at one.
            while (QWebSocket* socket = server_.nextPendingConnection()) {
                peer_ = socket;
                QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                                 [this](const QString& t) {
                                     received.push_back(MatchProtocol::decode(t.toStdString()));
                                 });
            }
        });
    }
    std::string address() const { return "ws://127.0.0.1:" + std::to_string(server_.serverPort()); }
    int port() const { return server_.serverPort(); }
    // Needs a connected client: peer_ is null until the first connection is taken, so the tests
    // first wait for a "hello".
    void send(const Dict& message) {
        peer_->sendTextMessage(QString::fromStdString(MatchProtocol::encode(message)));
    }
    void send_raw(const char* text) { peer_->sendTextMessage(QString::fromUtf8(text)); }
    void drop() { peer_->close(); }
    // The messages of one kind received so far.
    std::vector<Dict> of_kind(const std::string& kind) const {
        std::vector<Dict> out;
        for (const Dict& m : received)
            if (dict::get_string(m, "t") == kind) out.push_back(m);
        return out;
    }

    std::vector<Dict> received;

  private:
    QWebSocketServer server_;
    QWebSocket* peer_ = nullptr;
};

// Runs the event loop and the client's frame step (with no frame time) until done() holds;
// bounded, so a broken connection fails the test instead of hanging it.
bool pump(MatchRemote& remote, const std::function<bool()>& done) {
    QElapsedTimer bound;
    bound.start();
    // The bound is real time, 5 seconds. The step gets 0.0, so however long this loop runs it adds
    // nothing to the client's own timeout; a failure seen here comes from the socket.
    while (bound.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        remote.step(0.0);
        if (done()) return true;
    }
    return false;
}

struct Client {
    // Declared before remote, so it is already set when the clock callback is handed over. The
    // callback and the signal handlers capture this, so a Client must stay where it was built.
    std::int64_t now = 100'000'000;  // usec on the client's injected clock
    MatchRemote remote{[this] { return now; }};
    std::vector<std::string> failures, order;
    std::vector<Dict> states, lobbies;
    int welcomed = 0;

    Client() {
        remote.failed.connect([this](const std::string& r) { failures.push_back(r); });
        remote.connected_to_room.connect([this] {
            ++welcomed;
            order.push_back("welcome");
        });
        remote.lobby_updated.connect([this](const Dict& p) {
            lobbies.push_back(p);
            order.push_back("lobby");
        });
        remote.match_state_updated.connect([this](const Dict& s) {
            states.push_back(s);
            order.push_back("state");
        });
        remote.shop_state_updated.connect([this](const Dict&) { order.push_back("shop"); });
        remote.combat_frame.connect([this](const Dict&) { order.push_back("frame"); });
        remote.round_result.connect([this](const Dict&) { order.push_back("round"); });
        remote.match_finished.connect([this](const Dict&) { order.push_back("finished"); });
    }
};

const Dict ann = {{"id", "dev_Ann"}, {"name", "Ann"}, {"ticket", ""}};

}  // namespace

TEST(MatchRemote, SilentHostTimesOutAfterEightSecondsOnce) {
    QTcpServer silent;  // accepts TCP, never answers the WebSocket handshake
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    Client c;
    c.remote.connect_to("127.0.0.1:" + std::to_string(silent.serverPort()), ann);
    EXPECT_TRUE(c.remote.is_active());
    // 4.0 + 3.9 = 7.9 seconds is still inside the window; the next 0.1 brings it to 8.0 and fails.
    // The event loop is not pumped here, so only the time given to step counts.
    c.remote.step(4.0);
    c.remote.step(3.9);
    EXPECT_TRUE(c.failures.empty());
    c.remote.step(0.1);
    EXPECT_EQ(c.failures, std::vector<std::string>{"Сервер не отвечает"});
    EXPECT_FALSE(c.remote.is_active());
    c.remote.step(10.0);
    EXPECT_EQ(c.failures.size(), 1u);
    EXPECT_EQ(c.remote.latency_ms(), -1);
}

TEST(MatchRemote, RefusedConnectionFailsOnce) {
    // Port 0 makes the system pick a free port; its number is kept and the probe closed, which
    // leaves an address that refuses connections.
    quint16 free_port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        free_port = probe.serverPort();
    }  // closed again: nothing listens there now
    Client c;
    c.remote.connect_to("127.0.0.1:" + std::to_string(free_port), ann);
    // The refusal arrives as a socket event. Pump passes no time, so this is not the timeout,
    // although the text is the same; the 10 seconds afterwards would expose a second report.
    ASSERT_TRUE(pump(c.remote, [&] { return !c.remote.is_active(); }));
    c.remote.step(10.0);
    EXPECT_EQ(c.failures, std::vector<std::string>{"Сервер не отвечает"});
}

TEST(MatchRemote, PlaysARoomAgainstARealHost) {
    TinyHost host;
    Client c;
    c.remote.connect_to(host.address(), ann);
    ASSERT_TRUE(pump(
        c.remote, [&] { return !host.of_kind("hello").empty() && !host.of_kind("ping").empty(); }));
    const Dict hello = host.of_kind("hello").front();
    EXPECT_EQ(
        hello,
        (Dict{{"t", "hello"}, {"id", "dev_Ann"}, {"name", "Ann"}, {"ticket", ""}, {"resume", ""}}));

    const Dict players = Dict::array({Dict{{"id", "dev_Ann"}, {"name", "Ann"}}});
    host.send({{"t", "welcome"},
               {"playerId", "dev_Ann"},
               {"you", "dev_Ann"},
               {"resume", "seat-token-1"}});
    host.send({{"t", "lobby"}, {"players", players}, {"started", true}});
    host.send(
        {{"t", "state"},
         {"clock", 10.0},
         {"state",
          {{"endsAt", 0},
           {"hudEndsAt", 12.5},
           {"players",
            Dict::array({Dict{{"id", "dev_Ann"}, {"autoPlay", true}, {"eliminated", false}}})}}}});
    host.send({{"t", "shop"}, {"shop", {{"playerId", "dev_Ann"}}}});
    // Broken JSON, then valid JSON that is not an object. Neither may raise a signal or end the
    // connection, as order and failures show below.
    host.send_raw("not json");
    host.send_raw("[1,2,3]");
    host.send({{"t", "frame"}, {"frame", {{"round", 1}}}});
    host.send({{"t", "round"}, {"result", {{"round", 1}}}});
    host.send({{"t", "error"}, {"error", "shop"}});
    host.send({{"t", "error"}});
    host.send({{"t", "finished"}, {"payload", {{"phase", "MatchResult"}}}});
    ASSERT_TRUE(pump(c.remote, [&] { return !c.order.empty() && c.order.back() == "finished"; }));

    EXPECT_EQ(c.order, (std::vector<std::string>{"welcome", "lobby", "state", "shop", "frame",
                                                 "round", "finished"}));
    EXPECT_EQ(c.remote.human_id, "dev_Ann");
    EXPECT_EQ(c.lobbies.front(), players);
    // Host times are shifted to the client's clock: the host read 10.0 when it sent the state, so
    // 12.5 is 2.5 seconds ahead, and the client's clock stands at 100 seconds, giving 102.5. An
    // endsAt of 0 means no deadline and stays 0 instead of becoming 90.
    EXPECT_EQ(dict::get_float(c.states.front(), "endsAt"), 0.0);
    EXPECT_DOUBLE_EQ(dict::get_float(c.states.front(), "hudEndsAt"), 2.5 + 100.0);
    // Both flags come from the row of the state whose id is the client's own: autoPlay sets left,
    // eliminated sets eliminated.
    EXPECT_TRUE(c.remote.left);
    EXPECT_FALSE(c.remote.eliminated);
    EXPECT_EQ(c.failures, (std::vector<std::string>{"shop", "Ошибка комнаты"}));
    EXPECT_TRUE(c.remote.is_active());  // errors leave the room open
    EXPECT_EQ(c.remote.options, (Dict{{"mode", "training"}, {"friends", true}}));

    // The latency probe over the socket, on the injected clock.
    const Dict ping = host.of_kind("ping").front();
    // The ping was stamped at 100'000'000 usec and the pong returns that stamp unchanged. With the
    // clock 37'000 usec further on, the round trip is 37 ms.
    c.now += 37'000;
    host.send({{"t", "pong"}, {"stamp", ping["stamp"]}});
    ASSERT_TRUE(pump(c.remote, [&] { return c.remote.latency_ms() >= 0; }));
    EXPECT_EQ(c.remote.latency_ms(), 37);

    c.remote.send_command({{"t", "buy"}, {"slot", 2}});
    ASSERT_TRUE(pump(c.remote, [&] { return !host.of_kind("cmd").empty(); }));
    EXPECT_EQ(host.of_kind("cmd").front(),
              (Dict{{"t", "cmd"}, {"cmd", {{"t", "buy"}, {"slot", 2}}}}));

    // A message that arrives just before the host closes is still handled, then the close.
    host.send({{"t", "error"}, {"error", "last words"}});
    host.drop();
    ASSERT_TRUE(pump(c.remote, [&] { return !c.remote.is_active(); }));
    EXPECT_EQ(std::vector<std::string>(c.failures.end() - 2, c.failures.end()),
              (std::vector<std::string>{"last words", "Хост закрыл комнату"}));
    EXPECT_EQ(c.remote.latency_ms(), -1);

    // Coming back to the same host under the same id proves the seat with the token.
    host.received.clear();
    c.remote.connect_to(host.address(), ann);
    ASSERT_TRUE(pump(c.remote, [&] { return !host.of_kind("hello").empty(); }));
    EXPECT_EQ(dict::get_string(host.of_kind("hello").front(), "resume"), "seat-token-1");

    // Under another id the token is not offered.
    host.received.clear();
    // Reconnects without a close() in between. The identity has no name either, so the hello
    // carries the default "Игрок".
    c.remote.connect_to(host.address(), Dict{{"id", "dev_Bob"}});
    ASSERT_TRUE(pump(c.remote, [&] { return !host.of_kind("hello").empty(); }));
    EXPECT_EQ(host.of_kind("hello").front()["resume"], "");
    EXPECT_EQ(host.of_kind("hello").front()["name"], "Игрок");

    c.remote.close();
    const std::size_t failures = c.failures.size();
    c.remote.step(20.0);
    EXPECT_FALSE(c.remote.is_active());
    EXPECT_EQ(c.remote.latency_ms(), -1);
    EXPECT_EQ(c.failures.size(), failures);  // nothing more after close
}

TEST(MatchRemote, SecureAddressIsNeverDowngradedToPlainText) {
    QTcpServer listener;  // sees the first bytes the client sends
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    QByteArray first_bytes;
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        QTcpSocket* socket = listener.nextPendingConnection();
        // socket is captured by value because the local pointer is gone by the time data arrives.
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [&, socket] { first_bytes += socket->readAll(); });
    });
    Client c;
    c.remote.connect_to("wss://127.0.0.1:" + std::to_string(listener.serverPort()), ann);
    if (!c.remote.is_active()) {  // a build without TLS refuses visibly
        ASSERT_EQ(c.failures.size(), 1u);
        EXPECT_NE(c.failures.front().find("защищённое соединение"), std::string::npos);
        return;
    }
    ASSERT_TRUE(pump(c.remote, [&] { return !first_bytes.isEmpty(); }));
    EXPECT_EQ(std::uint8_t(first_bytes[0]), 0x16);  // a TLS handshake record
    EXPECT_FALSE(first_bytes.startsWith("GET "));   // not a plain WebSocket upgrade
    c.remote.step(MatchRemote::OPEN_TIMEOUT_SECONDS);
    EXPECT_EQ(c.failures, std::vector<std::string>{"Сервер не отвечает"});
}

TEST(MatchRemote, UnopenableAddressFailsAtOnce) {
    Client c;
    c.remote.connect_to("bad host name:7777", ann);
    EXPECT_FALSE(c.remote.is_active());
    EXPECT_EQ(c.failures, std::vector<std::string>{"Не удалось открыть ws://bad host name:7777"});
}
