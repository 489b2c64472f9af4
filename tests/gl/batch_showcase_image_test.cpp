// The hero showcase on the real world: a batch hero in its shipped model
// on the podium under the scene's camera, with both control panels and the role buttons; and
// every hero the showcase offers, once chosen, swinging its own model on the podium; and every
// one of them standing up again on the podium after its fall.
#include <gtest/gtest.h>

#include <QGraphicsScene>

#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/devtools/batch_showcase_scene.h"
#include "ui/devtools/showcase_stage.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/skeleton_node.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

TEST(ShowcaseImage, ABatchHeroOnThePodiumWithBothPanels) {
    const QSize window(1920, 1080);
    GL_HARNESS_OR_SKIP(harness, window);
    ConsoleCapture console;
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1920, 1080); });
    WorldRenderer renderer;
    renderer.main_view().set_render_scale(1.0);

    QGraphicsScene overlay;
    overlay.setSceneRect(QRectF(QPointF(0, 0), QSizeF(window)));
    auto* scene = new BatchShowcaseScene(std::make_unique<TerritoryShowcaseWorld>(world),
                                         std::make_unique<GameShowcaseAudio>());
    scene->set_size(QSizeF(window));
    overlay.addItem(scene);
    scene->start();
    ASSERT_FALSE(scene->hero_ids().empty());
    HeroModel* hero = world.podium_model();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->hero_id, scene->hero_id());
    EXPECT_TRUE(world.own_work_stopped());
    EXPECT_EQ(hero->process_mode(), Node::ProcessMode::Disabled);

    scene->play_role("attack");
    for (int i = 0; i < 20; ++i) {
        world.process(1.0 / 60.0);
        scene->frame(1.0 / 60.0);
        FrameClock::tick(1.0 / 60.0);
    }
    // The camera looks at the hero from the scene's orbit, with its own field of view.
    EXPECT_NEAR(world.camera()->fov_degrees, 36.0f, 1e-4);
    const glm::vec2 at = world.camera()->project(hero->global_position() + glm::vec3(0, 2.5f, 0), {1920, 1080});
    EXPECT_NEAR(at.x, 960.0f, 40.0f);
    EXPECT_NEAR(at.y, 540.0f, 120.0f);

    renderer.set_scene(world.drawn_scene());
    const QImage image = harness.frame(renderer, &overlay);
    GlHarness::save(image, "showcase.png");
    // The first batch hero alternates its attacks, so its model has every role.
    for (const auto& role : BatchShowcaseScene::ROLE_NAMES) EXPECT_TRUE(scene->role_button(role.id)->isVisible()) << role.id;
    EXPECT_EQ(console.count_problems("shader"), 0);
    delete scene;
}

TEST(ShowcaseImage, EveryChosenHeroSwingsItsOwnModelOnThePodium) {
    GL_HARNESS_OR_SKIP(harness, QSize(640, 360));
    ConsoleCapture console;
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(640, 360); });
    QGraphicsScene overlay;
    auto* scene = new BatchShowcaseScene(std::make_unique<TerritoryShowcaseWorld>(world),
                                         std::make_unique<GameShowcaseAudio>());
    overlay.addItem(scene);
    scene->start();
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.process(1.0 / 60.0);
            scene->frame(1.0 / 60.0);
            FrameClock::tick(1.0 / 60.0);
        }
    };
    for (int i = 0; i < static_cast<int>(scene->hero_ids().size()); ++i) {
        scene->select_hero(i);
        step(2);
        HeroModel* hero = world.podium_model();
        ASSERT_NE(hero, nullptr);
        SCOPED_TRACE(scene->hero_id());
        EXPECT_EQ(hero->hero_id, scene->hero_id());
        EXPECT_TRUE(hero->mesh_mode());
        auto* skeleton = hero->find_as<SkeletonNode>("Armature");
        ASSERT_NE(skeleton, nullptr);
        const glm::vec3 before(skeleton->bone_pose("Hand.R")[3]);
        scene->play_role("attack");
        step(15);
        const glm::vec3 during(skeleton->bone_pose("Hand.R")[3]);
        EXPECT_GT(glm::distance(before, during), 0.02f);
    }
    EXPECT_EQ(console.count_problems("mesh"), 0);
    delete scene;
}

// "Падение", then "Стойка" or "Встать": the hero stands upright on the podium at the height it
// stood before, not in its death pose lifted to standing height.
TEST(ShowcaseImage, AfterTheFallBothStandButtonsPutTheHeroUprightOnThePodium) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1280, 720); });
    QGraphicsScene overlay;
    overlay.setSceneRect(QRectF(0, 0, 1280, 720));
    auto* scene = new BatchShowcaseScene(std::make_unique<TerritoryShowcaseWorld>(world),
                                         std::make_unique<GameShowcaseAudio>());
    scene->set_size(QSizeF(1280, 720));
    overlay.addItem(scene);
    scene->start();
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.process(1.0 / 60.0);
            scene->frame(1.0 / 60.0);
            FrameClock::tick(1.0 / 60.0);
        }
    };
    // The hips in the world: their height above the podium's hero origin and their lean.
    struct Hips {
        float height, lean;
    };
    const auto hips_of = [&](HeroModel& hero) {
        auto* skeleton = hero.find_as<SkeletonNode>("Armature");
        const glm::mat4 m = skeleton->global_matrix() * skeleton->bone_pose("Hips");
        const glm::vec3 up = glm::normalize(glm::vec3(m[1]));
        return Hips{m[3].y - hero.global_position().y, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)))};
    };
    for (int i = 0; i < static_cast<int>(scene->hero_ids().size()); ++i) {
        scene->select_hero(i);
        step(2);
        HeroModel* hero = world.podium_model();
        ASSERT_NE(hero, nullptr);
        SCOPED_TRACE(scene->hero_id());
        ASSERT_NE(hero->find_as<SkeletonNode>("Armature"), nullptr);
        const Hips standing = hips_of(*hero);
        for (const char* stand : {"Стойка", "Встать"}) {
            SCOPED_TRACE(stand);
            scene->play_role("death");
            step(150);
            EXPECT_GT(hips_of(*hero).lean, 45.0f);
            if (std::string(stand) == "Стойка") {
                scene->play_role("idle");
            } else {
                scene->reset_hero();
            }
            step(15);
            const Hips now = hips_of(*hero);
            EXPECT_LT(now.lean, 10.0f);
            EXPECT_NEAR(now.height, standing.height, 0.1f * standing.height);
        }
    }
    WorldRenderer renderer;
    renderer.set_scene(world.drawn_scene());
    GlHarness::save(harness.frame(renderer, &overlay), "showcase_stood_up.png");
    delete scene;
}

}  // namespace
