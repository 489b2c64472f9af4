/*
 * Measures the round trip with one ping in flight at a time: poll issues it, on_pong matches the
 * answer by its stamp, and latency_ms reports the result while it is fresh.
 */
#include "net/latency_probe.h"

#include <algorithm>
#include <cmath>

#include "net/match_protocol.h"

LatencyProbe::LatencyProbe(MonotonicClock clock)
    : clock_(clock ? std::move(clock) : monotonic::system()) {}

Dict LatencyProbe::poll(double delta) {
    next_ping_ -= delta;
    if (outstanding_ >= 0) {
        // An unanswered ping blocks new ones until the limit; then the old reading is dropped and
        // a due ping leaves in the same call.
        if (clock_() - outstanding_ < ANSWER_LIMIT_USEC) return Dict::object();
        latency_ = -1;
        last_answer_ms_ = -1;
        outstanding_ = -1;
    }
    if (next_ping_ > 0.0) return Dict::object();
    outstanding_ = clock_();
    next_ping_ = PING_INTERVAL_SECONDS;
    return Dict{{"t", "ping"}, {"stamp", outstanding_}};
}

void LatencyProbe::on_pong(const Dict& message) {
    // A late or repeated pong carries another stamp and is ignored.
    if (outstanding_ < 0 || MatchProtocol::stamp_of(message) != outstanding_) return;
    const std::int64_t now = clock_();
    const double elapsed_ms = double(now - outstanding_) / 1000.0;
    // A 300 microsecond trip rounds to 0 and is reported as 1 ms.
    latency_ = std::max(1, int(std::llround(elapsed_ms)));
    last_answer_ms_ = now / 1000;
    outstanding_ = -1;
}

int LatencyProbe::latency_ms() const {
    if (latency_ < 0 || last_answer_ms_ < 0) return -1;
    if (clock_() / 1000 - last_answer_ms_ > STALE_AFTER_MS) return -1;
    return latency_;
}

void LatencyProbe::reset() {
    latency_ = -1;
    outstanding_ = -1;
    last_answer_ms_ = -1;
    next_ping_ = 0.0;
}
