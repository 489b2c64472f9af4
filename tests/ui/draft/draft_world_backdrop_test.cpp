#include "ui/draft/draft_world_backdrop.h"

#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/ui_harness.h"
#include "ui/draft/arena_draft_world.h"

namespace {

// The screen's calls reach the scene, and an actor handed out follows the scene's actor map.
TEST(DraftWorldBackdrop, PassesCallsOnAndLooksActorsUpAtEveryUse) {
    ConsoleCapture console;  // missing hero files
    UiHarness harness(QSize(1920, 1080));
    auto* backdrop = new DraftWorldBackdrop(nullptr);
    backdrop->set_rect(QRectF(0, 0, 1920, 1080));
    harness.stage()->add_child(backdrop);
    harness.step();
    ArenaDraftWorld* world = backdrop->world();
    EXPECT_EQ(world->size(), backdrop->size());

    backdrop->set_offers({"ursa", "zuus", "viper"});
    ASSERT_EQ(world->actors.size(), 3u);
    DraftActor* actor = backdrop->actor(2);
    ASSERT_TRUE(actor);
    actor->rotate_by(1.0);
    EXPECT_NEAR(world->actors.at(2)->target_yaw, ArenaDraftWorld::OFFER_YAW + ArenaDraftWorld::ROTATE_STEP, 1e-6);
    actor->set_target_yaw(0.5);
    EXPECT_NEAR(world->actors.at(2)->target_yaw, 0.5, 1e-6);
    backdrop->set_highlighted(1, true);
    EXPECT_TRUE(world->actors.at(1)->highlighted);

    backdrop->set_picked("zuus");
    EXPECT_TRUE(world->picked_mode());
    EXPECT_EQ(backdrop->actor(2), nullptr);
    actor->rotate_by(1.0);  // a handle whose actor is gone does nothing
    ASSERT_TRUE(backdrop->actor(0));
    EXPECT_NEAR(backdrop->actor(0)->target_yaw(), ArenaDraftWorld::PICKED_YAW, 1e-6);
}

}  // namespace
