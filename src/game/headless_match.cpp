#include "game/headless_match.h"

#include "core/game_config.h"
#include "game/match_clock.h"
#include "game/match_engine.h"

#include <set>
#include <string>

HeadlessMatchResult play_headless_match(int64_t clock_ms, int max_frames, const Dict& options) {
    const double saved_playback = GameConfig::PLAYBACK_FRAME_SECONDS;
    GameConfig::PLAYBACK_FRAME_SECONDS = 0.0;
    MatchClock::set_source([clock_ms] { return clock_ms; });

    HeadlessMatchResult result;
    {
        MatchEngine engine;
        engine.configure(options);
        engine.fill_remaining_bots();
        engine.match_finished.connect([&](const Dict& summary) { result.summary = summary; });
        std::set<std::string> fallen;
        engine.round_result.connect([&](const Dict& outcome) {
            const int round = dict::get_int(outcome, "round");
            if (dict::get_bool(outcome, "creep")) result.creep_rounds.push_back(round);
            // A ghost's id stands among the winners or the losers of its duel.
            const std::string ids = outcome["winners"].dump() + outcome["losers"].dump();
            if (ids.find("$clone") != std::string::npos) result.ghost_rounds.push_back(round);
            for (const Dict* state : engine.get_player_states()) {
                const std::string id = dict::get_string(*state, "id");
                if (dict::get_bool(*state, "eliminated") && fallen.insert(id).second) {
                    result.eliminations.push_back(Dict{{"round", round}, {"id", id}});
                }
            }
        });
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
