/*
 * Finds logic definitions by id and turns them into names, categories, defaults and summary text.
 * The lookups by id go through find_definition, which asks one hash index over the three hero
 * tables and then the card catalogue. The listings walk the tables themselves instead, so an id
 * held by two sources appears twice there while a lookup yields one definition. Lookups and
 * listings refer to the static tables' own records without copying them, so those tables must stay
 * unchanged once built.
 */
#include "data/hero_logic_db.h"

#include <functional>
#include <unordered_map>

#include "core/string_hash.h"

#include "data/s11_batch_logics.h"
#include "data/viper_logics.h"

namespace {

// The four sources in lookup order; the first that holds the id answers. Every source is
// constant program data, so their definitions are indexed once, the earlier source's kept
// where two hold the same id (the keys point into the sources' own records).
const Dict* find_definition(std::string_view id) {
    using Index = std::unordered_map<std::string_view, const Dict*, StringHash, std::equal_to<>>;
    // Built on the first lookup, and once even if several threads arrive together, as the language
    // guarantees for a local static.
    static const Index index = [] {
        Index built;
        for (const Dict* table : {&HeroLogicDB::S11_BATCH_LOGICS(), &HeroLogicDB::VIPER_LOGICS(),
                                  &HeroLogicDB::EXTRAS()}) {
            // emplace leaves an existing key alone, so the order of the tables in this loop
            // decides which definition wins.
            for (auto it = table->begin(); it != table->end(); ++it)
                built.emplace(std::string_view(it.key()), &it.value());
        }
        return built;
    }();
    if (const auto it = index.find(id); it != index.end()) return it->second;
    // Card logics are not in the index; they are asked last, so a hero definition hides a card one
    // with the same id.
    if (LogicDB::exists(id)) return &LogicDB::get_logic(id);
    return nullptr;
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

const LogicTrigger* find_trigger(std::string_view id) {
    for (const auto& trigger : HeroLogicDB::TRIGGERS) {
        if (trigger.id == id) return &trigger;
    }
    return nullptr;
}

}  // namespace

const Dict& HeroLogicDB::VIPER_LOGICS() { return ViperLogics::table(); }

const Dict& HeroLogicDB::S11_BATCH_LOGICS() { return S11BatchLogics::table(); }

const Dict& HeroLogicDB::get_logic(std::string_view id) {
    const Dict* found = find_definition(id);
    return found ? *found : dict::empty_object();
}

bool HeroLogicDB::exists(std::string_view id) { return find_definition(id) != nullptr; }

const Dict& HeroLogicDB::tracks(std::string_view id) {
    const Dict* found = find_definition(id);
    return found ? dict::get_array(*found, "tracks") : dict::empty_array();
}

// Unlike HeroDB::normalize_logics, this does not fill up tiers: a track whose default is no array
// gets an empty array.
Dict HeroLogicDB::default_values(std::string_view id) {
    Dict values = Dict::object();
    for (const Dict& track : tracks(id)) {
        const Dict* defaults = dict::find(track, "default");
        values[dict::get_string(track, "key")] =
            defaults && defaults->is_array() ? *defaults : Dict::array();
    }
    return values;
}

std::string HeroLogicDB::logic_name(std::string_view id) {
    const Dict* found = find_definition(id);
    return found ? dict::get_string(*found, "name", std::string(id)) : std::string(id);
}

std::string HeroLogicDB::logic_description(std::string_view id) {
    const Dict* found = find_definition(id);
    return found ? dict::get_string(*found, "description") : "";
}

std::string HeroLogicDB::category_of(std::string_view id) {
    const Dict* found = find_definition(id);
    if (!found) return "effect";
    if (const Dict* category = dict::find(*found, "category"); category && category->is_string()) {
        return category->get<std::string>();
    }
    // A definition without a category falls into its source's usual group.
    const bool hero_only = dict::find(EXTRAS(), id) == found;
    return hero_only ? "damage" : "effect";
}

HeroLogicDB::DefinitionList HeroLogicDB::extras() {
    DefinitionList list;
    for (const Dict* table : {&EXTRAS(), &VIPER_LOGICS(), &S11_BATCH_LOGICS()}) {
        for (const Dict& def : *table) list.push_back(std::cref(def));
    }
    return list;
}

HeroLogicDB::DefinitionList HeroLogicDB::all() {
    DefinitionList list = LogicDB::all();
    // The temporary list lives until the loop ends, and its references lead to static tables, so
    // the copies made here stay valid.
    for (const Dict& def : extras()) list.push_back(std::cref(def));
    return list;
}

HeroLogicDB::DefinitionList HeroLogicDB::by_category(std::string_view category) {
    DefinitionList list;
    for (const Dict& def : all()) {
        // Compares the stored category, not the result of category_of, so a definition without a
        // category is not listed under the group that category_of gives it.
        if (dict::get_string(def, "category") == category) list.push_back(std::cref(def));
    }
    return list;
}

std::string HeroLogicDB::category_name(std::string_view category_id) {
    for (const auto& category : CATEGORIES) {
        if (category.id == category_id) return std::string(category.name);
    }
    return std::string(category_id);
}

bool HeroLogicDB::is_trigger(std::string_view trigger_id) {
    return find_trigger(trigger_id) != nullptr;
}

std::string HeroLogicDB::trigger_name(std::string_view trigger_id) {
    const LogicTrigger* trigger = find_trigger(trigger_id);
    if (!trigger || trigger->text.empty()) return std::string(trigger_id);
    const auto dash = trigger->text.find("—");
    if (dash == std::string_view::npos) return std::string(trigger->text);
    // For on_attack this gives "При атаке": the cut falls at the dash, and trim removes the space
    // left before it.
    return trim(trigger->text.substr(0, dash));
}

std::string HeroLogicDB::trigger_description(std::string_view trigger_id) {
    const LogicTrigger* trigger = find_trigger(trigger_id);
    return trigger ? std::string(trigger->text) : "";
}

std::string HeroLogicDB::describe_logics(const Dict& entries) {
    std::string text;
    if (!entries.is_array()) return text;
    for (const Dict& entry : entries) {
        const std::string id = dict::get_string(entry, "logic");
        // Skipped before the separator is added, so an entry without a logic leaves no stray
        // comma.
        if (id.empty()) continue;
        if (!text.empty()) text += ", ";
        text += logic_name(id);
    }
    return text;
}
