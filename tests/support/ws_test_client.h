#pragma once
// A bare WebSocket client for host tests: it sends whatever the test says (valid messages,
// broken frames, oversized ones) and keeps every decoded message it receives. Header-only,
// for test folders that link Qt WebSockets. pump() runs the event loop, bounded in time, so a
// broken connection fails a test instead of hanging it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QWebSocket>
#include <functional>
#include <string>
#include <vector>

#include "net/match_protocol.h"

// Runs the event loop and `frame` until done() holds, for at most five seconds (or bound_ms).
inline bool pump_until(const std::function<bool()>& done, const std::function<void()>& frame = {},
                       qint64 bound_ms = 5000) {
    QElapsedTimer bound;
    bound.start();
    while (bound.elapsed() < bound_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (frame) frame();
        if (done()) return true;
    }
    return false;
}

class WsTestClient {
  public:
    explicit WsTestClient(int port) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString& text) {
                             got.push_back(MatchProtocol::decode(text.toStdString()));
                         });
        socket.open(QUrl(QString("ws://127.0.0.1:%1").arg(port)));
    }
    bool is_open() const { return socket.state() == QAbstractSocket::ConnectedState; }
    bool is_closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
    void send(const Dict& message) {
        socket.sendTextMessage(QString::fromStdString(MatchProtocol::encode(message)));
    }
    void send_raw(const QString& text) { socket.sendTextMessage(text); }
    void hello(const std::string& id, const std::string& name, const std::string& ticket = "",
               const std::string& resume = "") {
        Dict m{{"t", "hello"}, {"id", id}, {"name", name}, {"ticket", ticket}};
        if (!resume.empty()) m[MatchProtocol::RESUME_KEY] = resume;
        send(m);
    }
    void command(const Dict& cmd) { send(Dict{{"t", "cmd"}, {"cmd", cmd}}); }

    std::vector<Dict> of(const std::string& kind) const {
        std::vector<Dict> out;
        for (const Dict& m : got)
            if (dict::get_string(m, "t") == kind) out.push_back(m);
        return out;
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Dict& m : got) out.push_back(dict::get_string(m, "t"));
        return out;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const Dict& m : of("error")) out.push_back(dict::get_string(m, "error"));
        return out;
    }
    bool has(const std::string& kind) const { return !of(kind).empty(); }
    std::size_t count(const std::string& kind) const { return of(kind).size(); }

    QWebSocket socket;
    std::vector<Dict> got;
};
