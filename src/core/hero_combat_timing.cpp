/*
 * Picks a clip timing and fits it to the attack interval. The clip comes from the fixed table by
 * hero id or from a package's record, and both kinds can go through attack_with, which chooses the
 * main or alternate swing and shortens it to the time available. The hit keeps its relative place
 * in the swing, so a faster attack lands its hit proportionally sooner.
 */
#include "core/hero_combat_timing.h"

#include <algorithm>
#include <cmath>

namespace {

AttackClipTiming row(double length, double contact,
                     std::optional<double> alternate = std::nullopt) {
    // Table rows carry no alternate length, so their alternate swing plays over the main clip's
    // length.
    return AttackClipTiming{length, contact, alternate, std::nullopt};
}

bool usable(double length, double contact) {
    return std::isfinite(length) && std::isfinite(contact) && length > 0.0;
}

}  // namespace

// An alternate contact equal to the main one, as for ursa, changes only the clip name on even
// attacks.
const std::array<HeroAttackRow, 12> HeroCombatTiming::ATTACKS{{
    {"viper", row(1.0, 0.4)},
    {"crystal_maiden", row(1.1, 0.5)},
    {"s11_crystal_maiden", row(1.1, 0.5)},
    {"ursa", row(1.0, 0.3, 0.3)},
    {"butcher", row(1.3, 0.5, 0.67)},
    {"zuus", row(0.9, 0.4)},
    {"nevermore", row(1.0, 0.4, 0.4)},
    {"bonelord", row(0.8, 11.0 / 30.0)},
    {"tidecaller", row(0.8, 11.0 / 30.0)},
    {"ashenlord", row(0.8666667, 15.0 / 30.0)},
    {"spinyback", row(0.5416667, 7.0 / 24.0)},
    {"creep", row(1.0833333, 12.0 / 24.0)},
}};

AttackClipTiming HeroCombatTiming::clip_timing(std::string_view hero) {
    for (const auto& entry : ATTACKS)
        if (entry.hero == hero) return entry.timing;
    return AttackClipTiming{};
}

std::optional<AttackClipTiming> HeroCombatTiming::from_record(const Dict& record) {
    const Dict* length = dict::find(record, "length");
    const Dict* contact = dict::find(record, "contact");
    // Checking for numbers first keeps get<double>() from throwing on a mistyped value.
    if (!length || !contact || !length->is_number() || !contact->is_number()) return std::nullopt;
    AttackClipTiming timing{length->get<double>(), contact->get<double>(), std::nullopt,
                            std::nullopt};
    if (!usable(timing.length, timing.contact)) return std::nullopt;
    // The alternates are stored unchecked; attack_with tests them before using their numbers.
    if (const Dict* alt = dict::find(record, "alternate_contact"); alt && alt->is_number())
        timing.alternate_contact = alt->get<double>();
    if (const Dict* alt = dict::find(record, "alternate_length"); alt && alt->is_number())
        timing.alternate_length = alt->get<double>();
    return timing;
}

AttackTiming HeroCombatTiming::attack(std::string_view hero, int ordinal, double interval) {
    return attack_with(clip_timing(hero), ordinal, interval);
}

AttackTiming HeroCombatTiming::attack_with(const AttackClipTiming& given, int ordinal,
                                           double interval) {
    // A clip of length 0 would divide by zero below and hand a NaN windup to the timeline's
    // rounding: such a timing plays as the default swing instead.
    const AttackClipTiming timing =
        usable(given.length, given.contact) ? given : AttackClipTiming{};
    double length = timing.length;
    double contact = timing.contact;
    // Even ordinals take the alternate, so a hero's first attack is always the main swing.
    const bool alternate = timing.alternate_contact.has_value() && ordinal % 2 == 0;
    if (alternate) {
        const double alt_length = timing.alternate_length.value_or(timing.length);
        const double alt_contact = *timing.alternate_contact;
        if (usable(alt_length, alt_contact)) {
            length = alt_length;
            contact = alt_contact;
        }
    }
    AttackTiming out;
    out.clip = alternate ? "attack_alt" : "attack";
    // A clip is shortened but never stretched. For butcher at interval 0.65, the 1.3 s clip plays
    // in 0.65 s and the windup is 0.5 / 1.3 * 0.65 = 0.25 s.
    out.duration = std::min(length, std::max(interval, 0.05));
    out.contactPhase = contact / length;
    out.windup = contact / length * out.duration;
    return out;
}
