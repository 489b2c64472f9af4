// The builder functions the built-in hero definitions are written with, and the default
// shards seeding gives a generic hero that brings none.

#include "data/game_config.h"
#include "data/hero_db.h"
#include "data/hero_logic_db.h"

namespace {

// An empty object with room for n members (an ordered object that grows copies what it
// holds).
Dict object_with_room(std::size_t n) {
    Dict d = Dict::object();
    // Reserving up front avoids regrowth; it adds no members, so an unused place never shows in
    // the record.
    d.get_ref<Dict::object_t&>().reserve(n);
    return d;
}

}  // namespace

// Pairs the logic id with its default tracks, the starting point that _lv then edits.
Dict HeroDB::_l(const std::string& logic_id) {
    return Dict{{"logic", logic_id}, {"values", HeroLogicDB::default_values(logic_id)}};
}

Dict HeroDB::_lv(const std::string& logic_id, const Dict& overrides) {
    // Starts from the defaults, so a track missing from the overrides keeps its default list,
    // while a named one is replaced as a whole, not merged value by value.
    Dict entry = _l(logic_id);
    // A key that is no track of the logic is added here; cleaning drops it later.
    for (const auto& [key, list] : overrides.items()) entry["values"][key] = list;
    return entry;
}

Dict HeroDB::_talent(const std::string& id, const std::string& name, int level,
                     const std::string& branch, const Dict& logics,
                     const std::string& description) {
    // Room for the named heroes' trigger and chance as well.
    Dict t = object_with_room(10);
    t["id"] = id;
    t["name"] = name;
    t["description"] = description;
    t["required_level"] = level;
    t["branch"] = branch;
    t["class"] = "";
    t["logics"] = logics;
    return t;
}

Dict HeroDB::_hero(const std::string& id, const std::string& name, const Dict& styles,
                   const Dict& base, const Dict& passive, const Dict& ultimate,
                   const Dict& talents) {
    // The first style doubles as the hero, passive and ultimate icon, so the order of styles
    // matters. Without styles the icons fall back to sect_attack, though the styles list itself
    // stays empty.
    const std::string first = styles.empty() ? "sect_attack" : styles[0].get<std::string>();
    // Exactly the fourteen members set below; raise the number when adding one.
    Dict h = object_with_room(14);
    h["id"] = id;
    h["name"] = name;
    h["role"] = "";
    h["archetype"] = "";
    h["styles"] = styles;
    h["icon"] = first;
    h["passive_icon"] = first;
    h["ultimate_icon"] = first;
    h["model"] = "";
    h["base"] = base;
    h["passive"] = passive;
    h["ultimate"] = ultimate;
    h["talents"] = talents;
    // Left empty on purpose: an empty list is what makes seeding ask _default_shard for one.
    h["shards"] = Dict::array();
    return h;
}

Dict HeroDB::_shard(const std::string& id, const std::string& name, const std::string& ability,
                    const Dict& logics) {
    Dict s = object_with_room(6);
    s["id"] = id;
    s["name"] = name;
    s["linked_ability"] = ability;
    s["logics"] = logics;
    s["description"] = "";
    // The limit is 5, and each row of the default shard table likewise lists five values.
    s["max_level"] = GameConfig::SHARD_MAX_LEVEL;
    return s;
}

Dict HeroDB::_default_shard(const std::string& hero_id) {
    struct Row {
        const char* hero;
        const char* name;
        const char* logic;
        const char* track;
        Dict values;
    };
    // Built once, on the first call. Each row names one logic and the single track whose values it
    // replaces.
    static const std::vector<Row> rows = {
        {"h_warden", "Сердце ярости", "damage", "value", {20, 40, 60, 80, 120}},
        {"h_plague", "Чумное ядро", "dot", "damage", {8, 16, 24, 32, 48}},
        {"h_frost", "Вечный лёд", "slow", "pct", {5, 10, 15, 20, 30}},
        {"h_bulwark", "Твердыня", "shield", "value", {10, 20, 30, 40, 60}},
        {"h_mender", "Свет исцеления", "heal_from_max_hp", "pct", {1, 2, 3, 4, 6}},
        {"h_assassin", "Клинок тени", "crit_chance", "value", {3, 6, 9, 12, 18}},
        {"h_warlord", "Печать казни", "stun", "value", {0.2, 0.4, 0.6, 0.8, 1.2}},
        {"h_arcanist", "Сила бездны", "damage_from_max_hp", "base", {10, 20, 30, 40, 60}},
        {"h_hunter", "Меткий глаз", "crit_chance", "value", {4, 8, 12, 16, 26}},
        {"h_juggernaut", "Неостановимый", "max_hp_gain", "flat", {80, 130, 180, 230, 320}},
    };
    for (const auto& row : rows) {
        if (hero_id != row.hero) continue;
        // The track name is only known at run time, so the override object is filled by key. For
        // h_frost it becomes pct with 5, 10, 15, 20, 30, laid over the defaults of slow, and the
        // shard gets the id h_frost_shard.
        Dict overrides = Dict::object();
        overrides[row.track] = row.values;
        return _shard(hero_id + "_shard", row.name, "ultimate",
                      Dict::array({_lv(row.logic, overrides)}));
    }
    // Seeding takes the empty object as no default and normalises the definition without adding a
    // shard.
    return Dict::object();
}
