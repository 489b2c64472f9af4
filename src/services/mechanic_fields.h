#pragma once
// MechanicFields: the working values the hero mechanics modules (the batch heroes and the
// classic heroes) keep per fighter for one duel, typed. Single numbers sit in a flat array
// indexed by MechanicField, each with a mark of whether it was ever written, so a read before
// any write gives the caller's default exactly as a missing record key did; counters and
// flags are numbers too (a flag is a number other than 0). The lists are typed vectors. The
// fields keep the names they had as record keys, and a combatant record that carries one of
// them hands its value over. Owned by the Combatant, read and written only inside the duel.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"

// X(name): one single-number working field.
#define VARNHOLT_MECHANIC_FIELDS(X)                                                            \
    X(s11BloodStacks) X(s11BrokenUntil) X(s11ChronoDamage) X(s11ChronoUntil)                  \
    X(s11CloakTriggered) X(s11CounterAt) X(s11CritCount) X(s11DamageSinceInvincible)          \
    X(s11DragonCount) X(s11EvasionDebuff) X(s11EvasionDebuffUntil) X(s11Fervor)               \
    X(s11FervorUntil) X(s11FirstKnife) X(s11FlameCloakUntil) X(s11ForceEnemyCastAt)           \
    X(s11FrostApplied) X(s11FrostShieldStacks) X(s11FrostShieldUntil) X(s11FuryHits)          \
    X(s11HealingSinceHammer) X(s11HelixCount) X(s11IceApplications) X(s11Initialized)         \
    X(s11InvincibleUntil) X(s11LastCriticalAttack) X(s11LockStealUntil) X(s11ManaDenied)      \
    X(s11NextBloodbath) X(s11NextOdds) X(s11NextPurification) X(s11NoExtra) X(s11NonCrits)    \
    X(s11OddsCount) X(s11OmnislashActive) X(s11PressUntil) X(s11RageStacks) X(s11RageUntil)   \
    X(s11ReactingDamage) X(s11RemovedDebuffs) X(s11RuptureHits) X(s11SpearDamage)             \
    X(s11SpearFury) X(s11SpearUntil) X(s11StrikeCrits) X(s11StrikeUntil) X(s11SwiftActive)    \
    X(s11TempoUntil) X(s11TrollDamageGuard)                                                   \
    X(butcherShardAt) X(pudgeBonusHp) X(zuusManaAccum) X(zuusNimbusAt) X(zuusArcCount)        \
    X(zuusUltAmp) X(razeStacks) X(razeAttackBonus) X(razeAttackCount) X(requiemUsed)          \
    X(ursaSwipeCount) X(spinyLoss) X(spinyOpened)

enum class MechanicField : uint8_t {
#define VARNHOLT_FIELD_ENUM(name) name,
    VARNHOLT_MECHANIC_FIELDS(VARNHOLT_FIELD_ENUM)
#undef VARNHOLT_FIELD_ENUM
        count_
};

// One timed effect a batch hero has started: fires every `interval` from `next` to `until`.
struct BatchEffect {
    std::string name;
    double until = 0.0, next = 0.0, interval = 0.05, scale = 1.0;
};

// One hit a fighter took, for a recall of the damage of the last seconds.
struct TakenHit {
    double time = 0.0, damage = 0.0;
};

// One running goo slow.
struct SpinySlow {
    double pct = 0.0, until = 0.0;
};

struct MechanicFields {
    static constexpr std::size_t COUNT = static_cast<std::size_t>(MechanicField::count_);

    std::array<double, COUNT> values{};
    std::bitset<COUNT> written;

    // The field with that record name; false when there is none.
    static bool field_of(std::string_view name, MechanicField& out);

    bool has(MechanicField f) const { return written[index(f)]; }
    // The number, or `fallback` before the first write.
    double num(MechanicField f, double fallback = 0.0) const {
        return written[index(f)] ? values[index(f)] : fallback;
    }
    // The number as a counter (truncated toward zero), or `fallback` before the first write.
    int count(MechanicField f, int fallback = 0) const {
        return written[index(f)] ? num::to_int(values[index(f)]) : fallback;
    }
    bool flag(MechanicField f) const { return written[index(f)] && values[index(f)] != 0.0; }
    void set(MechanicField f, double value) {
        values[index(f)] = value;
        written[index(f)] = true;
    }

    // Expiry times of the batch heroes' stacks and the spinyback's warpath, in the order added.
    std::vector<double> focus, windrun, oddsBoosts, spinyWarpath;
    // No expiry in focus, windrun or oddsBoosts is at or before this time (a NaN makes it
    // -inf): until it passes, the ticker's pruning of the three has nothing to drop.
    double stacksFirstEnd = std::numeric_limits<double>::infinity();
    std::vector<BatchEffect> effects;
    std::vector<TakenHit> damageHistory;
    std::vector<SpinySlow> spinySlows;
    // Debuff stacks cleansed since the last purification, per kind, in the order first seen.
    std::vector<std::pair<std::string, double>> removedByType;
    // The duel events whose batch reaction is running now (a reaction never re-enters itself).
    std::vector<std::string> activeEvents;

  private:
    static std::size_t index(MechanicField f) { return static_cast<std::size_t>(f); }
};
