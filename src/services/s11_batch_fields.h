#pragma once
// Readers and writers of the batch heroes' working fields, which live in a fighter's `ext`
// record under "s11" keys for one duel. Shared by the parts of S11BatchCombat only.

#include <algorithm>
#include <string_view>

#include "core/dict.h"
#include "services/combatant.h"

namespace s11f {

inline double num(const Combatant& unit, std::string_view key) {
    return dict::get_float(unit.ext, key);
}

inline int count(const Combatant& unit, std::string_view key) {
    return dict::get_int(unit.ext, key);
}

inline bool flag(const Combatant& unit, std::string_view key) {
    return dict::get_bool(unit.ext, key);
}

inline void set(Combatant& unit, std::string_view key, const Dict& value) {
    unit.ext[std::string(key)] = value;
}

// Adds to a number field and returns the new value.
inline double add(Combatant& unit, std::string_view key, double amount) {
    const double value = num(unit, key) + amount;
    set(unit, key, value);
    return value;
}

// Adds 1 to a counter and returns the new count.
inline int bump(Combatant& unit, std::string_view key) {
    const int value = count(unit, key) + 1;
    set(unit, key, value);
    return value;
}

// A list field, created empty at first use.
inline Dict& list(Combatant& unit, std::string_view key) {
    Dict& value = unit.ext[std::string(key)];
    if (!value.is_array()) value = Dict::array();
    return value;
}

// Entries of a list of expiry times that are later than `elapsed`.
inline int live_count(const Combatant& unit, std::string_view key, double elapsed) {
    int n = 0;
    for (const Dict& until : dict::get_array(unit.ext, key))
        if (dict::as_float(until) > elapsed) ++n;
    return n;
}

// Keeps only the expiry times later than `elapsed`.
inline void keep_live(Combatant& unit, std::string_view key, double elapsed) {
    if (!dict::has(unit.ext, key)) return;
    Dict kept = Dict::array();
    for (const Dict& until : dict::get_array(unit.ext, key))
        if (dict::as_float(until) > elapsed) kept.push_back(until);
    set(unit, key, kept);
}

// Appends an expiry time and drops the oldest while more than `cap` remain.
inline void push_capped(Combatant& unit, std::string_view key, double until, int cap,
                        int times = 1) {
    Dict& entries = list(unit, key);
    for (int i = 0; i < times; ++i) entries.push_back(until);
    while (static_cast<int>(entries.size()) > std::max(0, cap)) entries.erase(entries.begin());
}

}  // namespace s11f
