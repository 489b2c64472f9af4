// Any bytes as one frame from a client of the dedicated host: a room is booted once on
// loopback with one welcomed client; each input goes to the host as that client's next text
// frame, followed by a ping whose pong shows that the host has handled the frame and still
// answers. The room's match moves on a little with every input, so frames meet every phase;
// a finished match is replaced by a fresh room. A frame that makes the host close the
// connection (too large) is answered by a reconnect.

#include <QCoreApplication>
#include <QUrl>
#include <QWebSocket>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "main/dedicated_host.h"
#include "net/match_protocol.h"

namespace {

class Room {
  public:
    Room() {
        if (!dedicated_->boot(0, QHostAddress(QHostAddress::LocalHost))) std::abort();
    }

    // Sends the frame and a ping; true once the pong came back.
    void handle(const QString& frame) {
        if (dedicated_->engine().is_over()) {
            client_.reset();
            dedicated_ = std::make_unique<DedicatedHost>([](int) {});
            if (!dedicated_->boot(0, QHostAddress(QHostAddress::LocalHost))) std::abort();
        }
        if (!client_ || client_->state() != QAbstractSocket::ConnectedState) connect_client();
        client_->sendTextMessage(frame);
        const long long stamp = ++stamp_;
        client_->sendTextMessage(
            QString::fromStdString(MatchProtocol::encode(Dict{{"t", "ping"}, {"stamp", stamp}})));
        const bool answered = pump([&] { return pong_ == stamp || client_->state() != QAbstractSocket::ConnectedState; });
        if (!answered) std::abort();  // the host stopped answering a connection it keeps open
        // A little match time per frame: the phases turn over every ten thousand inputs or so, so
        // the duels' cost is spread thin.
        dedicated_->step(0.001);
    }

  private:
    template <typename Done>
    bool pump(Done done) {
        for (int i = 0; i < 200000; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            dedicated_->step(0.0);
            if (done()) return true;
        }
        return false;
    }

    void connect_client() {
        client_ = std::make_unique<QWebSocket>();
        QObject::connect(client_.get(), &QWebSocket::textMessageReceived, client_.get(), [this](const QString& text) {
            const Dict message = MatchProtocol::decode(text.toStdString());
            const std::string kind = dict::get_string(message, "t");
            if (kind == "pong") pong_ = MatchProtocol::stamp_of(message);
            if (kind == "welcome") welcomed_ = true;
        });
        client_->open(QUrl(QString("ws://127.0.0.1:%1").arg(dedicated_->host().server_port())));
        if (!pump([&] { return client_->state() == QAbstractSocket::ConnectedState; })) std::abort();
        welcomed_ = false;
        client_->sendTextMessage(R"({"t":"hello","id":"dev_Fuzz","name":"Фаззер","ticket":""})");
        // A room whose match has begun refuses a new player; the frame then meets that path.
        pump([&] { return welcomed_ || client_->state() != QAbstractSocket::ConnectedState; });
    }

    std::unique_ptr<DedicatedHost> dedicated_ = std::make_unique<DedicatedHost>([](int) {});
    std::unique_ptr<QWebSocket> client_;
    long long stamp_ = 0;
    long long pong_ = -1;
    bool welcomed_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    static int argc = 1;
    static char name[] = "fuzz_host_frame";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Room room;
    room.handle(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
