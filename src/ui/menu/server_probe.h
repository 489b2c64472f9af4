#pragma once
// ServerProbe: the menu's check of the way to the match server, a plain TCP connection that
// is opened without waiting and judged on the frames the menu is visible: connected counts
// as a success (the time since the attempt, at least 1 ms), an error or more than 4 s as a
// failure (-1). The first attempt comes after 1 s of visible time, each next one 30 s after
// the last ended; a result is read for 35 s. Nothing is sent. Owned by the menu client, which
// steps it on visible frames only; the socket and the clock are injected so that tests drive
// both.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "net/connect_attempt.h"

class ServerProbe {
  public:
    static constexpr double FIRST_DELAY = 1.0;
    static constexpr double INTERVAL = 30.0;
    static constexpr std::int64_t TIMEOUT_MS = 4000;
    static constexpr std::int64_t VALID_MS = 35000;

    // One connection attempt.
    using Socket = ConnectAttempt;
    using SocketFactory = std::function<std::unique_ptr<Socket>()>;
    using Clock = std::function<std::int64_t()>;  // milliseconds

    // The address is "host:port"; without factory or clock the real socket and the
    // program's monotonic clock are used.
    explicit ServerProbe(QString address, Clock clock = {}, SocketFactory sockets = {});
    ~ServerProbe();

    // One visible frame.
    void step(double seconds);
    // The last latency when it was measured at most 35 s ago, else -1.
    int latency_ms() const;

    bool running() const { return socket_ != nullptr; }
    int last_latency() const { return latency_; }

  private:
    void _start();
    void _finish(bool success);

    QString address_;
    Clock clock_;
    SocketFactory sockets_;
    std::unique_ptr<Socket> socket_;
    std::int64_t started_ = 0;
    std::int64_t measured_ = -1;
    int latency_ = -1;
    double countdown_ = FIRST_DELAY;
};
