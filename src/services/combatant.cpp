#include "services/combatant.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "core/game_config.h"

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

using dict::get_bool;
using dict::get_float;
using dict::get_int;
using dict::get_string;

// A mechanics field the record carries, handed to the typed field: single numbers (and
// flags) and the spinyback's two lists. False for any other key, which stays in `ext`.
bool take_mechanic_field(MechanicFields& fields, const std::string& key, const Dict& value) {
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
const std::unordered_set<std::string>& typed_keys() {
    static const std::unordered_set<std::string> keys{"playerId",
                                                      "name",
                                                      "gladiatorId",
                                                      "gladiatorName",
                                                      "slot",
                                                      "hp",
                                                      "maxHp",
                                                      "shield",
                                                      "wardHp",
                                                      "wardMaxHp",
                                                      "wardShare",
                                                      "wardAttack",
                                                      "wardInterval",
                                                      "wardNextAttackAt",
                                                      "mana",
                                                      "maxMana",
                                                      "manaRegenPerSecond",
                                                      "regenPerSecond",
                                                      "healingPowerFlat",
                                                      "damage",
                                                      "attackSpeed",
                                                      "attackIntervalReduce",
                                                      "critChance",
                                                      "bonusCritChance",
                                                      "critMultiplier",
                                                      "evasionChance",
                                                      "bonusEvasion",
                                                      "evasionDamageReduction",
                                                      "lifestealPct",
                                                      "attackDamagePct",
                                                      "bonusAttackSpeedPct",
                                                      "ultimateAttackSpeedPct",
                                                      "ursaTempoPct",
                                                      "slowPct",
                                                      "slowUntil",
                                                      "manaRegenDebuffPct",
                                                      "manaRegenDebuffUntil",
                                                      "damageReducePct",
                                                      "damageReduceUntil",
                                                      "ultimateAttacksLeft",
                                                      "ultActiveUntil",
                                                      "ursaKeepVulnerability",
                                                      "ursaBonusDamage",
                                                      "stunUntil",
                                                      "silenceUntil",
                                                      "disarmUntil",
                                                      "lockUntil",
                                                      "frostStacks",
                                                      "furyStacks",
                                                      "poisonStacks",
                                                      "vulnerability",
                                                      "permanentVulnerability",
                                                      "chaosPoints",
                                                      "poisonTickSeconds",
                                                      "nextPoisonTickAt",
                                                      "tranceThreshold",
                                                      "tranceLifesteal",
                                                      "tranceAttackSpeed",
                                                      "tranceDuration",
                                                      "soulDuration",
                                                      "soulHpPct",
                                                      "heroLevel",
                                                      "styleLevels",
                                                      "styleCounts",
                                                      "styleXp",
                                                      "ultimatePowerPercent",
                                                      "souls",
                                                      "heroPassive",
                                                      "heroUltimate",
                                                      "talentLogics",
                                                      "talentIds",
                                                      "shardLevels",
                                                      "nextPassiveAt",
                                                      "cardCounts",
                                                      "s11PermanentShield",
                                                      "s11PermanentFrost",
                                                      "s11PermanentFury",
                                                      "s11FuryGainBonus",
                                                      "s11TrollMelee",
                                                      "s11Progress",
                                                      "viperMagicResistancePct",
                                                      "viperSpellLifestealPct",
                                                      "viperStrikeUntil",
                                                      "viperAttackSlow",
                                                      "viperBaseManaCut",
                                                      "hudStats",
                                                      "hudLevel"};
    return keys;
}

Dict object_or_empty(const Dict& d, std::string_view key) {
    return dict::get_object(d, key);
}

}  // namespace

Combatant Combatant::from_dict(const Dict& d) {
    Combatant c;
    c.playerId = get_string(d, "playerId");
    c.name = get_string(d, "name");
    c.gladiatorId = get_string(d, "gladiatorId");
    c.gladiatorName = get_string(d, "gladiatorName");
    c.slot = get_int(d, "slot");
    c.maxHp = get_float(d, "maxHp");
    c.hp = get_float(d, "hp", c.maxHp);
    c.shield = get_float(d, "shield");
    c.wardHp = get_float(d, "wardHp");
    c.wardMaxHp = get_float(d, "wardMaxHp", c.wardHp);
    c.wardShare = get_float(d, "wardShare", GameConfig::WARD_DAMAGE_SHARE_PERCENT);
    c.wardAttack = get_float(d, "wardAttack");
    c.wardInterval = get_float(d, "wardInterval", GameConfig::WARD_ATTACK_INTERVAL);
    c.wardNextAttackAt = get_float(d, "wardNextAttackAt", c.wardInterval);
    c.mana = get_float(d, "mana");
    c.maxMana = get_float(d, "maxMana", GameConfig::MANA_CAP);
    c.manaRegenPerSecond = get_float(d, "manaRegenPerSecond");
    c.regenPerSecond = get_float(d, "regenPerSecond");
    c.healingPowerFlat = get_float(d, "healingPowerFlat");
    c.damage = get_float(d, "damage");
    c.attackSpeed = get_float(d, "attackSpeed", 1.0);
    c.attackIntervalReduce = get_float(d, "attackIntervalReduce");
    c.critChance = get_float(d, "critChance");
    c.bonusCritChance = get_float(d, "bonusCritChance");
    c.critMultiplier = get_float(d, "critMultiplier", GameConfig::BASE_CRIT_MULTIPLIER);
    c.evasionChance = get_float(d, "evasionChance");
    c.bonusEvasion = get_float(d, "bonusEvasion");
    c.evasionDamageReduction =
        get_float(d, "evasionDamageReduction", GameConfig::BASE_EVASION_DAMAGE_REDUCTION);
    c.lifestealPct = get_float(d, "lifestealPct");
    c.attackDamagePct = get_float(d, "attackDamagePct");
    c.bonusAttackSpeedPct = get_float(d, "bonusAttackSpeedPct");
    c.ultimateAttackSpeedPct = get_float(d, "ultimateAttackSpeedPct");
    c.ursaTempoPct = get_float(d, "ursaTempoPct");
    c.slowPct = get_float(d, "slowPct");
    c.slowUntil = get_float(d, "slowUntil");
    c.manaRegenDebuffPct = get_float(d, "manaRegenDebuffPct");
    c.manaRegenDebuffUntil = get_float(d, "manaRegenDebuffUntil");
    c.damageReducePct = get_float(d, "damageReducePct");
    c.damageReduceUntil = get_float(d, "damageReduceUntil");
    c.ultimateAttacksLeft = get_int(d, "ultimateAttacksLeft");
    c.ultActiveUntil = get_float(d, "ultActiveUntil");
    c.ursaKeepVulnerability = get_bool(d, "ursaKeepVulnerability");
    c.ursaBonusDamage = get_float(d, "ursaBonusDamage");
    c.stunUntil = get_float(d, "stunUntil");
    c.silenceUntil = get_float(d, "silenceUntil");
    c.disarmUntil = get_float(d, "disarmUntil");
    c.lockUntil = get_float(d, "lockUntil");
    c.frostStacks = get_float(d, "frostStacks");
    c.furyStacks = get_float(d, "furyStacks");
    c.poisonStacks = get_float(d, "poisonStacks");
    c.vulnerability = get_float(d, "vulnerability");
    c.permanentVulnerability = get_float(d, "permanentVulnerability");
    c.chaosPoints = get_float(d, "chaosPoints");
    c.poisonTickSeconds = get_float(d, "poisonTickSeconds", GameConfig::POISON_BASE_TICK_SECONDS);
    if (const Dict* next = dict::find(d, "nextPoisonTickAt"); next && next->is_number())
        c.nextPoisonTickAt = next->get<double>();
    c.tranceThreshold = get_float(d, "tranceThreshold");
    c.tranceLifesteal = get_float(d, "tranceLifesteal");
    c.tranceAttackSpeed = get_float(d, "tranceAttackSpeed");
    c.tranceDuration = get_float(d, "tranceDuration");
    c.soulDuration = get_float(d, "soulDuration");
    c.soulHpPct = get_float(d, "soulHpPct");
    c.heroLevel = get_int(d, "heroLevel", 1);
    c.styleLevels = object_or_empty(d, "styleLevels");
    for (size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i)
        c.styleLevelByIndex[i] = get_int(c.styleLevels, GameConfig::STYLE_IDS[i]);
    c.styleCounts = object_or_empty(d, "styleCounts");
    c.styleXp = object_or_empty(d, "styleXp");
    c.ultimatePowerPercent = get_float(d, "ultimatePowerPercent");
    c.souls = get_float(d, "souls");
    c.heroPassive = object_or_empty(d, "heroPassive");
    c.heroUltimate = object_or_empty(d, "heroUltimate");
    c.talentLogics = dict::get_array(d, "talentLogics");
    c.talentIds = dict::get_array(d, "talentIds");
    c.shardLevels = object_or_empty(d, "shardLevels");
    if (const Dict* next = dict::find(d, "nextPassiveAt"); next && next->is_number())
        c.nextPassiveAt = next->get<double>();
    for (const auto& [card_id, copies] : dict::get_object(d, "cardCounts").items())
        c.cardCounts.items.emplace_back(card_id, dict::as_int(copies));
    c.s11PermanentShield = get_float(d, "s11PermanentShield");
    c.s11PermanentFrost = get_float(d, "s11PermanentFrost");
    c.s11PermanentFury = get_float(d, "s11PermanentFury");
    c.s11FuryGainBonus = get_float(d, "s11FuryGainBonus");
    c.s11TrollMelee = get_bool(d, "s11TrollMelee");
    c.s11Progress = object_or_empty(d, "s11Progress");
    c.viperMagicResistancePct = get_float(d, "viperMagicResistancePct");
    c.viperSpellLifestealPct = get_float(d, "viperSpellLifestealPct");
    c.viperStrikeUntil = get_float(d, "viperStrikeUntil");
    c.viperAttackSlow = get_float(d, "viperAttackSlow");
    c.viperBaseManaCut = get_float(d, "viperBaseManaCut");
    c.hudStats = object_or_empty(d, "hudStats");
    c.hudLevel = get_int(d, "hudLevel", 1);
    if (d.is_object()) {
        const auto& typed = typed_keys();
        for (const auto& [key, value] : d.items()) {
            if (typed.count(key)) continue;
            if (take_mechanic_field(c.fields, key, value)) continue;
            c.ext[key] = value;
        }
    }
    return c;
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

bool Combatant::event_flag(DuelEvent event, std::string_view name) const {
    if (event != DuelEvent::Other) return (eventBits >> static_cast<unsigned>(event)) & 1u;
    return std::find(eventFlags.begin(), eventFlags.end(), name) != eventFlags.end();
}

void Combatant::set_event_flag(DuelEvent event, std::string_view name, bool on) {
    if (event != DuelEvent::Other) {
        const uint32_t bit = 1u << static_cast<unsigned>(event);
        eventBits = on ? eventBits | bit : eventBits & ~bit;
        return;
    }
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
