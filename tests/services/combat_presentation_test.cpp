// The playback timeline built from a duel's recorded states and attack cues.
#include "services/combat_presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace {

Dict state(double elapsed, int marker) {
    return {
        {"round", 1}, {"elapsed", elapsed}, {"left", {{"m", marker}}}, {"right", Dict::object()}};
}

Dict cue(const std::string& id, double time, double windup) {
    return {{"id", id}, {"time", time}, {"windup", windup}};
}

TEST(CombatPresentation, SwingsStartOnTheStateCurrentAtTheirStart) {
    const std::vector<Dict> states{state(0.0, 0), state(0.5, 1), state(0.95, 2), state(0.95, 3)};
    const Dict timeline =
        CombatPresentation::build(states, {cue("a:1", 0.95, 0.4), cue("b:1", 0.2, 0.3)});
    // Moments: 0 (state 0, b:1 starts), 0.2 (b:1 hits), 0.5, 0.55 (a:1 starts), 0.95.
    ASSERT_EQ(timeline.size(), 5u);
    EXPECT_DOUBLE_EQ(timeline[0]["presentationTime"].get<double>(), 0.0);
    EXPECT_EQ(timeline[0]["attackStarts"][0]["id"], "b:1");
    EXPECT_EQ(timeline[1]["attackImpacts"][0]["id"], "b:1");
    EXPECT_EQ(timeline[1]["left"]["m"], 0);  // repeats the earlier state
    EXPECT_DOUBLE_EQ(timeline[3]["presentationTime"].get<double>(), 0.55);
    EXPECT_EQ(timeline[3]["left"]["m"], 1);
    EXPECT_EQ(timeline[3]["attackStarts"][0]["id"], "a:1");
    // A later state at the same microsecond replaces the earlier one.
    EXPECT_EQ(timeline[4]["left"]["m"], 3);
    EXPECT_EQ(timeline[4]["attackImpacts"][0]["id"], "a:1");
    EXPECT_EQ(timeline[4]["timedAttacks"], true);
    EXPECT_TRUE(timeline[4]["attackStarts"].empty());
}

// As a duel records them: states and hits in time order, swing starts in any order, ties.
TEST(CombatPresentation, InOrderStatesAndHitsGroupTiesInAttackOrder) {
    const std::vector<double> times{0.0, 0.05, 0.05, 0.1};
    const std::vector<CombatPresentation::CueTime> cues{{0.1, 0.1}, {0.1, 0.05}, {0.15, 0.15}};
    const auto moments = CombatPresentation::moments(times, cues);
    ASSERT_EQ(moments.size(), 4u);
    const std::vector<int> none;
    const struct {
        int64_t key;
        int state;
        std::vector<int> starts, impacts;
    } expected[] = {{0, 0, {0, 2}, none},
                    {50000, 2, {1}, none},
                    {100000, 3, none, {0, 1}},
                    {150000, 3, none, {2}}};
    for (size_t i = 0; i < moments.size(); ++i) {
        EXPECT_EQ(moments[i].key, expected[i].key) << i;
        EXPECT_EQ(moments[i].state, expected[i].state) << i;
        EXPECT_EQ(moments[i].starts.to_vector(), expected[i].starts) << i;
        EXPECT_EQ(moments[i].impacts.to_vector(), expected[i].impacts) << i;
    }
}

// More cues at one moment than a moment keeps in place: every one, in attack order.
TEST(CombatPresentation, ManyCuesAtOneMomentKeepAttackOrder) {
    const std::vector<CombatPresentation::CueTime> cues{
        {0.3, 0.1}, {0.3, 0.1}, {0.3, 0.1}, {0.3, 0.1}, {0.3, 0.1}};
    const auto moments = CombatPresentation::moments({0.0}, cues);
    ASSERT_EQ(moments.size(), 3u);
    const std::vector<int> all{0, 1, 2, 3, 4};
    EXPECT_EQ(moments[1].starts.to_vector(), all);
    EXPECT_EQ(moments[2].impacts.to_vector(), all);
    EXPECT_EQ(moments[2].impacts.size(), 5u);
    EXPECT_EQ(moments[2].impacts[3], 3);
    // A copied timeline keeps its own lists.
    const std::vector<PresentationMoment> copy = moments;
    EXPECT_EQ(copy[2].impacts.to_vector(), all);
    EXPECT_TRUE(copy[0].starts.empty());
}

// A time past every duel keys as the largest key, which the in-order merge ends its lists
// with: the moment is made all the same, after every other.
TEST(CombatPresentation, AMarkAtTheLargestKeyStillMakesItsMoment) {
    const double inf = std::numeric_limits<double>::infinity();
    ASSERT_EQ(CombatPresentation::time_key(inf), INT64_MAX);
    const struct {
        std::vector<double> times;
        std::vector<CombatPresentation::CueTime> cues;
        std::vector<int64_t> keys;
        std::vector<int> states;
    } cases[] = {
        {{0.0, inf}, {{0.2, 0.1}}, {0, 100000, 200000, INT64_MAX}, {0, 0, 0, 1}},
        {{0.0, 0.3}, {{0.2, 0.1}, {inf, 0.0}}, {0, 100000, 200000, 300000, INT64_MAX},
         {0, 0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto moments = CombatPresentation::moments(c.times, c.cues);
        ASSERT_EQ(moments.size(), c.keys.size());
        for (size_t i = 0; i < moments.size(); ++i) {
            EXPECT_EQ(moments[i].key, c.keys[i]) << i;
            EXPECT_EQ(moments[i].state, c.states[i]) << i;
        }
        EXPECT_EQ(moments.back().impacts.size(), c.cues.size() - 1) << c.cues.size();
    }
}

TEST(CombatPresentation, NoStatesNoTimeline) {
    EXPECT_TRUE(CombatPresentation::build({}, {cue("a:1", 1.0, 0.2)}).empty());
}

// Times become whole microseconds, halves away from zero, as rounding the product gives:
// on either side of a half, at the largest fractions, past 2^52 and at the clamps.
TEST(CombatPresentation, TimeKeysRoundAsTheProduct) {
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[] = {0.0,       -0.0,         -1.5,       0.0000005,   0.00000049999999,
                            0.0000015, 1.0000005,    2.675,      0.1 + 0.2,   49.95,
                            0.49999999999999994 / 1e6, 4503599627.370495, 4503599627.370497,
                            9.3e12,    1e300,        -inf,       inf,         std::nan("")};
    for (const double seconds : cases) {
        const double micros = std::max(0.0, seconds) * 1000000.0;
        EXPECT_EQ(CombatPresentation::time_key(seconds), num::to_int64(num::round_half_away(micros)))
            << seconds;
    }
    for (int64_t key = 0; key < 200000; key += 7) {
        const double seconds = (static_cast<double>(key) + 0.5) / 1000000.0;
        EXPECT_EQ(CombatPresentation::time_key(seconds),
                  num::to_int64(num::round_half_away(seconds * 1000000.0)));
    }
}

}  // namespace
