/*
 * Returns the installed source's value when there is one and otherwise the steady clock in
 * milliseconds; an empty function counts as no source.
 */
#include "game/match_clock.h"

#include <chrono>

namespace {

std::function<int64_t()>& source() {
    static std::function<int64_t()> value;
    return value;
}

}  // namespace

int64_t MatchClock::now_ms() {
    if (source()) return source()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void MatchClock::set_source(std::function<int64_t()> fn) { source() = std::move(fn); }
