// A whole eight-bot match from a fixed clock must emit exactly the combat frames, round
// results and summary it emitted when this value was taken: playback may get faster, what
// it shows may not move by a single byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/fnv1a.h"
#include "data/game_config.h"
#include "game/headless_match.h"
#include "game/match_clock.h"
#include "game/match_engine.h"
#include "support/temp_dir.h"

namespace {

uint64_t fnv1a(uint64_t hash, const std::string& text) {
    Fnv1a h{hash};
    h.add(text);
    return h.value;
}

class MatchGolden : public UserDirTest {};

TEST_F(MatchGolden, WholeMatchEmitsItsRecordedFrames) {
    const double saved_playback = GameConfig::PLAYBACK_FRAME_SECONDS;
    GameConfig::PLAYBACK_FRAME_SECONDS = 0.0;
    MatchClock::set_source([] { return int64_t{77}; });
    uint64_t hash = Fnv1a::OFFSET;
    int frames = 0;
    Dict summary_seen;
    {
        MatchEngine engine;
        engine.configure(Dict{{"mode", "training"}});
        engine.fill_remaining_bots();
        engine.combat_frame.connect([&](const Dict& frame) {
            hash = fnv1a(hash, frame.dump());
            ++frames;
        });
        engine.round_result.connect([&](const Dict& result) { hash = fnv1a(hash, result.dump()); });
        // The match id carries the one unseeded part the rules allow.
        engine.match_finished.connect([&](const Dict& summary) {
            Dict seeded = summary;
            seeded.erase("matchId");
            hash = fnv1a(hash, seeded.dump());
            summary_seen = std::move(seeded);
        });
        engine.run();
        for (int step = 0; step < 200000 && !engine.is_over(); ++step) engine.advance(1.0);
        engine.stop();
    }
    MatchClock::reset_for_tests();
    GameConfig::PLAYBACK_FRAME_SECONDS = saved_playback;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(hash, 17721268863526536748ull);

    // Nobody watching: the engine skips building frames and payloads, and must still reach
    // the same match.
    HeadlessMatchResult quiet = play_headless_match(77);
    quiet.summary.erase("matchId");
    EXPECT_EQ(quiet.summary, summary_seen);
}

}  // namespace
