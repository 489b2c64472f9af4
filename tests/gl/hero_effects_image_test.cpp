// The rig effects and the batch heroes' ultimate figures drawn: the rigged test body dressed as
// the ice maiden mid-cast (frost vortex), the shadow demon (wisps), the wyvern (a venom splash)
// and the thunder god (charged hand and a bolt to a target), and behind them the fifteen
// ultimate figures frozen at 0.3 of their life. Saves build/screenshots/hero_effects.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_core/game_settings.h"
#include "core/console.h"
#include "core/paths.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "support/gl_harness.h"
#include "support/temp_dir.h"
#include "world/hero_model.h"
#include "world/render/animation_player.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/rigged_fixture.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"
#include "world/rig_effects.h"
#include "world/s11_battle_fx.h"
#include "world/viper_volume_fx.h"
#include "world/world_renderer.h"
#include "world/zuus_volume_fx.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Freezes a model at t seconds into the clip that find_clip gives for the role. A model without a
// player or without such a clip is left as it was, with no failure reported.
void hold(HeroModel* m, const std::string& role, float t) {
    AnimationPlayer* player = m->anim();
    const std::string full = m->find_clip(role);
    if (!player || full.empty()) return;
    // A clip shorter than t is lengthened to t + 1 so that the seek lands inside it: asking for
    // 1.6 in a clip of 1.0 makes its length 2.6.
    if (player->clip(full)->length < t) player->clip(full)->length = t + 1.0f;
    player->play(full);
    // Manual mode comes after play and before the seek, so the pose stays at t while the test
    // processes further scene frames.
    player->set_manual(true);
    player->seek(t, true);
}

TEST(HeroEffectsImage, FourRigsAndTheFifteenUltimates) {
    GL_HARNESS_OR_SKIP(harness, QSize(1600, 900));
    // The sink swallows every console message while the scene is built and drawn; the previous one
    // is kept so that it can be put back afterwards.
    const console::Sink previous = console::set_sink([](console::Level, const std::string&) {});
    TempDir user;
    const std::filesystem::path real_root = Paths::resource_root();
    // This also creates res itself, which has to exist before the data link can be placed in it.
    std::filesystem::create_directories(user.path() / "res/assets/heroes");
    std::filesystem::create_directory_symlink(real_root / "data", user.path() / "res/data");
    // All four names receive the same rigged body, so the models differ by their hero id, colour
    // and effects, not by their mesh.
    for (const char* file : {"maiden_volume", "zuus_volume", "viper_volume", "nevermore_volume"})
        std::filesystem::copy_file(rigged_body_path(), user.path() / "res/assets/heroes" / (std::string(file) + ".glb"));
    // The paths move to the temporary folders before the two data stores are reset, so whatever
    // they load next comes from there.
    Paths::set_resource_root_for_tests(user.path() / "res");
    Paths::set_user_dir_for_tests(user.path() / "home");
    HeroDB::reset_for_tests();
    S11BatchAssets::reset_for_tests();
    HeroRigEffect::set_factory(rig_effects::make);
    // The master files only: no quality variants stand in the folder.
    const std::string quality = GameSettings::graphics_quality;
    GameSettings::graphics_quality = "high";

    Scene scene;
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky_top_color = glm::vec3(ColorSpace::from_hex("#060b1c"));
    env->sky_horizon_color = glm::vec3(ColorSpace::from_hex("#34486e"));
    env->ground_horizon_color = glm::vec3(ColorSpace::from_hex("#2c3540"));
    env->ground_bottom_color = glm::vec3(ColorSpace::from_hex("#151b22"));
    env->ambient_color = glm::vec3(ColorSpace::from_hex("#b8c8e0"));
    env->ambient_energy = 0.4f;
    env->tonemap = Environment::Tonemap::Filmic;
    env->glow_enabled = true;
    env->glow_threshold = 1.1f;
    scene.set_environment(env);
    auto* camera = scene.root()->create_child<Camera>("Camera");
    camera->set_perspective(42.0f, 0.1f, 300.0f);
    camera->set_position({0.0f, 11.0f, 21.0f});
    camera->look_at({0.0f, 0.6f, -4.0f});
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({glm::radians(-50.0f), glm::radians(-25.0f), 0.0f});
    sun->energy = 1.2f;
    sun->shadow_enabled = true;
    sun->shadow_max_distance = 60.0f;
    auto ground = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#39424c"));
    ground->roughness = 0.95f;
    scene.root()->create_child<MeshInstance>("Ground", PrimitiveMesh::disc(40.0f, 64))->material_override = ground;

    const char* const heroes[] = {"crystal_maiden", "nevermore", "viper", "zuus"};
    const char* const colours[] = {"#4bc4d2", "#b06ee8", "#4bd2a0", "#e6be48"};
    std::vector<HeroModel*> models;
    for (int i = 0; i < 4; ++i) {
        auto* m = scene.root()->create_child<HeroModel>();
        // The four stand at x = -6, -2, 2 and 6, in front of the ultimate figures, whose rows lie
        // at z = -4 and -10.
        m->set_position({-6.0f + 4.0f * static_cast<float>(i), 0.0f, 3.0f});
        m->set_scale(glm::vec3(1.6f));
        m->build(heroes[i], heroes[i], QColor(colours[i]));
        ASSERT_TRUE(m->mesh_mode()) << heroes[i];
        m->set_nameplate_visible(false);
        models.push_back(m);
    }
    // The thunder god turns to its target, a dummy to its right.
    auto* dummy = scene.root()->create_child<MeshInstance>("Dummy", PrimitiveMesh::capsule(0.35f, 1.8f));
    dummy->material_override = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#8a3a34"));
    // A height of 0.9 is half the capsule's 1.8. From the thunder god at (6, 0, 3) the dummy lies
    // 2.6 to the right and 1.4 nearer the camera, an angle of atan(2.6 / 1.4), about 1.08, which
    // the yaw of 1.1 below matches.
    dummy->set_position({8.6f, 0.9f, 4.4f});
    models[3]->set_rotation_euler({0.0f, 1.1f, 0.0f});
    for (int i = 0; i < 60; ++i) scene.process_frame(FRAME);

    hold(models[0], "cast", 1.6f);
    hold(models[3], "attack", 0.3f);
    models[2]->find_as<ViperVolumeFx>("ViperVolumeFX")->splash(1.0f);
    // These frames let the effects run on the held poses and the splash spread. The bolt is fired
    // only after them, and no scene frame is processed between it and the picture, so it is not
    // aged here.
    for (int i = 0; i < 4; ++i) scene.process_frame(FRAME);
    models[3]->find_as<ZuusVolumeFx>("ZuusVolumeFX")->discharge(dummy->position() + glm::vec3(0.0f, 0.25f, 0.0f));

    // The fifteen figures, two rows behind the heroes, each towards a point 2 behind it.
    int n = 0;
    for (const auto& [hero, colour] : S11BattleFx::PALETTE()) {
        // The first eight entries fill the nearer row and the other seven the farther one. The
        // column counts below rely on a palette of fifteen; a sixteenth would stand off the end of
        // the second row.
        const int row = n < 8 ? 0 : 1;
        const int column = row == 0 ? n : n - 8;
        const int columns = row == 0 ? 8 : 7;
        // Each row is centred on x = 0: eight columns run from -11.9 to 11.9 and seven from -10.2
        // to 10.2, which puts the back row in the gaps of the front one.
        const glm::vec3 at(3.4f * (static_cast<float>(column) - (columns - 1) / 2.0f), 0.0f, row == 0 ? -4.0f : -10.0f);
        auto* fx = scene.root()->create_child<S11BattleFx>("Ultimate_" + hero);
        fx->ultimate(hero, at, at + glm::vec3(0.0f, 0.0f, -2.0f));
        // Stepping by a share of the effect's own life brings every figure to the same phase: a
        // life of 2 seconds would be advanced by 0.6. The effect list is read after ultimate() has
        // filled it.
        fx->process(0.3 * fx->effects()[0].life);
        fx->set_process_mode(Node::ProcessMode::Disabled);
        ++n;
    }

    // Declared after the scene it points to, so it is destroyed first.
    WorldRenderer world;
    world.set_scene(&scene);
    world.main_view().set_msaa(RenderViewport::Msaa::X4);
    world.set_directional_shadow_size(4096);
    const QImage image = harness.frame(world);
    // The global state is restored before the first check on the image, because a failing ASSERT
    // returns from the test at once and would skip it.
    console::set_sink(previous);
    GameSettings::graphics_quality = quality;
    HeroRigEffect::set_factory({});
    HeroDB::reset_for_tests();
    Paths::reset_for_tests();
    S11BatchAssets::reset_for_tests();
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(GlHarness::save(image, "hero_effects.png").isEmpty());

    // The bolt's hot core shows between the thunder god and the dummy.
    const glm::vec2 mid = camera->project(0.5f * (models[3]->position() + dummy->position()) + glm::vec3(0, 1.4f, 0),
                                          glm::vec2(image.width(), image.height()));
    // The search is centred on the projection of (7.3, 1.85, 3.7), the midpoint of the two
    // positions raised by 1.4. It covers 40 pixels to each side and stops at the first match.
    bool hot = false;
    for (int dy = -40; dy <= 40 && !hot; ++dy)
        for (int dx = -40; dx <= 40 && !hot; ++dx) {
            const QColor c = image.pixelColor(int(mid.x) + dx, int(mid.y) + dy);
            // Blue is not tested, so a yellow core and a white one both pass, while the bound on
            // green keeps out plain reds.
            hot = c.red() > 230 && c.green() > 180;
        }
    EXPECT_TRUE(hot);
}

}  // namespace
