#pragma once
// Plays one whole match of eight bots without any screen, as fast as the engine can step,
// from a clock value that fixes all three of the match's random streams.

#include <cstdint>
#include <vector>

#include "core/dict.h"

struct HeadlessMatchResult {
    Dict summary;     // the engine's match summary (empty if the match never finished)
    int rounds = 0;
    int frames = 0;   // steps of the engine's clock it took
    Dict creep_rounds = Dict::array();  // rounds fought against creeps
    Dict ghost_rounds = Dict::array();  // rounds in which someone fought a ghost
    Dict eliminations = Dict::array();  // {"round", "id"} in the order they fell
};

// Immediate playback and one-second frames; the phase timers still count, so the result is
// the one a real match from the same seeds would reach.
// The match is configured with `options` ({"mode": "training"} unless given).
HeadlessMatchResult play_headless_match(int64_t clock_ms, int max_frames = 200000,
                                        const Dict& options = Dict{{"mode", "training"}});

// Matches from the clock values first_clock_ms, first_clock_ms + 1, ... in that order, played
// on `threads` threads (the catalogues loaded first); each the same as one played alone.
std::vector<HeadlessMatchResult> play_headless_matches(int64_t first_clock_ms, int count,
                                                       int threads);
