#pragma once
// CombatPresentation: turns one duel's recorded states and attack cues into the playback
// timeline the match engine steps through: one entry per moment (a state, a swing start or a
// hit) keyed by whole microseconds of fight time, each repeating the state current then.
// A class of static functions without state.

#include <cstdint>
#include <vector>

#include "core/dict.h"

// One moment of the timeline: its key, the state current then and the cues starting and
// landing at it (indexes into the duel's states and cues).
struct PresentationMoment {
    int64_t key = 0;
    int state = 0;
    std::vector<int> starts;
    std::vector<int> impacts;
};

class CombatPresentation {
  public:
    // states: DuelSnapshots in time order; attacks: AttackCues in attack order.
    static Dict build(const std::vector<Dict>& states, const std::vector<Dict>& attacks);
    // The same, taking the states over: each goes into its last entry without a copy.
    static Dict build(std::vector<Dict>&& states, const std::vector<Dict>& attacks);
    // The fight time of a hit and the windup of its swing.
    struct CueTime {
        double time = 0.0, windup = 0.0;
    };
    // The moments of a timeline from the fight times of its states; empty without states.
    static std::vector<PresentationMoment> moments(const std::vector<double>& state_times,
                                                   const std::vector<CueTime>& attacks);
    // A moment's entry: the state with the moment's time and cue lists added.
    static void finish_entry(Dict& entry, const PresentationMoment& moment,
                             const std::vector<Dict>& attacks);
    // Microseconds of a fight time, never below 0.
    static int64_t time_key(double seconds);
};
