#pragma once
// Readers and writers of the batch heroes' working fields, which live in a fighter's typed
// MechanicFields for one duel. Shared by the parts of S11BatchCombat only.

#include <algorithm>
#include <limits>
#include <vector>

#include "services/combatant.h"
#include "services/s11_batch_combat.h"

namespace s11f {

using F = MechanicField;

// The batch heroes by their place in S11BatchCombat::IDS.
enum Hero : int {
    Axe,
    Jugg,
    Antimage,
    DrowRanger,
    PhantomAssassin,
    Windrunner,
    Lina,
    Lich,
    OmniKnight,
    Huskar,
    FacelessVoid,
    TrollWarlord,
    Bloodseeker,
    LegionCommander,
    Riki,
};
static_assert(S11BatchCombat::IDS[Axe] == "axe");
static_assert(S11BatchCombat::IDS[Jugg] == "jugg");
static_assert(S11BatchCombat::IDS[Antimage] == "antimage");
static_assert(S11BatchCombat::IDS[DrowRanger] == "drow_ranger");
static_assert(S11BatchCombat::IDS[PhantomAssassin] == "phantom_assassin");
static_assert(S11BatchCombat::IDS[Windrunner] == "windrunner");
static_assert(S11BatchCombat::IDS[Lina] == "lina");
static_assert(S11BatchCombat::IDS[Lich] == "lich");
static_assert(S11BatchCombat::IDS[OmniKnight] == "omni_knight");
static_assert(S11BatchCombat::IDS[Huskar] == "huskar");
static_assert(S11BatchCombat::IDS[FacelessVoid] == "faceless_void");
static_assert(S11BatchCombat::IDS[TrollWarlord] == "troll_warlord");
static_assert(S11BatchCombat::IDS[Bloodseeker] == "bloodseeker");
static_assert(S11BatchCombat::IDS[LegionCommander] == "legion_commander");
static_assert(S11BatchCombat::IDS[Riki] == "riki");

// The fighter's place among the batch heroes, -1 for any other hero: the hero mechanics
// compare it where they would compare the hero's id, resolved once for a duel.
inline int hero(const Combatant& unit) {
    if (!S11BatchCombat::is_batch(unit)) return -1;
    if (unit.lookups.active) return unit.lookups.batchHero;
    const auto& ids = S11BatchCombat::IDS;
    return static_cast<int>(std::find(ids.begin(), ids.end(), unit.gladiatorId) - ids.begin());
}

inline bool is(const Combatant& unit, Hero which) {
    return hero(unit) == which;
}

inline double num(const Combatant& unit, F field) {
    return unit.fields.num(field);
}

inline int count(const Combatant& unit, F field) {
    return unit.fields.count(field);
}

inline bool flag(const Combatant& unit, F field) {
    return unit.fields.flag(field);
}

inline bool has(const Combatant& unit, F field) {
    return unit.fields.has(field);
}

inline void set(Combatant& unit, F field, double value) {
    unit.fields.set(field, value);
}

// Adds to a number field and returns the new value.
inline double add(Combatant& unit, F field, double amount) {
    const double value = num(unit, field) + amount;
    set(unit, field, value);
    return value;
}

// Adds 1 to a counter and returns the new count.
inline int bump(Combatant& unit, F field) {
    const int value = count(unit, field) + 1;
    set(unit, field, value);
    return value;
}

// Entries of a list of expiry times that are later than `elapsed`.
inline int live_count(const std::vector<double>& expiries, double elapsed) {
    int n = 0;
    for (double until : expiries)
        if (until > elapsed) ++n;
    return n;
}

// Keeps only the expiry times later than `elapsed`.
inline void keep_live(std::vector<double>& expiries, double elapsed) {
    expiries.erase(std::remove_if(expiries.begin(), expiries.end(),
                                  [&](double until) { return !(until > elapsed); }),
                   expiries.end());
}

// Lowers the fields' first stack end to `until` when it is earlier (or NaN, which keep_live
// drops at any time): call it for every expiry added to focus, windrun or oddsBoosts.
inline void note_stack_end(MechanicFields& fields, double until) {
    double& first = fields.stacksFirstEnd;
    if (!(until >= first))
        first = until == until ? until : -std::numeric_limits<double>::infinity();
}

// keep_live on focus, windrun and oddsBoosts, once an expiry may have passed; the first end
// is then worked out anew from what is left.
inline void drop_expired_stacks(MechanicFields& fields, double elapsed) {
    if (elapsed < fields.stacksFirstEnd) return;
    fields.stacksFirstEnd = std::numeric_limits<double>::infinity();
    // Spelled out: a list of the three built on every call costs more than the checks.
    if (!fields.focus.empty()) keep_live(fields.focus, elapsed);
    if (!fields.windrun.empty()) keep_live(fields.windrun, elapsed);
    if (!fields.oddsBoosts.empty()) keep_live(fields.oddsBoosts, elapsed);
    for (double until : fields.focus) note_stack_end(fields, until);
    for (double until : fields.windrun) note_stack_end(fields, until);
    for (double until : fields.oddsBoosts) note_stack_end(fields, until);
}

// Appends an expiry time and drops the oldest while more than `cap` remain.
inline void push_capped(std::vector<double>& expiries, double until, int cap, int times = 1) {
    for (int i = 0; i < times; ++i) expiries.push_back(until);
    const size_t keep = static_cast<size_t>(std::max(0, cap));
    if (expiries.size() > keep)
        expiries.erase(expiries.begin(),
                       expiries.begin() + static_cast<std::ptrdiff_t>(expiries.size() - keep));
}

}  // namespace s11f
