/*
 * Assembles the stage in two layers: a base of sky, fog, sun, camera, stars and lobby, then the
 * battle effects, the podium and the islands on top of it. Each layer has its own flag, so the
 * lobby-only entry and the full build can come in either order and a repeated call adds nothing.
 * What later code must reach is kept in members, mostly node handles, and the quality and frame
 * steps test these before use. Each frame advances the clock, runs the stage's own steps while
 * they are enabled, and then hands the same delta to the scene's nodes.
 */
#include "world/territory_world.h"

#include <cmath>

#include "core/number_text.h"
#include "world/archipelago_art.h"
#include "core/rng.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"
#include "world/s11_battle_fx.h"
#include "world/territory_stage.h"

namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;

// The lobby's clear evening air; a round's weather thickens it.
constexpr float LOBBY_FOG_DENSITY = 0.00045f;
constexpr const char* LOBBY_FOG_COLOR = "#dce8f4";



}  // namespace

const std::array<const char*, 8> TerritoryWorld::PLAYER_COLORS{
    "#6ea8ff", "#da5846", "#4bd2a0", "#e6be48", "#b06ee8", "#e08a4b", "#4bc4d2", "#d26ea8"};

// The stage node exists from construction on, so stage() can be used before anything is built. It
// is given `this` so that nodes below it can find their way back to the world.
TerritoryWorld::TerritoryWorld(QObject* parent) : WorldSeam(parent) {
    stage_ = scene_.root()->create_child<TerritoryStage>("TerritoryWorld", this);
}

// Only a world whose base was built has registered itself. The registration was made with `this`,
// so it must end before the object does.
TerritoryWorld::~TerritoryWorld() {
    if (_following_quality) GraphicsQuality::unfollow(this);
}

// --- construction --------------------------------------------------------------------------

void TerritoryWorld::build_lobby_scene() { _build_base(); }

void TerritoryWorld::build() {
    // Does nothing if the lobby scene was built earlier; the rest of the build then adds to that
    // same base.
    _build_base();
    if (_world_ready) return;
    // Set first: whatever the steps below call back into sees the stage as built.
    _world_ready = true;
    _s11_fx = Node::handle_of<Node>(stage_->create_child<S11BattleFx>("NewHeroBattleEffects"));
    _build_podium();
    for (int i = 0; i < TERRITORY_COUNT; ++i) _build_territory(i);
}

void TerritoryWorld::_build_base() {
    if (_base_ready) return;
    // Set before the steps below, so a nested call returns at once instead of creating a second
    // sun or camera.
    _base_ready = true;
    _build_environment();
    _build_sun();
    GraphicsQuality::follow(GraphicsQuality::Group::Worlds, this);
    _following_quality = true;
    // Must come after the environment and the sun, because it overwrites the glow and shadow
    // values they have just been given. No weather exists yet, so that part is skipped here.
    _apply_graphics_quality();
    _build_camera();
    _effects_root = Node::handle_of(stage_->create_child<Node>("Effects"));
    // The island art loads its scenes into this node as the territories are built.
    _archipelago = Node::handle_of(stage_->create_child<ArchipelagoArt>("ArchipelagoArt"));
    _build_stars();
    _build_lobby_hub();
}

void TerritoryWorld::_build_environment() {
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky_material = std::make_shared<ShaderMaterial>(Shader::load("archipelago_sky", Shader::Kind::Sky));
    env->sky_energy = 1.0f;
    env->ambient_color = ColorSpace::rgb("#c8d8ec");
    env->ambient_energy = 0.5f;
    env->tonemap = Environment::Tonemap::Filmic;
    env->exposure = 1.05f;
    env->adjustments_enabled = true;
    env->saturation = 1.08f;
    env->brightness = 1.0f;
    env->contrast = 1.05f;
    // A starting value: the graphics profile decides on glow as soon as the base applies it.
    env->glow_enabled = true;
    env->glow_intensity = 0.75f;
    env->glow_bloom = 0.12f;
    env->glow_strength = 1.02f;
    env->glow_threshold = 1.15f;
    env->glow_blend = Environment::GlowBlend::SoftLight;
    env->fog_enabled = true;
    env->fog_color = ColorSpace::rgb(LOBBY_FOG_COLOR);
    env->fog_density = LOBBY_FOG_DENSITY;
    env->fog_sky_affect = 0.0f;
    // The member and the scene are given the same shared object, not two separate settings, and
    // the quality code later changes glow through the member.
    _environment = env;
    scene_.set_environment(env);
}

void TerritoryWorld::_build_sun() {
    auto* sun = stage_->create_child<DirectionalLight>("Sun");
    // −58° about x, then −28° about y: the light falls along (0.249, −0.848, −0.468).
    sun->set_rotation_euler({-58.0f * DEG, -28.0f * DEG, 0.0f});
    sun->energy = 1.28f;
    sun->color = ColorSpace::rgb("#fff0d4");
    // The switch, the cascade count and the maximum distance are replaced by the quality preset
    // right after the sun is built. Bias, blur and opacity keep the values set here.
    sun->shadow_enabled = true;
    sun->shadow_cascades = 4;
    sun->shadow_max_distance = 160.0f;
    sun->shadow_bias = 0.055f;
    sun->shadow_normal_bias = 0.9f;
    sun->shadow_blur = 1.35f;
    sun->shadow_opacity = 0.92f;
    _sun = Node::handle_of(sun);
}

void TerritoryWorld::_build_camera() {
    auto* camera = stage_->create_child<Camera>("Camera");
    // The far plane at 500 must stay beyond the star dome of radius 320. From an island 86 units
    // out, a star low on the opposite side is already about 400 away.
    camera->set_perspective(55.0f, 0.05f, 500.0f);
    camera->set_position(_cam_pos);
    scene_.set_camera(camera);
    _camera = Node::handle_of(camera);
}

void TerritoryWorld::_build_stars() {
    auto material = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#cfe0ff"));
    material->unshaded = true;
    material->emission = ColorSpace::rgb("#cfe0ff");
    material->emission_energy = 1.4f;
    material->casts_shadow = false;
    auto mesh = PrimitiveMesh::sphere(0.7f, 4, 8);
    auto* stars = stage_->create_child<MultiMeshInstance>("Stars", mesh);
    stars->material_override = material;
    stars->cast_shadows = false;
    // A fixed seed: the same sky in every run.
    GameRng rng(777);
    stars->instance_transforms.reserve(STAR_COUNT);
    for (int i = 0; i < STAR_COUNT; ++i) {
        // The draw order, angle first and height second, is part of the fixed sky: swapping the
        // two calls would move every star.
        const double phi = rng.next_number(0.0, 2.0 * M_PI);
        // This is the height on a unit sphere. Drawing it evenly spreads the stars evenly over the
        // dome's surface, and the lower bound keeps the lowest at 320 × 0.12 = 38.4 units above
        // the ground plane.
        const double c = rng.next_number(0.12, 1.0);
        // Completes the unit vector: c = 0.6 gives s = 0.8, so that star stands 192 units high and
        // 256 out.
        const double s = std::sqrt(1.0 - c * c);
        const glm::vec3 at(static_cast<float>(STAR_RADIUS * s * std::cos(phi)), static_cast<float>(STAR_RADIUS * c),
                           static_cast<float>(STAR_RADIUS * s * std::sin(phi)));
        glm::mat4 m(1.0f);
        // glm stores matrices by column, so column 3 is the translation.
        m[3] = glm::vec4(at, 1.0f);
        stars->instance_transforms.push_back(m);
    }
    stars->mark_changed();
    stars->set_visible(false);
    _stars = Node::handle_of(stars);
}

Label3D* TerritoryWorld::_add_title(const std::string& name, const QString& text, int font_size,
                                   const glm::vec3& at) {
    auto* label = stage_->create_child<Label3D>(name, text);
    label->set_font_size(font_size);
    label->set_outline(18, QColor(0, 0, 0));
    label->set_color(QColor("#e7edf5"));
    // Keeps a title readable even where scenery stands in front of it.
    label->set_no_depth_test(true);
    label->set_position(at);
    label->set_pixel_size(TITLE_PIXEL_SIZE);
    return label;
}

std::shared_ptr<StandardMaterial> TerritoryWorld::_mat(const glm::vec4& color) {
    auto m = std::make_shared<StandardMaterial>(color);
    m->roughness = 0.9f;
    return m;
}

std::shared_ptr<StandardMaterial> TerritoryWorld::_emissive(const glm::vec4& color, float energy) {
    auto m = std::make_shared<StandardMaterial>(color);
    // Only the colour's RGB goes into the glow; its alpha stays with the base colour.
    m->emission = glm::vec3(color);
    m->emission_energy = energy;
    return m;
}

// --- graphics quality ----------------------------------------------------------------------

void TerritoryWorld::_apply_graphics_quality() {
    // Runs both while the base is built and on later quality changes, so each target is checked
    // for existence first.
    if (viewport_) GraphicsQuality::configure_viewport(viewport_);
    const GraphicsProfile profile = GraphicsQuality::profile();
    if (DirectionalLight* sun = _sun.get()) {
        sun->shadow_enabled = profile.shadows;
        sun->shadow_cascades = GraphicsQuality::resolved() == "high" ? 4 : 2;
        sun->shadow_max_distance = static_cast<float>(profile.shadow_distance);
    }
    if (_environment) _environment->glow_enabled = profile.glow;
    if (ParticlesNode* weather = _weather_particles.get()) {
        // Scales from the amount stored on the node, not from the current one, so repeated changes
        // do not add up: a base of 200 at factor 0.5 gives 100, and back at 1.0 gives 200 again.
        const double base = dict::as_float(weather->meta("quality_base_amount"), weather->emitter().amount());
        // At least one particle remains, even when the factor rounds the amount down to zero.
        weather->emitter().set_amount(std::max(1, static_cast<int>(num::round_half_away(base * profile.weather))));
    }
}

// --- per-frame work ------------------------------------------------------------------------

void TerritoryWorld::process(double delta) {
    _clock += delta;
    if (_camera && _own_work) {
        // The camera moves first, so a later step that reads it gets this frame's position.
        _camera_step(delta);
        _island_atmosphere_step();
        _queued_sounds_step(delta);
        _nameplates_step();
        _daylight_step(delta);
        _celebration_step(delta);
        _lightning_step(delta);
    }
    scene_.process_frame(delta);
}

