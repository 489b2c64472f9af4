#pragma once
// CombatPresentation: turns one duel's recorded states and attack cues into the playback
// timeline the match engine steps through: one entry per moment (a state, a swing start or a
// hit) keyed by whole microseconds of fight time, each repeating the state current then.
// A class of static functions without state.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/dict.h"

// The cues of one moment (indexes into the duel's cues), in order. A moment rarely has more
// than two, so they are kept in place and only a longer list takes memory of its own: a
// timeline of a few hundred moments is made without an allocation per moment.
class CueList {
  public:
    void push_back(int cue) {
        if (size_ < kInPlace) {
            in_place_[size_] = cue;
        } else {
            if (size_ == kInPlace) spilled_.assign(in_place_, in_place_ + kInPlace);
            spilled_.push_back(cue);
        }
        ++size_;
    }
    const int* begin() const { return size_ <= kInPlace ? in_place_ : spilled_.data(); }
    const int* end() const { return begin() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int operator[](size_t i) const { return begin()[i]; }
    std::vector<int> to_vector() const { return {begin(), end()}; }

  private:
    static constexpr size_t kInPlace = 2;
    int in_place_[kInPlace] = {};
    size_t size_ = 0;
    std::vector<int> spilled_;  // every cue once there are more than fit in place
};

// One moment of the timeline: its key, the state current then and the cues starting and
// landing at it (indexes into the duel's states and cues).
struct PresentationMoment {
    int64_t key = 0;
    int state = 0;
    CueList starts;
    CueList impacts;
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
