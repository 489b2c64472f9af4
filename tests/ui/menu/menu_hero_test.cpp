/*
 * Builds MenuHero showcases on a 1920 by 1080 harness stage and checks what they show by measuring
 * the models, reading the scene and feeding in mouse input. A showcase builds when it joins the
 * stage, so the backdrop and first hero are set before that, and show_hero and set_tint are also
 * tried on both sides of that moment. HeroPreviewStage supplies the measuring and the scaling, and
 * one test drives it directly on a bare Scene. The animation switch is shared by the whole
 * process, so the fixture puts it back after each test.
 */
#include "ui/menu/menu_hero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app_core/game_settings.h"
#include "support/console_capture.h"
#include "support/ui_harness.h"
#include "world/hero_model.h"
#include "world/hero_preview_stage.h"
#include "world/hero_rig_effect.h"
#include "world/render/environment.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/sub_viewport.h"

namespace {

class FakeRigEffect : public HeroRigEffect {
  public:
    using HeroRigEffect::HeroRigEffect;
    // The empty body makes the class concrete. The test hangs its own meshes below the effect, so
    // only the node's type matters.
    void setup(HeroModel&, SkeletonNode&) override {}
};

class MenuHeroTest : public ::testing::Test {
  protected:
    void SetUp() override { harness_ = std::make_unique<UiHarness>(QSize(1920, 1080)); }
    // The setting is static and would leak into later tests, even when an assertion ends a test
    // early.
    void TearDown() override { GameSettings::animated_menu_heroes = true; }
    MenuHero* add(bool arena, const QString& first) {
        auto* hero = new MenuHero;
        hero->arena_backdrop = arena;
        hero->initial_hero_id = first;
        hero->set_rect(QRectF(0, 0, 800, 900));
        hero->show_hero("zuus");  // before building: ignored, not remembered
        harness_->stage()->add_child(hero);
        return hero;
    }
    // The measured box leaves out the hero's own scale, so the height on screen is the box times
    // scale.y. A box 6 units tall at scale 0.525 stands 3.15 high.
    static float standing_height(const MenuHero& view) {
        return HeroPreviewStage::measure(*view.hero).extent().y * view.hero->transform().scale.y;
    }
    ConsoleCapture console_;
    std::unique_ptr<UiHarness> harness_;
};

TEST_F(MenuHeroTest, HeroesStandAtTheirHeightOnThePedestalTheViperAShareLower) {
    // The viper stands at 0.84 of the usual height on both backdrops: 3.15 * 0.84 = 2.646 on the
    // turntable and 2.65 * 0.84 = 2.226 in the arena.
    const struct {
        bool arena;
        const char* hero;
        float height;
    } rows[] = {{false, "ursa", 3.15f}, {false, "viper", 2.646f}, {true, "ursa", 2.65f}, {true, "viper", 2.226f}};
    for (const auto& row : rows) {
        MenuHero* view = add(row.arena, row.hero);
        ASSERT_TRUE(view->is_built());
        // Also proves that the early show_hero("zuus") in add() left no trace.
        EXPECT_EQ(view->hero_on_show(), row.hero);
        EXPECT_NEAR(standing_height(*view), row.height, 1e-3) << row.hero << row.arena;
        // A model's origin need not lie at its feet, so the lowest point is scaled and then moved
        // by the hero's position before it is compared with the pedestal's top.
        const float feet = HeroPreviewStage::measure(*view->hero).min.y * view->hero->transform().scale.y +
                           view->hero->position().y;
        EXPECT_NEAR(feet, MenuHero::FEET_Y, 1e-4);
        // The turntable lets the menu behind it show through, while the arena fills its own
        // background.
        EXPECT_EQ(view->viewport->transparent_background(), !row.arena);
    }
}

// Every corner of the scenery's meshes in the showcase's scene, through `visit`.
template <class Visit>
void each_corner(const Node& node, Visit visit) {
    // A node without a mesh adds no corners, but its children are still visited below.
    if (const auto* mesh = dynamic_cast<const MeshInstance*>(&node); mesh && mesh->mesh) {
        // The global matrix brings nested parts into one space, where distance from the vertical
        // axis can be compared.
        const glm::mat4 m = mesh->global_matrix();
        for (const auto& surface : mesh->mesh->surfaces())
            for (const glm::vec3& p : surface.positions) visit(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    for (const auto& child : node.children()) each_corner(*child, visit);
}

TEST_F(MenuHeroTest, TheArenaSceneryLiesAroundAndBelowThePedestal) {
    MenuHero* view = add(true, "ursa");
    ASSERT_NE(view->scenery, nullptr);
    constexpr float FOOT_RADIUS = 2.02f, FOOT_BOTTOM = -0.12f;
    // With no corner under the pedestal this stays at -1e9 and the lower bound below fails, so
    // missing scenery cannot pass.
    float reach = 0.0f, highest_under_pedestal = -1e9f;
    each_corner(*view->scenery, [&](const glm::vec3& p) {
        const float r = std::hypot(p.x, p.z);
        reach = std::max(reach, r);
        if (r <= FOOT_RADIUS + 0.05f) highest_under_pedestal = std::max(highest_under_pedestal, p.y);
    });
    // Nothing of the scenery pokes through the pedestal, and the floor runs out into the fog.
    EXPECT_LE(highest_under_pedestal, FOOT_BOTTOM);
    // Together the two bounds hold the floor between -0.17 and -0.12: under the pedestal's foot,
    // yet without a visible gap.
    EXPECT_GT(highest_under_pedestal, FOOT_BOTTOM - 0.05f);
    EXPECT_GT(reach, 15.0f);
}

TEST_F(MenuHeroTest, TheTintDarkensTheViewsOwnPicture) {
    auto* view = new MenuHero;
    view->set_tint(0.85);  // before building: kept for the scene
    harness_->stage()->add_child(view);
    EXPECT_TRUE(view->environment->adjustments_enabled);
    EXPECT_FLOAT_EQ(view->environment->brightness, 0.85f);
    view->set_tint(1.0);
    // A tint of 1.0 turns the adjustment off altogether instead of leaving it on at full
    // brightness.
    EXPECT_FALSE(view->environment->adjustments_enabled);
    // The darkening lives in the scene's environment; the item itself carries no Qt graphics
    // effect.
    EXPECT_EQ(view->graphicsEffect(), nullptr);
}

TEST_F(MenuHeroTest, TheSameHeroBuildsOnceAndRigEffectsLeaveTheBox) {
    MenuHero* view = add(false, "crystal_maiden");
    Node* body = view->hero->visual();
    view->show_hero("crystal_maiden");
    // The same pointer means that the model was kept and not built again.
    EXPECT_EQ(view->hero->visual(), body);

    // Frost far above the head, as an effect node and as a marked helper, changes nothing.
    const Aabb before = HeroPreviewStage::measure(*view->hero);
    auto* effect = body->create_child<FakeRigEffect>("Frost");
    // If it were measured, this unit box would lift the top to 9.5, and the one below would pull
    // the bottom to -7.5. Each mesh guards its own end of the box.
    effect->create_child<MeshInstance>("Shard", PrimitiveMesh::box(glm::vec3(1.0f)))->set_position({0, 9, 0});
    auto* helper = body->create_child<MeshInstance>("Wisp", PrimitiveMesh::box(glm::vec3(1.0f)));
    helper->set_position({0, -7, 0});
    helper->set_meta(HeroRigEffect::MARKER, true);
    const Aabb after = HeroPreviewStage::measure(*view->hero);
    EXPECT_EQ(after.min, before.min);
    EXPECT_EQ(after.max, before.max);
}

TEST(MenuHeroStand, AFlatModelKeepsScaleOneAndATallOneStandsOnThePedestal) {
    Scene scene;
    Node* model = scene.root()->create_child<Node>("Model");
    auto* flat = model->create_child<MeshInstance>("Flat", PrimitiveMesh::box({2.0f, 0.005f, 2.0f}));
    // A scale other than one makes the reset visible: the flat model must come back to one, not
    // merely be left alone.
    model->set_scale(glm::vec3(3.0f));
    // Fitting a height of 0.005 to 3.15 would ask for a scale of 630, so a flat model is not
    // fitted at all.
    HeroPreviewStage::stand(*model, 3.15f, MenuHero::FEET_Y);
    EXPECT_EQ(model->transform().scale, glm::vec3(1.0f));
    EXPECT_EQ(model->position(), glm::vec3(0.0f));

    // Hidden meshes must not count. With Flat included, the box would run from -1 to 1 in x and
    // the sideways shift checked below would be 0.
    flat->set_visible(false);
    auto* tall = model->create_child<MeshInstance>("Tall", PrimitiveMesh::box({1.0f, 6.0f, 1.0f}));
    tall->set_position({0.5f, 3.0f, 0.0f});
    HeroPreviewStage::stand(*model, 3.15f, MenuHero::FEET_Y);
    EXPECT_NEAR(model->transform().scale.y, 3.15f / 6.0f, 1e-6);
    EXPECT_NEAR(model->position().y, MenuHero::FEET_Y, 1e-6);
    // Tall spans 0 to 1 in x, so its centre at 0.5 is scaled by 0.525 and the model moves by
    // -0.2625 to stand on the axis.
    EXPECT_NEAR(model->position().x, -0.5f * 3.15f / 6.0f, 1e-6);
}

TEST_F(MenuHeroTest, DragAndWheelTurnTheTurntableOnlyAndHiddenShowcasesStandStill) {
    MenuHero* turntable = add(false, "ursa");
    harness_->step(2);
    const QPointF centre = UiHarness::window_point(turntable);
    harness_->press(centre);
    harness_->move(centre + QPointF(50, 0));
    harness_->release(centre + QPointF(50, 0));
    // Dragging 50 pixels adds 0.5, which is 0.01 per pixel, to the starting turn of -0.13.
    EXPECT_NEAR(turntable->turn(), -0.13f + 0.5f, 1e-4);
    harness_->wheel(centre, -120);
    // One wheel notch of -120 adds 0.16, so 0.5 becomes 0.66.
    EXPECT_NEAR(turntable->turn(), -0.13f + 0.66f, 1e-4);
    // turn() changes with the input, while the hero's rotation is read after another frame.
    harness_->step(1);
    EXPECT_NEAR(turntable->hero->transform().euler().y, turntable->turn(), 1e-4);

    MenuHero* arena = add(true, "ursa");
    harness_->step(1);
    harness_->wheel(UiHarness::window_point(arena), -120);
    EXPECT_FLOAT_EQ(arena->turn(), MenuHero::START_TURN);
    EXPECT_EQ(arena->mouse_filter(), Control::MouseFilter::Ignore);
    // The arena on top lets the wheel through to the turntable below it.
    EXPECT_NEAR(turntable->turn(), -0.13f + 0.82f, 1e-4);

    Scene& scene = arena->viewport->scene();
    harness_->step(2);
    EXPECT_TRUE(arena->renders());
    // The scene's clock is the witness: five steps while hidden must not advance it.
    const double time = scene.time();
    arena->hide();
    harness_->step(5);
    EXPECT_FALSE(arena->renders());
    EXPECT_DOUBLE_EQ(scene.time(), time);
    arena->show();
    harness_->step(1);
    EXPECT_TRUE(arena->renders());
    EXPECT_EQ(arena->hero_on_show(), "ursa");

    // Animation off: the hero stands still but the showcase still renders and turns.
    GameSettings::animated_menu_heroes = false;
    harness_->step(1);
    EXPECT_FALSE(turntable->hero->can_process());
    EXPECT_TRUE(turntable->renders());
    // The opposite notch takes 0.16 back, from 0.82 to 0.66, again through the arena lying on top.
    harness_->wheel(centre, 120);
    harness_->step(1);
    EXPECT_NEAR(turntable->hero->transform().euler().y, -0.13f + 0.66f, 1e-4);
}

}  // namespace
