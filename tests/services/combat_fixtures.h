#pragma once
// Small hand-made fighters, cards and heroes for the duel tests: a catalog that knows only
// what a test puts in it, and a fighter record with every rate at a neutral value (no
// damage, one attack every 10 s, no regeneration).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "core/dict.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"
#include "services/combatant.h"

class TestCatalog : public CombatCatalog {
  public:
    std::map<std::string, Dict, std::less<>> cards;
    std::map<std::string, Dict, std::less<>> heroes;
    std::map<std::string, Dict, std::less<>> batch;

    const Dict& card(std::string_view id) const override { return find(cards, id); }
    const Dict& gladiator(std::string_view id) const override { return find(heroes, id); }
    // The fixtures are combatant records already.
    Dict to_combatant(const Dict& build) const override { return build; }
    bool batch_hero(std::string_view id) const override { return batch.count(std::string(id)); }
    const Dict& batch_attack(std::string_view id) const override { return find(batch, id); }

    // A trigger card firing on `trigger` with the given logic entries.
    void add_trigger_card(const std::string& id, const std::string& trigger, Dict logics,
                          double chance = 1.0, double interval = 0.0) {
        cards[id] = {{"id", id},
                     {"name", id},
                     {"sect", "sect_attack"},
                     {"mode", "trigger"},
                     {"trigger", trigger},
                     {"chance", chance},
                     {"interval", interval},
                     {"logics", std::move(logics)}};
    }
    void add_stats_card(const std::string& id, Dict logics) {
        cards[id] = {{"id", id},
                     {"name", id},
                     {"sect", "sect_attack"},
                     {"mode", "stats"},
                     {"trigger", "stats"},
                     {"chance", 1.0},
                     {"interval", 0.0},
                     {"logics", std::move(logics)}};
    }

  private:
    static const Dict& find(const std::map<std::string, Dict, std::less<>>& table,
                            std::string_view id) {
        auto it = table.find(id);
        return it == table.end() ? dict::empty_object() : it->second;
    }
};

// One logic entry whose tracks hold a single tier.
inline Dict entry(const std::string& logic, const Dict& values = Dict::object()) {
    Dict tracks = Dict::object();
    for (const auto& [key, value] : values.items()) tracks[key] = Dict::array({value});
    return {{"logic", logic}, {"values", std::move(tracks)}};
}

inline Dict fighter(const std::string& id, double max_hp = 1000.0, int slot = 0) {
    return {{"id", id},
            {"playerId", id},
            {"name", id},
            {"slot", slot},
            {"gladiatorId", "plain"},
            {"gladiatorName", "Plain"},
            {"hp", max_hp},
            {"maxHp", max_hp},
            {"damage", 0.0},
            {"attackSpeed", 0.0},
            {"mana", 0.0},
            {"maxMana", 100.0},
            {"manaRegenPerSecond", 0.0},
            {"regenPerSecond", 0.0},
            {"nextPassiveAt", 0.0}};
}

// Two plain fighters facing each other under a hand-made catalogue, for duel-level tests.
template <int64_t Seed>
struct FighterPair : ::testing::Test {
    TestCatalog catalog;
    CombatService service{Seed, &catalog};
    Combatant a = Combatant::from_dict(fighter("a"));
    Combatant b = Combatant::from_dict(fighter("b"));
    void SetUp() override {
        a.foe = &b;
        b.foe = &a;
    }
};
