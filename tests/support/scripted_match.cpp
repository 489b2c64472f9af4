/*
 * Turns calls from a test into the match signals a MatchRemote offers: each one-line method emits
 * one signal with the given payload unchanged, at once and on the caller's thread. play routes a
 * mixed list through those same methods, and close only flips the two flags.
 */
#include "support/scripted_match.h"

ScriptedMatch::ScriptedMatch(std::string viewer, std::string mode) {
    human_id = std::move(viewer);
    options = Dict{{"mode", std::move(mode)}, {"friends", true}};
    active_ = true;
}

void ScriptedMatch::state(const Dict& match_state) { match_state_updated.emit(match_state); }
void ScriptedMatch::shop(const Dict& shop_state) { shop_state_updated.emit(shop_state); }
void ScriptedMatch::frame(const Dict& combat) { combat_frame.emit(combat); }
void ScriptedMatch::round(const Dict& outcome) { round_result.emit(outcome); }
void ScriptedMatch::finish(const Dict& summary) { match_finished.emit(summary); }

void ScriptedMatch::play(const std::vector<Dict>& payloads) {
    // The first key that matches decides, so a payload with both "phase" and "winners" is raised
    // as a state. One with none of the five keys raises nothing.
    for (const Dict& payload : payloads) {
        if (payload.contains("phase")) state(payload);
        else if (payload.contains("playerId")) shop(payload);
        else if (payload.contains("duels")) frame(payload);
        else if (payload.contains("winners")) round(payload);
        else if (payload.contains("winner")) finish(payload);
    }
}

void ScriptedMatch::close() {
    closed = true;
    active_ = false;
}
