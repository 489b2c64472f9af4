// A duel service keeps what it reads from the game's card definitions for its later duels: a
// card changed in the catalogue between two duels must be read afresh, exactly as a service
// that keeps nothing (one driven through the plain catalogue seam) reads it.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"
#include "services/stats_service.h"

namespace {

class CardFactsTest : public CatalogueTest {
  protected:
    static Dict trigger_card(const char* logic, double value) {
        return add_card("c_strike", "Common", "sect_attack", Dict::array(), 100,
                        Dict::array({{{"logic", logic},
                                      {"values", {{"value", Dict::array({value, value, value,
                                                                         value, value})}}}}}));
    }
    static Dict build(const char* id, int slot, const char* hero) {
        Dict state = StatsService::create_player_state(id, slot, id, slot);
        StatsService::set_gladiator(state, hero);
        give(state, "c_strike", 2);
        StatsService::recalculate_hero_level(state);
        return state;
    }
};

TEST_F(CardFactsTest, ACardChangedBetweenDuelsIsReadAfresh) {
    const CombatCatalog plain;  // the same catalogues, read without the builder's shortcuts
    CombatService kept(41), fresh(41, &plain);
    const Dict left = build("a", 1, "h_warden"), right = build("b", 2, "viper");
    std::vector<std::string> results;
    for (const auto& [logic, value] : {std::pair{"damage", 40.0}, std::pair{"heal", 300.0},
                                       std::pair{"damage", 400.0}}) {
        SCOPED_TRACE(std::string(logic) + " " + std::to_string(value));
        trigger_card(logic, value);
        const std::string a = kept.simulate_duel(3, left, right).dump();
        EXPECT_EQ(a, fresh.simulate_duel(3, left, right).dump());
        results.push_back(a);
    }
    // Each change of the card shows in the duel.
    EXPECT_NE(results[0], results[1]);
    EXPECT_NE(results[1], results[2]);
}

}  // namespace
