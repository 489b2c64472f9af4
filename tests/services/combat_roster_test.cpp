// Duels between the game's own heroes through the real catalogues: every roster hero fights
// to an end, creep duels settle, and the same seed gives the same duel byte for byte.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "data/gladiator_db.h"
#include "services/combat_service.h"
#include "support/temp_dir.h"

namespace {

// A combatant record of a roster hero at level 1 without cards, from its definition alone.
Dict hero_fighter(const std::string& hero_id, const std::string& player_id, int slot) {
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    Dict record = dict::get_object(hero, "stats");
    record["hp"] = dict::get_float(record, "maxHp");
    record["id"] = player_id;
    record["playerId"] = player_id;
    record["name"] = player_id;
    record["slot"] = slot;
    record["gladiatorId"] = hero_id;
    record["gladiatorName"] = dict::get_string(hero, "name");
    record["heroPassive"] = dict::get_object(hero, "passive");
    record["heroUltimate"] = dict::get_object(hero, "ultimate");
    record["stats"] = dict::get_object(hero, "stats");
    record["nextPassiveAt"] = 0.0;
    return record;
}

class RosterDuels : public UserDirTest {};

TEST_F(RosterDuels, EveryRosterHeroFightsToAnEnd) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    ASSERT_GE(roster.size(), 7u);
    CombatService service(4242);
    for (size_t i = 0; i < roster.size(); ++i) {
        const std::string& left = roster[i];
        const std::string& right = roster[(i + 1) % roster.size()];
        const Dict result =
            service.simulate_duel(1, hero_fighter(left, "p1", 0), hero_fighter(right, "p2", 1));
        SCOPED_TRACE(left + " vs " + right);
        EXPECT_TRUE(result["winnerId"] == "p1" || result["winnerId"] == "p2");
        EXPECT_NE(result["winnerId"], result["loserId"]);
        const double end = result["snapshots"].back()["elapsed"].get<double>();
        EXPECT_LE(end, 50.05 + 1e-9);
        EXPECT_FALSE(result["presentation"].empty());
    }
}

TEST_F(RosterDuels, CreepDuelAndDeterminism) {
    Dict creep = hero_fighter("creep", "creep_5", 9);
    creep["maxHp"] = GameConfig::creep_max_hp(5);
    creep["hp"] = GameConfig::creep_max_hp(5);
    creep["damage"] = 30.0;
    creep["attackSpeed"] = 1.0;
    const auto run = [&](int64_t seed) {
        CombatService service(seed);
        Dict duel = service.simulate_duel(2, hero_fighter("ursa", "a", 0), hero_fighter("viper", "b", 1));
        Dict creep_duel = service.simulate_creep_duel(5, hero_fighter("zuus", "a", 0), creep);
        EXPECT_EQ(creep_duel["creep"], true);
        const Dict& last = creep_duel["snapshots"].back()["right"];
        EXPECT_EQ(creep_duel["winnerId"], last["hp"].get<double>() > 0 ? "creep_5" : "a");
        return duel.dump() + creep_duel.dump();
    };
    EXPECT_EQ(run(7), run(7));
}

}  // namespace
