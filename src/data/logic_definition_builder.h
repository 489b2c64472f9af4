#pragma once
// Small builders for the constant logic tables written in code (the hero-only logics and the
// tables the hero mechanics publish). They only assemble records in the shape every logic
// catalogue hands out: {id, name, category, mode, target, description, tracks}.

#include <initializer_list>
#include <string>

#include "core/dict.h"

namespace logic_builder {

// The same default five times (one per tier I..V).
inline Dict x5(const Dict& value) { return Dict::array({value, value, value, value, value}); }

// A list of records or numbers.
inline Dict list_of(std::initializer_list<Dict> values) {
    Dict list = Dict::array();
    for (const Dict& v : values) list.push_back(v);
    return list;
}

// Five defaults given tier by tier.
inline Dict tiers(std::initializer_list<Dict> values) { return list_of(values); }

inline Dict track(const char* key, const char* label, Dict defaults, Dict min, Dict max,
                  Dict step) {
    Dict t = Dict::object();
    t["key"] = key;
    t["label"] = label;
    t["default"] = std::move(defaults);
    t["min"] = std::move(min);
    t["max"] = std::move(max);
    t["step"] = std::move(step);
    return t;
}

inline Dict definition(const char* id, const char* name, const char* category, const char* mode,
                       const char* target, const char* description,
                       std::initializer_list<Dict> tracks) {
    Dict d = Dict::object();
    d["id"] = id;
    d["name"] = name;
    d["category"] = category;
    d["mode"] = mode;
    d["target"] = target;
    d["description"] = description;
    d["tracks"] = list_of(tracks);
    return d;
}

// Adds a definition to an ordered id -> definition table.
inline void add(Dict& table, Dict def) {
    const std::string id = def["id"].get<std::string>();
    table[id] = std::move(def);
}

}  // namespace logic_builder
