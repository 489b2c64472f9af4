#include "net/monotonic_clock.h"

#include <chrono>

namespace {
// Taken during static initialisation, i.e. at program start.
const auto program_start = std::chrono::steady_clock::now();
}  // namespace

namespace monotonic {

std::int64_t now_usec() {
    const auto elapsed = std::chrono::steady_clock::now() - program_start;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

MonotonicClock system() {
    return [] { return now_usec(); };
}

}  // namespace monotonic
