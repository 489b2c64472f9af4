// Every hero that has a model file, built from the shipped files and standing side by side in
// three rows, front row first: the roster, then the content batch. Saves
// build/screenshots/hero_lineup.png (and hero_lineup_low.png at the low tier) and checks that
// every hero shows its own model without a warning. Two more pictures show the heroes as big as
// a spectated duel does (the match camera's distance and lens, the world's model scale):
// hero_lineup_duel.png, all of them in one row facing the camera, and hero_attack_sheet.png, each
// in profile at the contact frame of its attack.
#include <gtest/gtest.h>

#include "core/console.h"
#include "core/hero_combat_timing.h"
#include "app_core/game_settings.h"
#include "data/s11_batch_assets.h"
#include "support/gl_harness.h"
#include "world/hero_model.h"
#include "world/render/animation_player.h"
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

// The match world's spectating view and the scale it gives every seated hero.
constexpr float MATCH_FOV = 55.0f;
constexpr float MATCH_DISTANCE = 28.0f, MATCH_HEIGHT = 17.0f, MATCH_LOOK_LIFT = 2.0f;
constexpr float MATCH_MODEL_SCALE = 1.6f;

// Sky, ground and sun; answers the camera for the caller to place.
Camera* stage(Scene& scene) {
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
    return camera;
}

QImage render(GlHarness& harness, Scene& scene) {
    for (int i = 0; i < 30; ++i) scene.process_frame(FRAME);
    WorldRenderer world;
    world.set_scene(&scene);
    world.main_view().set_msaa(RenderViewport::Msaa::X4);
    world.main_view().set_render_scale(1.0);
    world.set_directional_shadow_size(4096);
    return harness.frame(world);
}

// Counts the warnings and errors the console reports while it lives.
class WarningCount {
  public:
    WarningCount()
        : previous_(console::set_sink([this](console::Level level, const std::string&) {
              if (level != console::Level::Info) ++count;
          })) {}
    ~WarningCount() { console::set_sink(previous_); }
    int count = 0;

  private:
    console::Sink previous_;
};

QImage lineup(GlHarness& harness, const std::string& tier, int& warnings) {
    GameSettings::graphics_quality = tier;
    const WarningCount counted;
    Scene scene;
    Camera* camera = stage(scene);
    camera->set_perspective(36.0f, 0.1f, 200.0f);
    camera->set_position({0.0f, 5.2f, 11.0f});
    camera->look_at({0.0f, 0.9f, -2.6f});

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
    const QImage image = render(harness, scene);
    warnings = counted.count;
    return image;
}

// A camera placed as the match's spectating view of a duel in the middle of the picture.
void match_view(Camera* camera, float look_z) {
    camera->set_perspective(MATCH_FOV, 0.05f, 500.0f);
    camera->set_position({0.0f, MATCH_HEIGHT + MATCH_LOOK_LIFT, look_z + MATCH_DISTANCE});
    camera->look_at({0.0f, MATCH_LOOK_LIFT, look_z});
}

HeroModel* place(Scene& scene, const std::string& id, glm::vec3 at, float yaw) {
    auto* m = scene.root()->create_child<HeroModel>();
    m->set_position(at);
    m->set_rotation_euler({0.0f, yaw, 0.0f});
    m->set_scale(glm::vec3(MATCH_MODEL_SCALE));
    m->build(id, "", QColor("#c4a572"));
    m->set_nameplate_visible(false);
    return m;
}

AttackClipTiming timing_of(const std::string& id) {
    if (S11BatchAssets::has(id)) return *HeroCombatTiming::from_record(S11BatchAssets::attack(id));
    return HeroCombatTiming::clip_timing(id);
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

// One row, as far from the camera as a spectated duel, every hero facing it.
TEST(HeroLineup, AtDuelSizeEveryHeroStandsInItsOwnModel) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    const std::string saved = GameSettings::graphics_quality;
    GameSettings::graphics_quality = "high";
    const WarningCount warnings;
    Scene scene;
    match_view(stage(scene), 0.0f);
    const std::vector<std::string> ids = modelled_heroes();
    const float gap = 2.3f;
    for (size_t i = 0; i < ids.size(); ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(ids.size() - 1)) * gap;
        EXPECT_TRUE(place(scene, ids[i], {x, 0.0f, 0.0f}, 0.0f)->mesh_mode()) << ids[i];
    }
    const QImage image = render(harness, scene);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(warnings.count, 0);
    EXPECT_FALSE(GlHarness::save(image, QStringLiteral("hero_lineup_duel.png")).isEmpty());
    GameSettings::graphics_quality = saved;
}

// Two rows at duel size, each hero turned side-on to the camera the way duellists stand, held at
// the contact frame of its attack: the blow has to read from there.
TEST(HeroLineup, AtDuelSizeEveryAttackReadsAtItsContactFrame) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    const std::string saved = GameSettings::graphics_quality;
    GameSettings::graphics_quality = "high";
    const WarningCount warnings;
    Scene scene;
    match_view(stage(scene), -2.0f);
    const std::vector<std::string> ids = modelled_heroes();
    const int per_row = static_cast<int>(ids.size() + 1) / 2;
    const float gap = 4.6f;
    std::vector<std::pair<HeroModel*, float>> posed;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int k = static_cast<int>(i), row = k / per_row, column = k % per_row;
        const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(per_row - 1)) * gap -
                        1.0f + 1.4f * static_cast<float>(row);
        HeroModel* m = place(scene, ids[i], {x, 0.0f, -4.0f * static_cast<float>(row)}, 1.5708f);
        ASSERT_TRUE(m->mesh_mode()) << ids[i];
        posed.emplace_back(m, static_cast<float>(timing_of(ids[i]).contact));
    }
    for (int i = 0; i < 30; ++i) scene.process_frame(FRAME);
    for (auto& [m, contact] : posed) {
        AnimationPlayer* player = m->anim();
        ASSERT_NE(player, nullptr) << m->hero_id;
        ASSERT_TRUE(player->play("attack")) << m->hero_id;
        player->set_manual(true);
        player->seek(contact, true);
    }
    const QImage image = render(harness, scene);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(warnings.count, 0);
    EXPECT_FALSE(GlHarness::save(image, QStringLiteral("hero_attack_sheet.png")).isEmpty());
    GameSettings::graphics_quality = saved;
}

}  // namespace
