// S11BatchCombat, base: the parameters file and its lookups, the progress carried from round
// to round, and the shared strike, timed-effect, cleanse, buff and lock operations.
#include "services/s11_batch_combat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/console.h"
#include "core/paths.h"
#include "core/user_file_store.h"
#include "data/game_config.h"
#include "data/hero_db.h"
#include "data/s11_batch_logics.h"
#include "services/combat_service.h"
#include "services/s11_batch_fields.h"

using s11f::F;

namespace {

// `loaded` is kept apart from `heroes` because a failed read leaves an empty table, which must
// still count as read.
struct ParameterCache {
    bool loaded = false;
    Dict heroes = Dict::object();
    unsigned generation = 1;  // changes whenever the table may have moved
};

ParameterCache& cache() {
    static ParameterCache value;
    return value;
}

// The "heroes" table of the file. Read once per process whatever it holds: a broken file
// must not be read and parsed again at every lookup of a running duel.
Dict read_parameters() {
    const std::string relative(S11BatchCombat::PARAMETERS);
    const auto path = Paths::resource(relative);
    // With the error code passed in, a failing check does not throw: it returns false and is
    // handled as a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        console::warn("S11BatchCombat: " + relative +
                      " is missing; the batch heroes fight with all parameters at 0");
        return Dict::object();
    }
    const auto text = UserFileStore::read_text(path);
    // Exceptions are off here, so broken JSON gives a discarded value. That is no object, and it
    // ends in the same warning as an unreadable file or one without "heroes".
    const Dict parsed = text ? Dict::parse(*text, nullptr, false) : Dict(nullptr);
    const Dict* heroes = parsed.is_object() ? dict::find(parsed, "heroes") : nullptr;
    if (!heroes || !heroes->is_object() || heroes->empty()) {
        console::warn("S11BatchCombat: ignored " + relative +
                      ": no JSON object with a non-empty \"heroes\" object; the batch heroes "
                      "fight with all parameters at 0");
        return Dict::object();
    }
    // Returned as a copy, since `heroes` points into `parsed`, which ends with this function.
    return *heroes;
}

// Strings, null, arrays and objects all count as false, so a flag written as the text "true" does
// not switch anything on.
bool truthy(const Dict* value) {
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    return value->is_number() && dict::as_float(*value) != 0.0;
}

// The entry of key.value, else of key, else nullptr.
const Dict* entry_of(const Dict& values, std::string_view key) {
    // The dot is part of a flat member name, not a path: "damage" first looks for a member called
    // "damage.value", then for one called "damage".
    const std::string full = std::string(key) + ".value";
    if (const Dict* v = dict::find(values, full)) return v;
    return dict::find(values, key);
}

// Numbers of a blank-separated text, skipping parts that are no number.
std::vector<double> numbers_of(const std::string& text) {
    std::vector<double> out;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // The whole word must be a number: "12%" stops at the percent sign and is dropped, as are
        // "inf" and "nan". A dropped word closes the gap, so "10 x 30" gives {10, 30} and 30
        // becomes the second tier.
        if (end && *end == '\0' && end != word.c_str() && std::isfinite(value))
            out.push_back(value);
    }
    return out;
}

bool list_contains(const Dict& list, std::string_view text) {
    for (const Dict& v : list)
        if (v.is_string() && v.get_ref<const std::string&>() == text) return true;
    return false;
}

}  // namespace

S11BatchCombat& S11BatchCombat::instance() {
    static S11BatchCombat module;
    return module;
}

const Dict& S11BatchCombat::LOGICS() {
    return S11BatchLogics::table();
}

void S11BatchCombat::reset_for_tests() {
    // The count goes on from the old one instead of restarting. A fighter's remembered values hold
    // pointers into the old table, and only a differing generation makes the lookups discard them.
    const unsigned next = cache().generation + 1;
    cache() = ParameterCache{};
    cache().generation = next;
}

// --- lookups -------------------------------------------------------------------------------

const Dict& S11BatchCombat::data() {
    ParameterCache& c = cache();
    if (!c.loaded) {
        // Set before the read, so that even a read that throws is not tried again. Remembered
        // values point into the returned table, so it must stay unchanged until the generation
        // does.
        c.loaded = true;
        c.heroes = read_parameters();
    }
    return c.heroes;
}

std::string S11BatchCombat::id(const Combatant& unit) {
    return unit.gladiatorId;
}

bool S11BatchCombat::is_batch_id(std::string_view hero_id) {
    return std::find(IDS.begin(), IDS.end(), hero_id) != IDS.end();
}

bool S11BatchCombat::_resolve_batch(const Combatant& unit) {
    DuelLookups& lookups = unit.lookups;
    const auto found = std::find(IDS.begin(), IDS.end(), std::string_view(unit.gladiatorId));
    const int index = found == IDS.end() ? -1 : static_cast<int>(found - IDS.begin());
    // Kept only while a duel's lookups are active; -1 records that the fighter is no batch hero,
    // otherwise it is the position in IDS.
    if (lookups.active) lookups.batchHero = index;
    return index >= 0;
}

bool S11BatchCombat::_find_chosen(const Combatant& unit, std::string_view suffix) {
    DuelLookups& lookups = unit.lookups;
    const int n = lookups.active ? suffix_number(suffix) : -1;
    // Two masks are needed because a 0 bit in `batchChosen` alone could mean either "not chosen"
    // or "not asked yet". Number 3 uses bit 8 in both. A suffix without a number gets no bit and
    // is searched at each ask; numbers must stay below 32 for the shift to be valid.
    const uint32_t bit = n >= 0 ? 1u << n : 0u;
    if (bit && (lookups.batchChosenKnown & bit)) return (lookups.batchChosen & bit) != 0;
    const bool found =
        list_contains(unit.talentIds, unit.gladiatorId + "_talent_" + std::string(suffix));
    if (bit) {
        lookups.batchChosenKnown |= bit;
        if (found) lookups.batchChosen |= bit;
    }
    return found;
}

namespace {

// Asks remembered per fighter and duel, copies for other asking places included.
constexpr size_t MAX_REMEMBERED = 512;

// The mechanics ask with the same literals every time: the place of the key text picks the
// hint slot of the value asked there last.
int& hint_slot(DuelLookups& lookups, std::string_view key) {
    // Only the address is used, not the text, so different keys can share a slot and equal texts
    // can have different slots. A slot is therefore just a guess that the reader must check; -1
    // marks it empty.
    const auto place = reinterpret_cast<std::uintptr_t>(key.data());
    return lookups.batchHints[((place >> 3) ^ (place >> 9)) % lookups.batchHints.size()];
}

// The remembered value of a fighter in a duel, resolved at its first read; nullptr outside
// duels.
BatchValue* remembered(const Combatant& unit, bool talent, std::string_view role,
                       std::string_view key) {
    DuelLookups& lookups = unit.lookups;
    if (!lookups.active) return nullptr;
    // Must come before any use of the list: the entries point into a table that may be gone. The
    // hints are indexes into `batchValues`, so both are cleared together, and the shard values go
    // with them because they were read from the same table.
    if (lookups.batchGeneration != cache().generation) {
        lookups.batchValues.clear();
        lookups.batchHints.fill(-1);
        lookups.batchShards.clear();
        lookups.batchGeneration = cache().generation;
    }
    const auto same_text = [](const std::string& known, std::string_view text) {
        return known.size() == text.size() &&
               std::memcmp(known.data(), text.data(), text.size()) == 0;
    };
    const auto same_ask = [&](const BatchValue& known) {
        // The `talent` flag is part of the ask because `role` holds a role name for parameters but
        // a suffix for talents, and the two must not be mixed up.
        return known.talent == talent && same_text(known.key, key) && same_text(known.role, role);
    };
    // The texts are compared all the same, as a place may have been reused for another text
    // since.
    int& hint = hint_slot(lookups, key);
    const auto asked_here = [&](const BatchValue& known) {
        return known.keyText == key.data() && known.roleText == role.data() && same_ask(known);
    };
    if (hint >= 0) {
        BatchValue& known = lookups.batchValues[static_cast<size_t>(hint)];
        if (asked_here(known)) return &known;
    }
    // Another place took the hint: this place's own value is found by the places first. Every
    // value of one ask is the same, whichever place holds it.
    for (size_t i = 0; i < lookups.batchValues.size(); ++i) {
        if (!asked_here(lookups.batchValues[i])) continue;
        hint = static_cast<int>(i);
        return &lookups.batchValues[i];
    }
    for (size_t i = 0; i < lookups.batchValues.size(); ++i) {
        BatchValue& known = lookups.batchValues[i];
        if (!same_ask(known)) continue;
        if (known.keyText == key.data() && known.roleText == role.data()) {
            hint = static_cast<int>(i);
        } else if (lookups.batchValues.size() < MAX_REMEMBERED) {
            // The same ask from another place (the same literal in another file): that
            // place gets a copy of its own, up to a bound.
            BatchValue copy = known;
            copy.roleText = role.data();
            copy.keyText = key.data();
            // `known` refers to an element of this same list, which may move when it grows. The
            // copy is therefore made beforehand, and `known` is not used afterwards.
            lookups.batchValues.push_back(std::move(copy));
            hint = static_cast<int>(lookups.batchValues.size() - 1);
            return &lookups.batchValues.back();
        }
        // At the bound the shared entry is returned without a copy and the hint stays as it was,
        // so that place searches by text again at its next ask.
        return &lookups.batchValues[i];
    }
    return nullptr;
}

// Keeps a value resolved at its first read for the rest of the duel.
BatchValue* remember(const Combatant& unit, BatchValue plan, std::string_view role,
                     std::string_view key) {
    // Expects an active duel and a preceding `remembered` call that found nothing, since that call
    // also brings the generation up to date. The bound on copies does not apply here: a first read
    // is added even past it. The stored text addresses serve for comparison; the texts themselves
    // are in `role` and `key`.
    DuelLookups& lookups = unit.lookups;
    plan.roleText = role.data();
    plan.keyText = key.data();
    lookups.batchValues.push_back(std::move(plan));
    hint_slot(lookups, key) = static_cast<int>(lookups.batchValues.size() - 1);
    return &lookups.batchValues.back();
}

// The entry's number, read once when the value is resolved: the table stays as it is while
// the value is kept. Any other entry reads as the asker's fallback, as dict::as_float gives.
template <typename Value>
void read_number(Value& value) {
    value.numeric = value.entry && (value.entry->is_number() || value.entry->is_boolean());
    value.number = value.numeric ? dict::as_float(*value.entry) : 0.0;
}

double scaled(const Combatant& unit, bool ulti) {
    // At 25 ultimate power the factor is 1.25. The power is read at each evaluation, not stored in
    // the plan, so a change during the duel takes effect on values already remembered.
    return ulti ? 1.0 + unit.ultimatePowerPercent / 100.0 : 1.0;
}

}  // namespace

double S11BatchCombat::parameter(const Combatant& unit, std::string_view role, std::string_view key,
                                 double fallback) {
    // What is remembered is the plan, without the fallback, so callers with different fallbacks
    // can share it. Outside a duel nothing is kept and the plan is resolved anew at each call.
    const BatchValue* known = remembered(unit, false, role, key);
    if (!known) {
        BatchValue plan = _resolve_parameter(unit, role, key);
        if (!unit.lookups.active) return _evaluate(unit, plan, fallback);
        known = remember(unit, std::move(plan), role, key);
    }
    return _evaluate(unit, *known, fallback);
}

double S11BatchCombat::_evaluate(const Combatant& unit, const BatchValue& plan, double fallback) {
    // `empty` means a talent that is not chosen or a role without values; the fallback is then
    // returned bare, with no terms or scaling.
    if (plan.empty) return fallback;
    if (plan.talent) {
        // A missing talent entry gives the bare fallback, whereas an entry that is there but holds
        // no number gives the fallback scaled by the talent's own flag.
        if (!plan.entry) return fallback;
        return (plan.numeric ? plan.number : fallback) * scaled(unit, plan.ulti);
    }
    // Here the fallback stands in for the base number only; terms and scaling still apply. With a
    // base of 10, a term of +5 flagged as ultimate and 20 ultimate power, the sum is 10 + 5 * 1.2
    // = 16, and a flagged parameter then gives 16 * 1.2 = 19.2.
    double value = plan.numeric ? plan.number : fallback;
    for (const BatchTerm& term : plan.terms)
        value += term.sign *
                 (term.entry ? (term.numeric ? term.number : 0.0) * scaled(unit, term.ulti) : 0.0);
    return value * scaled(unit, plan.ulti);
}

BatchValue S11BatchCombat::_resolve_talent(const Combatant& unit, std::string_view suffix,
                                           std::string_view key) {
    BatchValue plan;
    plan.role = std::string(suffix);
    plan.key = std::string(key);
    plan.talent = true;
    // An unchosen talent is remembered as an empty plan too, so its table entry is not looked up.
    if (!chosen(unit, suffix)) {
        plan.empty = true;
        return plan;
    }
    const std::string talent_id = unit.gladiatorId + "_talent_" + std::string(suffix);
    const Dict& values = dict::get_object(
        dict::get_object(dict::get_object(data(), unit.gladiatorId), "talents"), talent_id);
    // Points into the parameter table and does not own the entry; the generation check in
    // `remembered` is what keeps it from outliving the table.
    plan.entry = entry_of(values, key);
    read_number(plan);
    plan.ulti = truthy(dict::find(values, std::string(key) + "._ulti"));
    return plan;
}

BatchValue S11BatchCombat::_resolve_parameter(const Combatant& unit, std::string_view role,
                                              std::string_view key) {
    BatchValue plan;
    plan.role = std::string(role);
    plan.key = std::string(key);
    const Dict& values = dict::get_object(
        dict::get_object(dict::get_object(data(), unit.gladiatorId), role), "values");
    if (values.empty()) {
        plan.empty = true;
        return plan;
    }
    plan.entry = entry_of(values, key);
    read_number(plan);
    const std::string prefix = std::string(key) + ".";
    const std::string talent_prefix = unit.gladiatorId + "_talent_";
    // A talent changes a parameter through a member named after both. For a hero "x",
    // "damage.x_talent_3" with the text "-cut" subtracts the value "cut" found in the table of
    // talent 3. The modifier holds the name of that value, not a number.
    for (const auto& [name, modifier] : values.items()) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string talent_id = name.substr(prefix.size());
        // These two suffixes belong to the parameter itself: its base value and its scaling flag.
        if (talent_id == "value" || talent_id == "_ulti") continue;
        // Since talents do not change in the plan once it is remembered, the unchosen ones are
        // left out here for good instead of being tested at each evaluation.
        if (!list_contains(unit.talentIds, talent_id) || !modifier.is_string()) continue;
        if (talent_id.compare(0, talent_prefix.size(), talent_prefix) != 0) continue;
        std::string value_name = modifier.get<std::string>();
        double sign = 1.0;
        // "+cut" and "cut" both add and "-cut" subtracts; the sign is removed because the talent's
        // table knows the value without it.
        if (!value_name.empty() && (value_name[0] == '-' || value_name[0] == '+')) {
            if (value_name[0] == '-') sign = -1.0;
            value_name.erase(0, 1);
        }
        const BatchValue part =
            _resolve_talent(unit, talent_id.substr(talent_prefix.size()), value_name);
        // The term carries the talent value's own ultimate flag, so it can scale even when the
        // parameter does not. A value that cannot be found leaves a null entry, which adds 0.
        BatchTerm term{sign, part.empty ? nullptr : part.entry, part.ulti};
        read_number(term);
        plan.terms.push_back(term);
    }
    plan.ulti = truthy(dict::find(values, std::string(key) + "._ulti"));
    return plan;
}

double S11BatchCombat::p(const Combatant& unit, std::string_view key) {
    return parameter(unit, "passive", key);
}

double S11BatchCombat::u(const Combatant& unit, std::string_view key) {
    return parameter(unit, "ultimate", key);
}

double S11BatchCombat::talent(const Combatant& unit, std::string_view suffix, std::string_view key,
                              double fallback) {
    // A talent not chosen reads the fallback: known at once from the chosen talents.
    if (unit.lookups.active && !chosen(unit, suffix)) return fallback;
    // The suffix takes the role's place in the ask. Outside a duel the check above is skipped, and
    // an unchosen talent reaches the same fallback through its empty plan.
    const BatchValue* known = remembered(unit, true, suffix, key);
    if (!known) {
        BatchValue plan = _resolve_talent(unit, suffix, key);
        if (!unit.lookups.active) return _evaluate(unit, plan, fallback);
        known = remember(unit, std::move(plan), suffix, key);
    }
    return _evaluate(unit, *known, fallback);
}

namespace {

// A shard value of the fighter, none where the lookup gives the fallback.
std::optional<double> read_shard_value(const Combatant& unit, std::string_view key) {
    const std::string shard_id = unit.gladiatorId + "_shard";
    const int level = dict::get_int(unit.shardLevels, shard_id);
    // Without a shard level there is no value at all, not even for an entry that is a plain
    // number.
    if (level <= 0) return std::nullopt;
    const Dict& values = dict::get_object(
        dict::get_object(dict::get_object(S11BatchCombat::data(), unit.gladiatorId), "shards"),
        shard_id);
    const Dict* entry = entry_of(values, key);
    if (!entry) return std::nullopt;
    // A plain number holds for every level; only a text lists one number per tier.
    if (entry->is_number()) return dict::as_float(*entry);
    if (!entry->is_string()) return std::nullopt;
    const std::vector<double> numbers = numbers_of(entry->get<std::string>());
    if (numbers.empty()) return std::nullopt;
    int tier = level;
    // The commander's counter cooldown follows her shield style instead of the shard level.
    if (s11f::is(unit, s11f::LegionCommander) && key == "base_duration")
        tier = std::max(1, unit.style_level("sect_shield"));
    const int last = static_cast<int>(numbers.size()) - 1;
    // Tiers count from 1 and the last number serves all higher ones: with "10 20 30", level 2
    // reads index 1 and gives 20, while level 5 is held at index 2 and gives 30.
    return numbers[static_cast<size_t>(std::clamp(tier - 1, 0, last))];
}

}  // namespace

double S11BatchCombat::shard_value(const Combatant& unit, std::string_view key, double fallback) {
    DuelLookups& lookups = unit.lookups;
    if (!lookups.active) return read_shard_value(unit, key).value_or(fallback);
    // Shard levels, style levels and the parameter table stay as they are for the duel.
    if (lookups.batchGeneration != cache().generation) {
        // The same clearing as in `remembered`, because either function may be the first to run
        // after a table change. Clearing just the shards and then storing the new generation would
        // leave old pointers in `batchValues`.
        lookups.batchValues.clear();
        lookups.batchHints.fill(-1);
        lookups.batchShards.clear();
        lookups.batchGeneration = cache().generation;
    }
    for (const auto& [known, value] : lookups.batchShards)
        if (known == key) return value.value_or(fallback);
    // A missing value is stored as well, as an empty optional, so it is not searched for again.
    // The fallback stays outside because it may differ from caller to caller.
    lookups.batchShards.emplace_back(std::string(key), read_shard_value(unit, key));
    return lookups.batchShards.back().second.value_or(fallback);
}

double S11BatchCombat::shard(Combatant& unit, std::string_view key, double fallback) {
    return shard_value(unit, key, fallback);
}

bool S11BatchCombat::roll(CombatService& service, double chance) {
    // The comparison is strict: a draw of 0.25 becomes 25, which fails a chance of 25 and passes
    // one of 26. A number is drawn whatever the chance is, even 0.
    return service._rng.next_number() * 100.0 < chance;
}

bool S11BatchCombat::_resolve_has(const Combatant& unit) {
    DuelLookups& lookups = unit.lookups;
    bool carried = false;
    // The id alone is not enough: the fighter's own passive must also list the batch logic, so a
    // batch hero without it counts as not having the module.
    if (is_batch_id(unit.gladiatorId)) {
        for (const Dict& entry : dict::get_array(unit.heroPassive, "logics"))
            if (dict::text_view(entry, "logic") == "s11_batch_passive") carried = true;
    }
    if (lookups.active) lookups.batchPassive = carried ? 1 : 0;
    return carried;
}

unsigned S11BatchCombat::acting_hooks(const Combatant& unit) {
    // Each bit follows the first checks of its hook, which stay as they are for a duel.
    if (!is_batch(unit)) return 0;
    const int hero = s11f::hero(unit);
    unsigned hooks = 0;
    // The conditions differ in width: Speed goes by the hero alone, ManaGain also needs the
    // passive and HealingBonus also needs talent "3".
    if (hero == s11f::Antimage && _has(unit)) hooks |= ManaGain;
    if (hero == s11f::FacelessVoid) hooks |= ManaRegenBonus;
    if (hero == s11f::PhantomAssassin || hero == s11f::FacelessVoid ||
        hero == s11f::TrollWarlord || hero == s11f::Bloodseeker || hero == s11f::Axe ||
        hero == s11f::Antimage || hero == s11f::Huskar)
        hooks |= Speed;
    if (hero == s11f::Bloodseeker && chosen(unit, "3")) hooks |= HealingBonus;
    if (hero == s11f::OmniKnight) hooks |= NoteHeal;
    if (_has(unit)) hooks |= Tick | Event;
    // The hit hooks give the plain answers for every fighter that is none of the heroes.
    hooks |= Hits;
    return hooks;
}

bool S11BatchCombat::has(const Combatant& unit) {
    return _has(unit);
}

// --- outside duels -------------------------------------------------------------------------

bool S11BatchCombat::prepares(const Dict& state) {
    return state.is_object() && dict::get_string(state, "gladiatorId") == "lich" &&
           dict::get_int(dict::get_object(state, "shard_levels"), "lich_shard") > 0;
}

void S11BatchCombat::prepare_state(Dict& state) {
    if (!prepares(state)) return;
    const Dict& hero = HeroDB::get_hero("lich");
    bool marked = false;
    // The hero's database record decides here, as the state itself is only checked for id and
    // shard level.
    for (const Dict& entry : dict::get_array(dict::get_object(hero, "passive"), "logics"))
        if (dict::get_string(entry, "logic") == "s11_batch_passive") marked = true;
    if (!marked) return;
    Dict& progress = state["s11Progress"];
    if (!progress.is_object()) progress = Dict::object();
    // A state that already carries the mark leaves before its cards are counted, whatever the deck
    // holds now.
    if (dict::get_bool(progress, "lichBoneChillGranted")) return;
    Dict& cards = state["cards"];
    if (!cards.is_array()) cards = Dict::array();
    int copies = 0;
    for (const Dict& card : cards)
        if (card.is_string() && card.get_ref<const std::string&>() == "bone_chill") ++copies;
    if (copies < GameConfig::MAX_COPIES_RARE) cards.push_back("bone_chill");
    progress["lichBoneChillGranted"] = true;
}

void S11BatchCombat::merge_combat_progress(Dict& state, const Dict& incoming) {
    Dict merged = dict::get_object(state, "s11Progress");
    // Takes the higher count instead of adding: 4 in the state and 3 incoming stays 4, so merging
    // the same result twice changes nothing. No other incoming progress is copied.
    if (const Dict* executions = dict::find(incoming, "axeExecutions");
        executions && executions->is_number())
        merged["axeExecutions"] =
            std::max(dict::get_int(merged, "axeExecutions"), dict::as_int(*executions));
    state["s11Progress"] = std::move(merged);
}

void S11BatchCombat::round_progress(Dict& state, std::string_view outcome) {
    Dict progress = dict::get_object(state, "s11Progress");
    // A stand-in fighter: player states carry no ultimate power, so "_ulti" scales by 1.
    Combatant hero;
    hero.gladiatorId = dict::get_string(state, "gladiatorId");
    hero.talentIds = dict::get_array(state, "talents");
    const bool win = outcome == "win";
    if (s11f::is(hero, s11f::Axe) && chosen(hero, "4")) {
        // With a "stack" of 2 and a "win_stack" of 3, a win adds 5 and any other outcome adds 2.
        // Unlike the merge above, this adds up at every call, so it must run once per round.
        double gain = talent(hero, "4", "stack");
        if (win) gain += talent(hero, "4", "win_stack");
        progress["axeShield"] = dict::get_float(progress, "axeShield") + gain;
    }
    if (s11f::is(hero, s11f::LegionCommander) && chosen(hero, "7") && win)
        progress["legionShieldBonus"] =
            dict::get_float(progress, "legionShieldBonus") + talent(hero, "7", "add_value");
    state["s11Progress"] = std::move(progress);
}

// --- shared operations ---------------------------------------------------------------------

double S11BatchCombat::deal(CombatService& service, Combatant& source, Combatant& target,
                            double amount, std::string_view kind, std::string_view key) {
    // A zero or negative amount, or a dead fighter on either side, ends here with no record, no
    // heal and no random draw.
    if (amount <= 0.0 || !alive(source) || !alive(target)) return 0.0;
    const double boost = elapsed_damage_boost(source);
    if (boost > 0.0) amount *= 1.0 + boost / 100.0;
    // The roll stands last so that a random number is drawn only for Lina's magic damage while the
    // cloak runs. The doubling comes on top of the boost: 100 with a boost of 20 becomes 120, then
    // 240.
    if (kind == "magic" && s11f::is(source, s11f::Lina) &&
        source.combatElapsed < s11f::num(source, F::s11FlameCloakUntil) &&
        roll(service, shard_value(source, "magical_crit")))
        amount *= 2.0;
    double dealt;
    if (kind == "pure")
        dealt = service._apply_direct_damage(target, amount, false);
    else
        dealt = service._apply_damage(target, amount, kind == "magic");
    // The record and the heal below use what the service reports as dealt, not the amount asked
    // for.
    service._record_damage(source, target, key, dealt, kind);
    // The heal is a share of the damage with a cap: 200 dealt at a "reply_pct" of 10 would give
    // 20, but a "reply_max" of 15 limits it to 15. Pure damage the hero deals to itself heals
    // nothing.
    if (s11f::is(source, s11f::Bloodseeker) && kind == "pure" && dealt > 0.0 && &target != &source)
        service._heal(source,
                      std::min(p(source, "reply_max"), dealt * p(source, "reply_pct") / 100.0),
                      target, source.combatElapsed, "bloodseeker_talent");
    return dealt;
}

void S11BatchCombat::effect(Combatant& unit, std::string_view name, double elapsed, double duration,
                            double interval, double scale) {
    std::vector<BatchEffect>& effects = unit.fields.effects;
    // These three run once at a time: a new start only moves the end, and never to an earlier
    // time. Started at 10 for 4 seconds, one that already ends at 15 keeps 15. Its next firing,
    // interval and scale stay as they were. Other effects are added side by side, even under the
    // same name.
    if (name == "blade_fury" || name == "fiery_soul" || name == "bloodrage") {
        for (BatchEffect& running : effects) {
            if (running.name != name) continue;
            running.until = std::max(running.until, elapsed + duration);
            return;
        }
    }
    // The first firing uses the interval as given, while the stored one is at least 0.05, because
    // a repeat step of 0 would never move the next firing forward.
    effects.push_back({std::string(name), elapsed + duration, elapsed + interval,
                       std::max(interval, 0.05), scale});
}

double S11BatchCombat::cleanse(Combatant& unit, double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    double total = 0.0;
    // At a fraction of 0.5, stacks of 8, 6 and 10 lose 4, 3 and 5, and the total is 12. Each kind
    // is noted separately under its own key.
    const auto take = [&](double& stacks, std::string_view key) {
        const double removed = stacks * f;
        stacks -= removed;
        note_removed(unit, key, removed);
        total += removed;
    };
    take(unit.frostStacks, "frostStacks");
    take(unit.poisonStacks, "poisonStacks");
    // The per-source rows shrink by the same share to stay in step with `poisonStacks`. They are
    // not added to the total, which already counts that poison.
    for (PoisonSource& row : unit.poisonSourcesOrder) row.stacks *= 1.0 - f;
    take(unit.vulnerability, "vulnerability");
    return total;
}

void S11BatchCombat::note_removed(Combatant& unit, std::string_view key, double amount) {
    CombatHooks::note_removed(unit, key, amount);
}

void S11BatchCombat::attack_modifier(Combatant& unit, double amount, double duration,
                                     double elapsed) {
    // Each call adds an entry of its own with an absolute end time; it neither replaces nor
    // prolongs an earlier one.
    unit.tempAttacks.push_back({amount, elapsed + duration});
}

void S11BatchCombat::lock(CombatService& service, Combatant& source, Combatant& target,
                          double duration, double elapsed) {
    if (duration <= 0.0) return;
    service._apply_control(target, "lock", duration, elapsed);
    // The window on the source follows the duration asked for, whatever the control call made of
    // it on the target. The maximum keeps a short lock from cutting a longer window.
    if (chosen(source, "9"))
        s11f::set(source, F::s11LockStealUntil,
                  std::max(s11f::num(source, F::s11LockStealUntil), elapsed + duration));
}

// --- display rows of the module's source keys ----------------------------------------------

Dict S11BatchCombat::source_meta(std::string_view key) {
    const std::string_view* hero = nullptr;
    for (const std::string_view& candidate : IDS) {
        // The underscore must follow the id directly, so "axe_x" belongs to "axe" but "axes_x"
        // does not, and neither does the bare id.
        if (key.size() > candidate.size() && key.substr(0, candidate.size()) == candidate &&
            key[candidate.size()] == '_') {
            hero = &candidate;
            break;
        }
    }
    // An empty object tells the caller that the key carries no batch hero's prefix.
    if (!hero) return Dict::object();
    const bool ultimate = key.find("ult") != std::string_view::npos;
    const Dict& record = HeroDB::get_hero(std::string(*hero));
    std::string name;
    if (key == "phantom_assassin_knives")
        name = "Веер клинков";
    else if (key == "bloodseeker_rupture")
        name = "Кровавый след";
    else if (key == "faceless_void_shard")
        name = "Эхо времени";
    else if (key == "windrunner_shard")
        name = "Пронизывающий выстрел";
    else
        name = dict::get_string(dict::get_object(record, ultimate ? "ultimate" : "passive"), "name",
                                std::string(key));
    // Covers a record whose name is present but empty, so the row shows the key rather than a
    // blank.
    if (name.empty()) name = std::string(key);
    std::string style = "sect_ulti";
    if (!ultimate) {
        const Dict& styles = dict::get_array(record, "styles");
        style =
            !styles.empty() && styles[0].is_string() ? styles[0].get<std::string>() : "sect_attack";
    }
    const StyleVisual* visual = &GameConfig::style_visual(style);
    // A style whose visual has no id borrows the icon and color of "sect_attack", but "styleId"
    // below still reports the original style.
    if (visual->id.empty()) visual = &GameConfig::style_visual("sect_attack");
    return {{"name", name}, {"icon", visual->icon}, {"color", visual->color}, {"styleId", style}};
}
