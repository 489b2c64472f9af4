// Headless matches played side by side on threads: each must end as it does played alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headless_match.h"
#include "support/temp_dir.h"

namespace {

using HeadlessMatchesTest = UserDirTest;

std::string brief(const HeadlessMatchResult& result) {
    Dict summary = result.summary;
    // The match id carries the one unseeded part the rules allow.
    summary.erase("matchId");
    return summary.dump() + result.eliminations.dump() + result.creep_rounds.dump() +
           result.ghost_rounds.dump() + std::to_string(result.rounds);
}

TEST_F(HeadlessMatchesTest, FourThreadsEndEveryMatchAsOneThreadDoes) {
    const std::vector<HeadlessMatchResult> alone = play_headless_matches(11, 4, 1);
    const std::vector<HeadlessMatchResult> shared = play_headless_matches(11, 4, 4);
    ASSERT_EQ(alone.size(), 4u);
    ASSERT_EQ(shared.size(), 4u);
    for (size_t k = 0; k < alone.size(); ++k) {
        EXPECT_FALSE(alone[k].summary.empty()) << "match " << k;
        EXPECT_EQ(brief(shared[k]), brief(alone[k])) << "match " << k;
    }
    // In seed order: the second of the run is the match of clock 12.
    EXPECT_EQ(brief(alone[1]), brief(play_headless_match(12)));
}

}  // namespace
