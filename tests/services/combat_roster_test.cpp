// Duels between the game's own heroes through the real catalogues and player states: every
// roster hero fights to an end with cards bought, creep duels settle, and the same seed gives
// the same duel byte for byte.
#include <gtest/gtest.h>

#include <set>

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "sample_fighters.h"
#include "services/combat_service.h"
#include "support/temp_dir.h"

namespace {

// A bot's state on the given hero with a few built-in cards, `shift` choosing which.
Dict hero_state(const std::string& hero_id, int index, size_t shift) {
    return sample_fighters::carded_bot(hero_id, index, shift, 6, 3);
}

Dict creep_state(int round) { return sample_fighters::plain_creep(round); }

class RosterDuels : public UserDirTest {};

TEST_F(RosterDuels, EveryRosterHeroFightsToAnEnd) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    ASSERT_GE(roster.size(), 7u);
    CombatService service(4242);
    std::set<std::string> sources;
    for (size_t i = 0; i < roster.size(); ++i) {
        const std::string& left = roster[i];
        const std::string& right = roster[(i + 1) % roster.size()];
        SCOPED_TRACE(left + " vs " + right);
        const Dict result =
            service.simulate_duel(1, hero_state(left, 1, i), hero_state(right, 2, i + 1));
        EXPECT_TRUE(result["winnerId"] == "bot_1" || result["winnerId"] == "bot_2");
        EXPECT_NE(result["winnerId"], result["loserId"]);
        EXPECT_LE(result["snapshots"].back()["elapsed"].get<double>(), 50.05 + 1e-9);
        EXPECT_FALSE(result["presentation"].empty());
        EXPECT_EQ(result["snapshots"].back()["left"]["gladiatorId"], left);
        for (const Dict& row : result["snapshots"].back()["left"]["damageStats"]["entries"])
            sources.insert(row["key"].get<std::string>());
    }
    // Cards and abilities dealt damage, not only basic attacks.
    EXPECT_GT(sources.size(), 3u);
}

TEST_F(RosterDuels, CreepDuelAndDeterminism) {
    const auto run = [&](int64_t seed) {
        CombatService service(seed);
        Dict duel = service.simulate_duel(2, hero_state("ursa", 1, 0), hero_state("viper", 2, 5));
        Dict creep_duel = service.simulate_creep_duel(5, hero_state("zuus", 1, 2), creep_state(5));
        EXPECT_EQ(creep_duel["creep"], true);
        const Dict& creep_side = creep_duel["snapshots"].back()["right"];
        EXPECT_DOUBLE_EQ(creep_side["maxHp"].get<double>(), GameConfig::creep_max_hp(5));
        EXPECT_EQ(creep_duel["winnerId"], creep_side["hp"].get<double>() > 0 ? "creep_5" : "bot_1");
        return duel.dump() + creep_duel.dump();
    };
    EXPECT_EQ(run(7), run(7));
}

}  // namespace
