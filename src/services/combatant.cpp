#include "services/combatant.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/string_hash.h"
#include "data/game_config.h"

const Dict& VisualEventList::dict() const {
    auto& records = built_.get_ref<Dict::array_t&>();
    if (taken_ > 0) {
        for (size_t e = 0; e < records.size(); ++e)
            if (records[e].is_null()) records[e] = _make(e);
        taken_ = 0;
    }
    if (records.size() >= events_.size()) return built_;
    records.reserve(events_.size());
    for (size_t e = records.size(); e < events_.size(); ++e) records.push_back(_make(e));
    return built_;
}

Dict VisualEventList::take(size_t i) const {
    auto& records = built_.get_ref<Dict::array_t&>();
    if (i >= records.size() || records[i].is_null()) return _make(i);
    ++taken_;
    return std::move(records[i]);
}

Dict VisualEventList::_make(size_t e) const {
    const Event& source = events_[e];
    Dict event = Dict::object();
    // Room for every key: an ordered object that grows copies what it holds. The five
    // own keys differ, so they go in without a search.
    Dict::object_t& members = event.get_ref<Dict::object_t&>();
    members.reserve(5 + (source.data.is_object() ? source.data.size() : 0));
    const std::string number = std::to_string(source.number);
    std::string id;
    id.reserve(source.sourceId.size() + 1 + number.size());
    id.append(source.sourceId).append(1, ':').append(number);
    members.emplace_back("id", std::move(id));
    members.emplace_back("type", source.type);
    members.emplace_back("elapsed", source.elapsed);
    members.emplace_back("sourceId", source.sourceId);
    members.emplace_back("targetId", source.targetId);
    if (source.data.is_object()) {
        // A data key that repeats an own key sets it; any other goes last, as setting
        // the key would put it.
        constexpr size_t own = 5;
        std::vector<Dict::object_t::value_type>& fields = members;
        for (const auto& [key, value] : source.data.get_ref<const Dict::object_t&>()) {
            size_t at = 0;
            while (at < own && fields[at].first != key) ++at;
            if (at < own)
                fields[at].second = value;
            else
                members.emplace_back(key, value);
        }
    }
    return event;
}

StatRow* StatBlock::find(std::string_view key) {
    const auto matches = [key](const StatRow& row) {
        return row.key.size() == key.size() &&
               std::memcmp(row.key.data(), key.data(), key.size()) == 0;
    };
    if (hint < rows.size() && matches(rows[hint])) return &rows[hint];
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!matches(rows[i])) continue;
        hint = i;
        return &rows[i];
    }
    return nullptr;
}

namespace {

// A mechanics field the record carries, handed to the typed field: single numbers (and
// flags) and the spinyback's two lists. False for any other key, which stays in `ext`.
bool take_mechanic_field(MechanicFields& fields, std::string_view key, const Dict& value) {
    MechanicField field;
    if (MechanicFields::field_of(key, field)) {
        // Anything but a number reads as the caller's default, as an unwritten field does.
        if (value.is_number() || value.is_boolean()) fields.set(field, dict::as_float(value));
        return true;
    }
    if (key == "spinyWarpath") {
        if (value.is_array())
            for (const Dict& until : value) fields.spinyWarpath.push_back(dict::as_float(until));
        return true;
    }
    if (key == "spinySlows") {
        if (value.is_array())
            for (const Dict& slow : value)
                fields.spinySlows.push_back(
                    {dict::get_float(slow, "pct"), dict::get_float(slow, "until")});
        return true;
    }
    return false;
}

// Keys read into typed fields; every other key of the record lands in `ext`.
// clang-format off
#define VARNHOLT_COMBATANT_KEYS(X)                                                             \
    X(playerId) X(name) X(gladiatorId) X(gladiatorName) X(slot) X(hp) X(maxHp) X(shield)       \
    X(wardHp) X(wardMaxHp) X(wardShare) X(wardAttack) X(wardInterval) X(wardNextAttackAt)      \
    X(mana) X(maxMana) X(manaRegenPerSecond) X(regenPerSecond) X(healingPowerFlat) X(damage)   \
    X(attackSpeed) X(attackIntervalReduce) X(critChance) X(bonusCritChance) X(critMultiplier)  \
    X(evasionChance) X(bonusEvasion) X(evasionDamageReduction) X(lifestealPct)                 \
    X(attackDamagePct) X(bonusAttackSpeedPct) X(ultimateAttackSpeedPct) X(ursaTempoPct)        \
    X(slowPct) X(slowUntil) X(manaRegenDebuffPct) X(manaRegenDebuffUntil) X(damageReducePct)   \
    X(damageReduceUntil) X(ultimateAttacksLeft) X(ultActiveUntil) X(ursaKeepVulnerability)     \
    X(ursaBonusDamage) X(stunUntil) X(silenceUntil) X(disarmUntil) X(lockUntil) X(frostStacks) \
    X(furyStacks) X(poisonStacks) X(vulnerability) X(permanentVulnerability) X(chaosPoints)    \
    X(poisonTickSeconds) X(nextPoisonTickAt) X(tranceThreshold) X(tranceLifesteal)             \
    X(tranceAttackSpeed) X(tranceDuration) X(soulDuration) X(soulHpPct) X(heroLevel)           \
    X(styleLevels) X(styleCounts) X(styleXp) X(ultimatePowerPercent) X(souls) X(heroPassive)   \
    X(heroUltimate) X(talentLogics) X(talentIds) X(shardLevels) X(nextPassiveAt) X(cardCounts) \
    X(s11PermanentShield) X(s11PermanentFrost) X(s11PermanentFury) X(s11FuryGainBonus)         \
    X(s11TrollMelee) X(s11Progress) X(viperMagicResistancePct) X(viperSpellLifestealPct)       \
    X(viperStrikeUntil) X(viperAttackSlow) X(viperBaseManaCut) X(hudStats) X(hudLevel)
// clang-format on

enum class Key : uint8_t {
#define VARNHOLT_KEY_ENUM(name) name,
    VARNHOLT_COMBATANT_KEYS(VARNHOLT_KEY_ENUM)
#undef VARNHOLT_KEY_ENUM
        Count_
};

// Asked for every key of every fighter built: hashed word by word (StringHash), not byte by byte.
using TypedKeys = std::unordered_map<std::string_view, Key, StringHash, std::equal_to<>>;

const TypedKeys& typed_keys() {
    static const TypedKeys keys{
#define VARNHOLT_KEY_NAME(name) {#name, Key::name},
        VARNHOLT_COMBATANT_KEYS(VARNHOLT_KEY_NAME)
#undef VARNHOLT_KEY_NAME
    };
    return keys;
}

// The values of the typed keys a record carries, found in one walk over it; each reader
// answers as the dict reader of the same name does for that record.
class TypedValues {
  public:
    explicit TypedValues(const Dict* const* values) : values_(values) {}
    const Dict* find(Key key) const { return values_[static_cast<size_t>(key)]; }
    double get_float(Key key, double fallback = 0.0) const {
        const Dict* v = find(key);
        return v ? dict::as_float(*v, fallback) : fallback;
    }
    int get_int(Key key, int fallback = 0) const {
        const Dict* v = find(key);
        return v ? dict::as_int(*v, fallback) : fallback;
    }
    bool get_bool(Key key) const {
        const Dict* v = find(key);
        if (!v) return false;
        if (v->is_boolean()) return v->get<bool>();
        if (v->is_number()) return dict::as_float(*v) != 0.0;
        return false;
    }
    std::string get_string(Key key) const {
        const Dict* v = find(key);
        return v && v->is_string() ? v->get<std::string>() : std::string();
    }
    const Dict& get_object(Key key) const {
        const Dict* v = find(key);
        return v && v->is_object() ? *v : dict::empty_object();
    }

    // The object or array under key as get_object or get_array gives it; taken over
    // instead of copied when the record is the reader's to empty.
    Dict object(Key key, bool take) const { return taken(key, take, true); }
    Dict array(Key key, bool take) const { return taken(key, take, false); }

  private:
    Dict taken(Key key, bool take, bool object) const {
        const Dict* v = find(key);
        if (!v || (object ? !v->is_object() : !v->is_array()))
            return object ? Dict::object() : Dict::array();
        if (take) return std::move(*const_cast<Dict*>(v));
        return *v;
    }

    const Dict* const* values_;
};

// A key that is not a typed one: a mechanics field is taken, any other lands in `ext` (moved
// out with `take`).
void read_other_key(Combatant& c, std::string_view key, const Dict& value, bool take) {
    if (take_mechanic_field(c.fields, key, value)) return;
    Dict& slot = c.ext[std::string(key)];
    if (take)
        slot = std::move(const_cast<Dict&>(value));
    else
        slot = value;
}

// One key of a record: a typed key's value is noted in `found` (read by read_typed), any
// other is read_other_key's.
void read_key(Combatant& c, const Dict** found, std::string_view key, const Dict& value,
              bool take) {
    const auto& typed = typed_keys();
    if (const auto it = typed.find(key); it != typed.end()) {
        found[static_cast<size_t>(it->second)] = &value;
        return;
    }
    read_other_key(c, key, value, take);
}

void read_typed(Combatant& c, const Dict* const* found, bool take);

// Reads the record; with `take` its values are moved out instead of copied, so the record
// must be the caller's own and is left emptied.
Combatant read_record(const Dict& record, bool take) {
    Combatant c{Combatant::Unfilled{}};
    std::array<const Dict*, static_cast<size_t>(Key::Count_)> found{};
    if (record.is_object())
        for (const auto& [key, value] : record.items()) read_key(c, found.data(), key, value, take);
    read_typed(c, found.data(), take);
    return c;
}

// The typed keys noted by read_key, each as its dict reader reads it, in a fixed order (some
// defaults are other fields).
void read_typed(Combatant& c, const Dict* const* found, bool take) {
    const TypedValues d(found);
    c.playerId = d.get_string(Key::playerId);
    c.name = d.get_string(Key::name);
    c.gladiatorId = d.get_string(Key::gladiatorId);
    c.gladiatorName = d.get_string(Key::gladiatorName);
    c.slot = d.get_int(Key::slot);
    c.maxHp = d.get_float(Key::maxHp);
    c.hp = d.get_float(Key::hp, c.maxHp);
    c.shield = d.get_float(Key::shield);
    c.wardHp = d.get_float(Key::wardHp);
    c.wardMaxHp = d.get_float(Key::wardMaxHp, c.wardHp);
    c.wardShare = d.get_float(Key::wardShare, GameConfig::WARD_DAMAGE_SHARE_PERCENT);
    c.wardAttack = d.get_float(Key::wardAttack);
    c.wardInterval = d.get_float(Key::wardInterval, GameConfig::WARD_ATTACK_INTERVAL);
    c.wardNextAttackAt = d.get_float(Key::wardNextAttackAt, c.wardInterval);
    c.mana = d.get_float(Key::mana);
    c.maxMana = d.get_float(Key::maxMana, GameConfig::MANA_CAP);
    c.manaRegenPerSecond = d.get_float(Key::manaRegenPerSecond);
    c.regenPerSecond = d.get_float(Key::regenPerSecond);
    c.healingPowerFlat = d.get_float(Key::healingPowerFlat);
    c.damage = d.get_float(Key::damage);
    c.attackSpeed = d.get_float(Key::attackSpeed, 1.0);
    c.attackIntervalReduce = d.get_float(Key::attackIntervalReduce);
    c.critChance = d.get_float(Key::critChance);
    c.bonusCritChance = d.get_float(Key::bonusCritChance);
    c.critMultiplier = d.get_float(Key::critMultiplier, GameConfig::BASE_CRIT_MULTIPLIER);
    c.evasionChance = d.get_float(Key::evasionChance);
    c.bonusEvasion = d.get_float(Key::bonusEvasion);
    c.evasionDamageReduction =
        d.get_float(Key::evasionDamageReduction, GameConfig::BASE_EVASION_DAMAGE_REDUCTION);
    c.lifestealPct = d.get_float(Key::lifestealPct);
    c.attackDamagePct = d.get_float(Key::attackDamagePct);
    c.bonusAttackSpeedPct = d.get_float(Key::bonusAttackSpeedPct);
    c.ultimateAttackSpeedPct = d.get_float(Key::ultimateAttackSpeedPct);
    c.ursaTempoPct = d.get_float(Key::ursaTempoPct);
    c.slowPct = d.get_float(Key::slowPct);
    c.slowUntil = d.get_float(Key::slowUntil);
    c.manaRegenDebuffPct = d.get_float(Key::manaRegenDebuffPct);
    c.manaRegenDebuffUntil = d.get_float(Key::manaRegenDebuffUntil);
    c.damageReducePct = d.get_float(Key::damageReducePct);
    c.damageReduceUntil = d.get_float(Key::damageReduceUntil);
    c.ultimateAttacksLeft = d.get_int(Key::ultimateAttacksLeft);
    c.ultActiveUntil = d.get_float(Key::ultActiveUntil);
    c.ursaKeepVulnerability = d.get_bool(Key::ursaKeepVulnerability);
    c.ursaBonusDamage = d.get_float(Key::ursaBonusDamage);
    c.stunUntil = d.get_float(Key::stunUntil);
    c.silenceUntil = d.get_float(Key::silenceUntil);
    c.disarmUntil = d.get_float(Key::disarmUntil);
    c.lockUntil = d.get_float(Key::lockUntil);
    c.frostStacks = d.get_float(Key::frostStacks);
    c.furyStacks = d.get_float(Key::furyStacks);
    c.poisonStacks = d.get_float(Key::poisonStacks);
    c.vulnerability = d.get_float(Key::vulnerability);
    c.permanentVulnerability = d.get_float(Key::permanentVulnerability);
    c.chaosPoints = d.get_float(Key::chaosPoints);
    c.poisonTickSeconds = d.get_float(Key::poisonTickSeconds, GameConfig::POISON_BASE_TICK_SECONDS);
    if (const Dict* next = d.find(Key::nextPoisonTickAt); next && next->is_number())
        c.nextPoisonTickAt = next->get<double>();
    c.tranceThreshold = d.get_float(Key::tranceThreshold);
    c.tranceLifesteal = d.get_float(Key::tranceLifesteal);
    c.tranceAttackSpeed = d.get_float(Key::tranceAttackSpeed);
    c.tranceDuration = d.get_float(Key::tranceDuration);
    c.soulDuration = d.get_float(Key::soulDuration);
    c.soulHpPct = d.get_float(Key::soulHpPct);
    c.heroLevel = d.get_int(Key::heroLevel, 1);
    c.styleLevels = d.object(Key::styleLevels, take);
    c.index_style_levels();
    c.styleCounts = d.object(Key::styleCounts, take);
    c.styleXp = d.object(Key::styleXp, take);
    c.ultimatePowerPercent = d.get_float(Key::ultimatePowerPercent);
    c.souls = d.get_float(Key::souls);
    c.heroPassive = d.object(Key::heroPassive, take);
    c.heroUltimate = d.object(Key::heroUltimate, take);
    c.talentLogics = d.array(Key::talentLogics, take);
    c.talentIds = d.array(Key::talentIds, take);
    c.shardLevels = d.object(Key::shardLevels, take);
    if (const Dict* next = d.find(Key::nextPassiveAt); next && next->is_number())
        c.nextPassiveAt = next->get<double>();
    for (const auto& [card_id, copies] : d.get_object(Key::cardCounts).items())
        c.cardCounts.items.emplace_back(card_id, dict::as_int(copies));
    c.s11PermanentShield = d.get_float(Key::s11PermanentShield);
    c.s11PermanentFrost = d.get_float(Key::s11PermanentFrost);
    c.s11PermanentFury = d.get_float(Key::s11PermanentFury);
    c.s11FuryGainBonus = d.get_float(Key::s11FuryGainBonus);
    c.s11TrollMelee = d.get_bool(Key::s11TrollMelee);
    c.s11Progress = d.object(Key::s11Progress, take);
    c.viperMagicResistancePct = d.get_float(Key::viperMagicResistancePct);
    c.viperSpellLifestealPct = d.get_float(Key::viperSpellLifestealPct);
    c.viperStrikeUntil = d.get_float(Key::viperStrikeUntil);
    c.viperAttackSlow = d.get_float(Key::viperAttackSlow);
    c.viperBaseManaCut = d.get_float(Key::viperBaseManaCut);
    c.hudStats = d.object(Key::hudStats, take);
    c.hudLevel = d.get_int(Key::hudLevel, 1);
}

}  // namespace

Combatant::Combatant(Unfilled)
    : styleLevels(),
      styleCounts(),
      styleXp(),
      heroPassive(),
      heroUltimate(),
      talentLogics(),
      talentIds(),
      shardLevels(),
      s11Progress(),
      hudStats() {}

Combatant::~Combatant() {
    for (SharedRecord* record : {&styleLevels, &styleCounts, &styleXp, &heroPassive,
                                 &heroUltimate, &talentIds, &shardLevels, &hudStats})
        record->release();
    for (Dict* record : {&talentLogics, &s11Progress, &ext}) dict::release(*record);
}

static_assert(CombatantReader::kTypedKeys == static_cast<size_t>(Key::Count_));

CombatantReader::CombatantReader() : found_{} {}

namespace {

// A key handed to a reader at one position, with what it resolved to: a typed key or a
// mechanics field (-1: neither).
struct SeenKey {
    std::string text;
    int typed;
    int mechanic;
};

}  // namespace

void CombatantReader::put(std::string_view key, Dict&& value) {
    // The builder hands its keys over in the same order for every fighter, so the key met at
    // each position is remembered (per thread) and a repeat costs one comparison instead of a
    // lookup. A key other than the remembered one is looked up and remembered in its place.
    thread_local std::vector<SeenKey> seen;
    const size_t at = next_++;
    int typed;
    int mechanic = -1;
    if (at < seen.size() && seen[at].text == key) {
        typed = seen[at].typed;
        mechanic = seen[at].mechanic;
    } else {
        const auto& keys = typed_keys();
        const auto it = keys.find(key);
        typed = it == keys.end() ? -1 : static_cast<int>(it->second);
        MechanicField field;
        if (typed < 0 && MechanicFields::field_of(key, field)) mechanic = static_cast<int>(field);
        if (at < seen.size())
            seen[at] = {std::string(key), typed, mechanic};
        else
            seen.push_back({std::string(key), typed, mechanic});
    }
    if (typed >= 0) {
        const auto k = static_cast<size_t>(typed);
        // The slot is still empty: a swap hands the value over without a temporary.
        values_[k].swap(value);
        found_[k] = &values_[k];
        return;
    }
    if (mechanic >= 0) {
        // As take_mechanic_field reads it: anything but a number keeps the default.
        if (value.is_number() || value.is_boolean())
            c_.fields.set(static_cast<MechanicField>(mechanic), dict::as_float(value));
        return;
    }
    read_other_key(c_, key, value, true);
}

Combatant CombatantReader::finish() {
    read_typed(c_, found_.data(), true);
    return std::move(c_);
}

Combatant Combatant::from_dict(const Dict& record) {
    return read_record(record, false);
}

Combatant Combatant::from_dict(Dict&& record) {
    return read_record(record, true);
}

void Combatant::index_style_levels() {
    // Each style's level is its first member's, as dict::get_int reads it (0 for none). The
    // builders list the styles in the fixed order, so a member at its style's own place is
    // compared first.
    styleLevelByIndex.fill(0);
    if (!styleLevels.is_object()) return;
    std::array<bool, GameConfig::STYLE_IDS.size()> seen{};
    // The members as the vector they are (the map hides its subscript).
    const std::vector<Dict::object_t::value_type>& members =
        styleLevels.get().get_ref<const Dict::object_t&>();
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string& name = members[i].first;
        const int index = i < GameConfig::STYLE_IDS.size() && name == GameConfig::STYLE_IDS[i]
                              ? static_cast<int>(i)
                              : GameConfig::style_index(name);
        if (index < 0 || seen[static_cast<size_t>(index)]) continue;
        seen[static_cast<size_t>(index)] = true;
        styleLevelByIndex[static_cast<size_t>(index)] = dict::as_int(members[i].second);
    }
}

int Combatant::style_level(std::string_view style_id) const {
    const int index = GameConfig::style_index(style_id);
    return index < 0 ? 0 : styleLevelByIndex[static_cast<size_t>(index)];
}

bool Combatant::event_flag(std::string_view event) const {
    return event_flag(duel_keys::event_of(event), event);
}

void Combatant::set_event_flag(std::string_view event, bool on) {
    set_event_flag(duel_keys::event_of(event), event, on);
}

bool Combatant::_named_event_flag(std::string_view name) const {
    return std::find(eventFlags.begin(), eventFlags.end(), name) != eventFlags.end();
}

void Combatant::_set_named_event_flag(std::string_view name, bool on) {
    auto it = std::find(eventFlags.begin(), eventFlags.end(), name);
    if (on && it == eventFlags.end()) eventFlags.emplace_back(name);
    if (!on && it != eventFlags.end()) eventFlags.erase(it);
}

PoisonSource& Combatant::poison_source(std::string_view key) {
    for (auto& source : poisonSourcesOrder)
        if (source.key == key) return source;
    poisonSourcesOrder.push_back({std::string(key), 0.0});
    return poisonSourcesOrder.back();
}
