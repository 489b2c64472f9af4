/*
 * Wraps a non-blocking QTcpSocket connection and translates the socket's state into the three
 * states a caller can poll.
 */
#include "net/connect_attempt.h"

#include <QTcpSocket>

namespace {

class TcpConnectAttempt : public ConnectAttempt {
  public:
    bool open(const QString& host, quint16 port) override {
        if (host.isEmpty() || port == 0) return false;
        socket_.connectToHost(host, port);
        // UnknownSocketError is what a fresh socket reports before anything goes wrong, so false
        // means the socket is unconnected and has a real error.
        return socket_.state() != QAbstractSocket::UnconnectedState || socket_.error() == QAbstractSocket::UnknownSocketError;
    }
    State state() override {
        switch (socket_.state()) {
            case QAbstractSocket::ConnectedState:
                return State::Connected;
            // An attempt that was never opened also reads as failed.
            case QAbstractSocket::UnconnectedState:
                return State::Failed;
            default:
                return socket_.error() == QAbstractSocket::UnknownSocketError ? State::Connecting : State::Failed;
        }
    }

  private:
    QTcpSocket socket_;
};

}  // namespace

std::unique_ptr<ConnectAttempt> ConnectAttempt::tcp() { return std::make_unique<TcpConnectAttempt>(); }
