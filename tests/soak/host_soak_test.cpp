// The dedicated host under abuse, on loopback only: honest clients play whole matches (short
// phases, few lives) while abusive clients keep connecting without a handshake, stalling
// half-way through one, sending junk, binary, oversized, deeply nested and half-written
// frames, flooding "start", claiming the players' seats with wrong tokens and reconnecting in
// loops. Every honest client must see its match's result, the host must keep its connections
// within its caps and ask to quit cleanly after each match; the plain build must keep the
// process's memory within a bound, a sanitizer build must leak nothing (AddressSanitizer's
// quarantine holds freed memory back on purpose, so the bound cannot hold there).
//
// The size comes from the environment (scripts/soak sets it): VARNHOLT_SOAK_HONEST players
// (1 to 8, default 8), VARNHOLT_SOAK_ABUSERS live abusive clients (default 64) and
// VARNHOLT_SOAK_SECONDS: 0 (the default) plays one match, more plays match after match, each
// on a fresh host, until that much wall time has passed. The last line starting "soak:" sums
// the run up.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/console.h"
#include "main/dedicated_host.h"
#include "net/match_remote.h"
#include "support/phase_timers.h"
#include "support/ws_test_client.h"

#if defined(__SANITIZE_ADDRESS__)
#define VARNHOLT_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNHOLT_SOAK_SANITIZED 1
#endif
#endif
#ifdef VARNHOLT_SOAK_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr double kFrame = 0.25;
constexpr int kMatchFrames = 20000;  // a match that has not ended by then never will

struct SoakSize {
    int honest = 8;
    int abusers = 64;
    double seconds = 0.0;
};

long env_number(const char* name, long fallback, long low, long high) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) {
        ADD_FAILURE() << name << "=" << text << " is not a number from " << low << " to " << high;
        return fallback;
    }
    return value;
}

SoakSize soak_size() {
    SoakSize size;
    size.honest = int(env_number("VARNHOLT_SOAK_HONEST", size.honest, 1, 8));
    size.abusers = int(env_number("VARNHOLT_SOAK_ABUSERS", size.abusers, 0, 1000));
    size.seconds = double(env_number("VARNHOLT_SOAK_SECONDS", 0, 0, 7 * 24 * 3600));
    return size;
}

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
    enum Kind { RawJunk, RawSilent, HalfFrame, WsJunk, WsOversized, WsSeatThief, WsStartFlood, Count };

    Abuser(Kind kind, int port, int lifetime, int honest) : kind_(kind), lifetime_(lifetime), honest_(honest) {
        if (kind == RawJunk || kind == RawSilent || kind == HalfFrame) {
            raw_ = std::make_unique<QTcpSocket>();
            raw_->connectToHost("127.0.0.1", quint16(port));
        } else {
            ws_ = std::make_unique<WsTestClient>(port);
        }
    }

    // Whether the host closed the connection (or never took it) while the abuser still wanted it.
    bool refused() const { return refused_; }

    // One frame of its life; false once it is done and may be replaced.
    bool step(long& frames_sent) {
        const auto state = raw_ ? raw_->state() : ws_->socket.state();
        if (state == QAbstractSocket::UnconnectedState) {
            refused_ = true;
            return false;
        }
        if (raw_ && state == QAbstractSocket::ConnectedState && !sent_) {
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
                case WsSeatThief: {
                    // A player's id, without a token or with a made-up one.
                    const std::string id = "dev_Soak" + std::to_string(sent_count_ % honest_ + 1);
                    ws_->hello(id, "Вор", "", sent_count_ % 2 ? "stolen-" + std::to_string(sent_count_) : "");
                    break;
                }
                case WsStartFlood:
                    if (sent_count_ == 0) ws_->hello("dev_Flood", "Нетерпеливый");
                    for (int i = 0; i < 20; ++i) ws_->command({{"t", "start"}});
                    frames_sent += 19;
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
    int honest_;
    bool sent_ = false;
    bool refused_ = false;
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

struct Tally {
    int matches = 0;
    long connections = 0, refused = 0, frames_sent = 0, host_frames = 0;
    std::size_t most_peers = 0;
    long rss_before_abuse = 0;  // kB, once the first match has started
};

// One whole match on a fresh host: the honest clients join, one starts, the abusers come and
// go until the host asks to quit. Every failure is the test's.
void play_match(const SoakSize& size, std::mt19937& random, Tally& tally) {
    std::vector<int> quits;
    DedicatedHost dedicated([&](int code) { quits.push_back(code); });
    ASSERT_TRUE(dedicated.boot(0, QHostAddress(QHostAddress::LocalHost)));
    const int port = dedicated.host().server_port();

    std::vector<std::unique_ptr<Honest>> honest;
    for (int i = 1; i <= size.honest; ++i) {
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
                if (h->lobby_size != std::size_t(size.honest)) return false;
            return true;
        },
        [&] {
            step_honest(0.0);
            dedicated.step(0.0);
        }))
        << "the honest clients did not all reach the lobby of match " << tally.matches + 1;

    dedicated.engine().options["startLives"] = 3;
    honest.front()->remote.send_command({{"t", "start"}});
    if (tally.matches == 0) tally.rss_before_abuse = memory_kb().first;

    std::vector<std::unique_ptr<Abuser>> abusers;
    // Every abuser shares the honest players' address, so beside the welcomed players the host
    // holds at most that address's quota of connections it has not welcomed.
    const std::size_t peer_cap = std::size_t(size.honest + MatchHost::MAX_UNWELCOMED_PER_ADDRESS);
    for (int frame = 0; frame < kMatchFrames && quits.empty(); ++frame, ++tally.host_frames) {
        // Abusers come and go the whole match; each leaves after 1 to 40 frames.
        while (abusers.size() < std::size_t(size.abusers)) {
            const auto kind = Abuser::Kind(std::uniform_int_distribution<int>(0, Abuser::Count - 1)(random));
            abusers.push_back(std::make_unique<Abuser>(
                kind, port, std::uniform_int_distribution<int>(1, 40)(random), size.honest));
            ++tally.connections;
        }
        // Every event that is waiting, however long that takes: a slow build (the sanitizers)
        // must not fall behind the host's sending and leave the result queued at the end.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::erase_if(abusers, [&](const std::unique_ptr<Abuser>& a) {
            if (a->step(tally.frames_sent)) return false;
            tally.refused += a->refused();
            return true;
        });
        step_honest(kFrame);
        dedicated.step(kFrame);
        tally.most_peers = std::max(tally.most_peers, dedicated.host().peer_count());
        ASSERT_LE(dedicated.host().peer_count(), peer_cap) << "connections pile up at frame " << frame;
    }
    abusers.clear();
    ASSERT_EQ(quits, std::vector<int>{0}) << "match " << tally.matches + 1 << " did not end within "
                                          << kMatchFrames << " frames";
    // The frames run faster than the wall clock, so on a slow build the clients may still be
    // reading the match's last messages when the host has asked to quit; they get time to.
    ASSERT_TRUE(pump_until(
        [&] {
            for (auto& h : honest)
                if (h->results == 0) return false;
            return true;
        },
        [&] { step_honest(0.0); }, 120000))
        << "an honest client of match " << tally.matches + 1 << " never saw the result";

    for (auto& h : honest) {
        EXPECT_EQ(h->results, 1);
        EXPECT_TRUE(h->failures.empty()) << h->failures.front();
        EXPECT_FALSE(h->remote.left) << "an honest client was lost in match " << tally.matches + 1;
    }
    EXPECT_EQ(dedicated.engine().human_count(), size.honest);
    if (!::testing::Test::HasFailure()) ++tally.matches;
}

}  // namespace

TEST(HostSoak, HonestClientsFinishWholeMatchesUnderAbuse) {
    const SoakSize size = soak_size();
    PhaseTimersGuard phase_timers;
    PhaseTimersGuard::shorten(0.5, 0.5);
    // The host names every refusal on the console; the soak only counts the lines, so that
    // keeping them does not count as the host's memory.
    long console_lines = 0;
    const console::Sink previous = console::set_sink([&](console::Level, const std::string&) { ++console_lines; });
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };

    std::mt19937 random(1337);
    Tally tally;
    do {
        play_match(size, random, tally);
#ifdef VARNHOLT_SOAK_SANITIZED
        // Everything of the finished match and its host is gone now; what is unreachable leaked.
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "memory leaked by match " << tally.matches;
#endif
    } while (!::testing::Test::HasFailure() && elapsed() < size.seconds);
    console::set_sink(previous);

    const auto [rss_at_end, peak] = memory_kb();
#ifndef VARNHOLT_SOAK_SANITIZED
    // The honest clients and the match records grow a little; the abuse and the later matches
    // must add nothing that stays.
    EXPECT_LT(rss_at_end - tally.rss_before_abuse, 200 * 1024) << "kB";
#endif
    std::cout << "soak: " << tally.matches << " honest matches finished (" << size.honest << " honest players, "
              << size.abusers << " abusive clients at a time), " << tally.refused << " of "
              << tally.connections << " abusive connections refused by the host, " << tally.frames_sent
              << " abusive frames, " << tally.host_frames << " host frames, at most " << tally.most_peers
              << " peers, " << console_lines << " console lines; peak RSS of the host " << peak / 1024
              << " MB (clients in the same process), " << rss_at_end / 1024 << " MB at the end; "
              << int(elapsed()) << " s\n";
}
