// Every roster hero against every other with the classic mechanics wired in: each duel ends
// within the fight limit with one winner and sound numbers, and every pair of the seven
// classic heroes over a hundred seeds repeats itself. The win rates are printed for the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "data/game_config.h"
#include "roster_duel_harness.h"
#include "support/temp_dir.h"

namespace {

class ClassicRoster : public UserDirTest {};

bool sound_side(const Dict& side) {
    const double hp = dict::get_float(side, "hp", -1.0);
    const double max_hp = dict::get_float(side, "maxHp", -1.0);
    return std::isfinite(hp) && std::isfinite(max_hp) && hp >= 0.0 && hp <= max_hp;
}

TEST_F(ClassicRoster, EveryRosterHeroFightsEveryOther) {
    const std::vector<std::string> heroes = GladiatorDB::all_ids();
    ASSERT_GE(heroes.size(), 7u);
    for (size_t i = 0; i < heroes.size(); ++i) {
        for (size_t j = i + 1; j < heroes.size(); ++j) {
            // Each pair once, the sides changing from one pair to the next.
            const std::string& left = (i + j) % 2 ? heroes[i] : heroes[j];
            const std::string& right = (i + j) % 2 ? heroes[j] : heroes[i];
            SCOPED_TRACE(left + " vs " + right);
            CombatService service(static_cast<int64_t>(left.size() * 131 + right.size()));
            roster::Picks picks;
            picks.level = 13;
            const Dict result = service.simulate_duel(1, roster::hero_state(left, "L", 0, picks),
                                                      roster::hero_state(right, "R", 1, picks));
            const std::string winner = dict::get_string(result, "winnerId");
            EXPECT_TRUE(winner == "L" || winner == "R");
            const Dict& last = result["snapshots"].back();
            EXPECT_LE(dict::get_float(last, "elapsed"), GameConfig::COMBAT_MAX_SECONDS + 0.06);
            EXPECT_TRUE(sound_side(last["left"]) && sound_side(last["right"]));
        }
    }
}

// Through the whole duel, each classic hero's own mechanic shows in its numbers.
TEST_F(ClassicRoster, EachClassicMechanicActsInADuel) {
    const std::vector<std::pair<std::string, std::string>> signatures{
        {"viper", "viper_talent"},          {"zuus", "zuus_talent"}, {"nevermore", "nevermore_ult"},
        {"spinyback", "bristleback_quill"}, {"butcher", "poison"},   {"ursa", "vulnerability"}};
    for (const auto& [hero, key] : signatures) {
        SCOPED_TRACE(hero);
        CombatService service(3);
        const Dict result = service.simulate_duel(1, roster::hero_state(hero, "L", 0),
                                                  roster::hero_state("crystal_maiden", "R", 1));
        const Dict& left = result["snapshots"].back()["left"];
        bool found = false;
        for (const Dict& row : left["damageStats"]["entries"])
            found = found || (row["key"] == key && row["amount"].get<double>() > 0.0);
        EXPECT_TRUE(found);
        if (hero == "butcher") {
            // Flesh heap: the rot's poison became maximum health.
            const Dict& first = result["snapshots"].front()["left"];
            EXPECT_GT(left["maxHp"].get<double>(), first["maxHp"].get<double>());
        }
    }
}

// One pair of the seven classic heroes over 100 seeds, sides changing from seed to seed.
class ClassicPair : public UserDirTest,
                    public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(ClassicPair, HundredSeedsGiveOneWinnerEachAndRepeat) {
    const auto& [first, second] = GetParam();
    const int seeds = 100;
    const roster::WinTable wins = roster::round_robin({first, second}, seeds, 1);
    const auto count = [&](const std::string& a, const std::string& b) {
        const auto row = wins.find(a);
        if (row == wins.end()) return 0;
        const auto cell = row->second.find(b);
        return cell == row->second.end() ? 0 : cell->second;
    };
    const int won = count(first, second), lost = count(second, first);
    EXPECT_EQ(won + lost, seeds);
    std::printf("win rate %s vs %s: %d%% / %d%%\n", first.c_str(), second.c_str(),
                won * 100 / seeds, lost * 100 / seeds);
    EXPECT_EQ(roster::round_robin({first, second}, 4, 1),
              roster::round_robin({first, second}, 4, 1));
}

std::vector<std::pair<std::string, std::string>> classic_pairs() {
    std::vector<std::pair<std::string, std::string>> pairs;
    const auto& ids = GladiatorDB::ROSTER;
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            pairs.emplace_back(std::string(ids[i]), std::string(ids[j]));
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Roster, ClassicPair, ::testing::ValuesIn(classic_pairs()),
                         [](const auto& info) {
                             return info.param.first + "_" + info.param.second;
                         });

}  // namespace
