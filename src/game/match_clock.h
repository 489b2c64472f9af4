#pragma once
// The one seam through which the match engine reads the host's monotonic clock: once, when an
// engine is created, for the seeds of its three random streams and the base of its own time.
// Nothing in a running match reads it again: the engine's time then only moves with advance().
// Tests and tools set a fixed source so a match follows from a seed.

#include <cstdint>
#include <functional>

class MatchClock {
public:
    // Milliseconds on the monotonic clock (or the test source).
    static int64_t now_ms();
    // Replaces the source; an empty function restores the monotonic clock.
    static void set_source(std::function<int64_t()> source);
    static void reset_for_tests() { set_source({}); }
};
