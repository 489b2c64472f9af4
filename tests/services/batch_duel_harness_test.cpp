// The batch heroes' balance harness: fighters at a measured level and the counting of wins.
#include "batch_duel_harness.h"

#include <gtest/gtest.h>

#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "support/temp_dir.h"

namespace {

using BatchDuelHarnessTest = UserDirTest;

TEST_F(BatchDuelHarnessTest, AFighterGetsOneTalentPerOpenedTierAndTheLevelsHealth) {
    GameRng rng(3);
    const Dict low = BatchDuelHarness::fighter_build("riki", 1, rng, "a", 0);
    const Dict high = BatchDuelHarness::fighter_build("riki", 20, rng, "b", 1);
    EXPECT_TRUE(low["talents"].empty());
    ASSERT_EQ(high["talents"].size(), 3u);
    EXPECT_EQ(dict::get_int(high, "level"), 20);
    EXPECT_EQ(dict::get_string(high, "id"), "b");
    // Talents may add health of their own; the level adds 19 x 150 on top of them.
    const double talent_hp = dict::get_float(high["stats"], "maxHp") -
                             dict::get_float(low["stats"], "maxHp") -
                             19 * GameConfig::HERO_HEALTH_PER_LEVEL;
    EXPECT_GE(talent_hp, 0);
}

TEST_F(BatchDuelHarnessTest, EveryRosterFoeIsFoughtAndWinsAddUp) {
    const auto rates = BatchDuelHarness::run({"riki", "not_a_batch_hero"}, {1}, 2);
    ASSERT_EQ(rates.size(), 1u);
    const size_t roster = GladiatorDB::all_ids().size();
    EXPECT_EQ(rates[0].duels, static_cast<int>(roster) * 2);
    ASSERT_EQ(rates[0].winsByFoe.size(), roster);
    int wins = 0;
    for (const auto& [foe, count] : rates[0].winsByFoe) wins += count;
    EXPECT_EQ(wins, rates[0].wins);
    EXPECT_NE(BatchDuelHarness::table(rates, true).find("vs riki"), std::string::npos);
}

// The duels of a table are independent: spread over threads they must give the same text.
TEST_F(BatchDuelHarnessTest, FourThreadsPrintTheTableOfOne) {
    const std::vector<int> levels(std::begin(BatchDuelHarness::LEVELS),
                                  std::end(BatchDuelHarness::LEVELS));
    const auto alone = BatchDuelHarness::run({"axe", "lina"}, levels, 3, 1);
    const auto shared = BatchDuelHarness::run({"axe", "lina"}, levels, 3, 4);
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_GT(alone[0].duels, 0);
    EXPECT_EQ(BatchDuelHarness::table(shared, true), BatchDuelHarness::table(alone, true));
}

}  // namespace
