#pragma once
// DuelKeys: the names the duel dispatches on (the events cards and hero abilities answer, the
// logic ids of the card interpreter, the fixed passive totals every hit asks), as small enums.
// A name is resolved once, when a fighter's cards and hero are read at the start of a duel,
// so the tick loop compares numbers instead of texts. A name the duel does not know maps to
// `Other` and keeps its text wherever it is still compared. Stateless.

#include <cstdint>
#include <string_view>

// The events a fighter's cards and hero abilities react to.
enum class DuelEvent : uint8_t {
    Other,
    BattleStart,
    Attack,
    Hit,
    Crit,
    Evade,
    Cast,
    Heal,
    Poison,
    Shield,
    Frost,
    Vulnerability,
    Fury,
    Periodic,
    Count_
};

// The logics of the card interpreter.
enum class CardLogic : uint8_t {
    Other,
    BatchUltimate,
    ViperPoisonAttack,
    ViperStrike,
    Poison,
    Frost,
    Shield,
    Vulnerability,
    Fury,
    Chaos,
    Heal,
    Mana,
    AttackSpeed,
    CritChance,
    Evasion,
    Stun,
    Silence,
    Disarm,
    MaxHpDamage,
    PoisonFromMissing,
    FrostFromMissing,
    ShieldFromMissing,
    VulnerabilityFromMissing,
    FuryFromMissing,
    ChaosFromMissing,
    HealFromMissing,
    Damage,
    Dot,
    MultiHit,
    PercentHpDamage,
    DamageFromFury,
    DamageFromShield,
    DamageFromVulnerability,
    DamageFromFrost,
    DamageFromMaxHp,
    DamageFromMissingHp,
    MaxHpGain,
    AttackSpeedAttacks,
    Slow,
    ManaRegenDebuff,
    VulnerabilityFromMaxHp,
    HealFromMaxHp,
    DamageReduction,
    Rot,
    Wrath,
    NasalGoo,
    Shadowraze,
    Overpower,
    TempAttack,
    AttackPctStacks,
    AttackSpeedStacks,
    ExtraAttack,
    CounterAttack,
    Count_
};

// The totals of a fighter's stats cards that the damage, healing and stack paths ask.
enum class PassiveTotal : uint8_t {
    HealDenyChance,
    AttackBlockChance,
    AttackBlockReduction,
    CritDenyChance,
    EvadePierceChance,
    ShieldDenyChance,
    FrostDenyChance,
    VulnerabilityDenyChance,
    FuryDenyChance,
    PoisonReduction,
    Count_
};

// The statistics keys booked on nearly every hit or tick: their rows are found once.
enum class StatKey : uint8_t { BasicAttack, Poison, Vulnerability, Count_ };

namespace duel_keys {

DuelEvent event_of(std::string_view name);
std::string_view event_name(DuelEvent event);
CardLogic logic_of(std::string_view name);
// The logic id and track a passive total reads.
std::string_view total_logic(PassiveTotal total);
std::string_view total_track(PassiveTotal total);
std::string_view stat_key_text(StatKey key);

}  // namespace duel_keys
