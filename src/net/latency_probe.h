#pragma once
// LatencyProbe measures the round trip to a match host with ping/pong messages: at most one
// ping outstanding, a new one every 2 s while answers come in time, an answer later than 4 s
// given up, and a measurement older than 6 s no longer read. MatchRemote (and the party relay
// built on it) owns one and sends the pings it asks for; the clock is injected so that tests
// drive time themselves.

#include <cstdint>

#include "core/dict.h"
#include "net/monotonic_clock.h"

class LatencyProbe {
  public:
    static constexpr double PING_INTERVAL_SECONDS = 2.0;
    static constexpr std::int64_t ANSWER_LIMIT_USEC = 4'000'000;
    static constexpr std::int64_t STALE_AFTER_MS = 6'000;

    explicit LatencyProbe(MonotonicClock clock);

    // One frame step: the {"t": "ping", "stamp"} message to send now, or an empty record.
    Dict poll(double delta);
    // A "pong": counts only when its stamp is the outstanding ping's.
    void on_pong(const Dict& message);
    // The last round trip in whole milliseconds (at least 1), -1 when none or stale.
    int latency_ms() const;
    // No measurement, nothing outstanding, next ping due at once.
    void reset();

  private:
    MonotonicClock clock_;
    int latency_ = -1;
    std::int64_t outstanding_ = -1;  // stamp of the unanswered ping, usec
    std::int64_t last_answer_ms_ = -1;
    double next_ping_ = 0.0;
};
