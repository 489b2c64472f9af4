/*
 * Checks the 3D backdrop behind the draft and the small turntable preview. Offers or a picked hero
 * become actors, interface rectangles are turned into floor positions and scales through the
 * camera, and each frame eases an actor's yaw towards its target. The tests set the heroes first,
 * then the rectangles, then step frames, since placement needs actors and turning needs time. The
 * measuring and fitting maths is also tested alone, on a hand-built scene and a bare camera.
 */
#include "ui/draft/arena_draft_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/paths.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/draft/draft_hero_preview.h"
#include "world/hero_model.h"
#include "world/hero_preview_stage.h"
#include "world/render/camera.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"
#include "world/render/sub_viewport.h"

namespace {

// The expected easing values assume that one harness step advances the world by exactly this time.
constexpr double FRAME = 1.0 / 60.0;

// The backdrop over a 1920×1080 stage at scale 1, heroes as procedural bodies.
class ArenaDraftWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        world_ = new ArenaDraftWorld;
        // The size is given before the world joins the stage, because joining is what builds the
        // scene.
        world_->set_rect(QRectF(0, 0, 1920, 1080));
        harness_->stage()->add_child(world_);
        harness_->step(1);
    }
    // Interface rectangles from the backdrop's own coordinates.
    std::vector<QRectF> rects(std::initializer_list<QRectF> local) const {
        // set_actor_rects takes scene coordinates, so local rectangles are mapped first.
        std::vector<QRectF> out;
        for (const QRectF& r : local) out.push_back(world_->mapRectToScene(r));
        return out;
    }
    std::vector<QRectF> three() const {
        // The centres lie at x = 400, 960 and 1520, and the bottoms at y = 960; the placement test
        // derives its foot points from these.
        return rects({QRectF(160, 200, 480, 760), QRectF(720, 200, 480, 760), QRectF(1280, 200, 480, 760)});
    }

    // Declared before the harness, so it is destroyed after it and also covers the teardown of the
    // world.
    ConsoleCapture console_;  // the missing island and hero files
    std::unique_ptr<UiHarness> harness_;
    ArenaDraftWorld* world_ = nullptr;
};

TEST_F(ArenaDraftWorldTest, BuildsItsSceneOnTheDressedTemple) {
    ASSERT_TRUE(world_->is_built());
    ASSERT_NE(world_->island, nullptr);
    EXPECT_NE(world_->effects, nullptr);
    EXPECT_EQ(world_->island->position(), glm::vec3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(console_.count_problems("Draft world"), 0);
    ASSERT_NE(world_->camera, nullptr);
    EXPECT_FLOAT_EQ(world_->camera->fov_degrees, 34.0f);
    EXPECT_EQ(world_->viewport->scene().camera(), world_->camera);
    // The backdrop paints its own background, unlike the turntable, whose viewport is transparent.
    EXPECT_FALSE(world_->viewport->transparent_background());
    EXPECT_TRUE(world_->actors.empty());
}

TEST(ArenaDraftWorldIsland, AMissingTempleIsReportedAndTheSceneGoesOn) {
    TempDir empty;
    const std::filesystem::path real = Paths::resource_root();
    // The root is switched before the world is built, since the temple is loaded during the build.
    Paths::set_resource_root_for_tests(empty.path());
    ConsoleCapture console;
    {
        // The inner scope destroys the harness and its world while the empty root is still set.
        // The real root returns only afterwards.
        UiHarness harness(QSize(1280, 720));
        auto* world = new ArenaDraftWorld;
        world->set_rect(QRectF(0, 0, 1280, 720));
        harness.stage()->add_child(world);
        EXPECT_TRUE(world->is_built());
        EXPECT_EQ(world->island, nullptr);
        EXPECT_EQ(world->effects, nullptr);
        EXPECT_NE(world->camera, nullptr);
    }
    Paths::set_resource_root_for_tests(real);
    // Exactly one report is expected, counted after the world is gone, so a repeat during its
    // lifetime or teardown would fail.
    EXPECT_EQ(console.count_problems("Draft world: the production mire temple is unavailable"), 1);
}

TEST_F(ArenaDraftWorldTest, NewOffersRebuildOnlyTheChangedActorAndRememberItsAngle) {
    world_->set_offers({"viper", "zuus", "butcher"});
    ASSERT_EQ(world_->actors.size(), 3u);
    ArenaDraftWorld::Actor* first = world_->actors[0];
    // The actor and its body are remembered by address; the same addresses later prove that the
    // unchanged hero was not rebuilt.
    Node* first_body = first->hero->visual();
    world_->actors[1]->rotate_by(2.0f);
    world_->actors[2]->rotate_by(-1.0f);
    // Sixty frames are one second, after which exp(-16) of the turn remains, so the yaw counts as
    // settled.
    harness_->step(60);
    const float turned = world_->actors[1]->yaw;
    EXPECT_NEAR(turned, -0.15f + 0.46f, 1e-3);

    world_->set_offers({"viper", "zuus", "ursa"});
    EXPECT_EQ(world_->actors[0], first);
    EXPECT_EQ(first->hero->visual(), first_body);  // not rebuilt
    EXPECT_FLOAT_EQ(world_->actors[1]->yaw, turned);
    EXPECT_EQ(world_->actors[2]->hero_id, "ursa");
    // This hero has not been shown before and has no remembered angle, so it starts at the default
    // yaw and does not inherit that of the hero it replaced.
    EXPECT_FLOAT_EQ(world_->actors[2]->yaw, ArenaDraftWorld::OFFER_YAW);
    // The replaced hero's angle is stored when its actor goes: -0.15 - 0.23 = -0.38.
    EXPECT_NEAR(world_->yaw_cache().at("butcher"), -0.15f - 0.23f, 1e-6);

    // Shown again, butcher comes back at the angle it was left at; a reset turns it home.
    world_->set_offers({"viper", "zuus", "butcher"});
    EXPECT_NEAR(world_->actors[2]->yaw, -0.38f, 1e-6);
    // A reset changes only the target; the actor then turns back over the following frames.
    world_->reset_actor(2);
    EXPECT_FLOAT_EQ(world_->actors[2]->target_yaw, ArenaDraftWorld::OFFER_YAW);
    EXPECT_NEAR(world_->yaw_cache().at("butcher"), -0.38f, 1e-6);  // the cache is left alone
}

TEST_F(ArenaDraftWorldTest, PickingRebuildsActorZeroAtThePickedAngleAndDropsTheRest) {
    world_->set_offers({"viper", "zuus", "butcher"});
    world_->actors[0]->rotate_by(1.0f);
    // This hero stood in slot 1, so actor 0 is rebuilt for it and starts directly at the picked
    // yaw, with no turn to watch. The angles of the two dropped heroes stay in the cache.
    world_->set_picked("zuus");
    ASSERT_EQ(world_->actors.size(), 1u);
    EXPECT_EQ(world_->actors[0]->hero_id, "zuus");
    EXPECT_FLOAT_EQ(world_->actors[0]->yaw, ArenaDraftWorld::PICKED_YAW);
    EXPECT_EQ(world_->yaw_cache().count("viper"), 1u);
    EXPECT_EQ(world_->yaw_cache().count("butcher"), 1u);

    // Picking offer 0 keeps that actor, which turns to the picked angle smoothly.
    world_->set_offers({"viper", "zuus", "butcher"});
    ArenaDraftWorld::Actor* kept = world_->actors[0];
    const float before = kept->yaw;
    world_->set_picked("viper");
    EXPECT_EQ(world_->actors[0], kept);
    // The yaw itself must not jump when the actor is kept; only its target moves.
    EXPECT_FLOAT_EQ(kept->yaw, before);
    EXPECT_FLOAT_EQ(kept->target_yaw, ArenaDraftWorld::PICKED_YAW);
    world_->set_actor_rects(rects({QRectF(600, 150, 700, 900)}), true);
    harness_->step(1);
    // The share of the remaining turn covered in one frame: 1 - exp(-16 / 60), about 0.234. The
    // exponential form makes the result over a given time independent of the frame rate.
    const float ease = 1.0f - std::exp(-16.0f * static_cast<float>(FRAME));
    EXPECT_NEAR(kept->yaw, before + (ArenaDraftWorld::PICKED_YAW - before) * ease, 1e-5);
    // An empty id means that nobody is picked and clears the stage.
    world_->set_picked("");
    EXPECT_TRUE(world_->actors.empty());
}

TEST_F(ArenaDraftWorldTest, EveryHeroStandsNormalisedWhateverItsSourceHeight) {
    world_->set_offers({"viper"});
    ArenaDraftWorld::Actor* actor = world_->actors[0];
    HeroModel* model = actor->hero;
    auto standing_height = [&] {
        // The measured box leaves the model's own scale out, so it has to be multiplied in to get
        // the height as it stands.
        return HeroPreviewStage::measure(*model, true).extent().y * model->transform().scale.y;
    };
    EXPECT_NEAR(standing_height(), 2.65f, 1e-4);
    EXPECT_NEAR(HeroPreviewStage::measure(*model, true).min.y * model->transform().scale.y + model->position().y, 0.0f,
                1e-4);  // feet on the actor's origin
    const float scale = model->transform().scale.y;

    // The same body twice as tall in its own file.
    model->visual()->set_scale({1.0f, 2.0f, 1.0f});
    // Normalising again must start from the new body and not build on the previous scale. The body
    // is now twice as tall, so the scale halves and the standing height is 2.65 once more.
    world_->_normalize_actor(*actor);
    EXPECT_NEAR(standing_height(), 2.65f, 1e-4);
    EXPECT_NEAR(model->transform().scale.y, scale / 2.0f, 1e-5);
    EXPECT_GT(actor->body_width, 0.0f);
    EXPECT_GT(actor->body_depth, 0.0f);
}

// The model's scale of 5 and offset of 3 must not show in the result, or the top would be at 5 × 2
// + 3 = 13. The two boxes of 40 would reach 20 units out if hidden meshes were counted.
TEST(ArenaDraftWorldBounds, CountsVisibleMeshesOnlyAndLeavesTheModelsOwnTransformOut) {
    Scene scene;
    Node* model = scene.root()->create_child<Node>("Model");
    model->set_scale(glm::vec3(5.0f));
    model->set_position({3.0f, 3.0f, 3.0f});
    auto* body = model->create_child<MeshInstance>("Body", PrimitiveMesh::box({1.0f, 2.0f, 0.5f}));
    body->set_position({0.0f, 1.0f, 0.0f});
    auto* hidden = model->create_child<MeshInstance>("Hidden", PrimitiveMesh::box(glm::vec3(40.0f)));
    hidden->set_visible(false);
    Node* folded = model->create_child<Node>("Folded");
    // Only the parent is hidden here; the mesh inside is itself visible, so the measuring has to
    // respect the visibility of ancestors.
    folded->set_visible(false);
    folded->create_child<MeshInstance>("Inside", PrimitiveMesh::box(glm::vec3(40.0f)));
    Node* arm = model->create_child<Node>("Arm");
    arm->set_position({1.0f, 0.0f, 0.0f});
    arm->create_child<MeshInstance>("Hand", PrimitiveMesh::box(glm::vec3(0.2f)));
    // A mesh instance without a mesh must add nothing and must not break the measuring.
    model->create_child<MeshInstance>("Empty");

    const Aabb box = HeroPreviewStage::measure(*model, true);
    ASSERT_FALSE(box.empty);
    // The hand, a 0.2 cube centred on height 0, gives the bottom at -0.1, and its offset of 1
    // gives the right edge at 1.1. The top at 2 and the back at -0.25 come from the body.
    EXPECT_NEAR(box.min.y, -0.1f, 1e-5);
    EXPECT_NEAR(box.max.y, 2.0f, 1e-5);
    EXPECT_NEAR(box.max.x, 1.1f, 1e-5);
    EXPECT_NEAR(box.min.z, -0.25f, 1e-5);
}

// The fit on the backdrop's camera: feet 16 (picked: 105) pixels above the rectangle's bottom,
// centred, the hero 91 % (82 %) of the height or 90 % of the width, whichever is smaller.
TEST(ArenaDraftWorldFit, FeetAndSizeOnAFixedCamera) {
    Camera camera;
    camera.set_perspective(34.0f, 0.1f, 500.0f);
    camera.set_position({0.0f, 7.5f, 27.0f});
    camera.look_at({0.0f, 2.0f, -4.0f});
    const glm::vec2 view(1920.0f, 1080.0f);
    struct Row {
        QRectF rect;
        bool picked;
        float width, depth;
        // Tells which limit decides the scale: true for the height, false for the width.
        bool height_bound;
    };
    // The first two rectangles are roomy, so height decides: 760 × 0.91 = 691.6 and 900 × 0.82 =
    // 738 pixels. The third is only 120 wide, so width decides: 120 × 0.9 = 108 pixels.
    const Row rows[] = {
        {QRectF(160, 200, 480, 760), false, 1.0f, 0.8f, true},
        {QRectF(700, 150, 520, 900), true, 1.0f, 0.8f, true},
        {QRectF(900, 300, 120, 700), false, 1.4f, 0.6f, false},
    };
    for (const Row& row : rows) {
        const auto placed = ArenaDraftWorld::fit_placement(camera, view, row.rect, row.picked, row.width, row.depth);
        // The placement is optional and is dereferenced below, so the test stops here if there is
        // none.
        ASSERT_TRUE(placed) << row.rect.x();
        EXPECT_NEAR(placed->position.y, ArenaDraftWorld::FLOOR_Y, 1e-4);
        const glm::vec2 feet = camera.project(placed->position, view);
        EXPECT_NEAR(feet.x, row.rect.center().x(), 0.05);
        EXPECT_NEAR(feet.y, row.rect.bottom() - (row.picked ? 105.0 : 16.0), 0.05);
        // Pixels per unit at the feet, as a reader would measure them.
        const glm::vec3 p = placed->position;
        // Measured by projecting a point one unit away along each axis. The camera looks down, so
        // a step along z also moves the point up or down the screen.
        const float uy = std::abs(camera.project(p + glm::vec3(0, 1, 0), view).y - feet.y);
        const float ux = std::abs(camera.project(p + glm::vec3(1, 0, 0), view).x - feet.x);
        const float uz = std::abs(camera.project(p + glm::vec3(0, 0, 1), view).y - feet.y);
        // The body's depth adds to its height on screen for that reason, and both parts must fit
        // the rectangle.
        const double tall = (2.65f * uy + row.depth * uz) * placed->scale;
        // The width allows for a hero turned to the side, by 0.85 of the footprint's diagonal. For
        // 1.0 × 0.8 that is 1.09 and exceeds the width; for 1.4 × 0.6 it is 1.29, so the plain 1.4
        // counts.
        const double wide =
            std::max(row.width, 0.85f * std::hypot(row.width, row.depth)) * ux * placed->scale;
        if (row.height_bound) {
            EXPECT_NEAR(tall, row.rect.height() * (row.picked ? 0.82 : 0.91), 0.05);
            // The limit that does not decide must still hold, so it is checked as an upper bound.
            EXPECT_LE(wide, row.rect.width() * 0.9 + 0.05);
        } else {
            EXPECT_NEAR(wide, row.rect.width() * 0.9, 0.05);
            EXPECT_LE(tall, row.rect.height() * 0.91 + 0.05);
        }
    }
    // A foot point above the horizon: the ray never meets the floor.
    EXPECT_FALSE(ArenaDraftWorld::fit_placement(camera, view, QRectF(800, 0, 300, 60), false, 1.0f, 1.0f));
}

TEST_F(ArenaDraftWorldTest, RectanglesPlaceShowAndHideTheActors) {
    world_->set_offers({"viper", "zuus", "butcher"});
    world_->set_actor_rects(three());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(world_->actors[i]->visible()) << i;
    const glm::vec3 at = world_->actors[1]->position();
    const glm::vec2 feet = world_->camera->project(at, {1920.0f, 1080.0f});
    // From the middle rectangle: 720 + 480 / 2 = 960 across, and 200 + 760 - 16 = 944 down.
    EXPECT_NEAR(feet.x, 960.0, 0.1);
    EXPECT_NEAR(feet.y, 944.0, 0.1);

    // Zero height hides, a short list hides the rest; a ray above the horizon keeps the place.
    world_->set_actor_rects(rects({QRectF(160, 200, 480, 0), QRectF(720, 0, 480, 60)}));
    EXPECT_FALSE(world_->actors[0]->visible());
    EXPECT_TRUE(world_->actors[1]->visible());
    EXPECT_EQ(world_->actors[1]->position(), at);
    EXPECT_FALSE(world_->actors[2]->visible());
    world_->set_actor_rects({});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(world_->actors[i]->visible()) << i;
}

TEST_F(ArenaDraftWorldTest, AWiderWindowKeepsEachHeroInItsRectangle) {
    world_->set_offers({"viper"});
    for (const QSizeF size : {QSizeF(1920, 1080), QSizeF(2560, 1080), QSizeF(1280, 1024)}) {
        // The size is set before the rectangles, because the projection that places the hero
        // depends on the viewport's proportions.
        world_->set_size(size);
        const QRectF local(size.width() / 2 - 200, 240, 400, 700);
        world_->set_actor_rects(rects({local}));
        ArenaDraftWorld::Actor* actor = world_->actors[0];
        const glm::vec2 view(static_cast<float>(size.width()), static_cast<float>(size.height()));
        const glm::vec2 feet = world_->camera->project(actor->position(), view);
        const glm::vec2 head = world_->camera->project(
            actor->position() + glm::vec3(0, ArenaDraftWorld::NORMALIZED_HEIGHT * actor->transform().scale.y, 0),
            view);
        EXPECT_NEAR(feet.y, local.bottom() - 16, 0.1) << size.width();
        EXPECT_GT(head.y, local.top()) << size.width();
        // Less than the full 91 %, because the body's depth takes a part of that share.
        EXPECT_LT(feet.y - head.y, local.height() * 0.91) << size.width();
    }
}

TEST_F(ArenaDraftWorldTest, OnlyAVisibleBackdropProcessesAndEasesItsHeroes) {
    world_->set_offers({"viper"});
    world_->set_actor_rects(three());
    ArenaDraftWorld::Actor* actor = world_->actors[0];
    Scene& scene = world_->viewport->scene();
    harness_->step(2);
    const double time = scene.time();
    EXPECT_GT(time, 0.0);

    world_->hide();
    // Turning a hidden hero changes only its target. The yaw waits until frames are processed
    // again.
    actor->rotate_by(1.0f);
    harness_->step(10);
    EXPECT_DOUBLE_EQ(scene.time(), time);
    EXPECT_FLOAT_EQ(actor->yaw, ArenaDraftWorld::OFFER_YAW);
    EXPECT_FALSE(scene.root()->can_process());

    world_->show();
    harness_->step(1);
    EXPECT_GT(scene.time(), time);
    EXPECT_TRUE(scene.root()->can_process());
    const float ease = 1.0f - std::exp(-16.0f * static_cast<float>(FRAME));
    // One frame after showing, only one frame's share of the turn is done: -0.15 + 0.23 × 0.234,
    // about -0.096. The ten hidden frames are not caught up.
    EXPECT_NEAR(actor->yaw, -0.15f + 0.23f * ease, 1e-5);
    // The yaw is not wrapped: many turns unwind the same way back.
    for (int i = 0; i < 40; ++i) actor->rotate_by(1.0f);
    harness_->step(120);
    // The earlier turn and the forty new ones add up to 41 × 0.23 = 9.43, more than a full circle,
    // and the yaw keeps the whole sum.
    EXPECT_NEAR(actor->yaw, -0.15f + 41 * 0.23f, 1e-3);
}

TEST_F(ArenaDraftWorldTest, HighlightIsKeptPerActor) {
    world_->set_offers({"viper", "zuus"});
    world_->set_highlighted(1, true);
    // An index past the last actor is ignored; only two heroes are on the stage.
    world_->set_highlighted(7, true);  // no actor there
    EXPECT_FALSE(world_->actors[0]->highlighted);
    EXPECT_TRUE(world_->actors[1]->highlighted);
}

// --- the turntable ---------------------------------------------------------------------------

TEST(DraftHeroPreviewTest, ShowsAnEarlyHeroAtBuildStandingOnThePedestalAndFitsTheCamera) {
    ConsoleCapture console;
    UiHarness harness(QSize(1920, 1080));
    auto* preview = new DraftHeroPreview;
    // The hero is requested before the preview is in the tree. The request is kept and carried out
    // when the preview is built.
    preview->show_hero("zuus");
    EXPECT_FALSE(preview->is_built());
    harness.stage()->add_child(preview);
    ASSERT_TRUE(preview->is_built());
    EXPECT_EQ(preview->hero->hero_id, "zuus");
    const Aabb box = HeroPreviewStage::measure(*preview->hero, true);
    const float s = preview->hero->transform().scale.y;
    EXPECT_NEAR(box.extent().y * s, 2.4f, 1e-4);
    // The feet stand at 0.025 and not at 0, unlike on the backdrop's floor, where the model's feet
    // rest on the actor's origin.
    EXPECT_NEAR(box.min.y * s + preview->hero->position().y, 0.025f, 1e-4);
    EXPECT_TRUE(preview->viewport->transparent_background());

    const struct {
        QSizeF size;
        float camera;
    } rows[] = {{QSizeF(400, 400), 3.25f}, {QSizeF(300, 600), 6.1f}, {QSizeF(800, 400), 3.25f}};
    for (const auto& row : rows) {
        // The camera must follow the size within this call, since no frame is stepped before the
        // check.
        preview->set_size(row.size);
        EXPECT_NEAR(preview->camera->ortho_size, row.camera, 1e-5) << row.size.width();
    }

    preview->set_highlighted(true);
    // Copied by value, because switching the highlight off changes the same material.
    const glm::vec4 hot = preview->ring_material()->albedo;
    preview->set_highlighted(false);
    EXPECT_GT(hot.r, preview->ring_material()->albedo.r);
    preview->rotate_by(-1.0f);
    // Two seconds, long enough for the eased turn to come within the tolerance.
    harness.step(120);
    EXPECT_NEAR(preview->yaw(), -0.15f - 0.23f, 1e-4);
}

}  // namespace
