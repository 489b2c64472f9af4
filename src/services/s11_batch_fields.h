#pragma once
// Readers and writers of the batch heroes' working fields, which live in a fighter's typed
// MechanicFields for one duel. Shared by the parts of S11BatchCombat only.

#include <algorithm>
#include <vector>

#include "services/combatant.h"

namespace s11f {

using F = MechanicField;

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

// Appends an expiry time and drops the oldest while more than `cap` remain.
inline void push_capped(std::vector<double>& expiries, double until, int cap, int times = 1) {
    for (int i = 0; i < times; ++i) expiries.push_back(until);
    const size_t keep = static_cast<size_t>(std::max(0, cap));
    if (expiries.size() > keep)
        expiries.erase(expiries.begin(),
                       expiries.begin() + static_cast<std::ptrdiff_t>(expiries.size() - keep));
}

}  // namespace s11f
