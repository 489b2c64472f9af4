// A played match shown in the world: eight bots fight round after round on the shipped hero
// models, and no hero that is alive in a duel lies down, however often it died before.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/match_clock.h"
#include "support/reset_app_services.h"
#include "support/watched_match.h"
#include "world/hero_model.h"
#include "world/render/skeleton_node.h"
#include "world/territory_world.h"

namespace {

constexpr int ROUNDS = 6;

// How far a hero's hips lean off the vertical in the world, in degrees; for a model without a
// skeleton, how far its body is rolled or pitched.
float lean_of(HeroModel& model) {
    float worst = 0.0f;
    bool rigged = false;
    std::vector<Node*> stack{&model};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (const auto& c : n->children()) stack.push_back(c.get());
        auto* rig = dynamic_cast<SkeletonNode*>(n);
        if (!rig || rig->skeleton().find_bone("Hips") < 0) continue;
        rigged = true;
        const glm::mat4 hips = rig->global_matrix() * rig->skeleton().bone_global_pose("Hips");
        const glm::vec3 up = glm::normalize(glm::vec3(hips[1]));
        worst = std::max(worst, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
    }
    if (!rigged && model.visual()) {
        const glm::vec3 up = glm::normalize(glm::vec3(model.visual()->global_matrix()[1]));
        worst = glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    }
    return worst;
}

class WatchedMatchTest : public AppUserDirTest {
  protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        MatchClock::set_source([] { return int64_t{4242}; });
        world.build();
    }
    void TearDown() override {
        MatchClock::reset_for_tests();
        AppUserDirTest::TearDown();
    }
    PhaseTimersGuard timers;
    TerritoryWorld world;
};

TEST_F(WatchedMatchTest, NoLivingFighterLiesDownInAnyRound) {
    WatchedMatch match(world);
    std::set<std::string> fallen;        // heroes that have died in an earlier round
    std::map<int, int> checked_fallen;   // round -> living fighters checked that had died before
    std::set<std::string> dying_now;
    std::map<std::pair<int, std::string>, float> worst_lean;  // (round, hero) -> most lean alive
    int last_round = 0;
    while (match.round() <= ROUNDS && match.step([&](const Dict& frame) {
        if (match.round() != last_round) {
            fallen.insert(dying_now.begin(), dying_now.end());
            dying_now.clear();
            last_round = match.round();
        }
        for (const Dict& duel : dict::get_array(frame, "duels")) {
            for (const char* side : {"left", "right"}) {
                const Dict& fighter = dict::get_object(duel, side);
                const std::string id = dict::get_string(fighter, "playerId");
                HeroModel* model = world.get_model(QString::fromStdString(id));
                if (!model) continue;  // a ghost copy
                if (dict::get_float(fighter, "hp") <= 0.0) {
                    dying_now.insert(id);
                    continue;
                }
                ASSERT_FALSE(model->dead()) << id << " in round " << match.round();
                float& worst = worst_lean[{match.round(), id + " (" + model->hero_id + ")"}];
                worst = std::max(worst, lean_of(*model));
                if (fallen.count(id)) checked_fallen[match.round()] += 1;
            }
        }
    })) {
    }
    ASSERT_GT(match.round(), ROUNDS) << "the match ended early";
    for (const auto& [key, lean] : worst_lean)
        EXPECT_LT(lean, 40.0f) << key.second << " lies down in round " << key.first;
    // The rounds that matter: heroes that died before fight again.
    int later = 0;
    for (const auto& [round, count] : checked_fallen) later += round >= 3 ? count : 0;
    EXPECT_GT(later, 0);
}

}  // namespace
