/*
 * Translates between the texts the duel's data uses and the small enums its code switches on,
 * through constant tables fixed at compile time. Events, passive totals and statistics keys are
 * stored by enum value, so going from enum to text is a plain index, while text to enum is a
 * linear search that falls back to `Other`. The returned views point at string literals and stay
 * valid for the whole run.
 */
#include "services/duel_keys.h"

#include <array>
#include <utility>

namespace {

// Position is meaning here: slot i holds the text of the event with value i, so a new event must
// take the same place in both lists. Slot 0 belongs to `Other` and has no text.
constexpr std::array<std::string_view, static_cast<size_t>(DuelEvent::Count_)> EVENT_NAMES{
    "",         "on_battle_start",  "on_attack", "on_hit",    "on_crit",
    "on_evade", "on_cast",          "on_heal",   "on_poison", "on_shield",
    "on_frost", "on_vulnerability", "on_fury",   "periodic"};

// Each logic is paired with its text, so lookup does not depend on row order.
constexpr std::array<std::pair<std::string_view, CardLogic>, 52> LOGIC_NAMES{{
    {"s11_batch_ultimate", CardLogic::BatchUltimate},
    {"viper_poison_attack", CardLogic::ViperPoisonAttack},
    {"viper_strike", CardLogic::ViperStrike},
    {"poison", CardLogic::Poison},
    {"frost", CardLogic::Frost},
    {"shield", CardLogic::Shield},
    {"vulnerability", CardLogic::Vulnerability},
    {"fury", CardLogic::Fury},
    {"chaos", CardLogic::Chaos},
    {"heal", CardLogic::Heal},
    {"mana", CardLogic::Mana},
    {"attack_speed", CardLogic::AttackSpeed},
    {"crit_chance", CardLogic::CritChance},
    {"evasion", CardLogic::Evasion},
    {"stun", CardLogic::Stun},
    {"silence", CardLogic::Silence},
    {"disarm", CardLogic::Disarm},
    {"max_hp_damage", CardLogic::MaxHpDamage},
    {"poison_from_missing", CardLogic::PoisonFromMissing},
    {"frost_from_missing", CardLogic::FrostFromMissing},
    {"shield_from_missing", CardLogic::ShieldFromMissing},
    {"vulnerability_from_missing", CardLogic::VulnerabilityFromMissing},
    {"fury_from_missing", CardLogic::FuryFromMissing},
    {"chaos_from_missing", CardLogic::ChaosFromMissing},
    {"heal_from_missing", CardLogic::HealFromMissing},
    {"damage", CardLogic::Damage},
    {"dot", CardLogic::Dot},
    {"multi_hit", CardLogic::MultiHit},
    {"percent_hp_damage", CardLogic::PercentHpDamage},
    {"damage_from_fury", CardLogic::DamageFromFury},
    {"damage_from_shield", CardLogic::DamageFromShield},
    {"damage_from_vulnerability", CardLogic::DamageFromVulnerability},
    {"damage_from_frost", CardLogic::DamageFromFrost},
    {"damage_from_max_hp", CardLogic::DamageFromMaxHp},
    {"damage_from_missing_hp", CardLogic::DamageFromMissingHp},
    {"max_hp_gain", CardLogic::MaxHpGain},
    {"attack_speed_attacks", CardLogic::AttackSpeedAttacks},
    {"slow", CardLogic::Slow},
    {"mana_regen_debuff", CardLogic::ManaRegenDebuff},
    {"vulnerability_from_max_hp", CardLogic::VulnerabilityFromMaxHp},
    {"heal_from_max_hp", CardLogic::HealFromMaxHp},
    {"damage_reduction", CardLogic::DamageReduction},
    {"rot", CardLogic::Rot},
    {"wrath", CardLogic::Wrath},
    {"nasal_goo", CardLogic::NasalGoo},
    {"shadowraze", CardLogic::Shadowraze},
    {"overpower", CardLogic::Overpower},
    {"temp_attack", CardLogic::TempAttack},
    {"attack_pct_stacks", CardLogic::AttackPctStacks},
    {"attack_speed_stacks", CardLogic::AttackSpeedStacks},
    {"extra_attack", CardLogic::ExtraAttack},
    {"counter_attack", CardLogic::CounterAttack},
}};
// `Other` has no row, hence the one added: 52 rows and 53 values before `Count_`. A logic added to
// the enum alone stops the build here.
static_assert(LOGIC_NAMES.size() + 1 == static_cast<size_t>(CardLogic::Count_));
// Too few rows for the declared size would still compile, the rest being filled with empty pairs;
// the last row would then not be `CounterAttack`.
static_assert(LOGIC_NAMES.back().second == CardLogic::CounterAttack);

struct TotalName {
    std::string_view logic, track;
};

// Indexed by `PassiveTotal`, so the order must match. A logic id alone does not identify a total:
// values 1 and 2 both read "attack_block", one its "chance", the other its "reduction".
constexpr std::array<TotalName, static_cast<size_t>(PassiveTotal::Count_)> TOTAL_NAMES{{
    {"heal_deny", "chance"},
    {"attack_block", "chance"},
    {"attack_block", "reduction"},
    {"crit_deny", "chance"},
    {"evade_pierce", "chance"},
    {"shield_deny", "chance"},
    {"frost_deny", "chance"},
    {"vulnerability_deny", "chance"},
    {"fury_deny", "chance"},
    {"poison_reduction", "reduction"},
}};

}  // namespace

namespace duel_keys {

// The index of the matching text is the result: "on_crit" is found at 4, the value of `Crit`.
// Matching is exact, case included.
DuelEvent event_of(std::string_view name) {
    for (size_t i = 1; i < EVENT_NAMES.size(); ++i)
        if (EVENT_NAMES[i] == name) return static_cast<DuelEvent>(i);
    return DuelEvent::Other;
}

// `event` must be below `Count_`, as the index is not checked. `Other` gives an empty text, not
// the name it was resolved from.
std::string_view event_name(DuelEvent event) {
    return EVENT_NAMES[static_cast<size_t>(event)];
}

CardLogic logic_of(std::string_view name) {
    for (const auto& [text, logic] : LOGIC_NAMES)
        if (text == name) return logic;
    return CardLogic::Other;
}

std::string_view total_logic(PassiveTotal total) {
    return TOTAL_NAMES[static_cast<size_t>(total)].logic;
}

std::string_view total_track(PassiveTotal total) {
    return TOTAL_NAMES[static_cast<size_t>(total)].track;
}

std::string_view stat_key_text(StatKey key) {
    static constexpr std::array<std::string_view, static_cast<size_t>(StatKey::Count_)> NAMES{
        "basic_attack", "poison", "vulnerability"};
    return NAMES[static_cast<size_t>(key)];
}

}  // namespace duel_keys
