// TerritoryWorld: the light and the sky — the fixed lobby daylight, the 150-second day of a
// match with its stars at night, and the own sky and air of the island the camera looks at,
// changed behind a short dark veil.

#include <cmath>

#include "world/island_sanctuary_art.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/mesh_instance.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/node_tween.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"
#include "world/territory_world.h"

namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;
constexpr double DAY_SECONDS = 150.0;
// Daylight is 0.5 * s + 0.5, so the stars show while s is below -0.16. That is phase 0.526 to
// 0.974 of the day, about 67 of its 150 seconds.
constexpr float STAR_DAYLIGHT = 0.42f;
constexpr int TEMPLE = 4;
// Must stay equal to the STORM constant beside the weather table in
// territory_world_territories.cpp, since both are compared with _weather_index.
constexpr int STORM = 3;
constexpr double FADE_IN_SECONDS = 0.22;
constexpr double FADE_OUT_SECONDS = 0.36;
constexpr float FADE_OPACITY = 0.5f;

glm::vec3 lighten(const glm::vec3& c, float k) { return c + (glm::vec3(1.0f) - c) * k; }
glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float w) { return a + (b - a) * w; }

}  // namespace

// Writes the sun and the shared stage environment. _apply_island_environment derives the island
// skies from that environment, so the day reaches them through it.
void TerritoryWorld::_daylight_step(double delta) {
    DirectionalLight* sun = _sun.get();
    Environment* env = _environment.get();
    float daylight = 1.0f;
    // The lobby takes the full-daylight end of the match's blends, with a fixed sun angle.
    // _day_time stands still here, so a match resumes the day where it stopped.
    if (_daylight_locked) {
        if (sun) {
            sun->set_rotation_euler({-58.0f * DEG, -28.0f * DEG, 0.0f});
            sun->energy = 1.28f;
            sun->color = ColorSpace::rgb("#fff0d4");
        }
        if (env) {
            env->ambient_energy = 0.5f;
            env->ambient_color = ColorSpace::rgb("#c8d8ec");
            env->sky_energy = 1.0f;
        }
    } else {
        // The phase wraps within 0 to 1. Phase 0 gives daylight 0.5, 0.25 (37.5 s) is noon with
        // daylight 1, and 0.75 (112.5 s) is midnight with daylight 0.
        _day_time = std::fmod(_day_time + delta / DAY_SECONDS, 1.0);
        const double s = std::sin(2.0 * M_PI * _day_time);
        daylight = static_cast<float>(std::clamp(0.5 * s + 0.5, 0.0, 1.0));
        // In a storm the sun belongs to _lightning_step, which fades its energy from one step to
        // the next. Writing it here would wipe out the flashes. The ambient light and sky below
        // still follow the day.
        if (sun && _weather_index != STORM) {
            // The pitch runs from -75 degrees at noon to +15 at midnight, below the horizon. The
            // yaw makes one full turn per day, so the wrap from phase 1 to 0 causes no jump.
            sun->set_rotation_euler({static_cast<float>(-(30.0 + 45.0 * s)) * DEG,
                                     static_cast<float>(30.0 + 360.0 * _day_time) * DEG, 0.0f});
            sun->energy = 0.55f + (1.28f - 0.55f) * daylight;
            sun->color = blend(ColorSpace::rgb("#b7c4da"), ColorSpace::rgb("#fff0d4"), daylight);
        }
        if (env) {
            env->ambient_energy = 0.36f + (0.5f - 0.36f) * daylight;
            env->ambient_color = blend(ColorSpace::rgb("#9aabc4"), ColorSpace::rgb("#c8d8ec"), daylight);
            env->sky_energy = 0.55f + (1.0f - 0.55f) * daylight;
        }
    }
    if (MultiMeshInstance* stars = _stars.get()) stars->set_visible(daylight < STAR_DAYLIGHT);
}

// Chooses between the stage's own air and that of the island under the look point. Off the
// islands, in the lobby or before the world is ready, the camera's override is dropped and
// _sky_current becomes -1, so the next island starts a new fade.
void TerritoryWorld::_island_atmosphere_step() {
    Camera* camera = _camera.get();
    if (!camera) return;
    const int index = _territory_at(_look_now);
    if (!_world_ready || _daylight_locked || index < 0) {
        camera->set_environment(nullptr);
        _sky_current = -1;
        return;
    }
    // A running fade finishes before another begins. If the look point moves to a second island
    // meanwhile, the change is noticed on the first call after the tween ends.
    if (NodeTween* tween = dynamic_cast<NodeTween*>(_sky_tween.get()); tween && tween->is_running()) return;
    if (index != _sky_current) {
        _start_sky_fade(index);
        return;
    }
    // The island's values are derived from the stage environment, which changes with the day and
    // weather, so they are refreshed on every settled call.
    _apply_island_environment(index);
}

void TerritoryWorld::_set_sky_fade(float opacity) {
    _sky_fade_opacity = opacity;
    auto* veil = dynamic_cast<MeshInstance*>(_sky_fade.get());
    if (!veil) return;
    // A clear veil would still cost a full-screen blend every frame: it hides instead.
    veil->set_visible(opacity > 0.0f);
    if (auto* m = dynamic_cast<StandardMaterial*>(veil->material_override.get())) m->albedo.a = opacity;
}

// Builds the veil on first use, then runs the fade that hides the swap of environments at its
// darkest point.
void TerritoryWorld::_start_sky_fade(int index) {
    if (!_sky_fade && _camera) {
        auto material = std::make_shared<StandardMaterial>(glm::vec4(0.03f, 0.04f, 0.03f, 0.0f));
        material->unshaded = true;
        material->transparent = true;
        // Without a depth test and with a high priority, the veil covers the scene whatever stands
        // near the camera.
        material->depth_test = false;
        material->depth_write = false;
        material->casts_shadow = false;
        material->cull = Material::Cull::Disabled;
        material->render_priority = 1000;
        auto* veil = _camera->create_child<MeshInstance>("SkyFade", PrimitiveMesh::quad({4.0f, 4.0f}));
        veil->material_override = material;
        veil->cast_shadows = false;
        // At 0.2 in front of the camera, the quad's half size of 2 covers about 84 degrees to each
        // side of the axis, enough for ordinary fields of view.
        veil->set_position({0.0f, 0.0f, -0.2f});
        _sky_fade = Node::handle_of<Node>(veil);
    }
    // The old tween must stop before the opacity is reset, or its next step would write over the
    // new fade.
    if (auto* old = dynamic_cast<NodeTween*>(_sky_tween.get())) old->kill();
    _set_sky_fade(0.0f);
    // Set before the swap itself, so that the callback can tell whether this island is still
    // wanted.
    _sky_current = index;
    NodeTween* tween = NodeTween::create(stage_);
    tween->tween_value([this](float v) { _set_sky_fade(v); }, 0.0f, FADE_OPACITY, FADE_IN_SECONDS, QEasingCurve::InOutSine)
        ->callback([this, index] {
            // The camera may have left the island during the first half of the fade.
            if (_sky_current == index) _apply_island_environment(index);
        })
        ->tween_value([this](float v) { _set_sky_fade(v); }, FADE_OPACITY, 0.0f, FADE_OUT_SECONDS,
                      QEasingCurve::InOutSine);
    _sky_tween = Node::handle_of<Node>(tween);
}

// Each island keeps one copy of the stage environment with its own sky material, built on first
// use. The other values are recomputed from the unmodified stage, not from the copy's last values,
// so repeated calls do not pile up the blends.
void TerritoryWorld::_apply_island_environment(int index) {
    Camera* camera = _camera.get();
    const Environment* stage = _environment.get();
    if (!camera || !stage) return;
    std::shared_ptr<Environment> env;
    if (index == TEMPLE) {
        if (!_mire_environment) {
            _mire_environment = stage->duplicate();
            _mire_environment->sky_material =
                std::make_shared<ShaderMaterial>(Shader::load("mire_proposal_sky", Shader::Kind::Sky));
        }
        env = _mire_environment;
        env->ambient_color = blend(stage->ambient_color, ColorSpace::rgb("#a9c8ba"), 0.45f);
        env->ambient_energy = stage->ambient_energy + 0.1f;
        env->fog_color = blend(stage->fog_color, ColorSpace::rgb("#567b74"), 0.68f);
        env->fog_density = std::max(0.0026f, stage->fog_density);
        env->saturation = 1.23f;
        env->contrast = 1.12f;
    } else {
        const auto colours = IslandSanctuaryArt::profile(index);
        // An island without a profile leaves the camera with the environment it already has.
        if (!colours) return;
        const glm::vec3 fog = ColorSpace::rgb(colours->fog);
        auto& slot = _sanctuary_environments[index];
        if (!slot) {
            slot = stage->duplicate();
            auto sky = std::make_shared<ShaderMaterial>(Shader::load(IslandSanctuaryArt::SKY_SHADER, Shader::Kind::Sky));
            sky->set_uniform("horizon", ColorSpace::rgb(colours->horizon));
            sky->set_uniform("zenith", ColorSpace::rgb(colours->zenith));
            sky->set_uniform("cloud_tint", lighten(fog, 0.25f));
            slot->sky_material = sky;
        }
        env = slot;
        env->ambient_color = blend(stage->ambient_color, lighten(fog, 0.25f), 0.25f);
        env->ambient_energy = stage->ambient_energy + 0.06f;
        env->fog_color = blend(stage->fog_color, fog, 0.55f);
        // Takes 80% of the stage's fog but never less than 0.0016. A storm's 0.006 becomes 0.0048,
        // while any stage density below 0.002 falls to the floor.
        env->fog_density = std::max(0.0016f, 0.8f * stage->fog_density);
        env->saturation = 1.19f;
        env->contrast = 1.09f;
    }
    env->background = Environment::Background::Sky;
    // Copied on each call because the duplicate holds the values of the moment it was made, and
    // the sky energy changes through the day.
    env->sky_energy = stage->sky_energy;
    env->fog_enabled = true;
    env->adjustments_enabled = true;
    env->glow_enabled = stage->glow_enabled;
    env->exposure = stage->exposure;
    camera->set_environment(env);
}
