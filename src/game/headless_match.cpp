#include "game/headless_match.h"

#include "core/game_config.h"
#include "game/match_clock.h"
#include "game/match_engine.h"

HeadlessMatchResult play_headless_match(int64_t clock_ms, int max_frames) {
    const double saved_playback = GameConfig::PLAYBACK_FRAME_SECONDS;
    GameConfig::PLAYBACK_FRAME_SECONDS = 0.0;
    MatchClock::set_source([clock_ms] { return clock_ms; });

    HeadlessMatchResult result;
    {
        MatchEngine engine;
        engine.configure(Dict{{"mode", "training"}});
        engine.fill_remaining_bots();
        engine.match_finished.connect([&](const Dict& summary) { result.summary = summary; });
        engine.run();
        while (!engine.is_over() && result.frames < max_frames) {
            engine.advance(1.0);
            ++result.frames;
        }
        result.rounds = engine.round();
        engine.stop();
    }
    MatchClock::reset_for_tests();
    GameConfig::PLAYBACK_FRAME_SECONDS = saved_playback;
    return result;
}
