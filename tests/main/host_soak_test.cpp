// The dedicated host under abuse, on loopback only: eight well-behaved clients play a whole
// match (short phases, few lives) while abusive clients keep connecting without a handshake,
// stalling half-way through one, sending junk, binary, oversized, deeply nested and
// half-written frames, claiming the players' seats and reconnecting in loops. The honest
// clients must all see the match result, the host must keep its connections within its caps
// and the process's memory within a bound, and the host must ask to quit cleanly.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "main/dedicated_host.h"
#include "net/match_remote.h"
#include "core/console.h"
#include "support/phase_timers.h"
#include "support/ws_test_client.h"

namespace {

constexpr int kHonest = 8;
constexpr int kLiveAbusers = 24;  // more than the host lets wait unwelcomed
constexpr double kFrame = 0.25;

// An honest client: keeps only what the checks need, so its own memory stays flat.
struct Honest {
    MatchRemote remote;
    std::size_t lobby_size = 0;
    int results = 0;
    std::vector<std::string> failures;

    Honest() {
        remote.lobby_updated.connect([this](const Dict& players) { lobby_size = players.size(); });
        remote.match_finished.connect([this](const Dict&) { ++results; });
        remote.failed.connect([this](const std::string& why) { failures.push_back(why); });
    }
};

// A WebSocket handshake written by hand, so a frame can be cut off half-way after it.
const char* kUpgrade =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// One abusive connection; what it does is fixed by its kind, how long it lives by the test's
// generator. Destroying it closes its connection.
class Abuser {
  public:
    enum Kind { RawJunk, RawSilent, HalfFrame, WsJunk, WsOversized, WsSeatThief, Count };

    Abuser(Kind kind, int port, int lifetime) : kind_(kind), lifetime_(lifetime) {
        if (kind == RawJunk || kind == RawSilent || kind == HalfFrame) {
            raw_ = std::make_unique<QTcpSocket>();
            raw_->connectToHost("127.0.0.1", quint16(port));
        } else {
            ws_ = std::make_unique<WsTestClient>(port);
        }
    }

    // One frame of its life; false once it is done and may be replaced.
    bool step(int& frames_sent) {
        if (raw_ && raw_->state() == QAbstractSocket::ConnectedState && !sent_) {
            sent_ = true;
            if (kind_ == RawJunk) {
                raw_->write("\x16\x03\x01 not a websocket \xff\xfe\r\n\r\n");
            } else if (kind_ == HalfFrame) {
                // A masked text frame that announces 100 bytes and brings 10, then stalls.
                raw_->write(kUpgrade);
                raw_->write(QByteArray::fromHex("81e401020304") + QByteArray(10, 'x'));
            }
            ++frames_sent;
        }
        if (ws_ && ws_->is_open()) {
            ++frames_sent;
            switch (kind_) {
                case WsJunk: {
                    static const QString junk[] = {"{{{not json", "", "[1,2,3]", "\"t\"", "{\"t\":\"cmd\"}",
                                                   "{\"t\":\"cmd\",\"cmd\":{\"t\":\"start\"}}",
                                                   "{\"t\":\"ping\",\"stamp\":1e308}"};
                    ws_->send_raw(junk[sent_count_ % std::size(junk)]);
                    if (sent_count_ % 5 == 0) ws_->socket.sendBinaryMessage(QByteArray(512, '\0'));
                    if (sent_count_ % 7 == 0)
                        ws_->send_raw("{\"t\":\"hello\",\"id\":" + QString(5000, '[') + QString(5000, ']') + "}");
                    break;
                }
                case WsOversized:
                    ws_->send_raw(QString(MatchHost::MAX_FRAME_BYTES + 100, 'a'));
                    break;
                case WsSeatThief:
                    ws_->hello("dev_Soak" + std::to_string(sent_count_ % kHonest + 1), "Вор");
                    break;
                default:
                    break;
            }
            ++sent_count_;
        }
        return --lifetime_ > 0;
    }

  private:
    Kind kind_;
    int lifetime_;
    bool sent_ = false;
    int sent_count_ = 0;
    std::unique_ptr<QTcpSocket> raw_;
    std::unique_ptr<WsTestClient> ws_;
};

// The process's resident and peak resident memory in kilobytes.
std::pair<long, long> memory_kb() {
    std::ifstream status("/proc/self/status");
    long rss = 0, peak = 0;
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") status >> rss;
        if (key == "VmHWM:") status >> peak;
    }
    return {rss, peak};
}

}  // namespace

TEST(HostSoak, HonestClientsFinishAWholeMatchUnderAbuse) {
    PhaseTimersGuard phase_timers;
    PhaseTimersGuard::shorten(0.5, 0.5);
    // The host names every refusal on the console; the soak only counts the lines, so that
    // keeping them does not count as the host's memory.
    long console_lines = 0;
    const console::Sink previous = console::set_sink([&](console::Level, const std::string&) { ++console_lines; });
    std::vector<int> quits;
    DedicatedHost dedicated([&](int code) { quits.push_back(code); });
    ASSERT_TRUE(dedicated.boot(0, QHostAddress(QHostAddress::LocalHost)));
    const int port = dedicated.host().server_port();

    std::vector<std::unique_ptr<Honest>> honest;
    for (int i = 1; i <= kHonest; ++i) {
        honest.push_back(std::make_unique<Honest>());
        honest.back()->remote.connect_to(
            "127.0.0.1:" + std::to_string(port),
            Dict{{"id", "dev_Soak" + std::to_string(i)}, {"name", "Игрок " + std::to_string(i)}, {"ticket", ""}});
    }
    const auto step_honest = [&](double delta) {
        for (auto& h : honest) h->remote.step(delta);
    };
    ASSERT_TRUE(pump_until(
        [&] {
            for (auto& h : honest)
                if (h->lobby_size != kHonest) return false;
            return true;
        },
        [&] {
            step_honest(0.0);
            dedicated.step(0.0);
        }));

    dedicated.engine().options["startLives"] = 3;
    honest.front()->remote.send_command({{"t", "start"}});
    const long rss_at_start = memory_kb().first;

    std::mt19937 random(1337);
    std::vector<std::unique_ptr<Abuser>> abusers;
    int connections = 0, frames_sent = 0;
    std::size_t most_peers = 0;
    int iterations = 0;
    for (; iterations < 20000 && quits.empty(); ++iterations) {
        // Abusers come and go the whole match; each leaves after 1 to 40 frames.
        while (abusers.size() < kLiveAbusers) {
            const auto kind = Abuser::Kind(std::uniform_int_distribution<int>(0, Abuser::Count - 1)(random));
            abusers.push_back(std::make_unique<Abuser>(kind, port, std::uniform_int_distribution<int>(1, 40)(random)));
            ++connections;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::erase_if(abusers, [&](const std::unique_ptr<Abuser>& a) { return !a->step(frames_sent); });
        step_honest(kFrame);
        dedicated.step(kFrame);
        most_peers = std::max(most_peers, dedicated.host().peer_count());
        ASSERT_LE(dedicated.host().peer_count(), std::size_t(kHonest + MatchHost::MAX_UNWELCOMED) + kLiveAbusers)
            << "connections pile up at iteration " << iterations;
    }
    abusers.clear();
    ASSERT_EQ(quits, std::vector<int>{0}) << "the match did not end within the soak's bound";
    ASSERT_TRUE(pump_until(
        [&] {
            for (auto& h : honest)
                if (h->results == 0) return false;
            return true;
        },
        [&] { step_honest(0.0); }));

    for (auto& h : honest) {
        EXPECT_EQ(h->results, 1);
        EXPECT_TRUE(h->failures.empty()) << h->failures.front();
        EXPECT_FALSE(h->remote.left);
    }
    EXPECT_EQ(dedicated.engine().human_count(), kHonest);
    console::set_sink(previous);
    const auto [rss_at_end, peak] = memory_kb();
    // The honest clients and the match records grow a little; the abuse must add nothing
    // that stays.
    EXPECT_LT(rss_at_end - rss_at_start, 200 * 1024) << "kB";
    std::cout << kHonest << " honest clients, " << connections << " abusive connections, " << frames_sent
              << " abusive frames, " << iterations << " host frames, at most " << most_peers
              << " peers; memory " << rss_at_start / 1024 << " MB at the start, " << rss_at_end / 1024
              << " MB at the end, peak " << peak / 1024 << " MB; " << console_lines << " console lines\n";
}
