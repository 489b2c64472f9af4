// Every hero that has a model file, built from the shipped files and standing side by side in
// three rows, front row first: the roster, then the content batch. Saves
// build/screenshots/hero_lineup.png (and hero_lineup_low.png at the low tier) and checks that
// every hero shows its own model without a warning.
#include <gtest/gtest.h>

#include "core/console.h"
#include "app_core/game_settings.h"
#include "data/s11_batch_assets.h"
#include "support/gl_harness.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"
#include "world/world_renderer.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::vector<std::string> modelled_heroes() {
    std::vector<std::string> ids{"viper", "crystal_maiden", "butcher",   "zuus",
                                 "ursa",  "spinyback",      "nevermore", "creep"};
    for (const std::string& id : S11BatchAssets::ids()) ids.push_back(id);
    return ids;
}

QImage lineup(GlHarness& harness, const std::string& tier, int& warnings) {
    GameSettings::graphics_quality = tier;
    warnings = 0;
    const console::Sink previous = console::set_sink([&](console::Level level, const std::string&) {
        if (level != console::Level::Info) ++warnings;
    });
    Scene scene;
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky_top_color = glm::vec3(ColorSpace::from_hex("#2a3f6a"));
    env->sky_horizon_color = glm::vec3(ColorSpace::from_hex("#a8b8d0"));
    env->ground_horizon_color = glm::vec3(ColorSpace::from_hex("#5d6b58"));
    env->ground_bottom_color = glm::vec3(ColorSpace::from_hex("#2f3a2c"));
    env->ambient_color = glm::vec3(ColorSpace::from_hex("#c8d8ec"));
    env->ambient_energy = 0.55f;
    env->tonemap = Environment::Tonemap::Filmic;
    scene.set_environment(env);
    auto* camera = scene.root()->create_child<Camera>("Camera");
    camera->set_perspective(36.0f, 0.1f, 200.0f);
    camera->set_position({0.0f, 5.2f, 11.0f});
    camera->look_at({0.0f, 0.9f, -2.6f});
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({glm::radians(-50.0f), glm::radians(-25.0f), 0.0f});
    sun->color = glm::vec3(ColorSpace::from_hex("#fff0dc"));
    sun->energy = 1.4f;
    sun->shadow_enabled = true;
    sun->shadow_max_distance = 60.0f;
    auto ground = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#4f6146"));
    ground->roughness = 0.95f;
    scene.root()
        ->create_child<MeshInstance>("Ground", PrimitiveMesh::disc(40.0f, 64))
        ->material_override = ground;

    const std::vector<std::string> ids = modelled_heroes();
    // Three rows, each further back and seen over the one in front.
    const int per_row = static_cast<int>(ids.size() + 2) / 3;
    std::vector<HeroModel*> models;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int k = static_cast<int>(i);
        const int row = k / per_row, column = k % per_row;
        const int count = std::min(per_row, static_cast<int>(ids.size()) - row * per_row);
        auto* m = scene.root()->create_child<HeroModel>();
        // The middle row stands in the gaps of the front one, so no figure hides another.
        const float stagger = row == 1 ? 0.8f : 0.0f;
        m->set_position(
            {(static_cast<float>(column) - 0.5f * static_cast<float>(count - 1)) * 1.6f + stagger,
             0.0f, -2.5f * static_cast<float>(row)});
        m->build(ids[i], "", QColor("#c4a572"));
        m->set_nameplate_visible(false);
        EXPECT_TRUE(m->mesh_mode()) << ids[i] << " at " << tier;
        models.push_back(m);
    }
    for (int i = 0; i < 30; ++i) scene.process_frame(FRAME);
    WorldRenderer world;
    world.set_scene(&scene);
    world.main_view().set_msaa(RenderViewport::Msaa::X4);
    world.main_view().set_render_scale(1.0);
    world.set_directional_shadow_size(4096);
    const QImage image = harness.frame(world);
    console::set_sink(previous);
    return image;
}

TEST(HeroLineup, EveryModelledHeroStandsInItsOwnModel) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    const std::string saved = GameSettings::graphics_quality;
    for (const char* tier : {"high", "low"}) {
        int warnings = 0;
        const QImage image = lineup(harness, tier, warnings);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(warnings, 0) << tier;
        EXPECT_FALSE(GlHarness::save(image, std::string(tier) == "high"
                                                ? QStringLiteral("hero_lineup.png")
                                                : QStringLiteral("hero_lineup_low.png"))
                         .isEmpty());
    }
    GameSettings::graphics_quality = saved;
}

}  // namespace
