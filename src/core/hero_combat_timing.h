#pragma once
// HeroCombatTiming: how long each hero's attack swing lasts in playback and when in it the
// hit lands. A fixed table of clip timings by hero id, with a default for every other hero;
// the duel times each basic attack's cue with it, and batch heroes bring the timing of their
// own asset package. A class of static functions without state.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/dict.h"

// The timing of one hero's attack animation, in seconds of the clip.
struct AttackClipTiming {
    double length = 0.8;
    double contact = 0.4;
    std::optional<double> alternate_contact;
    std::optional<double> alternate_length;
};

// The timing of one attack.
struct AttackTiming {
    std::string clip;  // "attack" or "attack_alt"
    double duration = 0.0;
    double contactPhase = 0.0;
    double windup = 0.0;
};

struct HeroAttackRow {
    std::string_view hero;
    AttackClipTiming timing;
};

class HeroCombatTiming {
  public:
    static const std::array<HeroAttackRow, 12> ATTACKS;

    // The table's row of the hero, or the default timing.
    static AttackClipTiming clip_timing(std::string_view hero);
    // A clip timing read from an asset package's record (`length`, `contact`,
    // `alternate_contact`, `alternate_length`); none when it has no usable length or contact.
    static std::optional<AttackClipTiming> from_record(const Dict& record);
    // The timing of the hero's attack number `ordinal` (1 for its first) at an interval.
    static AttackTiming attack(std::string_view hero, int ordinal, double interval);
    static AttackTiming attack_with(const AttackClipTiming& timing, int ordinal, double interval);
};
