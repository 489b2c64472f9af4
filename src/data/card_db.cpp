/*
 * Holds two sets of normalised card records, a fixed one and one the player can change, and
 * answers a lookup by trying the changeable set first. Raw input is normalised, stored, and then
 * covered by an id index and a table of precomputed style facts, both tied to the addresses of the
 * stored records. A change therefore runs in a set order: alter the records, rebuild those tables,
 * advance the revision, write the file. Loading happens inside the loaded_ functions, so code that
 * takes a raw set directly may find it still empty.
 */
#include "data/card_db.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "core/console.h"
#include "core/number_text.h"
#include "core/paths.h"
#include "core/string_hash.h"
#include "core/user_file_store.h"
#include "data/game_config.h"
#include "data/logic_db.h"

namespace {

constexpr const char* kBuiltinFile = "data/builtin_cards.json";
constexpr const char* kCustomFile = "cards.json";

// The style facts of each stored record, by the record's address (records do not move while
// they are stored; the map is rebuilt with every change of the set).
using StylesByRecord = std::unordered_map<const Dict*, CardStyles>;

// by_id owns the records but has no order of its own, so order keeps the sequence for all_ids.
// fill_builtin extends both together, and they must hold the same ids.
struct BuiltinSet {
    bool loaded = false;
    std::vector<std::string> order;
    // The transparent comparison lets a string_view be looked up without building a std::string.
    // Elements of this map keep their address when it grows, which the styles map relies on.
    std::unordered_map<std::string, Dict, StringHash, std::equal_to<>> by_id;
    StylesByRecord styles;
};

// cards owns the records and their order; index and styles are derived from it, so a change of
// cards without rebuild_index leaves dangling pointers in both.
struct CustomSet {
    bool loaded = false;
    Dict cards = Dict::object();
    // Points into `cards`; rebuilt after every change of it.
    std::unordered_map<std::string, const Dict*, StringHash, std::equal_to<>> index;
    StylesByRecord styles;
    bool last_save_failed = false;
    // Set when a damaged cards.json could not be moved aside: saving would replace it.
    bool save_blocked = false;
};

BuiltinSet& builtin_set() {
    static BuiltinSet value;
    return value;
}

// Counts the changes of the catalogue's records, so a reader may keep what it derived from
// them until the next change.
unsigned& revision_counter() {
    static unsigned value = 0;
    return value;
}

CustomSet& custom_set() {
    static CustomSet value;
    return value;
}

// A field as text: strings as they are, numbers and booleans written out; anything else (null,
// lists, records) is the fallback.
std::string text_of(const Dict& d, std::string_view key, const std::string& fallback) {
    const Dict* v = dict::find(d, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    if (v->is_number_float()) return num::float_text(v->get<double>());
    // Tested before the signed case because is_number_integer is true for unsigned numbers too,
    // and a value above the int64 range would come out wrong there.
    if (v->is_number_unsigned()) return std::to_string(v->get<uint64_t>());
    if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
    return fallback;
}

bool is_style_id(std::string_view id) {
    return GameConfig::style_index(id) >= 0;
}

// Exactly MAX_TIERS reals per track of the logic: the input's element, else the default's,
// else 0. Keys that are no track of the logic are dropped; values are not clamped.
Dict clean_values(std::string_view logic_id, const Dict& input_values) {
    const Dict& input = input_values.is_object() ? input_values : dict::empty_object();
    Dict values = Dict::object();
    // The logic's own track list drives the loop, so a foreign key in the input is never visited.
    // Given 4, 8, 16, the first three tiers take those values and the last two take elements 3 and
    // 4 of the track's defaults, or 0 where that list is shorter.
    for (const Dict& track : LogicDB::tracks(logic_id)) {
        const std::string key = dict::get_string(track, "key");
        const Dict& given = dict::get_array(input, key);
        const Dict& defaults = dict::get_array(track, "default");
        Dict list = Dict::array();
        for (std::size_t i = 0; i < static_cast<std::size_t>(CardDB::MAX_TIERS); ++i) {
            double v = 0.0;
            if (i < given.size()) {
                v = dict::as_float(given[i]);
            } else if (i < defaults.size()) {
                v = dict::as_float(defaults[i]);
            }
            list.push_back(v);
        }
        values[key] = std::move(list);
    }
    return values;
}

// Starts from empty tables because adding or erasing a card can move other records, and replacing
// one frees the strings its style views point to. It must run after the last change to cards and
// before the next lookup.
void rebuild_index(CustomSet& set) {
    set.index.clear();
    set.styles.clear();
    for (auto it = set.cards.begin(); it != set.cards.end(); ++it) {
        set.index[it.key()] = &*it;
        set.styles.emplace(&*it, CardDB::read_styles(*it));
    }
}

void fill_builtin(BuiltinSet& set);

const BuiltinSet& loaded_builtin() {
    BuiltinSet& set = builtin_set();
    if (set.loaded) return set;
    // Set before the fill, so a missing or rejected file is not tried again on later calls.
    set.loaded = true;
    fill_builtin(set);
    // Waits until the records are in the map: CardStyles keeps views into a record's strings, so
    // it has to be read from the stored record, not from the input.
    for (const auto& [id, card] : set.by_id) set.styles.emplace(&card, CardDB::read_styles(card));
    return set;
}

void fill_builtin(BuiltinSet& set) {
    auto add = [&set](const Dict& input) {
        Dict card = CardDB::normalize_custom_card(input);
        // Normalisation copies a fixed list of keys, so a builtin key in the input is already gone
        // and the mark has to be added afterwards.
        card["builtin"] = true;
        const std::string id = card["id"];
        set.order.push_back(id);
        set.by_id.emplace(id, std::move(card));
    };
    for (const Dict& input : CardDB::BUILTIN_CARDS()) add(input);

    const auto path = Paths::resource(kBuiltinFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const auto text = UserFileStore::read_text(path);
    const Dict parsed = text ? dict::parse(*text) : Dict();
    if (!parsed.is_array()) {
        console::warn(std::string("CardDB: ") + kBuiltinFile +
                      " is not a JSON list of cards; only the built-in table is used");
        return;
    }
    int skipped = 0;
    for (const Dict& input : parsed) {
        const std::string id = input.is_object() ? text_of(input, "id", "") : "";
        // The first holder of an id wins: a file entry replaces neither a table card nor an
        // earlier entry, and order gets no repeated id from the file.
        if (id.empty() || set.by_id.count(id)) {
            ++skipped;
            continue;
        }
        add(input);
    }
    if (skipped > 0) {
        console::warn("CardDB: skipped " + std::to_string(skipped) + " entries of " + kBuiltinFile +
                      " without a card record, an id or with an id already taken");
    }
}

CustomSet& loaded_custom() {
    CustomSet& set = custom_set();
    if (set.loaded) return set;
    set.loaded = true;
    const auto path = Paths::user_file(kCustomFile);
    // An empty, unreadable or unparsable file is moved aside by the store (with a warning),
    // so the next save cannot replace what the player had.
    auto read = UserFileStore::read_json(path);
    std::error_code ec;
    if (read.status == UserFileStore::ReadStatus::MovedAside) {
        set.save_blocked = std::filesystem::exists(path, ec);
        return set;
    }
    if (read.status != UserFileStore::ReadStatus::Ok) return set;
    if (!read.value.is_object()) {
        // Valid JSON of the wrong shape is the player's data too: keep it out of the way (the
        // store prints the one warning).
        set.save_blocked = UserFileStore::move_aside(path).empty();
        return set;
    }
    int skipped = 0;
    for (auto it = read.value.begin(); it != read.value.end(); ++it) {
        if (!it.value().is_object()) {
            ++skipped;
            continue;
        }
        // Records are normalised on every load, so a hand-edited file meets the same rules as a
        // card saved by the program.
        set.cards[it.key()] = CardDB::normalize_custom_card(it.value());
    }
    if (skipped > 0) {
        console::warn("CardDB: skipped " + std::to_string(skipped) + " entries of " + kCustomFile +
                      " that are not card records");
    }
    rebuild_index(set);
    return set;
}

void save_custom_list(CustomSet& set) {
    const auto path = Paths::user_file(kCustomFile);
    // save_blocked is tested first, so a blocked set never reaches write_json and counts as a
    // failed save.
    set.last_save_failed = set.save_blocked || !UserFileStore::write_json(path, set.cards);
    if (set.last_save_failed) console::warn("CardDB: cannot save cards: " + path.string());
}

}  // namespace

// Builds a fresh record from the keys it knows; anything else in the input is dropped. The mode is
// settled first because the trigger and the choice of logics depend on it, and the main style
// before the secondary ones, which are compared with it.
Dict CardDB::normalize_custom_card(const Dict& input) {
    const bool stats = dict::get_string(input, "mode") == MODE_STATS;
    const std::string mode(stats ? MODE_STATS : MODE_TRIGGER);

    std::string trigger = text_of(input, "trigger", "on_attack");
    if (stats) {
        trigger = MODE_STATS;
    } else if (!LogicDB::is_trigger(trigger)) {
        trigger = "on_attack";
    }

    Dict logics = Dict::array();
    int max_level = 0;
    for (const Dict& entry : dict::get_array(input, "logics")) {
        if (!entry.is_object()) continue;
        const std::string logic_id = text_of(entry, "logic", "");
        if (!LogicDB::exists(logic_id) || LogicDB::mode_of(logic_id) != mode) continue;
        Dict values = clean_values(logic_id, dict::get_object(entry, "values"));
        // clean_values gives each track MAX_TIERS elements, so this becomes 5 as soon as one kept
        // logic has a track. With no kept logic it stays 0, and maxLevel is raised to 1 below.
        for (const Dict& track : values) max_level = std::max<int>(max_level, track.size());
        logics.push_back(Dict{{"logic", logic_id}, {"values", std::move(values)}});
    }

    std::string sect = text_of(input, "sect", "sect_attack");
    if (!is_style_id(sect)) sect = "sect_attack";
    Dict secondary = Dict::array();
    for (const Dict& style : dict::get_array(input, "secondarySects")) {
        if (!style.is_string()) continue;
        const std::string id = style.get<std::string>();
        // Leaves out the main style, and the next test leaves out repeats, so a card names a style
        // once. Main sect_ice with secondary sect_ice, sect_fury, sect_fury ends with sect_fury
        // alone, given that both are known styles.
        if (!is_style_id(id) || id == sect) continue;
        if (std::find(secondary.begin(), secondary.end(), style) != secondary.end()) continue;
        secondary.push_back(id);
    }

    Dict card = Dict::object();
    card["id"] = text_of(input, "id", "");
    card["name"] = text_of(input, "name", "");
    card["description"] = text_of(input, "description", "");
    card["cost"] = dict::get_int(input, "cost", 100);
    card["rarity"] = text_of(input, "rarity", "Common");
    card["sect"] = sect;
    card["secondarySects"] = std::move(secondary);
    card["mode"] = mode;
    card["trigger"] = trigger;
    // A fraction, not a percentage: 0.6 is kept, while 60 would be cut to 1.0.
    card["chance"] = std::clamp(dict::get_float(input, "chance", 1.0), 0.0, 1.0);
    card["interval"] = std::max(0.0, dict::get_float(input, "interval", 0.0));
    card["logics"] = std::move(logics);
    card["maxLevel"] = std::clamp(max_level, 1, MAX_TIERS);

    const std::string xp_sect = dict::get_string(input, "xpSect");
    if (is_style_id(xp_sect)) card["xpSect"] = xp_sect;
    const Dict& chance_tiers = dict::get_array(input, "chanceTiers");
    // An absent or empty list adds no key. Unlike the logic tracks, this list keeps its own length
    // and is not filled up to MAX_TIERS.
    if (!chance_tiers.empty()) {
        Dict tiers = Dict::array();
        for (const Dict& v : chance_tiers) tiers.push_back(std::clamp(dict::as_float(v), 0.0, 1.0));
        card["chanceTiers"] = std::move(tiers);
    }
    return card;
}

const Dict& CardDB::get_card(const std::string& id) {
    return card(id);
}

const Dict& CardDB::card(std::string_view id) {
    const BuiltinSet& builtin = loaded_builtin();
    const CustomSet& custom = loaded_custom();
    // Most players have no cards of their own: an empty index is not searched (a search
    // hashes the id even then).
    if (!custom.index.empty()) {
        if (auto it = custom.index.find(id); it != custom.index.end()) return *it->second;
    }
    if (auto it = builtin.by_id.find(id); it != builtin.by_id.end()) return it->second;
    return dict::empty_object();
}

// The result keeps views into the strings of the card passed in, so that record must outlive it
// unchanged; a temporary must not be passed if the result is kept.
CardStyles CardDB::read_styles(const Dict& card) {
    CardStyles styles;
    const std::string_view rarity = dict::text_view(card, "rarity");
    styles.weight = rarity == "Rare" ? 2 : rarity == "Legendary" ? 3 : 1;
    const Dict* main = dict::find(card, "sect");
    const bool main_text = main && main->is_string();
    const std::string_view main_id =
        main_text ? std::string_view(main->get_ref<const std::string&>()) : std::string_view();
    styles.counted.push_back(main_text ? main_id : std::string_view("sect_attack"));
    styles.main_index = GameConfig::style_index(main_id);
    for (const Dict& style : dict::get_array(card, "secondarySects")) {
        if (!style.is_string()) continue;
        styles.counted.push_back(style.get_ref<const std::string&>());
        // An unknown style is pushed as -1 and not skipped, which keeps element i here matched
        // with element i + 1 of counted.
        styles.secondary_indexes.push_back(
            GameConfig::style_index(style.get_ref<const std::string&>()));
    }
    styles.stats_mode = dict::text_view(card, "mode") == MODE_STATS;
    const Dict* xp = dict::find(card, "xpSect");
    if (!xp || !xp->is_string()) xp = main;
    styles.xp_style = xp && xp->is_string() ? std::string_view(xp->get_ref<const std::string&>())
                                            : std::string_view("sect_attack");
    return styles;
}

// Searches by address, not by content: a copy of a catalogue card gives null even when its fields
// are equal.
const CardStyles* CardDB::stored_styles(const Dict& card) {
    const CustomSet& custom = loaded_custom();
    if (!custom.styles.empty()) {
        if (auto it = custom.styles.find(&card); it != custom.styles.end()) return &it->second;
    }
    const BuiltinSet& builtin = loaded_builtin();
    if (auto it = builtin.styles.find(&card); it != builtin.styles.end()) return &it->second;
    return nullptr;
}

std::vector<std::string> CardDB::all_ids() {
    const BuiltinSet& builtin = loaded_builtin();
    const CustomSet& custom = loaded_custom();
    std::vector<std::string> ids;
    ids.reserve(custom.cards.size() + builtin.order.size());
    for (auto it = custom.cards.begin(); it != custom.cards.end(); ++it) ids.push_back(it.key());
    for (const auto& id : builtin.order) {
        if (!custom.index.count(id)) ids.push_back(id);
    }
    return ids;
}

Dict CardDB::upsert_custom(const Dict& card) {
    CustomSet& set = loaded_custom();
    Dict normalized = normalize_custom_card(card);
    // Assigning to an existing key keeps its place in the ordered object.
    set.cards[normalized["id"].get<std::string>()] = normalized;
    rebuild_index(set);
    ++revision_counter();
    save_custom_list(set);
    return normalized;
}

// If the deleted card shadowed a built-in one, the same id gives the built-in card from here on.
void CardDB::delete_custom(const std::string& id) {
    CustomSet& set = loaded_custom();
    if (!set.index.count(id)) return;
    set.cards.erase(id);
    rebuild_index(set);
    ++revision_counter();
    save_custom_list(set);
}

bool CardDB::last_save_failed() {
    // Asks the raw set, so it does not trigger loading, and it is false until a save has been
    // tried.
    return custom_set().last_save_failed;
}

// The first entry with the logic decides, even when it lacks the track and the result is 0. For
// values 10, 20, 30, 40, 60, level 3 reads index 2 and gives 30, level 0 gives 10 and level 9
// gives 60.
double CardDB::logic_amount(const Dict& card, std::string_view logic_id, int level,
                            std::string_view track_key) {
    for (const Dict& entry : dict::get_array(card, "logics")) {
        if (dict::get_string(entry, "logic") != logic_id) continue;
        const Dict& values = dict::get_array(dict::get_object(entry, "values"), track_key);
        // Has to come before the clamp: with size 0 its upper bound would lie below its lower
        // bound of 1, which std::clamp does not allow.
        if (values.empty()) return 0.0;
        const int size = static_cast<int>(values.size());
        return dict::as_float(values[std::clamp(level, 1, size) - 1]);
    }
    return 0.0;
}

bool CardDB::has_logic(const Dict& card, std::string_view logic_id) {
    for (const Dict& entry : dict::get_array(card, "logics")) {
        if (dict::get_string(entry, "logic") == logic_id) return true;
    }
    return false;
}

const Dict& CardDB::custom_cards() {
    return loaded_custom().cards;
}

// Empties both sets, so the next access reads the files again, and references taken earlier are
// dead. The revision moves on instead of returning to 0, so a reader's remembered number does not
// match the new state.
void CardDB::reset_for_tests() {
    builtin_set() = BuiltinSet();
    custom_set() = CustomSet();
    ++revision_counter();
}

unsigned CardDB::revision() {
    return revision_counter();
}
