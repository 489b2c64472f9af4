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
#include "world/archipelago_art.h"
#include "world/hero_model.h"
#include "world/render/geometry_instance.h"
#include "world/render/label_3d.h"
#include "world/render/camera.h"
#include "world/render/skeleton_node.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

// The showcase scene over a world of its own, sized to the window and started; the overlay
// owns the scene and goes before the world it shows.
struct ShowcaseStage {
    explicit ShowcaseStage(QSize size) {
        world.set_view_size_source([size] { return glm::vec2(size.width(), size.height()); });
        overlay.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
        scene = new BatchShowcaseScene(std::make_unique<TerritoryShowcaseWorld>(world),
                                       std::make_unique<GameShowcaseAudio>());
        scene->set_size(QSizeF(size));
        overlay.addItem(scene);
        scene->start();
    }
    // Plays `frames` frames of a 60 Hz clock through the world and the scene.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.process(1.0 / 60.0);
            scene->frame(1.0 / 60.0);
            FrameClock::tick(1.0 / 60.0);
        }
    }
    TerritoryWorld world;
    QGraphicsScene overlay;
    BatchShowcaseScene* scene = nullptr;
};

TEST(ShowcaseImage, ABatchHeroOnThePodiumWithBothPanels) {
    const QSize window(1920, 1080);
    GL_HARNESS_OR_SKIP(harness, window);
    ConsoleCapture console;
    ShowcaseStage stage(window);
    TerritoryWorld& world = stage.world;
    QGraphicsScene& overlay = stage.overlay;
    BatchShowcaseScene* scene = stage.scene;
    WorldRenderer renderer;
    renderer.main_view().set_render_scale(1.0);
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
}

TEST(ShowcaseImage, EveryChosenHeroSwingsItsOwnModelOnThePodium) {
    GL_HARNESS_OR_SKIP(harness, QSize(640, 360));
    ConsoleCapture console;
    ShowcaseStage stage(QSize(640, 360));
    TerritoryWorld& world = stage.world;
    BatchShowcaseScene* scene = stage.scene;
    const auto step = [&](int frames) { stage.step(frames); };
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
}

// "Падение", then "Стойка" or "Встать": the hero stands upright on the podium at the height it
// stood before, not in its death pose lifted to standing height.
TEST(ShowcaseImage, AfterTheFallBothStandButtonsPutTheHeroUprightOnThePodium) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    ShowcaseStage stage(QSize(1280, 720));
    TerritoryWorld& world = stage.world;
    QGraphicsScene& overlay = stage.overlay;
    BatchShowcaseScene* scene = stage.scene;
    const auto step = [&](int frames) { stage.step(frames); };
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
}

// Every mesh below the nexus's turning and drifting parts, with whether it is drawn.
void moving_meshes(Node& node, std::vector<GeometryInstance*>& out) {
    if (auto* geometry = dynamic_cast<GeometryInstance*>(&node)) out.push_back(geometry);
    for (const auto& child : node.children()) moving_meshes(*child, out);
}

float distance_to_segment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// The podium as the showcase shows it, turned all the way round while the nexus's fragments and
// relics move: none of them is drawn between the camera and the hero, the world's floating
// titles are not drawn at all (they stood over the top panel), and the plinth's top reads as one
// surface rather than fighting with the nexus's paving under it.
TEST(ShowcaseImage, TheHeroStandsInAClearViewOnOneSurface) {
    const QSize size(640, 360);
    GL_HARNESS_OR_SKIP(harness, size);
    ShowcaseStage stage(size);
    TerritoryWorld& world = stage.world;
    BatchShowcaseScene* scene = stage.scene;
    WorldRenderer renderer;
    renderer.main_view().set_render_scale(1.0);
    HeroModel* hero = world.podium_model();
    ASSERT_NE(hero, nullptr);

    for (const auto& child : world.stage()->children()) {
        if (dynamic_cast<Label3D*>(child.get())) {
            EXPECT_FALSE(child->visible()) << child->name();
        }
    }

    ArchipelagoArt* art = world.archipelago();
    ASSERT_NE(art, nullptr);
    std::vector<GeometryInstance*> moving;
    for (const auto& orbit : art->orbits()) moving_meshes(*orbit.node.get(), moving);
    for (const auto& drifter : art->drifters()) moving_meshes(*drifter.node.get(), moving);
    ASSERT_FALSE(moving.empty());
    int crossings_kept_out = 0;
    for (int step = 0; step < 48; ++step) {
        scene->set_angle(2.0 * M_PI * step / 48.0);
        for (int i = 0; i < 10; ++i) {
            world.process(1.0 / 30.0);
            scene->frame(1.0 / 30.0);
        }
        const glm::vec3 eye = world.camera()->global_position();
        const glm::vec3 body = hero->global_position() + glm::vec3(0.0f, 2.55f, 0.0f);
        for (GeometryInstance* mesh : moving) {
            const Aabb box = mesh->world_aabb();
            const glm::vec3 centre = (box.min + box.max) * 0.5f;
            const float reach = glm::length(box.max - box.min) * 0.5f;
            if (distance_to_segment(centre, eye, body) > 1.5f + reach) continue;
            ++crossings_kept_out;
            EXPECT_FALSE(mesh->is_visible_in_tree()) << mesh->name() << " at angle step " << step;
        }
    }
    // The turn does bring the moving parts across the view; they are hidden, not absent.
    EXPECT_GT(crossings_kept_out, 0);

    // From the front, the hero set aside: the inner third of the plinth's top.
    scene->set_angle(0.0);
    hero->set_visible(false);
    renderer.set_scene(world.drawn_scene());
    const QImage image = harness.frame(renderer);
    GlHarness::save(image, "showcase_podium_top.png");
    const glm::vec3 centre(0.0f, 0.0f, 9.0f);
    int lo = 1000;
    int hi = 0;
    for (float r = 0.2f; r <= 1.0f; r += 0.2f) {
        for (float a = 0.0f; a < 6.28f; a += 0.3f) {
            const glm::vec2 px = world.camera()->project(centre + glm::vec3(r * std::sin(a), 0.0f, r * std::cos(a)),
                                                         glm::vec2(size.width(), size.height()));
            const QRgb c = image.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
            const int b = qRed(c) + qGreen(c) + qBlue(c);
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
    }
    EXPECT_LT(hi - lo, 40) << "the plinth's top ranges from " << lo << " to " << hi;
}

}  // namespace
