// A fixed set of seeded duels (roster heroes with cards, a creep duel) must give exactly the
// records they gave when this value was taken: the simulator may get faster, its results may
// not move by a single byte. Change the value only together with a deliberate rule change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/game_config.h"
#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "services/combat_service.h"
#include "services/stats_service.h"
#include "support/temp_dir.h"

namespace {

uint64_t fnv1a(uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

Dict carded_state(const std::string& hero_id, int index, size_t shift) {
    Dict state = StatsService::create_bot_state(index);
    StatsService::set_gladiator(state, hero_id);
    const std::vector<std::string> cards = CardDB::all_ids();
    for (size_t i = 0; i < 7 && !cards.empty(); ++i)
        StatsService::apply_card(state, cards[(shift + 5 * i) % cards.size()]);
    return state;
}

Dict creep_state(int round) {
    return {{"id", "creep_" + std::to_string(round)},
            {"name", "Крип"},
            {"gladiatorId", "creep"},
            {"gladiatorName", "Крип"},
            {"level", 1},
            {"cards", Dict::array()},
            {"stats",
             {{"maxHp", GameConfig::creep_max_hp(round)},
              {"damage", 30.0},
              {"attackSpeed", 1.0},
              {"critChance", 0.0},
              {"regenPerSecond", 0.0},
              {"shield", 0.0}}}};
}

class DuelGolden : public UserDirTest {};

TEST_F(DuelGolden, SeededDuelsRepeatTheirRecordedResults) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    ASSERT_GE(roster.size(), 7u);
    CombatService service(20261231);
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < roster.size(); ++i) {
        const Dict result = service.simulate_duel(
            static_cast<int>(1 + i % 6), carded_state(roster[i], 1, i),
            carded_state(roster[(i + 3) % roster.size()], 2, i + 2));
        hash = fnv1a(hash, result.dump());
    }
    hash = fnv1a(hash, service.simulate_creep_duel(4, carded_state("zuus", 1, 4), creep_state(4)).dump());
    hash = fnv1a(hash, service.simulate_creep_duel(9, carded_state(roster[0], 3, 1), creep_state(9)).dump());
    EXPECT_EQ(hash, 11098638450388486070ull);
}

}  // namespace
