/*
 * Defers all scene work until the control enters a scene, then builds the viewport, stage,
 * pedestal and hero once and keeps them. Calls that come earlier only store their state (hero id,
 * target yaw, highlight), which the build and the frames after it apply. From then on a per-frame
 * step tracks visibility, eases the yaw on the pivot node and advances the 3D scene. The camera
 * comes from the stage and is refitted on resize and on a hero change.
 */
#include "ui/draft/draft_hero_preview.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/frame_clock.h"
#include "ui/controls/sub_viewport_control.h"
#include "ui/draft/arena_draft_world.h"
#include "world/hero_model.h"
#include "world/hero_preview_stage.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/environment.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/render/sub_viewport.h"

namespace {

const glm::vec4 RING_HOT = ColorSpace::from_hex("#f3cf7a");
const glm::vec4 RING_DIM = ColorSpace::from_hex("#6b5a3a");

}  // namespace

DraftHeroPreview::DraftHeroPreview(WorldRenderer* renderer, QGraphicsItem* parent)
    : Control(parent), renderer_(renderer) {
    setObjectName(QStringLiteral("DraftHeroPreview"));
    set_mouse_filter(MouseFilter::Ignore);
    set_size(QSizeF(480, 540));
    // With scene() null nothing is built or torn down; only the visibility is worked out again.
    connect(this, &Control::scene_changed, this, [this] {
        if (scene()) build();
        sync_visibility();
    });
    connect(this, &Control::resized, this, [this] {
        if (viewport_control) viewport_control->set_size(size());
        fit_camera();
    });
    FrameClock::on_frame(this, [this](double seconds) { frame_step(seconds); });
}

DraftHeroPreview::~DraftHeroPreview() = default;

void DraftHeroPreview::build() {
    // The flag is never cleared, so entering a second scene keeps the existing viewport and hero
    // instead of adding another set.
    if (built_) return;
    built_ = true;
    viewport_control = SubViewportControl::add_filling(*this, renderer_, QStringLiteral("PreviewView"));
    viewport = &viewport_control->viewport();
    viewport->view().set_msaa(RenderViewport::Msaa::X2);

    HeroPreviewStage::Preset preset;
    preset.environment.background = Environment::Background::Transparent;
    preset.environment.ambient_color = ColorSpace::rgb("#aebfd8");
    preset.environment.ambient_energy = 0.45f;
    preset.environment.tonemap = Environment::Tonemap::Aces;
    const glm::vec3 aim(0.0f, 1.0f, 0.0f);
    preset.lights = {{"WarmKey", ColorSpace::rgb("#ffe0b0"), 1.4f, {-4.0f, 6.0f, 5.0f}, aim, std::nullopt},
                     {"BlueRim", ColorSpace::rgb("#7fa8ff"), 1.0f, {3.5f, 4.0f, -5.0f}, aim, std::nullopt},
                     {"Fill", ColorSpace::rgb("#e6ecf2"), 0.25f, {0.0f, 2.0f, 6.0f}, aim, std::nullopt}};
    preset.camera.orthographic = true;
    preset.camera.fov_or_size = 3.25f;
    // These camera values last only until fit_camera runs at the end of the build and replaces
    // size, position and target. They stay in force while the control is under one unit wide or
    // tall.
    preset.camera.position = {0.0f, 2.15f, 7.0f};
    preset.camera.target = {0.0f, 1.18f, 0.0f};
    stage_.build(*viewport, preset);
    camera = stage_.camera;
    Node* root = viewport->scene().root();

    // Two stacked dark discs, the top face at y 0, and the thin ring on the edge.
    auto stone = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#1c2330"));
    stone->roughness = 0.7f;
    auto* base = root->create_child<MeshInstance>("PedestalBase", PrimitiveMesh::cylinder(1.36f, 1.42f, 0.16f, 48));
    base->material_override = stone;
    // The discs meet at y -0.18: this one, 0.16 high about -0.26, ends there, and the top one,
    // 0.18 high about -0.09, runs from there to 0.
    base->set_position({0.0f, -0.26f, 0.0f});
    auto top_stone = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#2a3342"));
    top_stone->roughness = 0.6f;
    auto* top = root->create_child<MeshInstance>("PedestalTop", PrimitiveMesh::cylinder(1.3f, 1.3f, 0.18f, 48));
    top->material_override = top_stone;
    top->set_position({0.0f, -0.09f, 0.0f});
    _ring_material = std::make_shared<StandardMaterial>(RING_DIM);
    _ring_material->unshaded = true;
    _ring_material->casts_shadow = false;
    auto* ring = root->create_child<MeshInstance>("PedestalRing",
                                                  PrimitiveMesh::torus(RING_RADIUS - 0.025f, RING_RADIUS + 0.025f, 64, 6));
    ring->material_override = _ring_material;
    ring->cast_shadows = false;
    ring->set_position({0.0f, 0.005f, 0.0f});
    // The ring's material did not exist until now, so the stored flag is applied again; this also
    // gives the ring its emission.
    set_highlighted(highlighted_);

    _pivot = root->create_child<Node>("Pivot");
    // The turn sits on the pivot, not the hero, so show_hero can reset the hero's own transform
    // without losing the yaw.
    _pivot->transform().set_yaw(yaw_);
    hero = stage_.add_model(*_pivot, "PreviewHero");

    if (!hero_id.isEmpty()) show_hero(hero_id);
    fit_camera();
    sync_visibility();
}

void DraftHeroPreview::show_hero(const QString& id) {
    hero_id = id;
    if (!hero) return;
    // One node serves every hero, so the scale and offset of the last one are cleared before the
    // new one is measured.
    hero->set_scale(glm::vec3(1.0f));
    hero->set_position(glm::vec3(0.0f));
    hero->build(id.toStdString(), std::string(), QColor(0xc4, 0xa5, 0x72));
    hero->set_nameplate_visible(false);
    // Measured as the draft backdrop measures, rig effects and all.
    HeroPreviewStage::stand(*hero, HERO_HEIGHT, STAND_LIFT, true);
    fit_camera();
    sync_visibility();
}

// Moves only the target, and frame_step does the turning. Calls add up and the angle is not
// wrapped, so quick repeats carry on in the same direction.
void DraftHeroPreview::rotate_by(float direction) { target_yaw += direction * ArenaDraftWorld::ROTATE_STEP; }

void DraftHeroPreview::set_highlighted(bool hot) {
    highlighted_ = hot;
    if (_ring_material) {
        _ring_material->albedo = hot ? RING_HOT : RING_DIM;
        _ring_material->emission = glm::vec3(hot ? RING_HOT : RING_DIM);
        _ring_material->emission_energy = hot ? 1.6f : 0.6f;
    }
}

void DraftHeroPreview::fit_camera() {
    if (!camera || size().width() < 1.0 || size().height() < 1.0) return;
    const double aspect = size().width() / size().height();
    // The larger size wins, so a narrow view zooms out to keep 3.05 units of width. At 480 by 540
    // the aspect is 0.889 and the quotient 3.43 is used; at 800 by 540 it is only 2.06, so 3.25
    // holds.
    camera->ortho_size = static_cast<float>(std::max(3.25, 3.05 / aspect));
    camera->set_position({0.0f, 2.09f, 7.0f});
    camera->look_at({0.0f, 1.1f, 0.0f});
}

void DraftHeroPreview::sync_visibility() {
    const bool visible = built_ && is_visible_in_tree();
    if (visible == shown_) return;
    shown_ = visible;
    if (viewport)
        viewport->scene().root()->set_process_mode(visible ? Node::ProcessMode::Inherit : Node::ProcessMode::Disabled);
}

void DraftHeroPreview::frame_step(double seconds) {
    // Polled each frame because the connected signals report scene and size changes, not a change
    // of visibility.
    sync_visibility();
    if (!shown_) return;
    // The exponential makes the easing independent of frame rate: two half-length frames leave the
    // same remaining angle as one full frame. A negative time counts as zero and moves nothing.
    const float ease = 1.0f - std::exp(-ArenaDraftWorld::YAW_EASE * static_cast<float>(std::max(0.0, seconds)));
    yaw_ += (target_yaw - yaw_) * ease;
    if (_pivot) _pivot->transform().set_yaw(yaw_);
    viewport->scene().process_frame(seconds);
}
