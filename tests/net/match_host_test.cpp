#include "net/match_host.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <algorithm>
#include <memory>

#include "app_core/player_name.h"
#include "game/match_engine.h"
#include "net/loopback_steam.h"
#include "net/steam_identity.h"
#include "support/console_capture.h"
#include "support/ws_test_client.h"

namespace {

// A raw TCP connection from one of loopback's addresses (127.0.0.x each count as a source).
std::unique_ptr<QTcpSocket> raw_from(const char* address, int port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(QHostAddress(QString::fromLatin1(address)), 0);
    socket->connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket;
}

bool all_in(const std::vector<std::unique_ptr<QTcpSocket>>& sockets, QAbstractSocket::SocketState state) {
    for (const auto& s : sockets)
        if (s->state() != state) return false;
    return true;
}

// A WebSocket handshake written by hand, for raw sockets that upgrade and then stay silent.
const char* const kUpgrade =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

std::string hex(const SteamBytes& bytes) {
    std::string out;
    for (auto b : bytes) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
    return out;
}

// An engine waiting for players and a host on 127.0.0.1 with a port the system picks. The
// host is stepped with no frame time while the tests wait; time-outs get explicit steps.
class MatchHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SteamIdentity::reset_for_tests();
        host_ = std::make_unique<MatchHost>();
        host_->attach(&engine_);
        ASSERT_EQ(host_->start_listen(0, QHostAddress(QHostAddress::LocalHost)), "");
    }
    void TearDown() override {
        host_.reset();
        SteamIdentity::reset_for_tests();
    }

    bool pump(const std::function<bool()>& done) {
        return pump_until(done, [this] { host_->step(0.0); });
    }
    std::unique_ptr<WsTestClient> connect() {
        auto client = std::make_unique<WsTestClient>(host_->server_port());
        EXPECT_TRUE(pump([&] { return client->is_open(); }));
        return client;
    }
    // Waits until the client has received `n` messages of the kind in all.
    bool wait_for(WsTestClient& c, const std::string& kind, std::size_t n = 1) {
        return pump([&] { return c.count(kind) >= n; });
    }
    std::unique_ptr<WsTestClient> join(const std::string& id, const std::string& name) {
        auto client = connect();
        client->hello(id, name);
        EXPECT_TRUE(wait_for(*client, "welcome"));
        return client;
    }
    // A few turns of the event loop with the host stepped without time: what the sockets
    // have already sent is handled.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            host_->step(0.0);
        }
    }
    static std::string token_of(const WsTestClient& c) {
        return dict::get_string(c.of("welcome").back(), MatchProtocol::RESUME_KEY);
    }

    ConsoleCapture console_;
    MatchEngine engine_;
    std::unique_ptr<MatchHost> host_;
};

}  // namespace

TEST_F(MatchHostTest, HelloRefusalsLeaveTheConnectionOpen) {
    struct Row {
        Dict hello;
        std::string error;
    };
    const Row rows[] = {
        {{{"id", "   "}, {"name", "Ann"}}, "Пустой профиль"},
        {{{"name", "Ann"}}, "Пустой профиль"},
        {{{"id", "dev_Ann"}, {"name", " \t"}}, "Пустой профиль"},
        {{{"id", 42}, {"name", "Ann"}}, "Пустой профиль"},
        // Ids a remote player may never take: engine-made, ghost, creep, offline, forged.
        {{{"id", "player"}, {"name", "Ann"}}, "Недопустимый профиль"},
        {{{"id", "bot_2"}, {"name", "Ann"}}, "Недопустимый профиль"},
        {{{"id", "dev_Ann$clone"}, {"name", "Ann"}}, "Недопустимый профиль"},
        {{{"id", "creep_dev_Ann"}, {"name", "Ann"}}, "Недопустимый профиль"},
        {{{"id", "Ann"}, {"name", "Ann"}}, "Недопустимый профиль"},
        {{{"id", "dev_<script>"}, {"name", "Ann"}}, "Недопустимый профиль"},
        {{{"id", "dev_" + std::string(40, 'a')}, {"name", "Ann"}}, "Недопустимый профиль"},
        // No Steam on this machine: a Steam id cannot prove itself.
        {{{"id", "steam_76561198000000001"}, {"name", "Ann"}, {"ticket", "00ff"}},
         "Steam не подтвердил билет"},
    };
    auto c = connect();
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        Dict hello = row.hello;
        hello["t"] = "hello";
        c->send(hello);
        expected.push_back(row.error);
    }
    // The same connection may still say a good hello; a hello without a name is "Игрок".
    c->send(Dict{{"t", "hello"}, {"id", " dev_Ann "}});
    ASSERT_TRUE(wait_for(*c, "welcome"));
    EXPECT_EQ(c->errors(), expected);
    EXPECT_EQ(dict::get_string(c->of("welcome").front(), "playerId"), "dev_Ann");
    EXPECT_EQ(c->of("lobby").back()["players"],
              Dict::array({Dict{{"id", "dev_Ann"}, {"name", "Игрок"}}}));
    EXPECT_EQ(engine_.human_count(), 1);
}

TEST_F(MatchHostTest, SeatsAreHeldOncePerIdAndPerConnection) {
    auto ann = join("dev_Ann", "Анна");
    // A second connection under an id whose connection is open.
    auto twin = connect();
    twin->hello("dev_Ann", "Не Анна");
    ASSERT_TRUE(wait_for(*twin, "error"));
    EXPECT_EQ(twin->errors().back(), "Этот игрок уже в комнате");
    // A welcomed connection asking for a second seat.
    ann->hello("dev_Bob", "Боб");
    ASSERT_TRUE(wait_for(*ann, "error"));
    EXPECT_EQ(ann->errors().back(), "Это соединение уже заняло место в комнате");
    EXPECT_EQ(engine_.human_count(), 1);

    // A long name is cut to its bound, in characters.
    const std::string long_name = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "Я";
        return s;
    }();
    auto bob = connect();
    bob->hello("dev_Bob", long_name);
    ASSERT_TRUE(wait_for(*bob, "welcome"));
    const Dict players = bob->of("lobby").back()["players"];
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(QString::fromStdString(dict::get_string(players[1], "name")).size(),
              PlayerName::MAX_CHARS);

    // Before the match a player who leaves gives the seat up; the id is free again.
    ann->socket.close();
    ASSERT_TRUE(pump([&] { return engine_.human_count() == 1; }));
    twin->hello("dev_Ann", "Анна");
    ASSERT_TRUE(wait_for(*twin, "welcome"));

    // A full room.
    std::vector<std::unique_ptr<WsTestClient>> others;
    for (int i = 3; i <= 8; ++i) others.push_back(join("dev_P" + std::to_string(i), "P"));
    auto ninth = connect();
    ninth->hello("dev_P9", "P");
    ASSERT_TRUE(wait_for(*ninth, "error"));
    EXPECT_EQ(ninth->errors().back(), "В комнате нет места");
}

TEST_F(MatchHostTest, ReconnectDuringTheMatchNeedsTheSeatsToken) {
    auto ann = join("dev_Ann", "Анна");
    auto bob = join("dev_Bob", "Боб");
    const std::string token = token_of(*ann);
    EXPECT_EQ(token.size(), 32u);

    ann->command({{"t", "start"}});
    ASSERT_TRUE(pump([&] {
        return bob->has("state") && !bob->of("lobby").empty() &&
               dict::get_bool(bob->of("lobby").back(), "started");
    }));
    EXPECT_NE(engine_.get_phase(), "WaitingForPlayers");
    bob->command({{"t", "start"}});
    ASSERT_TRUE(wait_for(*bob, "error"));
    EXPECT_EQ(bob->errors().back(), "Матч уже идёт");
    bob->command({{"t", "buy"}, {"slot", 0}});  // no shop during the draft
    ASSERT_TRUE(wait_for(*bob, "error", 2));
    EXPECT_EQ(bob->errors().back(), "shop");

    ann->socket.close();
    ASSERT_TRUE(pump([&] { return host_->peer_count() == 1; }));
    EXPECT_TRUE(dict::get_bool(*engine_.player("dev_Ann"), "autoPlay"));

    // Someone else under Ann's id: without the token, or with a wrong one, the seat stays.
    auto mallory = connect();
    mallory->hello("dev_Ann", "Анна");
    mallory->hello("dev_Ann", "Анна", "", std::string(32, '0'));
    mallory->hello("dev_Mallory", "Мэлори");
    ASSERT_TRUE(wait_for(*mallory, "error", 3));
    EXPECT_EQ(mallory->errors(),
              (std::vector<std::string>{"Этот игрок уже в комнате", "Этот игрок уже в комнате",
                                        "Матч уже начался"}));
    EXPECT_FALSE(mallory->has("welcome"));

    // Ann comes back with the token and gets her seat, her view and her shop, in order.
    auto back = connect();
    back->hello("dev_Ann", "Анна", "", token);
    ASSERT_TRUE(wait_for(*back, "shop"));
    const std::vector<std::string> kinds = back->kinds();
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 4),
              (std::vector<std::string>{"welcome", "lobby", "state", "shop"}));
    EXPECT_TRUE(dict::get_bool(back->of("lobby").front(), "started"));
    const Dict state = back->of("state").front()["state"];
    EXPECT_EQ(dict::get_string(state, "humanId"), "dev_Ann");
    EXPECT_EQ(dict::get_string(back->of("shop").front()["shop"], "playerId"), "dev_Ann");
    EXPECT_FALSE(dict::get_bool(*engine_.player("dev_Ann"), "autoPlay"));
    // Each welcome hands out a new token: the old one is spent.
    EXPECT_NE(token_of(*back), token);

    // While she is connected nobody takes the seat, not even with a token.
    mallory->hello("dev_Ann", "Анна", "", token_of(*back));
    ASSERT_TRUE(wait_for(*mallory, "error", 4));
    EXPECT_EQ(mallory->errors().back(), "Этот игрок уже в комнате");
}

TEST_F(MatchHostTest, BadFramesAreDroppedWithoutHarmToOthers) {
    auto ann = connect();
    // A ping before the hello gets no pong; nor do frames the host cannot read.
    ann->send({{"t", "ping"}, {"stamp", 1}});
    ann->send_raw("not json");
    ann->send_raw("[1,2,3]");
    ann->send_raw("42");
    ann->send_raw("");
    ann->send({{"t", "teleport"}});
    ann->send({{"t", "cmd"}, {"cmd", "start"}});
    ann->socket.sendBinaryMessage(QByteArray("{\"t\":\"ping\",\"stamp\":2}"));
    ann->hello("dev_Ann", "Анна");
    ann->send_raw("{\"t\":\"cmd\",\"cmd\":[1]}");
    ann->send({{"t", "ping"}, {"stamp", 3.0}});
    ASSERT_TRUE(wait_for(*ann, "pong"));
    EXPECT_EQ(ann->kinds(), (std::vector<std::string>{"welcome", "lobby", "pong"}));
    EXPECT_EQ(ann->of("pong").front(), (Dict{{"t", "pong"}, {"stamp", 3}}));

    // An oversized frame closes its own connection only.
    auto bob = join("dev_Bob", "Боб");
    bob->send_raw(QString(MatchHost::MAX_FRAME_BYTES + 1, QChar('x')));
    ASSERT_TRUE(pump([&] { return bob->is_closed() && engine_.human_count() == 1; }));
    ann->send({{"t", "ping"}, {"stamp", 4}});
    ASSERT_TRUE(wait_for(*ann, "pong", 2));
    EXPECT_TRUE(ann->is_open());
}

TEST_F(MatchHostTest, UnwelcomedConnectionsGiveWayOldestFirstAndTimeOut) {
    // Raw TCP connections from one address fill its quota: the first opens a WebSocket and
    // says nothing, the others never finish their handshake.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < MatchHost::MAX_UNWELCOMED_PER_ADDRESS; ++i)
        silent.push_back(raw_from("127.0.0.2", host_->server_port()));
    ASSERT_TRUE(pump([&] { return all_in(silent, QAbstractSocket::ConnectedState); }));
    silent.front()->write(kUpgrade);
    ASSERT_TRUE(pump([&] { return host_->peer_count() == 1; }));
    settle();
    // One more from there closes the oldest of them, not itself nor any other.
    silent.push_back(raw_from("127.0.0.2", host_->server_port()));
    ASSERT_TRUE(pump([&] { return silent.front()->state() == QAbstractSocket::UnconnectedState; }));
    settle();
    EXPECT_EQ(host_->peer_count(), 0u);
    silent.erase(silent.begin());
    EXPECT_TRUE(all_in(silent, QAbstractSocket::ConnectedState));
    // Another address is not held back by that one's quota.
    auto ann = join("dev_Ann", "Анна");
    EXPECT_TRUE(all_in(silent, QAbstractSocket::ConnectedState));

    // The handshake time-out frees them, on frame time.
    host_->step(MatchHost::HANDSHAKE_SECONDS - 0.5);
    settle();
    EXPECT_TRUE(all_in(silent, QAbstractSocket::ConnectedState));
    host_->step(1.0);
    ASSERT_TRUE(pump([&] { return all_in(silent, QAbstractSocket::UnconnectedState); }));

    // A WebSocket that never says hello is closed after the hello time-out; one that did
    // stays.
    auto mute = connect();
    host_->step(MatchHost::HELLO_SECONDS - 0.5);
    EXPECT_TRUE(mute->is_open());
    host_->step(1.0);
    ASSERT_TRUE(pump([&] { return mute->is_closed(); }));
    EXPECT_EQ(host_->peer_count(), 1u);
    ann->send({{"t", "ping"}, {"stamp", 5}});  // past both time-outs, the welcomed one plays on
    ASSERT_TRUE(wait_for(*ann, "pong"));
}

TEST_F(MatchHostTest, AnHonestPlayerGetsInThroughAFloodOfIdleConnections) {
    // 300 idle connections from 127.0.0.2, each opened again the moment the host closes it;
    // every second one finishes its WebSocket handshake and then stays silent. Frames of 20 ms.
    constexpr int kFlood = 300;
    constexpr double kFrame = 0.02;
    const int port = host_->server_port();
    std::vector<std::unique_ptr<QTcpSocket>> flood(kFlood);
    std::vector<bool> upgraded(kFlood, false);
    long opened = 0;
    std::size_t most_peers = 0;
    const auto frame = [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int i = 0; i < kFlood; ++i) {
            if (!flood[i] || flood[i]->state() == QAbstractSocket::UnconnectedState) {
                flood[i] = raw_from("127.0.0.2", port);
                upgraded[i] = false;
                ++opened;
            } else if (i % 2 && !upgraded[i] && flood[i]->state() == QAbstractSocket::ConnectedState) {
                flood[i]->write(kUpgrade);
                upgraded[i] = true;
            }
        }
        host_->step(kFrame);
        most_peers = std::max(most_peers, host_->peer_count());
    };
    for (int i = 0; i < 25; ++i) frame();
    ASSERT_GE(opened, kFlood + MatchHost::MAX_UNWELCOMED_PER_ADDRESS) << "the flood never got going";

    // The honest player, from 127.0.0.1, says hello as soon as it is connected.
    WsTestClient honest(port);
    bool said_hello = false;
    double waited = 0.0;
    const long opened_before = opened;
    for (int i = 0; i < 100 && !honest.has("welcome") && !honest.is_closed(); ++i, waited += kFrame) {
        frame();
        if (!said_hello && honest.is_open()) {
            honest.hello("dev_Ann", "Анна");
            said_hello = true;
        }
    }
    EXPECT_TRUE(honest.has("welcome")) << "closed: " << honest.is_closed() << ", " << waited << " s";
    EXPECT_LE(waited, 2.0);
    EXPECT_GT(opened - opened_before, long(kFlood)) << "the flood was not reopened while the player joined";
    // The flood held no more than its address's quota of peers at any time.
    EXPECT_LE(most_peers, std::size_t(1 + MatchHost::MAX_UNWELCOMED_PER_ADDRESS));
}

TEST_F(MatchHostTest, SteamPlayerReconnectsWithANewTicketAndABadVerdictIsDropped) {
    auto net = std::make_shared<LoopbackSteamNetwork>();
    net->add_user(1, "Хост");
    net->add_user(7, "Гость");
    net->add_user(9, "Чужой");
    auto host_steam = std::make_shared<LoopbackSteam>(net, 1);
    SteamIdentity::set_binding(host_steam);
    LoopbackSteam guest(net, 7);
    LoopbackSteam stranger(net, 9);
    net->set_ticket_verdict(9, SteamApi::AUTH_VERDICT_REFUSED);

    auto g = connect();
    g->hello("steam_7", "Гость", hex(guest.get_auth_session_ticket()));
    ASSERT_TRUE(wait_for(*g, "welcome"));
    g->command({{"t", "start"}});
    ASSERT_TRUE(wait_for(*g, "state"));
    g->socket.close();
    ASSERT_TRUE(pump([&] { return host_->peer_count() == 0; }));
    EXPECT_FALSE(net->in_auth_session(1, 7));  // the session ended when the player left

    // Back with a fresh ticket: the seat is the Steam id's, proven by the ticket.
    auto again = connect();
    again->hello("steam_7", "Гость", hex(guest.get_auth_session_ticket()));
    ASSERT_TRUE(wait_for(*again, "shop"));
    EXPECT_EQ(again->errors(), std::vector<std::string>{});
    EXPECT_TRUE(net->in_auth_session(1, 7));

    // A ticket issued to somebody else begins a session whose verdict refuses it.
    auto forged = connect();
    forged->hello("steam_9", "Чужой", hex(guest.get_auth_session_ticket()));
    ASSERT_TRUE(wait_for(*forged, "error"));
    EXPECT_EQ(forged->errors().back(), "Матч уже начался");
    EXPECT_FALSE(net->in_auth_session(1, 9));  // refused after it began: ended at once

    // A player whose verdict arrives refused is told so and disconnected.
    host_->stop_listen();
    ASSERT_EQ(host_->start_listen(0, QHostAddress(QHostAddress::LocalHost)), "");
    EXPECT_FALSE(net->in_auth_session(1, 7));
    MatchEngine waiting;
    MatchHost room;
    room.attach(&waiting);
    ASSERT_EQ(room.start_listen(0, QHostAddress(QHostAddress::LocalHost)), "");
    WsTestClient s(room.server_port());
    ASSERT_TRUE(pump_until([&] { return s.is_open(); }, [&] { room.step(0.0); }));
    s.hello("steam_9", "Чужой", hex(stranger.get_auth_session_ticket()));
    ASSERT_TRUE(pump_until([&] { return s.has("welcome"); }, [&] { room.step(0.0); }));
    SteamIdentity::run_callbacks();
    ASSERT_TRUE(pump_until([&] { return s.is_closed(); }, [&] { room.step(0.0); }));
    EXPECT_EQ(s.errors().back(), "Steam не подтвердил билет");
    EXPECT_EQ(waiting.human_count(), 0);
    EXPECT_FALSE(net->in_auth_session(1, 9));
}

TEST_F(MatchHostTest, StopAndListenAgainKeepsTheSeats) {
    auto ann = join("dev_Ann", "Анна");
    const std::string token = token_of(*ann);
    ann->command({{"t", "start"}});
    ASSERT_TRUE(wait_for(*ann, "state"));
    host_->stop_listen();
    EXPECT_FALSE(host_->listening());
    ASSERT_TRUE(pump([&] { return ann->is_closed(); }));
    ASSERT_EQ(host_->start_listen(0, QHostAddress(QHostAddress::LocalHost)), "");
    auto back = connect();
    back->hello("dev_Ann", "Анна", "", token);
    ASSERT_TRUE(wait_for(*back, "state"));
    EXPECT_EQ(host_->roster().size(), 1u);

    // A port that is taken.
    MatchHost other;
    EXPECT_EQ(other.start_listen(host_->server_port(), QHostAddress(QHostAddress::LocalHost)),
              "Порт " + std::to_string(host_->server_port()) + " занят");
    EXPECT_FALSE(other.listening());
}
