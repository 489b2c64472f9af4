/*
 * Runs a match engine in a plain loop and gathers what it reports through its signals. One match
 * is configured, filled with bots, started and advanced until it is over or the frame limit is
 * reached; the batch version repeats this on several threads with consecutive clock values.
 */
#include "game/headless_match.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/parallel_runs.h"
#include "game/match_engine.h"
#include "services/combat_catalog.h"

HeadlessMatchResult play_headless_match(int64_t clock_ms, int max_frames, const Dict& options) {
    HeadlessMatchResult result;
    {
        // The clock value and the playback pace are the engine's own: nothing shared changes,
        // so matches can run on several threads at once.
        MatchEngine engine(clock_ms);
        engine.playback_frame_seconds = 0.0;
        engine.combat_frames_unseen = true;
        engine.configure(options);
        engine.fill_remaining_bots();
        // Both handlers are connected before run(), so no event of the match is missed.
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
                // insert() reports true only the first time an id is added, so a player who stays
                // eliminated in later rounds is recorded once.
                if (dict::get_bool(*state, "eliminated") && fallen.insert(id).second) {
                    result.eliminations.push_back(Dict{{"round", round}, {"id", id}});
                }
            }
        });
        engine.run();
        // Reaching max_frames ends the loop with the summary still empty, while the rounds and
        // frames so far are kept.
        while (!engine.is_over() && result.frames < max_frames) {
            engine.advance(1.0);
            ++result.frames;
        }
        result.rounds = engine.round();
        engine.stop();
    }
    return result;
}

std::vector<HeadlessMatchResult> play_headless_matches(int64_t first_clock_ms, int count,
                                                       int threads) {
    // Done before the threads start, so that the matches do not load the catalogues themselves.
    CombatCatalog::load_all();
    return parallel_runs::run<HeadlessMatchResult>(
        static_cast<size_t>(std::max(0, count)), threads, [first_clock_ms](size_t k) {
            return play_headless_match(first_clock_ms + static_cast<int64_t>(k));
        });
}
