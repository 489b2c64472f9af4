#include "net/latency_probe.h"

#include <gtest/gtest.h>

#include "net/match_protocol.h"

namespace {

struct ProbeClock {
    std::int64_t now = 50'000'000;  // usec
    LatencyProbe probe{[this] { return now; }};

    // Advances the clock by seconds and steps the probe by the same time.
    Dict advance(double seconds) {
        now += std::int64_t(seconds * 1e6);
        return probe.poll(seconds);
    }
};

}  // namespace

TEST(LatencyProbe, PingsEveryTwoSecondsAndMeasuresTheAnswer) {
    ProbeClock c;
    const Dict first = c.advance(0.0);
    ASSERT_EQ(dict::get_string(first, "t"), "ping");
    EXPECT_EQ(MatchProtocol::stamp_of(first), c.now);
    EXPECT_EQ(c.probe.latency_ms(), -1);

    c.now += 42'400;
    c.probe.on_pong(
        Dict{{"t", "pong"}, {"stamp", first["stamp"].get<std::int64_t>() + 1}});  // not ours
    EXPECT_EQ(c.probe.latency_ms(), -1);
    // The stamp may come back as a real number.
    c.probe.on_pong(Dict{{"t", "pong"}, {"stamp", double(first["stamp"].get<std::int64_t>())}});
    EXPECT_EQ(c.probe.latency_ms(), 42);

    EXPECT_TRUE(c.advance(1.0).empty());
    const Dict second = c.advance(1.0);
    ASSERT_FALSE(second.empty());
    c.now += 300;  // under half a millisecond
    c.probe.on_pong(second);
    EXPECT_EQ(c.probe.latency_ms(), 1);
}

TEST(LatencyProbe, LateAnswersAreGivenUpAndOldMeasurementsExpire) {
    ProbeClock c;
    const Dict first = c.advance(0.0);
    c.now += 10'000;
    c.probe.on_pong(first);
    EXPECT_EQ(c.probe.latency_ms(), 10);

    const Dict second = c.advance(2.0);  // outstanding from here on
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(c.advance(2.0).empty());  // 2 s outstanding: still waiting
    EXPECT_EQ(c.probe.latency_ms(), 10);  // 4.0 s old
    const Dict third = c.advance(2.0);    // 4 s outstanding: given up, a new ping at once
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(c.probe.latency_ms(), -1);
    c.probe.on_pong(second);  // the late answer no longer counts
    EXPECT_EQ(c.probe.latency_ms(), -1);

    c.now += 5'000;
    c.probe.on_pong(third);
    EXPECT_EQ(c.probe.latency_ms(), 5);
    c.now += 6'000'000;
    EXPECT_EQ(c.probe.latency_ms(), 5);  // exactly 6 s old still reads
    c.now += 1'000;
    EXPECT_EQ(c.probe.latency_ms(), -1);
}
