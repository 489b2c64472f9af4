#pragma once
// The program's monotonic clock: microseconds since the program started. The network sides
// stamp pings and states with it; classes that time out take it as an injectable function
// so that tests drive time themselves.

#include <cstdint>
#include <functional>

using MonotonicClock = std::function<std::int64_t()>;

namespace monotonic {

std::int64_t now_usec();
// The clock to use when a caller injects none.
MonotonicClock system();

}  // namespace monotonic
