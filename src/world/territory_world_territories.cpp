// TerritoryWorld: the eight territories on the ring, their titles, and each round's weather
// over the whole ring with the storm's lightning.

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "world/archipelago_art.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/label_3d.h"
#include "world/render/particles_node.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/territory_world.h"

namespace {

// The fog every weather kind starts from; dust and storm thicken it further.
constexpr float WEATHER_FOG_DENSITY = 0.003f;
constexpr const char* WEATHER_FOG_COLOR = "#2c405f";

// One precipitation kind: its particles fall from a sheet 150 × 150 above the hub.
struct WeatherKind {
    int amount;
    float lifetime;
    float spread_degrees;
    glm::vec3 gravity;
    float speed_min, speed_max;
    float scale_min, scale_max;
    const char* color;
};

// Kinds 1..5 (0 is a clear sky): rain, snow, storm, dust, golden motes.
constexpr std::array<WeatherKind, 6> WEATHER_KINDS{{
    {0, 0, 0, {}, 0, 0, 0, 0, "#000000"},
    {280, 4.0f, 4.0f, {0.0f, -65.0f, 0.0f}, 6.0f, 10.0f, 0.05f, 0.08f, "#9fc0e8"},
    {200, 4.0f, 4.0f, {0.0f, -3.0f, 0.0f}, 1.0f, 2.0f, 0.12f, 0.22f, "#ffffff"},
    {300, 4.0f, 4.0f, {0.0f, -75.0f, 0.0f}, 8.0f, 13.0f, 0.08f, 0.14f, "#b8c6e0"},
    {170, 7.0f, 18.0f, {-0.9f, -2.6f, 0.7f}, 0.6f, 1.6f, 0.03f, 0.075f, "#d9c9a8"},
    {160, 4.0f, 4.0f, {0.6f, -1.2f, 0.4f}, 0.8f, 2.2f, 0.04f, 0.09f, "#ffdf9a"},
}};

constexpr int STORM = 3;
constexpr int DUST = 4;
// The storm's sun between flashes, at a flash, and how fast a flash fades (per second).
constexpr float STORM_SUN_ENERGY = 0.7f;
constexpr float FLASH_SUN_ENERGY = 2.4f;
constexpr float FLASH_FADE_PER_SECOND = 8.0f;

}  // namespace

const std::array<QString, 8> TerritoryWorld::BIOME_NAMES{
    "Древолесье", "Ледяная крепость", "Кузня",        "Храм солнца",
    "Затонувший храм", "Аметистовый разлом", "Обсерватория", "Разбитый корабль"};

void TerritoryWorld::_build_territory(int index) {
    const double angle = 2.0 * M_PI * index / TERRITORY_COUNT;
    const glm::vec3 dir(static_cast<float>(std::sin(angle)), 0.0f, static_cast<float>(std::cos(angle)));
    const glm::vec3 center = dir * static_cast<float>(RING_RADIUS);
    _territory_center[index] = center;
    _territory_dir[index] = dir;
    // A missing island scene leaves the territory its place and title.
    if (ArchipelagoArt* art = _archipelago.get()) art->build_island(index, center);
    _add_title("Label_" + std::to_string(index), QString("Территория %1").arg(index + 1), 80,
               center + glm::vec3(0.0f, 12.0f, 0.0f));
}

int TerritoryWorld::_territory_at(const glm::vec3& point) const {
    const double reach = PLATFORM_RADIUS + 6.0;
    int best = -1;
    double best_distance = std::numeric_limits<double>::infinity();
    for (const auto& [index, center] : _territory_center) {
        const double d = glm::length(point - center);
        if (d < reach && d < best_distance) {
            best = index;
            best_distance = d;
        }
    }
    return best;
}

void TerritoryWorld::_set_fog(float density, const glm::vec3& color) {
    if (!_environment) return;
    _environment->fog_density = density;
    _environment->fog_color = color;
}

void TerritoryWorld::set_weather(int round) {
    if (!_environment) return;
    const int kind = std::max(round, 1) % 6;
    if (ParticlesNode* old = _weather_particles.get()) old->queue_free();
    _weather_particles = {};
    _weather_index = kind;
    _set_fog(WEATHER_FOG_DENSITY, glm::vec3(ColorSpace::from_hex(WEATHER_FOG_COLOR)));
    if (kind == 0) return;
    if (kind == STORM) {
        _set_fog(0.006f, glm::vec3(ColorSpace::from_hex("#1b2740")));
        if (_sun) _sun->energy = STORM_SUN_ENERGY;
    } else if (kind == DUST) {
        _set_fog(0.0045f, glm::vec3(ColorSpace::from_hex("#6d5a48")));
    }
    ParticlesNode* emitter = _make_weather_emitter(kind);
    emitter->set_meta("quality_base_amount", WEATHER_KINDS[kind].amount);
    _weather_particles = Node::handle_of(emitter);
    _apply_graphics_quality();
}

ParticlesNode* TerritoryWorld::_make_weather_emitter(int kind) {
    const WeatherKind& w = WEATHER_KINDS[kind];
    ParticleSettings settings;
    settings.amount = w.amount;
    settings.lifetime = w.lifetime;
    settings.shape = ParticleSettings::Shape::Box;
    settings.box_extents = {75.0f, 1.0f, 75.0f};
    settings.direction = {0.0f, -1.0f, 0.0f};
    settings.spread_degrees = w.spread_degrees;
    settings.gravity = w.gravity;
    settings.speed_min = w.speed_min;
    settings.speed_max = w.speed_max;
    settings.scale_min = w.scale_min;
    settings.scale_max = w.scale_max;
    const glm::vec4 color = ColorSpace::from_hex(w.color);
    auto material = std::make_shared<StandardMaterial>(glm::vec4(glm::vec3(color), 0.9f));
    material->unshaded = true;
    material->transparent = true;
    material->emission = glm::vec3(color);
    material->emission_energy = 0.5f;
    material->casts_shadow = false;
    // Rain and the storm fall fast: their drops are stretched along the fall into streaks, as
    // wide as the particle scale and 24 times as long; the slow kinds stay round.
    std::shared_ptr<Mesh> drop;
    if (w.gravity.y < -20.0f) drop = PrimitiveMesh::capsule(0.5f, 24.0f, 2, 6);
    auto* node = stage_->create_child<ParticlesNode>("Weather", settings, drop);
    node->material_override = material;
    node->set_position({0.0f, 46.0f, 0.0f});
    return node;
}

void TerritoryWorld::show_lobby() {
    _daylight_locked = true;
    if (ParticlesNode* old = _weather_particles.get()) old->queue_free();
    _weather_particles = {};
    _weather_index = -1;
    _set_fog(0.00045f, glm::vec3(ColorSpace::from_hex("#dce8f4")));
    if (_environment) {
        _environment->exposure = 1.0f;
        _environment->brightness = 1.0f;
    }
    _seat_in_lobby();
    _camera_travel({0.0f, 26.0f, 42.0f}, {0.0f, 2.0f, 0.0f});
}

void TerritoryWorld::_lightning_step(double delta) {
    DirectionalLight* sun = _sun.get();
    if (_weather_index != STORM || !sun) return;
    _lightning_cooldown -= delta;
    if (_lightning_cooldown <= 0.0) {
        // Flashes come at no fixed rhythm: the process-wide source, not the match's.
        _lightning_cooldown = 1.2 + 1.8 * QRandomGenerator::global()->generateDouble();
        sun->energy = FLASH_SUN_ENERGY;
    } else if (sun->energy > STORM_SUN_ENERGY) {
        sun->energy = std::max(STORM_SUN_ENERGY, sun->energy - FLASH_FADE_PER_SECOND * static_cast<float>(delta));
    }
}
