#pragma once
// HeroStats: the typed stats block of one player, the working form of the `stats` record of a
// player state. StatsService builds it from a hero's starting block, lets cards, styles and
// talents change it, and writes it back to the state as a Dict. The eighteen base keys are
// always present, in their fixed order; the card-given keys (ward, trance, soul and the
// percentage bonuses) appear only once a stats card gives them, in the order they first
// appeared, because the record's key order is what the screens and payloads see.

#include <array>
#include <string_view>

#include "core/dict.h"

class HeroStats {
  public:
    enum Key : int {
        MaxHp,
        Damage,
        AttackSpeed,
        CritChance,
        RegenPerSecond,
        Shield,
        Mana,
        MaxMana,
        ManaRegenPerSecond,
        CritMultiplier,
        EvasionChance,
        EvasionDamageReduction,
        PhysicalResistance,
        MagicalResistance,
        OutgoingDamagePercent,
        IncomingDamagePercent,
        HealingPowerFlat,
        UltimatePowerPercent,
        BaseKeyCount,
        // Keys that only stats cards add.
        WardHpBonus = BaseKeyCount,
        WardHpPct,
        MaxHpPct,
        AttackPct,
        AttackIntervalReduce,
        LifestealPct,
        TranceThreshold,
        TranceLifesteal,
        TranceAttackSpeed,
        TranceDuration,
        SoulDuration,
        SoulHpPct,
        KeyCount
    };

    // The block of a hero record's `stats`, each base key taken from it or its default.
    // The stored critical chance is a percent and is read as one.
    static HeroStats clone(const Dict& hero_stats);

    static std::string_view key_name(Key key);

    // The value of a key; 0 for a card key that was never given.
    double get(Key key) const { return values_[key]; }
    bool has(Key key) const { return key < BaseKeyCount || present_[key]; }
    // The value of a key, made present (and placed last in the order) if it was not.
    double& at(Key key);

    Dict to_dict() const;
    // slot = to_dict(), written member by member into the block held there when it has the
    // same keys in the same order (a recount mostly finds the block it wrote last time).
    void write_to(Dict& slot) const;

    // The values of a stats record by key, found in one walk over it: each is the first member
    // of that name, as dict::find finds it; null where the record has none.
    using Found = std::array<const Dict*, KeyCount>;
    static Found locate(const Dict& stats);

  private:
    HeroStats();
    std::array<double, KeyCount> values_{};
    std::array<bool, KeyCount> present_{};
    std::array<Key, KeyCount - BaseKeyCount> extra_order_{};
    int extra_count_ = 0;
};
