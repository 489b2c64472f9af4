// The world's sun over a flat white floor with a ball and a block on it, seen as the island view
// sees an arena, at each shadow map the presets use: every pixel that no caster can shade — the
// open floor out to the shadow distance, the ball's and the block's sun-facing sides — is as
// bright with shadows on as with them off (no acne stripes), while the floor under the ball is
// still in shadow. Saves build/screenshots/shadow_acne_<preset>.png to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "support/flat_view.h"
#include "support/gl_harness.h"
#include "world/render/directional_light.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

const QSize SIZE(640, 360);
constexpr float BALL_RADIUS = 1.5f;
// Held up over the floor, so that its shadow falls clear of it where the camera sees it.
const glm::vec3 BALL(0.0f, 4.0f, 0.0f);
const glm::vec3 BLOCK(-7.0f, 1.0f, 3.0f);

int brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

struct Probe {
    glm::vec3 at;
    const char* what;
};

// Where the ball's shadow falls: the ray from a floor point towards the sun passes near it.
bool under_ball(const glm::vec3& p, const glm::vec3& to_sun) {
    const glm::vec3 d = BALL - p;
    const float along = glm::dot(d, to_sun);
    return along > 0.0f && glm::length(d - to_sun * along) < BALL_RADIUS + 1.2f;
}

bool near_block(const glm::vec3& p) {
    // The block's shadow reaches a few units away from the sun; keep the whole neighbourhood out.
    return glm::length(glm::vec2(p.x - BLOCK.x, p.z - BLOCK.z)) < 6.0f;
}

class ShadowAcne : public ::testing::TestWithParam<const char*> {
  protected:
    void TearDown() override {
        GameSettings::use_preset("auto");
        GraphicsQuality::apply();
    }
};

TEST_P(ShadowAcne, LitSurfacesAwayFromCastersAreEvenlyLit) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    GameSettings::use_preset(GetParam());
    // The low preset draws no shadows; its map size is the one a player who turns them on gets.
    GameSettings::graphics_shadows = true;
    GraphicsQuality::apply();

    // The game's own sun, as the stage configures it for this preset.
    TerritoryWorld stage;
    stage.build_lobby_scene();
    const DirectionalLight& game_sun = *stage.sun();

    Scene scene;
    Camera* camera = add_flat_view(scene, glm::vec3(0.2f));
    camera->set_perspective(55.0f, 0.05f, 500.0f);
    camera->set_position({0.0f, 21.0f, 36.0f});
    camera->look_at({0.0f, 2.0f, 0.0f});
    auto white = std::make_shared<StandardMaterial>(glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    white->roughness = 1.0f;
    auto* floor = scene.root()->create_child<MeshInstance>("Floor", PrimitiveMesh::plane({400, 400}));
    floor->material_override = white;
    auto* ball = scene.root()->create_child<MeshInstance>("Ball", PrimitiveMesh::sphere(BALL_RADIUS, 24, 48));
    ball->material_override = white;
    ball->set_position(BALL);
    auto* block = scene.root()->create_child<MeshInstance>("Block", PrimitiveMesh::box({2, 2, 2}));
    block->material_override = white;
    block->set_position(BLOCK);
    block->transform().set_yaw(0.5f);
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->transform() = game_sun.transform();
    sun->energy = game_sun.energy;
    sun->shadow_enabled = true;
    sun->shadow_cascades = game_sun.shadow_cascades;
    sun->shadow_max_distance = game_sun.shadow_max_distance;
    sun->shadow_bias = game_sun.shadow_bias;
    sun->shadow_normal_bias = game_sun.shadow_normal_bias;
    sun->shadow_blur = game_sun.shadow_blur;
    sun->shadow_opacity = game_sun.shadow_opacity;
    sun->shadow_split_lambda = game_sun.shadow_split_lambda;

    WorldRenderer renderer;
    renderer.set_scene(&scene);
    renderer.set_directional_shadow_size(GraphicsQuality::profile().shadow_size);
    const QImage shadowed = harness.frame(renderer);
    sun->shadow_enabled = false;
    const QImage plain = harness.frame(renderer);
    GlHarness::save(shadowed, QStringLiteral("shadow_acne_%1.png").arg(QString::fromLatin1(GetParam())));

    const glm::vec3 to_sun = -sun->direction();
    const glm::vec2 size(SIZE.width(), SIZE.height());
    std::vector<Probe> probes;
    // The open floor from the camera's feet out to where the last slice starts to fade.
    const float reach = sun->shadow_max_distance * 0.8f;
    for (float z = 30.0f; z > 36.0f - reach; z -= 1.5f) {
        for (float x = -60.0f; x <= 60.0f; x += 1.5f) {
            const glm::vec3 p(x, 0.0f, z);
            if (glm::length(p - camera->position()) > reach || under_ball(p, to_sun) || near_block(p)) continue;
            probes.push_back({p, "floor"});
        }
    }
    // The ball's side turned to the sun and to the camera.
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 48; ++j) {
            const float polar = static_cast<float>(M_PI) * (static_cast<float>(i) + 0.5f) / 24.0f;
            const float turn = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / 48.0f;
            const glm::vec3 n(std::sin(polar) * std::cos(turn), std::cos(polar), std::sin(polar) * std::sin(turn));
            const glm::vec3 p = BALL + n * BALL_RADIUS;
            if (glm::dot(n, to_sun) < 0.3f || glm::dot(n, glm::normalize(camera->position() - p)) < 0.4f) continue;
            probes.push_back({p, "ball"});
        }
    }
    // The top of the block.
    for (float u = -0.7f; u <= 0.7f; u += 0.35f) {
        for (float v = -0.7f; v <= 0.7f; v += 0.35f) {
            probes.push_back({BLOCK + glm::vec3(u, 1.0f, v), "block"});
        }
    }

    int checked = 0;
    int worst = 0;
    for (const Probe& probe : probes) {
        const glm::vec2 px = camera->project(probe.at, size);
        const QPoint at(static_cast<int>(px.x), static_cast<int>(px.y));
        if (!QRect(QPoint(2, 2), SIZE - QSize(4, 4)).contains(at)) continue;
        const int drop = brightness(plain.pixel(at)) - brightness(shadowed.pixel(at));
        worst = std::max(worst, drop);
        ++checked;
        EXPECT_LE(drop, 8) << probe.what << " at " << probe.at.x << ", " << probe.at.y << ", " << probe.at.z
                           << " (pixel " << at.x() << ", " << at.y() << ")";
        if (drop > 8) break;
    }
    EXPECT_GT(checked, 300);
    // The ball still shades the floor behind it.
    const glm::vec3 shade = BALL - to_sun * (BALL.y / to_sun.y);
    const glm::vec2 shade_px = camera->project(glm::vec3(shade.x, 0.0f, shade.z), size);
    const QPoint shade_at(static_cast<int>(shade_px.x), static_cast<int>(shade_px.y));
    EXPECT_GT(brightness(plain.pixel(shade_at)) - brightness(shadowed.pixel(shade_at)), 100) << "worst " << worst;
}

INSTANTIATE_TEST_SUITE_P(Presets, ShadowAcne, ::testing::Values("low", "medium", "high"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
