// Round results carry the batch heroes' progress: executions merge after every duel, creep
// duels too, and the talent growth comes only from rounds against players.
#include <gtest/gtest.h>

#include "match_engine_fixture.h"

namespace {

using Access = MatchEngineTestAccess;

// Shipped numbers: the axe's talent 4 adds 15 a round against a player and 15 more on a win.
TEST_F(MatchEngineTest, RoundResultsMergeAndGrowTheBatchProgress) {
    auto engine = make_engine();
    engine->fill_bots(2);  // bots 2 and 3
    Dict& players = Access::players(*engine);
    Access::round(*engine) = 3;
    players["bot_2"]["gladiatorId"] = "axe";
    players["bot_2"]["talents"] = Dict::array({"axe_talent_4"});
    players["bot_2"]["s11Progress"] = Dict{{"axeExecutions", 3}};
    Access::pairings(*engine) = Dict::array({Dict{{"leftId", "bot_2"}, {"rightId", "bot_3"}}});
    const Dict progress = {{"bot_2", {{"axeExecutions", 1}, {"axeShield", 999}}}};
    Access::apply_round_result(*engine, Dict{{"round", 3},
                                             {"winners", Dict::array({"bot_2"})},
                                             {"losers", Dict::array({"bot_3"})},
                                             {"draws", Dict::array()},
                                             {"s11Progress", progress}});
    EXPECT_EQ(players["bot_2"]["s11Progress"], (Dict{{"axeExecutions", 3}, {"axeShield", 30.0}}));
    EXPECT_EQ(players["bot_3"]["s11Progress"], Dict::object());

    const Dict creep_progress = {{"bot_2", {{"axeExecutions", 4}}}};
    Access::apply_round_result(*engine, Dict{{"round", 5},
                                             {"creep", true},
                                             {"winners", Dict::array({"bot_2"})},
                                             {"losers", Dict::array()},
                                             {"draws", Dict::array()},
                                             {"s11Progress", creep_progress}});
    EXPECT_EQ(players["bot_2"]["s11Progress"], (Dict{{"axeExecutions", 4}, {"axeShield", 30.0}}));
}

}  // namespace
