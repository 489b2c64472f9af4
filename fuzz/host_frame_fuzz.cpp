// Any bytes as one frame from a client of the dedicated host: a room is booted once on
// loopback with one welcomed client; each input goes to the host as that client's next text
// frame, followed by a ping whose pong shows that the host has handled the frame and still
// answers. The room's match moves on a little with every input, so frames meet every phase;
// a finished match is replaced by a fresh room. A frame that makes the host close the
// connection (too large) is answered by a reconnect that offers the seat's resume token, as
// the game's client does: the host answers pings only of welcomed connections, and during a
// match it gives a seat back only for its token.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QWebSocket>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "main/dedicated_host.h"
#include "net/match_protocol.h"

namespace {

// Wall time the host gets to answer, well under the fuzzer's per-input time-out; a loaded
// machine (every target fuzzing at once) must not count as a host that stopped answering.
constexpr qint64 ANSWER_MS = 5000;

class Room {
  public:
    Room() { boot(); }

    // Sends the frame and a ping; aborts unless the pong comes back or the host closed the
    // connection.
    void handle(const QString& frame) {
        if (dedicated_->engine().is_over()) {
            client_.reset();
            dedicated_ = std::make_unique<DedicatedHost>([](int) {});
            boot();
        }
        if (!client_ || client_->state() != QAbstractSocket::ConnectedState) connect_client();
        client_->sendTextMessage(frame);
        const long long stamp = ++stamp_;
        client_->sendTextMessage(
            QString::fromStdString(MatchProtocol::encode(Dict{{"t", "ping"}, {"stamp", stamp}})));
        if (!pump([&] { return pong_ == stamp || client_->state() != QAbstractSocket::ConnectedState; }))
            fail("the host kept the connection open but left its ping unanswered");
        // A little match time per frame: the phases turn over every ten thousand inputs or so, so
        // the duels' cost is spread thin.
        dedicated_->step(0.001);
    }

  private:
    void boot() {
        if (!dedicated_->boot(0, QHostAddress(QHostAddress::LocalHost))) fail("the room did not boot");
        resume_.clear();
    }

    template <typename Done>
    bool pump(Done done) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ANSWER_MS) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            dedicated_->step(0.0);
            if (done()) return true;
        }
        return false;
    }

    // Stops the run with what the room had reached, so a saved input can be put back in context.
    [[noreturn]] void fail(const char* what) {
        MatchEngine& engine = dedicated_->engine();
        std::fprintf(stderr, "host_frame: %s (phase %s, match %s, client %s, %zu peers, input %lld)\n", what,
                     engine.get_phase().c_str(), engine.is_started() ? "started" : "waiting",
                     welcomed_ ? "welcomed" : "not welcomed", dedicated_->host().peer_count(), stamp_);
        std::abort();
    }

    void connect_client() {
        client_ = std::make_unique<QWebSocket>();
        QObject::connect(client_.get(), &QWebSocket::textMessageReceived, client_.get(), [this](const QString& text) {
            const Dict message = MatchProtocol::decode(text.toStdString());
            const std::string kind = dict::get_string(message, "t");
            if (kind == "pong") pong_ = MatchProtocol::stamp_of(message);
            if (kind == "welcome") {
                welcomed_ = true;
                resume_ = dict::get_string(message, MatchProtocol::RESUME_KEY);
            }
            if (kind == "error") refused_ = true;
        });
        client_->open(QUrl(QString("ws://127.0.0.1:%1").arg(dedicated_->host().server_port())));
        if (!pump([&] { return client_->state() == QAbstractSocket::ConnectedState; }))
            fail("the host did not take the connection");
        welcomed_ = false;
        refused_ = false;
        Dict hello{{"t", "hello"}, {"id", "dev_Fuzz"}, {"name", "Фаззер"}, {"ticket", ""}};
        if (!resume_.empty()) hello[MatchProtocol::RESUME_KEY] = resume_;
        client_->sendTextMessage(QString::fromStdString(MatchProtocol::encode(hello)));
        // The only player of the room, back with its seat's token, is always let in.
        if (!pump([&] { return welcomed_ || refused_ || client_->state() != QAbstractSocket::ConnectedState; }) ||
            !welcomed_)
            fail("the host did not welcome its own player back");
    }

    std::unique_ptr<DedicatedHost> dedicated_ = std::make_unique<DedicatedHost>([](int) {});
    std::unique_ptr<QWebSocket> client_;
    std::string resume_;  // the token of the last welcome
    long long stamp_ = 0;
    long long pong_ = -1;
    bool welcomed_ = false;
    bool refused_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    static int argc = 1;
    static char name[] = "fuzz_host_frame";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Never destroyed: at exit the thread's own objects (the duels' buffer pools) go before
    // static ones, and a room torn down after them mid-fight would hand buffers to a freed pool.
    static Room& room = *new Room;
    room.handle(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
