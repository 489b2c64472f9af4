/*
 * Renders hero models on a temple scene in a sub-viewport, either the offered heroes or the one
 * picked. The scene is built when the control first enters a graphics scene; ids set before that
 * are stored and used by the build. An actor belongs to a slot, and the rectangle with the same
 * index decides where it stands and how large it is. Models are first brought to a common height,
 * then scaled to their rectangle. While the control is visible, the frame step refits the actors,
 * eases their turn and advances the scene.
 */
#include "ui/draft/arena_draft_world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/console.h"
#include "core/paths.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/sub_viewport_control.h"
#include "world/hero_model.h"
#include "world/hero_preview_stage.h"
#include "world/mire_temple_art.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/mesh_instance.h"
#include "world/render/plane.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/sub_viewport.h"

namespace {

const QColor HERO_COLOR(0xc4, 0xa5, 0x72);

}  // namespace

ArenaDraftWorld::ArenaDraftWorld(WorldRenderer* renderer, QGraphicsItem* parent)
    : Control(parent), renderer_(renderer) {
    setObjectName(QStringLiteral("ArenaDraftWorld"));
    set_mouse_filter(MouseFilter::Ignore);
    // The signal also comes when the control leaves its scene; then nothing is built and just the
    // visibility is brought up to date.
    connect(this, &Control::scene_changed, this, [this] {
        if (scene()) build_scene();
        sync_visibility();
    });
    connect(this, &Control::resized, this, [this] { resize_step(); });
    // Runs while hidden too, because the frame step is where a change of visibility in the parents
    // is noticed.
    FrameClock::on_frame(this, [this](double seconds) { frame_step(seconds); });
}

// Ends the quality subscription made in build_scene. The actor map holds plain pointers, so
// clearing it deletes no actor.
ArenaDraftWorld::~ArenaDraftWorld() {
    GraphicsQuality::unfollow(this);
    // The scene (and every actor in it) goes with the sub-viewport control, a child item.
    actors.clear();
}

// --- building ------------------------------------------------------------------------------

void ArenaDraftWorld::build_scene() {
    // The flag is set before the work starts, so a nested call returns at once, and moving the
    // control to another scene does not build a second world.
    if (built_) return;
    built_ = true;
    GraphicsQuality::follow(GraphicsQuality::Group::Showcases, this);

    viewport_control = SubViewportControl::add_filling(*this, renderer_, QStringLiteral("DraftWorldView"));
    viewport = &viewport_control->viewport();
    stage_.build(*viewport, preset());
    environment = stage_.environment;
    camera = stage_.camera;
    // Takes the first light of the stage. preset() lists WarmKey first, so changing that order may
    // hand the shadow settings below to another light.
    key_light = stage_.lights.front();
    key_light->shadow_cascades = 2;
    key_light->shadow_bias = 0.05f;
    key_light->shadow_normal_bias = 0.8f;
    key_light->shadow_blur = 1.3f;
    key_light->shadow_opacity = 0.85f;
    build_island();

    // Creates the heroes requested before the build, when set_offers and set_picked could do no
    // more than store them. Sizing follows, since _fit_actors needs the camera and viewport made
    // above.
    _rebuild_actors();
    _apply_graphics_quality();
    resize_step();
    sync_visibility();
}

HeroPreviewStage::Preset ArenaDraftWorld::preset() {
    HeroPreviewStage::Preset p;
    Environment& env = p.environment;
    env.background = Environment::Background::Sky;
    env.sky_material = std::make_shared<ShaderMaterial>(Shader::load(SKY_SHADER, Shader::Kind::Sky));
    env.ambient_color = ColorSpace::rgb("#b9d8bf");
    env.ambient_energy = 0.55f;
    env.tonemap = Environment::Tonemap::Aces;
    env.exposure = 1.0f;
    env.fog_enabled = true;
    env.fog_color = ColorSpace::rgb("#8fa49a");
    env.fog_density = 0.012f;
    // Keeps the fog off the sky, so it affects the scene's geometry alone.
    env.fog_sky_affect = 0.0f;
    p.transparent = false;
    p.lights = {{"WarmKey", ColorSpace::rgb("#ffe2b8"), 1.35f, {-9.0f, 14.0f, 10.0f}, {}, std::nullopt},
                {"CoolRim", ColorSpace::rgb("#9fc4ff"), 0.9f, {8.0f, 6.0f, -12.0f}, {}, std::nullopt},
                {"FrontFill", ColorSpace::rgb("#e8f0e4"), 0.25f, {0.0f, 3.0f, 14.0f}, {}, std::nullopt}};
    p.camera.name = "DraftCamera";
    p.camera.fov_or_size = FOV_DEGREES;
    p.camera.near_plane = 0.1f;
    p.camera.far_plane = 500.0f;
    // The camera looks about 10 degrees downward, falling 5.5 units over 31. fit_placement depends
    // on such a tilt, because its rays have to meet the floor.
    p.camera.position = {0.0f, 7.5f, 27.0f};
    p.camera.target = {0.0f, 2.0f, -4.0f};
    return p;
}

void ArenaDraftWorld::build_island() {
    const std::filesystem::path file = Paths::resource(ISLAND_PATH);
    // The overload with an error code reports a file system problem as a false result, without
    // throwing. A missing file and a failed load both end in the log message below, and the heroes
    // are then shown without the island.
    std::error_code ec;
    std::unique_ptr<Node> loaded;
    if (std::filesystem::is_regular_file(file, ec)) loaded = ImportedSceneBuilder::load(file.string(), "DraftIsland");
    if (!loaded) {
        console::error("Draft world: the production mire temple is unavailable");
        return;
    }
    loaded->set_position({-2.0f, 0.0f, 0.0f});
    // The scene takes ownership; the returned pointer just refers to the node there.
    island = viewport->scene().root()->add_child(std::move(loaded));
    auto* art = island->create_child<MireTempleArt>("DraftTempleEffects");
    art->build(island);
    effects = art;
}

// --- the actors ----------------------------------------------------------------------------

void ArenaDraftWorld::set_offers(const QStringList& ids) {
    // Leaves picked mode. Before the build the ids are only stored, and build_scene picks them up.
    picked_mode_ = false;
    picked_id_.clear();
    offers_ = ids;
    if (built_) _rebuild_actors();
}

void ArenaDraftWorld::set_picked(const QString& id) {
    picked_mode_ = true;
    picked_id_ = id;
    if (built_) _rebuild_actors();
}

void ArenaDraftWorld::set_actor_rects(const std::vector<QRectF>& rects, bool picked) {
    // Rectangles are in scene coordinates and matched to actors by slot. The flag changes how
    // actors are fitted but does not rebuild them, so it should agree with the last set_offers or
    // set_picked.
    rects_ = rects;
    picked_mode_ = picked;
    _fit_actors();
}

void ArenaDraftWorld::reset_actor(int slot) {
    const auto it = actors.find(slot);
    if (it == actors.end()) return;
    // Moves the target and not the yaw itself, so the model turns back over the following frames.
    it->second->target_yaw = picked_mode_ ? PICKED_YAW : OFFER_YAW;
}

void ArenaDraftWorld::set_highlighted(int slot, bool hot) {
    const auto it = actors.find(slot);
    if (it != actors.end()) it->second->set_highlighted(hot);
}

// The scene owns the actor from add_child on, and the map keeps a plain pointer for lookup by
// slot.
ArenaDraftWorld::Actor* ArenaDraftWorld::make_actor(int index) {
    auto actor = std::make_unique<Actor>();
    actor->set_name("DraftActor" + std::to_string(index));
    actor->hero = stage_.add_model(*actor, "DraftHero");
    Actor* raw = viewport->scene().root()->add_child(std::move(actor));
    actors[index] = raw;
    return raw;
}

void ArenaDraftWorld::free_actor(int index) {
    const auto it = actors.find(index);
    if (it == actors.end()) return;
    Actor* actor = it->second;
    // Saves how far the player had turned this hero, for when it is offered again. The entry
    // leaves the map before the node is queued for deletion, so later loops do not meet a dying
    // actor.
    if (!actor->hero_id.isEmpty()) yaw_cache_[actor->hero_id] = actor->target_yaw;
    actors.erase(it);
    actor->queue_free();
}

// Brings the actors in line with the wanted ids and reuses slots. Going from three offers to one
// pick frees slots 1 and 2 and keeps slot 0, whose model is rebuilt if it shows another hero.
void ArenaDraftWorld::_rebuild_actors() {
    if (!built_) return;
    QStringList desired;
    if (picked_mode_) {
        if (!picked_id_.isEmpty()) desired << picked_id_;
    } else {
        desired = offers_;
    }
    const int count = static_cast<int>(desired.size());
    // Slots are collected first because free_actor erases from the map, which would invalidate the
    // iterator of the loop over it.
    std::vector<int> gone;
    for (const auto& [index, actor] : actors) {
        if (index >= count) gone.push_back(index);
    }
    for (int index : gone) free_actor(index);

    for (int i = 0; i < count; ++i) {
        Actor* actor = actors.count(i) ? actors[i] : make_actor(i);
        // An actor already showing the wanted hero keeps its model, and among offers its turn as
        // well.
        if (actor->hero_id != desired[i]) {
            if (!actor->hero_id.isEmpty()) yaw_cache_[actor->hero_id] = actor->target_yaw;
            actor->hero_id = desired[i];
            HeroModel* model = actor->hero;
            // Clears the scale and offset left from the slot's previous hero, so the new model is
            // built and measured from a neutral state.
            model->set_scale(glm::vec3(1.0f));
            model->set_position(glm::vec3(0.0f));
            model->build(desired[i].toStdString(), std::string(), HERO_COLOR);
            // No plate shows here; a hidden plate's canvas is never painted either.
            model->set_nameplate_visible(false);
            _normalize_actor(*actor);
            // A pick starts at its fixed angle and ignores the cache, while an offered hero
            // returns to the angle it was left at.
            if (picked_mode_) {
                actor->target_yaw = PICKED_YAW;
            } else {
                const auto cached = yaw_cache_.find(desired[i]);
                actor->target_yaw = cached != yaw_cache_.end() ? cached->second : OFFER_YAW;
            }
            // A new hero appears at its target angle at once, without swinging over from the
            // previous hero's.
            actor->yaw = actor->target_yaw;
            actor->transform().set_yaw(actor->yaw);
        } else if (picked_mode_) {
            actor->target_yaw = PICKED_YAW;
        }
    }
    _fit_actors();
    sync_visibility();
}

void ArenaDraftWorld::_normalize_actor(Actor& actor) {
    HeroModel* model = actor.hero;
    if (!model) return;
    // The draft counts a hero's rig effects in its size, as it always has.
    const auto stood = HeroPreviewStage::stand(*model, NORMALIZED_HEIGHT, 0.0f, true);
    // When the model cannot be measured, the actor keeps its earlier body size.
    if (!stood) return;
    actor.body_width = stood->x;
    actor.body_depth = stood->z;
}

// --- fitting -------------------------------------------------------------------------------

std::optional<ArenaDraftWorld::Placement> ArenaDraftWorld::fit_placement(const Camera& camera, glm::vec2 size,
                                                                         const QRectF& rect, bool picked,
                                                                         float body_width, float body_depth) {
    // Finds the floor point under the rectangle's foot and the scale that fits the hero into it.
    // The foot lies 16 units above the lower edge, or 105 for a pick, which leaves more space
    // beneath the model.
    const glm::vec2 foot(static_cast<float>(rect.center().x()),
                         static_cast<float>(rect.bottom() - (picked ? 105.0 : 16.0)));
    const Plane floor = Plane::from_point_normal({0.0f, FLOOR_Y, 0.0f}, {0.0f, 1.0f, 0.0f});
    const auto hit = floor.intersect_ray(camera.project_ray_origin(foot, size), camera.project_ray_normal(foot, size));
    if (!hit) return std::nullopt;
    const glm::vec3 p = *hit;
    const glm::vec2 at = camera.project(p, size);
    // Perspective makes a world unit cover a different length at each depth, so one-unit steps
    // from the standing point are projected to measure it there.
    const float unit_y = std::abs(camera.project(p + glm::vec3(0, 1, 0), size).y - at.y);
    const float unit_x = std::abs(camera.project(p + glm::vec3(1, 0, 0), size).x - at.x);
    const float unit_z = std::abs(camera.project(p + glm::vec3(0, 0, 1), size).y - at.y);
    // Height on screen at scale 1. The depth adds to it because the camera looks down on the
    // floor.
    const float h1 = NORMALIZED_HEIGHT * unit_y + body_depth * unit_z;
    // Leaves room for a body that is turned. Width 2 and depth 2 give 0.85 * 2.83 = 2.40, which
    // replaces 2; width 3 and depth 1 give 2.69, so 3 stays.
    const float across = std::max(body_width, 0.85f * std::sqrt(body_width * body_width + body_depth * body_depth));
    const float w1 = across * unit_x;
    // Written as negated comparisons so that NaN is rejected too, along with sizes too small to
    // divide by.
    if (!(h1 >= 0.001f) || !(w1 >= 0.001f)) return std::nullopt;
    const double height_share = picked ? 0.82 : 0.91;
    // The tighter side decides. For an offer in a 300 by 400 rectangle with h1 = 200 and w1 = 100,
    // height allows 1.82 and width 2.7, so the scale is 1.82; as a pick it would be 1.64.
    const double factor = std::min(rect.height() * height_share / h1, rect.width() * 0.9 / w1);
    return Placement{p, static_cast<float>(factor)};
}

void ArenaDraftWorld::_fit_actors() {
    // fitting_ stops the function from entering itself if changing an actor leads back here.
    if (fitting_ || !camera || !viewport || !scene()) return;
    if (size().width() < 1.0 || size().height() < 1.0) return;
    fitting_ = true;
    const glm::vec2 view_size(static_cast<float>(size().width()), static_cast<float>(size().height()));
    for (const auto& [index, actor] : actors) {
        // A slot without a rectangle stays hidden until set_actor_rects provides one.
        if (index < 0 || index >= static_cast<int>(rects_.size())) {
            actor->set_visible(false);
            continue;
        }
        const QRectF local = mapRectFromScene(rects_[static_cast<size_t>(index)]);
        const bool shows = local.width() > 0.0 && local.height() > 0.0;
        actor->set_visible(shows);
        if (!shows) continue;
        const auto placed =
            fit_placement(*camera, view_size, local, picked_mode_, actor->body_width, actor->body_depth);
        // Without a floor point the actor stays visible with its last scale and position.
        if (!placed) continue;
        actor->set_scale(glm::vec3(placed->scale));
        actor->set_position(placed->position);
    }
    fitting_ = false;
}

// --- frames, visibility, size, quality -----------------------------------------------------

void ArenaDraftWorld::frame_step(double seconds) {
    sync_visibility();
    if (!shown_) return;
    _fit_actors();
    // The exponential makes the turn independent of the frame rate: two half-length frames cover
    // the same share of the way as one whole frame. Negative time counts as 0 and moves nothing.
    const float ease = 1.0f - std::exp(-YAW_EASE * static_cast<float>(std::max(0.0, seconds)));
    for (const auto& [index, actor] : actors) {
        actor->yaw += (actor->target_yaw - actor->yaw) * ease;
        actor->transform().set_yaw(actor->yaw);
    }
    viewport->scene().process_frame(seconds);
}

void ArenaDraftWorld::sync_visibility() {
    const bool visible = built_ && is_visible_in_tree();
    // The process mode is touched when the state changes, not on each frame that calls this. While
    // hidden, the scene's processing is disabled.
    if (visible == shown_) return;
    shown_ = visible;
    if (viewport) {
        viewport->scene().root()->set_process_mode(visible ? Node::ProcessMode::Inherit : Node::ProcessMode::Disabled);
    }
}

void ArenaDraftWorld::resize_step() {
    if (!viewport_control) return;
    viewport_control->set_size(size());
    // A collapsed control still passes its size on, but fitting would have no usable view to
    // project into.
    if (size().width() < 1.0 || size().height() < 1.0) return;
    _fit_actors();
    // Fits once more after the current work, when the mapping from scene to control may have
    // changed with the layout.
    FrameClock::defer(this, [this] { _fit_actors(); });
}

void ArenaDraftWorld::_apply_graphics_quality() {
    if (!viewport) return;
    GraphicsQuality::configure_viewport(&viewport->view());
    const GraphicsProfile profile = GraphicsQuality::profile();
    if (key_light) {
        key_light->shadow_enabled = profile.shadows;
        key_light->shadow_max_distance = static_cast<float>(profile.shadow_distance);
    }
    // The hero models change their files after the showcases: measure once they have.
    FrameClock::defer(this, [this] {
        // Body width and depth feed fit_placement, so they are measured again before the fit that
        // uses them.
        for (const auto& [index, actor] : actors) _normalize_actor(*actor);
        _fit_actors();
    });
}
