// The hero schema: what normalize_hero makes of any input map. Bad values are never an
// error: they are replaced by defaults, clamped or dropped, so a record read from a hand-edited
// file or handed over by the editor always has every key of a HeroDefinition.

#include <algorithm>

#include "core/number_text.h"
#include "data/game_config.h"
#include "data/hero_db.h"
#include "data/hero_logic_db.h"

namespace {

// An empty object with room for n members: an ordered object that grows copies every member
// it holds, so records of a known size are made at that size.
Dict object_with_room(std::size_t n) {
    // reserve changes the capacity and adds no key, so the object is still empty afterwards and
    // takes more than n members if it must, at the price of the copying.
    Dict d = Dict::object();
    d.get_ref<Dict::object_t&>().reserve(n);
    return d;
}

// The text form of any value ("" for a missing one).
std::string text_of(const Dict* value, const std::string& fallback = "") {
    // A found value that is null counts as missing here, just like a null pointer.
    if (!value || value->is_null()) return fallback;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
    // is_number is also true for floats, so they have to be caught here first; the dump on the
    // next line is then left with integers.
    if (value->is_number_float()) return num::float_text(value->get<double>());
    if (value->is_number()) return value->dump();
    // Arrays and objects become compact JSON. With the replace handler, bytes that are not valid
    // UTF-8 turn into a replacement character; the default handler would throw, and bad input must
    // not be an error here.
    return value->dump(-1, ' ', false, Dict::error_handler_t::replace);
}

// The fallback serves an absent key. A value that is found goes through text_of without it, so a
// found null gives "" and a found 7 gives "7".
std::string text_key(const Dict& d, std::string_view key, const std::string& fallback = "") {
    const Dict* value = dict::find(d, key);
    return value ? text_of(value) : fallback;
}

// The fallback is used twice: for an absent key, and inside as_float for a value it cannot turn
// into a number.
double number_key(const Dict& d, std::string_view key, double fallback) {
    const Dict* value = dict::find(d, key);
    return value ? dict::as_float(*value, fallback) : fallback;
}

// The floor is applied after the fallback, so it also holds for a default. There is no upper
// bound: an attackSpeed of 0 becomes 0.05, while 1000 stays 1000.
double at_least(const Dict& d, std::string_view key, double fallback, double minimum) {
    return std::max(number_key(d, key, fallback), minimum);
}

// lo must not exceed hi, as std::clamp requires. With the bounds 0 and 100, 140 becomes 100 and -5
// becomes 0.
double clamped(const Dict& d, std::string_view key, double fallback, double lo, double hi) {
    return std::clamp(number_key(d, key, fallback), lo, hi);
}

// Whitespace inside the text stays. For two spaces, "a b" and a newline, first is 2 and last is 4,
// so three characters are kept. Text of nothing but whitespace has to leave early, since substr
// throws when it starts at npos.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool is_style_id(const std::string& id) {
    return std::find(GameConfig::STYLE_IDS.begin(), GameConfig::STYLE_IDS.end(), id) !=
           GameConfig::STYLE_IDS.end();
}

// Keeps the known styles in the order given, each one once. The order matters: normalize_hero
// takes the first as the default icon, and role_from_styles names them in this order.
Dict normalize_styles(const Dict& hero) {
    Dict kept = Dict::array();
    for (const Dict& element : dict::get_array(hero, "styles")) {
        const std::string id = text_of(&element);
        // Ids are compared exactly: an older alias is dropped, not translated.
        if (is_style_id(id) && std::find(kept.begin(), kept.end(), id) == kept.end()) {
            kept.push_back(id);
        }
    }
    // The result is never empty, which normalize_hero relies on when it reads styles[0].
    if (kept.empty()) kept.push_back("sect_attack");
    return kept;
}

// Builds the record key by key from the input, so keys not named here are dropped. Numbers are
// stored as doubles even when the input held integers. A new key also calls for a larger room
// count.
Dict normalize_base(const Dict& base) {
    Dict b = object_with_room(12);
    b["health"] = at_least(base, "health", 1000.0, 1.0);
    b["healthRegen"] = at_least(base, "healthRegen", 0.0, 0.0);
    b["mana"] = at_least(base, "mana", 100.0, 0.0);
    b["manaRegen"] = at_least(base, "manaRegen", 10.0, 0.0);
    // The comparison is exact: "Energy" or any other text means mana.
    b["resource"] = dict::get_string(base, "resource") == "energy" ? "energy" : "mana";
    b["damage"] = at_least(base, "damage", 20.0, 0.0);
    b["attackSpeed"] = at_least(base, "attackSpeed", 1.0, 0.05);
    b["critChance"] = clamped(base, "critChance", 0.0, 0.0, 100.0);
    b["critMultiplier"] = at_least(base, "critMultiplier", 150.0, 100.0);
    b["evasion"] = clamped(base, "evasion", 0.0, 0.0, 100.0);
    b["attackRange"] = at_least(base, "attackRange", 900.0, 100.0);
    b["moveSpeed"] = at_least(base, "moveSpeed", 300.0, 50.0);
    return b;
}

// Takes the result of normalize_base, not raw input: reading an absent key through a const Dict is
// undefined, and normalize_base writes each key used here.
Dict starting_stats(const Dict& b) {
    Dict s = object_with_room(12);
    s["maxHp"] = b["health"];
    s["damage"] = b["damage"];
    s["attackSpeed"] = b["attackSpeed"];
    s["critChance"] = b["critChance"];
    s["critMultiplier"] = b["critMultiplier"];
    s["evasionChance"] = b["evasion"];
    s["regenPerSecond"] = b["healthRegen"];
    s["shield"] = 0.0;
    // The pool starts empty, and the base's mana becomes its upper limit: a base mana of 100 gives
    // mana 0 and maxMana 100.
    s["mana"] = 0.0;
    s["maxMana"] = b["mana"];
    s["manaRegenPerSecond"] = b["manaRegen"];
    s["resourceType"] = b["resource"];
    return s;
}

// Expects the output of normalize_styles; get<std::string> throws on an element that is not a
// string.
std::string role_from_styles(const Dict& styles) {
    std::string role;
    for (const Dict& id : styles) {
        if (!role.empty()) role += ", ";
        role += GameConfig::style_name(id.get<std::string>());
    }
    return role;
}

// The typed description, trimmed; else the names of the cleaned logics; else "".
std::string ability_text(const Dict& ability, const Dict& logics) {
    // A description of blanks alone trims to "" and so gives way to the generated one.
    const std::string typed = trim(text_key(ability, "description"));
    if (!typed.empty()) return typed;
    return HeroLogicDB::describe_logics(logics);
}

// The logics are cleaned first because the description may be built from their names, and are
// moved into the record once that is done. The values of the input are not carried over.
Dict normalize_passive(const Dict& in) {
    Dict p = object_with_room(9);
    Dict logics = HeroDB::normalize_logics(dict::get_array(in, "logics"));
    p["id"] = text_key(in, "id", "passive");
    p["name"] = text_key(in, "name");
    p["description"] = ability_text(in, logics);
    const std::string trigger = text_key(in, "trigger", "on_attack");
    p["trigger"] = HeroLogicDB::is_trigger(trigger) ? trigger : "on_attack";
    // This chance is a fraction from 0 to 1, unlike critChance and evasion in the base, which run
    // from 0 to 100.
    p["chance"] = clamped(in, "chance", 1.0, 0.0, 1.0);
    p["interval"] = at_least(in, "interval", 0.0, 0.0);
    p["logics"] = std::move(logics);
    p["values"] = Dict::object();
    return p;
}

// mana is the already normalized base mana and serves as the default cost. With a base mana of 80,
// an ultimate without manaCost costs 80, while an explicit 0 stays 0.
Dict normalize_ultimate(const Dict& in, double mana) {
    Dict u = object_with_room(7);
    Dict logics = HeroDB::normalize_logics(dict::get_array(in, "logics"));
    u["id"] = text_key(in, "id", "ultimate");
    u["name"] = text_key(in, "name");
    u["description"] = ability_text(in, logics);
    u["manaCost"] = at_least(in, "manaCost", mana, 0.0);
    u["logics"] = std::move(logics);
    u["values"] = Dict::object();
    return u;
}

// Unlike a passive or an ultimate, a talent keeps its description as typed: it is neither trimmed
// nor replaced by the names of its logics.
Dict normalize_talent(const Dict& in) {
    Dict t = object_with_room(12);
    t["id"] = text_key(in, "id", "talent");
    t["name"] = text_key(in, "name");
    t["description"] = text_key(in, "description");
    // The number is made an int before the floor applies: a missing level gives 5, and -3 gives 1.
    // normalize_talents sorts on this int.
    t["required_level"] = std::max(num::to_int(number_key(in, "required_level", 5.0)), 1);
    t["branch"] = dict::get_string(in, "branch") == "right" ? "right" : "left";
    t["class"] = text_key(in, "class");
    // A talent keeps any trigger text; only a passive is held to the trigger table.
    t["trigger"] = text_key(in, "trigger", "stats");
    t["chance"] = clamped(in, "chance", 1.0, 0.0, 1.0);
    t["interval"] = at_least(in, "interval", 0.0, 0.0);
    t["logics"] = HeroDB::normalize_logics(dict::get_array(in, "logics"));
    t["values"] = Dict::object();
    return t;
}

Dict normalize_shard(const Dict& in) {
    Dict s = object_with_room(6);
    s["id"] = text_key(in, "id", "shard");
    s["name"] = text_key(in, "name");
    s["description"] = text_key(in, "description");
    s["linked_ability"] = dict::get_string(in, "linked_ability") == "passive" ? "passive"
                                                                               : "ultimate";
    // A shard without a max_level gets the highest one allowed, and a larger number is cut down to
    // it; 0 becomes 1.
    s["max_level"] = std::clamp(
        num::to_int(number_key(in, "max_level", GameConfig::SHARD_MAX_LEVEL)), 1,
        GameConfig::SHARD_MAX_LEVEL);
    s["logics"] = HeroDB::normalize_logics(dict::get_array(in, "logics"));
    return s;
}

// The cap is applied in list order, before sorting, and counts objects only. A talent that stands
// after the last one kept is dropped even if its level is the lowest.
Dict normalize_talents(const Dict& list) {
    Dict kept = Dict::array();
    for (const Dict& element : list) {
        if (!element.is_object()) continue;
        kept.push_back(normalize_talent(element));
        if (static_cast<int>(kept.size()) == HeroDB::MAX_TALENTS) break;
    }
    // A stable sort keeps the given order among equal levels: levels 10, 5 (A), 5 (B) come out as
    // A, B, 10.
    std::stable_sort(kept.begin(), kept.end(), [](const Dict& a, const Dict& b) {
        return a["required_level"].get<int>() < b["required_level"].get<int>();
    });
    return kept;
}

Dict normalize_shards(const Dict& list) {
    Dict kept = Dict::array();
    for (const Dict& element : list) {
        if (element.is_object()) kept.push_back(normalize_shard(element));
    }
    return kept;
}

}  // namespace

// Cleans the logics of passives, ultimates, talents and shards alike. Entries with an unknown id
// are dropped, but the same logic may appear more than once. The definition's tracks decide which
// value keys survive, so a key that no track names disappears.
Dict HeroDB::normalize_logics(const Dict& entries) {
    Dict cleaned = Dict::array();
    if (!entries.is_array()) return cleaned;
    for (const Dict& entry : entries) {
        if (!entry.is_object()) continue;
        const std::string id = text_key(entry, "logic");
        if (!HeroLogicDB::exists(id)) continue;
        const Dict& given = dict::get_object(entry, "values");
        const Dict& tracks = HeroLogicDB::tracks(id);
        Dict values = object_with_room(tracks.size());
        for (const Dict& track : tracks) {
            const std::string key = dict::get_string(track, "key");
            const Dict& list = dict::get_array(given, key);
            const Dict& defaults = dict::get_array(track, "default");
            Dict five = Dict::array();
            five.get_ref<Dict::array_t&>().reserve(static_cast<std::size_t>(MAX_TIERS));
            // Each tier is filled on its own. With defaults 20, 40, 60, 80, 120 and a given list
            // of 25, "x", 70, the result is 25, 40, 70, 80, 120. Entries beyond MAX_TIERS are
            // ignored.
            for (std::size_t i = 0; i < static_cast<std::size_t>(MAX_TIERS); ++i) {
                // Values are taken as given, never clamped to the track's range; a missing
                // tier, or one that is no number, takes the track's default.
                if (i < list.size() && list[i].is_number()) {
                    five.push_back(list[i]);
                } else if (i < defaults.size() && defaults[i].is_number()) {
                    five.push_back(defaults[i]);
                } else {
                    five.push_back(0);
                }
            }
            values[key] = std::move(five);
        }
        Dict kept = object_with_room(2);
        kept["logic"] = id;
        kept["values"] = std::move(values);
        cleaned.push_back(std::move(kept));
    }
    return cleaned;
}

// The input is left untouched, and one that is no object gives a complete record of defaults.
// stats and talent_count are always worked out anew, so whatever the input holds under those keys
// has no effect.
Dict HeroDB::normalize_hero(const Dict& hero_in) {
    const Dict& hero = hero_in.is_object() ? hero_in : dict::empty_object();
    Dict h = Dict::object();
    // Room for the eighteen keys below: an ordered object that grows copies what it holds.
    h.get_ref<Dict::object_t&>().reserve(18);
    const std::string id = text_key(hero, "id");
    h["id"] = id;
    h["name"] = text_key(hero, "name", id);
    Dict styles = normalize_styles(hero);
    // A copy, because styles is moved into the record before the icons need its first id.
    const std::string first_style = styles[0].get<std::string>();
    // A role key that is present wins even when its text is empty; the style names serve a hero
    // without the key.
    h["role"] = dict::has(hero, "role") ? text_key(hero, "role") : role_from_styles(styles);
    h["archetype"] = text_key(hero, "archetype");
    h["styles"] = std::move(styles);
    for (const char* key : {"icon", "passive_icon", "ultimate_icon"}) {
        h[key] = text_key(hero, key, first_style);
    }
    h["model"] = text_key(hero, "model");
    h["hid"] = text_key(hero, "hid");
    h["access"] = text_key(hero, "access");
    // The base is read for the stats and the mana cost before it is moved into the record.
    Dict base = normalize_base(dict::get_object(hero, "base"));
    Dict stats = starting_stats(base);
    const double mana = base["mana"].get<double>();
    h["base"] = std::move(base);
    h["stats"] = std::move(stats);
    h["passive"] = normalize_passive(dict::get_object(hero, "passive"));
    h["ultimate"] = normalize_ultimate(dict::get_object(hero, "ultimate"), mana);
    Dict talents = normalize_talents(dict::get_array(hero, "talents"));
    // Counted before the move, and over the kept talents, not the entries of the input.
    const int talent_count = static_cast<int>(talents.size());
    h["talents"] = std::move(talents);
    h["shards"] = normalize_shards(dict::get_array(hero, "shards"));
    h["talent_count"] = talent_count;
    return h;
}
