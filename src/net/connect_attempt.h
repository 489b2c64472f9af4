#pragma once
// ConnectAttempt: one plain TCP connection to a host, started without waiting and read for its
// state when asked; nothing is sent. The menu's server probe judges the way to the match server
// by it; tests put a scripted attempt in its place.

#include <QString>
#include <memory>

class ConnectAttempt {
  public:
    enum class State { Connecting, Connected, Failed };
    virtual ~ConnectAttempt() = default;
    // Starts connecting without waiting; false when that fails at once.
    virtual bool open(const QString& host, quint16 port) = 0;
    virtual State state() = 0;

    // The real attempt over a TCP socket.
    static std::unique_ptr<ConnectAttempt> tcp();
};
