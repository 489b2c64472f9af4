#include "app_core/synth_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

struct SynthCase {
    const char* name;
    std::function<std::vector<int16_t>()> make;
    size_t length;
    std::vector<std::pair<size_t, int>> samples;  // index, stored value (worked out by hand)
};

uint64_t fnv1a(const std::vector<int16_t>& pcm) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t v : pcm) {
        for (int shift : {0, 8}) {
            h ^= static_cast<uint8_t>(static_cast<uint16_t>(v) >> shift);
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

TEST(SynthSounds, LengthsAndSampleValuesFollowTheFormulas) {
    const std::vector<SynthCase> cases = {
        {"click", synth::click, 1543, {{0, 0}, {7, 7706}, {100, 3430}, {1000, 966}}},
        {"cast", synth::cast, 9922, {{1, 954}, {250, -9206}, {5000, -690}, {9921, -1400}}},
        {"round_win", synth::round_win, 9922, {{0, 0}, {30, 1100}, {2000, -1265}, {9000, 431}}},
        // Lead notes, the first chord samples, the tail: each part restarts its own clock.
        {"victory",
         synth::victory,
         49832,
         {{10, 792},
          {3086, 3077},
          {3087, 0},
          {9000, 304},
          {12353, 379},
          {20000, 2033},
          {33298, 2360},
          {48000, -74}}},
        {"music", synth::music_loop, 141120, {{0, 0}, {17000, 300}, {44280, -908}, {141119, 0}}},
    };
    for (const SynthCase& c : cases) {
        const std::vector<int16_t> pcm = c.make();
        ASSERT_EQ(pcm.size(), c.length) << c.name;
        for (const auto& [index, value] : c.samples)
            EXPECT_EQ(pcm[index], value) << c.name << " sample " << index;
    }
    EXPECT_EQ(synth::sample_count(0.16), 3528);
    EXPECT_EQ(synth::to_pcm16(2.0), 32767);
    EXPECT_EQ(synth::to_pcm16(-0.99999), -32766);  // the integer part, towards zero
}

TEST(SynthSounds, HitNoiseIsTheSameInEveryRun) {
    const std::vector<int16_t> first = synth::hit();
    ASSERT_EQ(first.size(), 3528u);
    EXPECT_EQ(first, synth::hit());
    // Pinned: a change of the noise generator, its seed or the filter shows up here.
    EXPECT_EQ(fnv1a(first), 12601481383859361182ull);
    int loud = 0;
    for (int16_t v : first) loud += (v > 3000 || v < -3000) ? 1 : 0;
    EXPECT_GT(loud, 100);
}
