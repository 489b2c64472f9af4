/*
 * Puts off building its 3D scene until the control first enters a graphics scene, so the choice of
 * set-up made after construction still counts. From then on a frame callback drives it: input
 * handlers only change the stored turn, and the next frame gives it to the model and advances the
 * scene if the control is visible. Hero changes, tint and graphics quality act on objects that
 * building creates, so each checks for them first; the tint asked for earlier is kept and applied
 * during building.
 */
#include "ui/menu/menu_hero.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app_core/game_settings.h"
#include "core/paths.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/sub_viewport_control.h"
#include "ui/kit/menu_skin.h"
#include "world/hero_model.h"
#include "world/hero_preview_stage.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/render/sub_viewport.h"

namespace {

constexpr float DEG = static_cast<float>(M_PI / 180.0);
constexpr int SEGMENTS = 96;

// A copy of every standard surface of the scenery: matte, coloured by its vertices.
void make_matte(Node& node) {
    // Nodes without a mesh are passed over here, but their children are still visited below.
    if (auto* mesh = dynamic_cast<MeshInstance*>(&node); mesh && mesh->mesh) {
        for (size_t i = 0; i < mesh->mesh->surfaces().size(); ++i) {
            const auto standard = std::dynamic_pointer_cast<StandardMaterial>(mesh->active_material(i));
            if (!standard) continue;
            // The copy becomes an override on this one instance, so the loaded material object
            // itself stays unchanged for anything else that uses it.
            auto matte = std::make_shared<StandardMaterial>(*standard);
            matte->roughness = 0.9f;
            matte->metallic = 0.0f;
            matte->vertex_color = true;
            mesh->set_surface_override_material(i, matte);
        }
    }
    for (const auto& child : node.children()) make_matte(*child);
}

}  // namespace

MenuHero::MenuHero(WorldRenderer* renderer, QGraphicsItem* parent) : Control(parent), renderer_(renderer) {
    setObjectName(QStringLiteral("MenuHero"));
    connect(this, &Control::scene_changed, this, [this] {
        // The signal also comes when the control leaves a scene; scene() is then null, nothing is
        // built and only the rendering state is brought up to date.
        if (scene()) build();
        render_switch();
    });
    // A resize before building finds no viewport control yet and is skipped.
    connect(this, &Control::resized, this, [this] {
        if (viewport_control) viewport_control->set_size(size());
    });
    FrameClock::on_frame(this, [this](double seconds) { frame_step(seconds); });
}

// Leaves the followers' list, so that a later quality change is not delivered to a destroyed
// object.
MenuHero::~MenuHero() { GraphicsQuality::unfollow(this); }

// --- building ------------------------------------------------------------------------------

void MenuHero::build() {
    if (built_) return;
    // Set before the work below: _apply_graphics_quality() returns at once while this is false,
    // and render_switch() would count the control as not rendering.
    built_ = true;
    set_mouse_filter(arena_backdrop ? MouseFilter::Ignore : MouseFilter::Stop);
    if (!arena_backdrop) set_cursor_shape(Qt::OpenHandCursor);
    GraphicsQuality::follow(GraphicsQuality::Group::Showcases, this);

    viewport_control = SubViewportControl::add_filling(*this, renderer_, QStringLiteral("MenuHeroView"));
    viewport = &viewport_control->viewport();
    stage_.build(*viewport, preset());
    environment = stage_.environment;
    // Relies on preset() listing KeyLight first; another order there would put the shadow settings
    // on the rim light.
    key_light = stage_.lights.front();
    key_light->shadow_cascades = 2;
    camera = stage_.camera;
    // Applies a tint that was set before the environment existed.
    set_tint(tint_);
    if (arena_backdrop) build_scenery();
    build_pedestal();

    hero = stage_.add_model(*viewport->scene().root(), "MenuHeroModel");
    hero->transform().set_yaw(turn_);
    // Must follow the creation of the model, since show_hero() does nothing without it. An empty
    // initial id equals the empty on_show_ and leaves the model unbuilt.
    show_hero(initial_hero_id);

    _apply_graphics_quality();
    render_switch();
}

HeroPreviewStage::Preset MenuHero::preset() const {
    HeroPreviewStage::Preset p;
    Environment& env = p.environment;
    if (arena_backdrop) {
        env.background = Environment::Background::Color;
        env.background_color = ColorSpace::rgb("#283a3c");
        env.ambient_color = ColorSpace::rgb("#becfcd");
        env.tonemap = Environment::Tonemap::Aces;
        env.fog_enabled = true;
        env.fog_density = 0.045f;
        env.fog_color = ColorSpace::rgb("#2a3d3d");
        env.fog_sky_affect = 1.0f;
    } else {
        env.background = Environment::Background::Transparent;
        env.ambient_color = ColorSpace::rgb("#b7d3ef");
        env.tonemap = Environment::Tonemap::Linear;
    }
    env.ambient_energy = 0.6f;
    p.transparent = !arena_backdrop;
    p.lights = {{"KeyLight", ColorSpace::rgb("#ffdeb7"), 1.2f, {}, {}, glm::vec3(-28.0f, -30.0f, 0.0f)},
                {"RimLight", ColorSpace::rgb("#8fc9ff"), 0.9f, {}, {}, glm::vec3(-35.0f, 150.0f, 0.0f)}};
    p.camera.name = "MenuHeroCamera";
    p.camera.fov_or_size = 38.0f;
    p.camera.far_plane = 200.0f;
    // The hero stands at the origin in both set-ups. The arena camera aims 0.8 to the left of it,
    // which moves the hero right of the centre; the turntable camera aims straight at it.
    if (arena_backdrop) {
        p.camera.position = {0.0f, 3.1f, 8.1f};
        p.camera.target = {-0.8f, 1.0f, 0.0f};
    } else {
        p.camera.position = {0.0f, 2.9f, 7.7f};
        p.camera.target = {0.0f, 1.12f, 0.0f};
    }
    return p;
}

void MenuHero::build_scenery() {
    const std::filesystem::path file = Paths::resource(ARENA_SCENERY);
    // With an error code passed in, a file system failure reads as "no such file" instead of
    // throwing.
    std::error_code ec;
    // Missing scenery leaves the colour, the fog and the pedestal; nothing to report.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::unique_ptr<Node> loaded = ImportedSceneBuilder::load(file.string(), "ArenaScenery");
    if (!loaded) return;
    loaded->set_scale(glm::vec3(0.145f));
    loaded->transform().set_yaw(0.4f);
    make_matte(*loaded);
    // The scene root takes ownership; scenery only points at the node and stays null on the early
    // returns above.
    scenery = viewport->scene().root()->add_child(std::move(loaded));
}

void MenuHero::build_pedestal() {
    Node* root = viewport->scene().root();
    auto stone = [](const char* hex) {
        auto m = std::make_shared<StandardMaterial>(ColorSpace::from_hex(hex));
        m->roughness = 0.92f;
        m->metallic = 0.05f;
        return m;
    };
    // The heights fit together: 0.16 centred on 0.06 spans -0.02 to 0.14, and the foot's 0.1
    // centred on -0.07 ends at -0.02, where the platform begins. Moving one part means moving the
    // other, the inlays and FEET_Y.
    platform = root->create_child<MeshInstance>("Platform", PrimitiveMesh::cylinder(1.88f, 1.98f, 0.16f, SEGMENTS));
    platform->material_override = stone("#1d2723");
    platform->set_position({0.0f, 0.06f, 0.0f});
    auto* foot = root->create_child<MeshInstance>("PlatformFoot", PrimitiveMesh::cylinder(1.96f, 2.02f, 0.1f, SEGMENTS));
    foot->material_override = stone("#252e2e");
    foot->set_position({0.0f, -0.07f, 0.0f});

    auto metal = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#665837"));
    metal->metallic = 0.4f;
    metal->roughness = 0.55f;
    // The torus takes inner and outer radii, so 1.78 with a half width of 0.012 runs from 1.768 to
    // 1.792.
    auto ring = [&](const char* name, float radius, float half_width) {
        auto* r = root->create_child<MeshInstance>(
            name, PrimitiveMesh::torus(radius - half_width, radius + half_width, SEGMENTS, 6));
        r->material_override = metal;
        r->set_position({0.0f, 0.144f, 0.0f});
    };
    ring("OuterInlay", 1.78f, 0.012f);
    ring("InnerInlay", 1.38f, 0.006f);

    std::vector<glm::vec3> grooves;
    // Twelve spokes, 30 degrees apart, each stored as a pair of points from the inner ring to the
    // outer one. For i = 3 the angle is 90 degrees and the spoke runs along x from 1.4 to 1.77.
    // The height of 0.145 keeps them just above the platform's top at 0.14.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f * DEG;
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        grooves.push_back(dir * 1.4f + glm::vec3(0.0f, 0.145f, 0.0f));
        grooves.push_back(dir * 1.77f + glm::vec3(0.0f, 0.145f, 0.0f));
    }
    auto groove = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#242f2e"));
    groove->unshaded = true;
    groove->casts_shadow = false;
    auto* lines = root->create_child<MeshInstance>("Grooves", PrimitiveMesh::lines(grooves));
    lines->material_override = groove;
    lines->cast_shadows = false;
}

// --- heroes --------------------------------------------------------------------------------

void MenuHero::show_hero(const QString& id) {
    if (!hero || id == on_show_) return;
    on_show_ = id;
    // Starts from unit scale and the origin, so the previous hero's fit does not carry over. turn_
    // is left alone, and the new hero faces the way the last one was turned.
    hero->set_scale(glm::vec3(1.0f));
    hero->set_position(glm::vec3(0.0f));
    hero->build(id.toStdString(), std::string(), MenuSkin::GOLD);
    // A hidden plate's canvas is never painted.
    hero->set_nameplate_visible(false);
    float height = arena_backdrop ? ARENA_HEIGHT : TURNTABLE_HEIGHT;
    // On the turntable this gives 3.15 * 0.84 = 2.646 instead of 3.15.
    if (id == QStringLiteral("viper")) height *= VIPER_SHARE;
    HeroPreviewStage::stand(*hero, height, FEET_Y);
}

void MenuHero::_apply_graphics_quality() {
    // The viewport, light and environment used below are null until build() has run.
    if (!built_) return;
    const GraphicsProfile profile = GraphicsQuality::profile();
    GraphicsQuality::configure_viewport(&viewport->view());
    key_light->shadow_enabled = profile.shadows;
    key_light->shadow_max_distance = static_cast<float>(profile.shadow_distance);
    environment->glow_enabled = profile.glow;
    render_switch();
}

void MenuHero::set_tint(double share) {
    tint_ = std::clamp(share, 0.0, 1.0);
    if (!environment) return;
    // At full share the adjustment pass is switched off altogether; 0.85 switches it on with
    // brightness 0.85 and neutral contrast and saturation.
    environment->adjustments_enabled = tint_ < 1.0;
    environment->brightness = static_cast<float>(tint_);
    environment->contrast = 1.0f;
    environment->saturation = 1.0f;
}

// --- frames and input ----------------------------------------------------------------------

void MenuHero::render_switch() {
    rendering_ = built_ && is_visible_in_tree();
    // The sub-viewport draws only as part of a painted control, so a hidden one renders nothing.
    if (hero) {
        // Turning the setting off freezes the model but not the picture: rendering_ stays true, so
        // the view can still be turned.
        const bool animate = rendering_ && GameSettings::animated_menu_heroes;
        hero->set_process_mode(animate ? Node::ProcessMode::Inherit : Node::ProcessMode::Disabled);
    }
}

void MenuHero::frame_step(double seconds) {
    // Checked again each frame, which catches a change of visibility in an ancestor or of the
    // animation setting without a signal for either.
    render_switch();
    if (!hero) return;
    hero->transform().set_yaw(turn_);
    if (rendering_) viewport->scene().process_frame(seconds);
}

void MenuHero::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (arena_backdrop || event->button() != Qt::LeftButton) {
        // An ignored press goes on to whatever lies beneath. Accepting it, as below, makes this
        // item the mouse grabber, so the moves and the release come here.
        event->ignore();
        return;
    }
    dragging_ = true;
    drag_x_ = event->pos().x();
    event->accept();
}

void MenuHero::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!dragging_) {
        event->ignore();
        return;
    }
    const double x = event->pos().x();
    // Adds only the travel since the last event, hence the update of drag_x_ after it. A drag of
    // 100 units turns the model by one radian.
    turn_ += static_cast<float>((x - drag_x_) * DRAG_RATE);
    drag_x_ = x;
    event->accept();
}

void MenuHero::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    event->accept();
}

bool MenuHero::take_wheel(QGraphicsSceneWheelEvent* event) {
    if (arena_backdrop || event->delta() == 0) return false;
    // Only the sign of the delta counts, so each wheel event turns by one fixed step, however
    // large its delta is.
    turn_ += event->delta() < 0 ? WHEEL_STEP : -WHEEL_STEP;
    return true;
}
