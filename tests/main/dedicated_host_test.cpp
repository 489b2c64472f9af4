/*
 * Drives the dedicated host over real sockets, first in the test's own process, where every
 * frame's length is handed to it, and then as the built program running by itself. A recording
 * client turns the signals of its remote into lists and counters, and the tests wait on those with
 * pump_until, stepping the client and, in process, the host between checks. Quit requests reach
 * the test through the callback given to the host, so an in-process quit only ends a loop. A
 * second program and a second in-process host each meet a port that is already held.
 */
#include "main/dedicated_host.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpServer>

#include "data/game_config.h"
#include "net/match_remote.h"
#include "support/console_capture.h"
#include "support/phase_timers.h"
#include "support/ws_test_client.h"

namespace {

// The phase timings are the program's own process-wide values; a test match runs them short.
class ShortPhases : public PhaseTimersGuard {
  public:
    // The base guard is built before this body runs, so it is in place when the timers change. The
    // test declares this object ahead of the host, which is therefore destroyed first and keeps
    // the short phases to its end.
    ShortPhases() { shorten(1.0, 1.0); }
};

// A client of the room that records what it is shown.
struct Player {
    MatchRemote remote;
    std::vector<Dict> states, shops, lobbies, results;
    std::vector<std::string> failures;
    int frames = 0, rounds = 0;

    // The slots capture this, so a Player has to stay where it was built; a copy or a move would
    // leave them writing to the old object.
    Player() {
        remote.lobby_updated.connect([this](const Dict& p) { lobbies.push_back(p); });
        remote.match_state_updated.connect([this](const Dict& s) { states.push_back(s); });
        remote.shop_state_updated.connect([this](const Dict& s) { shops.push_back(s); });
        remote.combat_frame.connect([this](const Dict&) { ++frames; });
        remote.round_result.connect([this](const Dict&) { ++rounds; });
        remote.match_finished.connect([this](const Dict& p) { results.push_back(p); });
        remote.failed.connect([this](const std::string& r) { failures.push_back(r); });
    }
    // Empty until the first state, and again after states is cleared, so comparing it with a phase
    // name is simply false then and back() is never called on an empty list.
    std::string phase() const {
        return states.empty() ? "" : dict::get_string(states.back(), "phase");
    }
};

const Dict ann = {{"id", "dev_Ann"}, {"name", "Анна"}, {"ticket", ""}};

}  // namespace

TEST(DedicatedHost, PlaysAWholeRoomAndQuitsEightSecondsAfterTheEnd) {
    ShortPhases short_phases;
    ConsoleCapture console;
    std::vector<int> quits;
    DedicatedHost dedicated([&](int code) { quits.push_back(code); });
    ASSERT_TRUE(dedicated.boot(0, QHostAddress(QHostAddress::LocalHost)));
    EXPECT_EQ(console.infos().back(), "Dedicated server up, waiting for players");
    EXPECT_EQ(dedicated.engine().options, (Dict{{"mode", "training"}, {"friends", true}}));

    Player p;
    p.remote.connect_to("127.0.0.1:" + std::to_string(dedicated.host().server_port()), ann);
    // Frames with no time while the room fills: only the sockets move.
    auto idle = [&] {
        p.remote.step(0.0);
        dedicated.step(0.0);
    };
    ASSERT_TRUE(pump_until([&] { return !p.lobbies.empty(); }, idle));
    EXPECT_EQ(p.remote.human_id, "dev_Ann");
    EXPECT_EQ(p.lobbies.back(), Dict::array({Dict{{"id", "dev_Ann"}, {"name", "Анна"}}}));

    // Few lives keep the match short: every duel is computed in full.
    dedicated.engine().options["startLives"] = 4;
    p.remote.send_command({{"t", "start"}});
    ASSERT_TRUE(pump_until([&] { return !p.states.empty(); }, idle));

    // The client loses its connection and comes back: its kept token reclaims the seat.
    p.remote.close();
    // The host has to notice the close first. Otherwise the new connection could arrive while the
    // old peer still counts, and the test would no longer show a return to a vacated seat.
    ASSERT_TRUE(pump_until([&] { return dedicated.host().peer_count() == 0; }, idle));
    // Without this the next wait would be satisfied at once by a state from the first connection.
    p.states.clear();
    p.remote.connect_to("127.0.0.1:" + std::to_string(dedicated.host().server_port()), ann);
    ASSERT_TRUE(pump_until([&] { return !p.states.empty(); }, idle));
    EXPECT_EQ(p.remote.human_id, "dev_Ann");
    EXPECT_FALSE(p.remote.left);
    EXPECT_EQ(dedicated.engine().human_count(), 1);

    // The match runs on explicit frame time; in the first shop the player rerolls its offers.
    double since_finish = -1.0;
    dedicated.engine().match_finished.connect([&](const Dict&) { since_finish = 0.0; });
    bool rerolled = false;
    std::size_t shops_before = 0;
    const double frame = 0.25;
    // The bound is 40000 frames of 0.25 s, or 10000 s of match time: a match that hangs ends in
    // the failed check on quits below and not in an endless loop.
    for (int i = 0; i < 40000 && quits.empty(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        p.remote.step(frame);
        if (!rerolled && p.phase() == "Shop") {
            rerolled = true;
            shops_before = p.shops.size();
            p.remote.send_command({{"t", "reroll"}});
            // Waiting with idle passes no match time, so the shop phase cannot run out while the
            // reroll travels to the host and back.
            ASSERT_TRUE(pump_until([&] { return p.shops.size() > shops_before; }, idle));
        }
        // Counted before the host's step, so the frame in which the match finishes adds nothing.
        // With a delay of 8 s the quit falls on the 32nd frame after it, at 32 * 0.25 = 8.0,
        // inside the checked range from 8.0 to just over 8.25.
        if (since_finish >= 0.0) since_finish += frame;
        dedicated.step(frame);
    }
    ASSERT_EQ(quits, std::vector<int>{0});
    EXPECT_GE(since_finish, DedicatedHost::QUIT_DELAY_SECONDS);
    EXPECT_LT(since_finish, DedicatedHost::QUIT_DELAY_SECONDS + frame + 1e-9);
    // The result may still be on its way when the host asks to quit, so the client alone is
    // stepped until it arrives.
    ASSERT_TRUE(pump_until([&] { return !p.results.empty(); }, [&] { p.remote.step(0.0); }));

    EXPECT_TRUE(rerolled);
    // The streamed front() is evaluated only when the check fails, which is exactly when the list
    // has an element.
    EXPECT_TRUE(p.failures.empty()) << p.failures.front();
    for (const Dict& s : p.states) ASSERT_EQ(dict::get_string(s, "humanId"), "dev_Ann");
    ASSERT_FALSE(p.shops.empty());
    for (const Dict& s : p.shops) ASSERT_EQ(dict::get_string(s, "playerId"), "dev_Ann");
    EXPECT_GT(p.frames, 0);
    EXPECT_GT(p.rounds, 0);
    ASSERT_EQ(p.results.size(), 1u);
    EXPECT_EQ(dict::get_string(p.results.front(), "phase"), "MatchResult");
    EXPECT_TRUE(dict::has(p.results.front(), "winner"));
    EXPECT_EQ(dict::get_array(p.results.front(), "players").size(), 8u);
}

TEST(DedicatedHost, TakenPortAsksToQuitWithOne) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    ConsoleCapture console;
    std::vector<int> quits;
    DedicatedHost dedicated([&](int code) { quits.push_back(code); });
    // No step follows: the error line and the request to quit with 1 both come from boot itself.
    EXPECT_FALSE(dedicated.boot(taken.serverPort(), QHostAddress(QHostAddress::LocalHost)));
    EXPECT_EQ(quits, std::vector<int>{1});
    EXPECT_EQ(console.errors(),
              std::vector<std::string>{"Порт " + std::to_string(taken.serverPort()) + " занят"});
}

// The program itself, without a display: it boots the host, a client joins, starts the match
// and is shown its own view; a taken port ends it with exit code 1.
TEST(DedicatedHostProgram, ServesARoomWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Dropping QT_QPA_PLATFORM as well keeps a platform chosen for the test run from standing in
    // for the missing display.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const QString program = QStringLiteral(VARNHOLT_BINARY_DIR "/varnholt");

    QProcess server;
    server.setProcessEnvironment(env);
    server.start(program, {"--server", "--port", "0"});
    ASSERT_TRUE(server.waitForStarted(5000));
    QString out;
    int port = 0;
    const QRegularExpression listening("Match server listening on 0\\.0\\.0\\.0:(\\d+)");
    ASSERT_TRUE(pump_until([&] {
        // Output comes in pieces and each read drains the pipe, so the text is accumulated; a line
        // split between two reads still matches once its rest is there.
        out += QString::fromUtf8(server.readAllStandardOutput());
        const auto match = listening.match(out);
        if (match.hasMatch()) port = match.captured(1).toInt();
        return port > 0 && out.contains("Dedicated server up, waiting for players");
    }));

    Player p;
    p.remote.connect_to("127.0.0.1:" + std::to_string(port), ann);
    auto frame = [&] { p.remote.step(0.0); };
    ASSERT_TRUE(pump_until([&] { return !p.lobbies.empty(); }, frame));
    EXPECT_EQ(p.remote.human_id, "dev_Ann");
    p.remote.send_command({{"t", "start"}});
    ASSERT_TRUE(pump_until([&] { return p.phase() == "HeroSelect"; }, frame));
    EXPECT_EQ(dict::get_string(p.states.back(), "humanId"), "dev_Ann");
    EXPECT_EQ(dict::get_array(p.states.back(), "players").size(), 8u);
    p.remote.send_command({{"t", "buy"}, {"slot", 0}});  // no shop during the draft
    ASSERT_TRUE(pump_until([&] { return !p.failures.empty(); }, frame));
    EXPECT_EQ(p.failures, std::vector<std::string>{"shop"});
    p.remote.close();
    server.kill();
    server.waitForFinished(5000);

    // A second program on a taken port gives up at once.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    QProcess refused;
    refused.setProcessEnvironment(env);
    refused.start(program, {"--server", "--port", QString::number(taken.serverPort())});
    ASSERT_TRUE(refused.waitForFinished(10000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError())
                    .contains(QString("Порт %1 занят").arg(taken.serverPort())));
}
