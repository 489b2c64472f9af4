#pragma once
// CombatPresentation: turns one duel's recorded states and attack cues into the playback
// timeline the match engine steps through: one entry per moment (a state, a swing start or a
// hit) keyed by whole microseconds of fight time, each repeating the state current then.
// A class of static functions without state.

#include <cstdint>
#include <vector>

#include "core/dict.h"

class CombatPresentation {
  public:
    // states: DuelSnapshots in time order; attacks: AttackCues in attack order.
    static Dict build(const std::vector<Dict>& states, const std::vector<Dict>& attacks);
    // The same, taking the states over: each goes into its last entry without a copy.
    static Dict build(std::vector<Dict>&& states, const std::vector<Dict>& attacks);
    // Microseconds of a fight time, never below 0.
    static int64_t time_key(double seconds);
};
