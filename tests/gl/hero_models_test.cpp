// Hero models drawn: the roster's procedural bodies in the eight seat colours with their
// nameplates, one plate won and one lost, a swing arc, and the rigged test body mid-attack.
// Saves build/screenshots/hero_models.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/console.h"
#include "core/paths.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "support/gl_harness.h"
#include "support/temp_dir.h"
#include "ui/kit/assets.h"
#include "world/hero_model.h"
#include "world/render/billboard.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/rigged_fixture.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"
#include "world/world_renderer.h"

namespace {

// With this step, 40 calls of process_frame advance the scene by about 0.67 s, 14 by about 0.23 s
// and 3 by 0.05 s; the poses in the picture depend on these counts.
constexpr double FRAME = 1.0 / 60.0;

// Runs parallel to ROW: the build loop reads both with the same index from 0 to 7, so the two
// tables must keep the same length and order.
const char* const SEAT_COLORS[] = {"#6ea8ff", "#da5846", "#4bd2a0", "#e6be48",
                                   "#b06ee8", "#e08a4b", "#4bc4d2", "#d26ea8"};

struct Row {
    const char* hero;
    const char* name;
};
const Row ROW[] = {{"viper", "Змеелов"},       {"zuus", "Громовержец"}, {"butcher", "Мясник"},
                   {"crystal_maiden", "Иней"}, {"ursa", "Бруно"},       {"spinyback", "Ёж"},
                   {"nevermore", "Тенеслов"},  {"creep", "Крип"}};

// Both cues below pass duration 0.8 and windup 0.3, which puts contactPhase at 0.3 / 0.8 = 0.375,
// a fraction of the whole swing rather than a time. The duration must not be zero.
Dict cue(const std::string& id, double duration, double windup, double time) {
    return Dict{{"id", id},         {"clip", "attack"}, {"duration", duration},
                {"windup", windup}, {"time", time},     {"contactPhase", windup / duration}};
}

TEST(HeroModels, RowOfHeroesWithNameplates) {
    GL_HARNESS_OR_SKIP(harness, QSize(1600, 640));
    // The test's own resource folder holds no roster files: the roster stands as procedural
    // bodies, each warning once.
    const console::Sink previous = console::set_sink([](console::Level, const std::string&) {});

    Scene scene;
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky_top_color = glm::vec3(ColorSpace::from_hex("#0b1430"));
    env->sky_horizon_color = glm::vec3(ColorSpace::from_hex("#7a8fb8"));
    env->ground_horizon_color = glm::vec3(ColorSpace::from_hex("#5d6b58"));
    env->ground_bottom_color = glm::vec3(ColorSpace::from_hex("#2f3a2c"));
    env->ambient_color = glm::vec3(ColorSpace::from_hex("#c8d8ec"));
    env->ambient_energy = 0.45f;
    env->tonemap = Environment::Tonemap::Filmic;
    env->glow_enabled = true;
    env->glow_threshold = 1.1f;
    scene.set_environment(env);
    auto* camera = scene.root()->create_child<Camera>("Camera");
    camera->set_perspective(40.0f, 0.1f, 300.0f);
    camera->set_position({0.0f, 3.8f, 21.0f});
    camera->look_at({0.0f, 2.4f, 0.0f});
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({glm::radians(-45.0f), glm::radians(-30.0f), 0.0f});
    sun->color = glm::vec3(ColorSpace::from_hex("#fff0dc"));
    sun->energy = 1.5f;
    sun->shadow_enabled = true;
    sun->shadow_max_distance = 80.0f;
    auto ground = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#4f6146"));
    ground->roughness = 0.95f;
    scene.root()
        ->create_child<MeshInstance>("Ground", PrimitiveMesh::disc(40.0f, 64))
        ->material_override = ground;

    // The rigged test body stands in as a batch hero's model (with its package's height and
    // toon shader), in a resource folder and hero store of this test's own.
    TempDir user;
    // Read before the root is redirected below, because the links to data and icons have to point
    // at the real folders.
    const std::filesystem::path real_root = Paths::resource_root();
    std::filesystem::create_directories(user.path() / "res/assets/heroes/s11/jugg");
    std::filesystem::create_directory_symlink(real_root / "data", user.path() / "res/data");
    // One body is copied under all three names, so whichever of them is loaded, the same figure
    // stands in the row.
    for (const char* file : {"jugg.glb", "jugg_medium.glb", "jugg_low.glb"})
        std::filesystem::copy_file(rigged_body_path(),
                                   user.path() / "res/assets/heroes/s11/jugg" / file);
    Paths::set_resource_root_for_tests(user.path() / "res");
    Paths::set_user_dir_for_tests(user.path() / "home");
    // The stores are emptied once the new root is in place and before the first lookup, so nothing
    // read under the earlier root lingers. The edited record then has to go back through upsert
    // before the loop builds "jugg".
    HeroDB::reset_for_tests();
    S11BatchAssets::reset_for_tests();
    Dict rigged = HeroDB::get_hero("jugg");
    rigged["model"] = "assets/heroes/s11/jugg/jugg.glb";
    HeroDB::upsert(rigged);

    // The plates show what the game installs at start: the heroes' portraits and ability art.
    std::filesystem::create_directory_symlink(real_root / "assets/icons",
                                              user.path() / "res/assets/icons");
    Assets::reset_for_tests();
    // Set ahead of the build calls, so the source is in place for each plate from the start.
    HeroModel::set_icon_source(Assets::nameplate_icon);
    std::vector<HeroModel*> models;
    const float spacing = 4.1f;
    // Indexes 0 to 7 come from ROW and index 8 is the rigged body. Subtracting 4 centres the nine
    // on x = 0: with a spacing of 4.1 they run from -16.4 to 16.4.
    for (int i = 0; i < 9; ++i) {
        auto* m = scene.root()->create_child<HeroModel>();
        m->set_position({(static_cast<float>(i) - 4.0f) * spacing, 0.0f, 0.0f});
        m->set_scale(glm::vec3(1.6f));
        if (i < 8) {
            m->build(ROW[i].hero, ROW[i].name, QColor(SEAT_COLORS[i]));
        } else {
            m->build("jugg", "Манекен", QColor("#c4a572"));
        }
        // Turns each figure towards the camera, which stands at x = 0, z = 21. The leftmost, at x
        // = -16.4, gets atan2(16.4, 21), about 38 degrees, and the middle one 0. The 21 repeats
        // the camera's z, so the two must change together.
        m->set_rotation_euler({0.0f, std::atan2(-m->position().x, 21.0f), 0.0f});
        models.push_back(m);
    }
    ASSERT_FALSE(models[0]->mesh_mode());
    ASSERT_TRUE(models[8]->mesh_mode());
    models[1]->set_nameplate_outcome("win");
    models[2]->set_nameplate_outcome("lose");
    models[0]->set_highlight(true);
    for (int i = 0; i < 40; ++i) scene.process_frame(FRAME);
    // Mid-swing: the rigged body near its wind-up, the warrior just past its impact.
    models[8]->begin_timed_attack(cue("r:1", 0.8, 0.3, 0.3), 1.0, 0.0);
    models[1]->play_cast();
    for (int i = 0; i < 14; ++i) scene.process_frame(FRAME);
    // Started 14 frames after the other two actions, so this swing is only 3 frames old in the
    // picture while theirs are 17 frames old, about 0.28 s.
    models[4]->sync_attack_impact(cue("u:1", 0.8, 0.3, 0.3));
    for (int i = 0; i < 3; ++i) scene.process_frame(FRAME);
    // Runs after the last process_frame, so the plates are updated against the final poses and
    // camera.
    for (HeroModel* m : models) m->update_nameplate(camera->global_position());

    WorldRenderer world;
    world.set_scene(&scene);
    world.main_view().set_msaa(RenderViewport::Msaa::X4);
    world.main_view().set_render_scale(1.0);
    world.set_directional_shadow_size(4096);
    const QImage image = harness.frame(world);
    // The picture is already in memory, so the shared state can be put back here, ahead of the
    // checks on it: a failed ASSERT leaves the test at once and would skip any cleanup placed
    // after it.
    console::set_sink(previous);
    HeroModel::set_icon_source({});
    Assets::reset_for_tests();
    HeroDB::reset_for_tests();
    Paths::reset_for_tests();
    S11BatchAssets::reset_for_tests();
    ASSERT_FALSE(image.isNull());
    const QString path = GlHarness::save(image, "hero_models.png");
    EXPECT_FALSE(path.isEmpty());

    // Each plate sits above its hero: the gold of "win" and the red of "lose" are on screen.
    const auto plate_pixel = [&](HeroModel* m) {
        const glm::vec3 p = m->nameplate_sprite()->global_position();
        // Projecting with the image's own size gives a result in its pixels, which image.pixel can
        // use directly.
        const glm::vec2 px = camera->project(p, glm::vec2(image.width(), image.height()));
        return QPoint(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    // Searches a box of 241 by 51 pixels and stops at the first match. Points outside the image
    // are skipped, so a plate close to the border is still searched in its visible part.
    const auto has_colour = [&](QPoint centre, auto&& match) {
        for (int dy = -25; dy <= 25; ++dy)
            for (int dx = -120; dx <= 120; ++dx) {
                const QPoint p = centre + QPoint(dx, dy);
                if (image.rect().contains(p) && match(image.pixel(p))) return true;
            }
        return false;
    };
    // Gold needs strong red and green with weak blue: (230, 180, 60) passes since 60 < 108, while
    // white fails on blue. This hero's seat colour, (218, 88, 70), fails on green.
    EXPECT_TRUE(has_colour(plate_pixel(models[1]), [](QRgb c) {
        return qRed(c) > 170 && qGreen(c) > 130 && qBlue(c) < qGreen(c) * 0.6;
    }));
    // Green must stay below 0.55 of red, which keeps gold out: (230, 180, 60) fails since 180 is
    // above 126.5, while (200, 60, 50) passes.
    EXPECT_TRUE(has_colour(plate_pixel(models[2]), [](QRgb c) {
        return qRed(c) > 160 && qGreen(c) < qRed(c) * 0.55 && qBlue(c) < qRed(c) * 0.5;
    }));
}

}  // namespace
