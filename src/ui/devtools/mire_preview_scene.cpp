/*
 * Turns four flags (island, view, heroes, lighting) into a visible scene and can step through a
 * fixed list of flag settings to take images. Keys and capture shots both change the flags and
 * then call apply_state(), the one place that carries them over to nodes, title, lighting and
 * camera. start() has to come first, since it builds what apply_state() works on. During a capture
 * process() counts down the wait and frame_drawn() takes the image, so the caller must alternate
 * the two, once each per frame.
 */
#include "ui/devtools/mire_preview_scene.h"

#include <Qt>
#include <cmath>
#include <filesystem>

#include "app_core/display_backend.h"
#include "core/console.h"
#include "world/archipelago_art.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/label_3d.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/territory_world.h"

namespace {

constexpr int MIRE_ISLAND = 4;
constexpr float DEG = static_cast<float>(M_PI / 180.0);
const QColor HERO_COLOR(0x99, 0xda, 0xbb);
const QString MISSING_MODEL = QStringLiteral(" · модель острова не загружена");


}  // namespace

// The values follow the order of Look's members: ambient colour and energy, saturation, contrast,
// fog colour and density, sun colour, energy and angles. The fog here is nearly six times as dense
// as in NEUTRAL (0.0026 against 0.00045).
const MirePreviewScene::Look MirePreviewScene::MOOD{
    "#bcc8c0", 0.6f, 1.23f, 1.12f, "#567b74", 0.0026f, "#d6e3c9", 1.02f, {-48.0f, -35.0f, 0.0f}};
const MirePreviewScene::Look MirePreviewScene::NEUTRAL{
    "#c8d8ec", 0.5f, 1.08f, 1.05f, "#dce8f4", 0.00045f, "#fff0d4", 1.28f, {-58.0f, -28.0f, 0.0f}};
const MirePreviewScene::View MirePreviewScene::CLOSE{{0.0f, 21.0f, 36.0f}, {0.0f, 2.0f, -1.0f}};
const MirePreviewScene::View MirePreviewScene::WIDE{{42.0f, 32.0f, 54.0f}, {0.0f, -6.0f, -2.0f}};

// The flags stand in the order new_island, wide, heroes, neutral, and an empty one keeps what the
// shot before left. So 05 is wide because 04 set it, and 09 sets nothing and runs with the state
// of 07. The first shot takes its view, heroes and lighting from the state at that moment. Moving
// or inserting an entry can therefore change the images after it.
const std::array<MirePreviewScene::Shot, 8> MirePreviewScene::SHOTS{{
    {"01_old_gameplay", false, {}, {}, {}},
    {"02_new_gameplay", true, {}, {}, {}},
    {"03_new_same_light", {}, {}, {}, true},
    {"04_old_overview", false, true, {}, false},
    {"05_new_overview", true, {}, {}, {}},
    {"06_old_heroes", false, false, true, {}},
    {"07_new_heroes", true, {}, {}, {}},
    {"09_enriched_heroes", {}, {}, {}, {}},
}};

MirePreviewScene::MirePreviewScene(RenderViewport* viewport)
    : viewport_(viewport), world_(std::make_unique<TerritoryWorld>()) {}

// Defined here because the header only declares TerritoryWorld, and unique_ptr needs the full type
// to delete it.
MirePreviewScene::~MirePreviewScene() = default;

Scene* MirePreviewScene::scene() { return &world_->scene(); }
Node* MirePreviewScene::old_island() const { return old_island_.get(); }
Node* MirePreviewScene::temple_island() const { return temple_island_.get(); }
Node* MirePreviewScene::heroes() const { return heroes_node_.get(); }

void MirePreviewScene::start(bool capture) {
    world_->build_lobby_scene();
    world_->stop_own_work();
    Node* stage = world_->stage();
    // Only the world's sky, light and camera stay in use.
    for (const auto& child : stage->children()) {
        if (dynamic_cast<Label3D*>(child.get())) child->set_visible(false);
    }
    if (Node* holder = world_->archipelago()) holder->set_visible(false);
    if (Node* guests = world_->lobby_root()) guests->set_visible(false);

    // Has to exist before apply_state() below, which puts it into the mood environment.
    mood_sky_ = std::make_shared<ShaderMaterial>(Shader::load(SKY, Shader::Kind::Sky));

    // Both islands from one art node of the scene's own, each at the origin without the ring's
    // turn. The reworked island 4 is PROPOSAL, dressed by the temple art as in the game.
    auto* art = stage->create_child<ArchipelagoArt>("MireComparisonArt");
    art_ = Node::handle_of(art);
    // A null result leaves the handle empty; the scene still runs, and the title then says that
    // the model is not loaded.
    if (Node* old = art->build_island(MIRE_ISLAND, glm::vec3(0.0f), true)) {
        old->transform().set_yaw(0.0f);
        old_island_ = Node::handle_of(old);
    }
    if (Node* temple = art->build_island(MIRE_ISLAND, glm::vec3(0.0f), false)) {
        temple->transform().set_yaw(0.0f);
        temple_island_ = Node::handle_of(temple);
    }

    // Both heroes hang from one holder, so a single visibility switch shows or hides the pair.
    auto* holder = stage->create_child<Node>("MireHeroes");
    heroes_node_ = Node::handle_of(holder);
    const auto scale = glm::vec3(static_cast<float>(TerritoryWorld::MODEL_SCALE));
    auto* ursa = holder->create_child<HeroModel>("ursa");
    ursa->build("ursa", "", HERO_COLOR);
    ursa->set_position({-5.0f, 0.0f, 0.0f});
    ursa->transform().set_yaw(0.0f);
    ursa->set_scale(scale);
    // Without a name the plate would be an empty dark bar over each hero.
    ursa->set_nameplate_visible(false);
    auto* butcher = holder->create_child<HeroModel>("butcher");
    butcher->build("butcher", "", HERO_COLOR);
    butcher->set_position({5.0f, 0.0f, 0.0f});
    butcher->transform().set_yaw(static_cast<float>(M_PI));
    butcher->set_scale(scale);
    butcher->set_nameplate_visible(false);
    holder->set_visible(false);

    // The comparison is judged at full resolution, whatever the preset says.
    if (viewport_) {
        viewport_->set_render_scale(1.0);
        viewport_->set_msaa(RenderViewport::Msaa::X4);
    }
    apply_state();
    capture_pending_ = capture;
}

void MirePreviewScene::press_key(int key, bool repeat) {
    // Without this a held V, H or L would keep flipping its flag.
    if (repeat) return;
    switch (key) {
        case Qt::Key_1: new_island_ = false; break;
        case Qt::Key_2: new_island_ = true; break;
        case Qt::Key_V: wide_ = !wide_; break;
        case Qt::Key_H: heroes_ = !heroes_; break;
        case Qt::Key_L: neutral_ = !neutral_; break;
        default: break;
    }
    apply_state();
}

void MirePreviewScene::apply_state() {
    if (Node* old = old_island_.get()) old->set_visible(!new_island_);
    if (Node* temple = temple_island_.get()) temple->set_visible(new_island_);
    if (Node* holder = heroes_node_.get()) holder->set_visible(heroes_);

    // Only the island now selected counts: a failed temple does not mark the title while the old
    // island is shown.
    const bool missing = new_island_ ? !temple_island_ : !old_island_;
    title_ = new_island_ ? QStringLiteral("ЗАТОПЛЕННЫЙ ХРАМ · ЗАРОСЛИ И ОГНИ")
                         : QStringLiteral("БОЛОТО · ТЕКУЩИЙ ОСТРОВ");
    if (missing) title_ += MISSING_MODEL;
    if (on_title) on_title(title_);

    // The old island gets NEUTRAL whatever neutral_ says, because mood_look() also requires the
    // new island. L pressed there is remembered and takes effect on switching to the temple.
    apply_look(mood_look() ? MOOD : NEUTRAL);

    if (Camera* camera = world_->camera()) {
        const View& view = wide_ ? WIDE : CLOSE;
        camera->set_position(view.position);
        camera->look_at(view.look);
    }
}

void MirePreviewScene::apply_look(const Look& look) {
    const std::shared_ptr<Environment>& env = world_->environment();
    if (env) {
        env->ambient_color = ColorSpace::rgb(look.ambient_color);
        env->ambient_energy = look.ambient_energy;
        env->adjustments_enabled = true;
        env->saturation = look.saturation;
        env->contrast = look.contrast;
        env->fog_enabled = true;
        env->fog_color = ColorSpace::rgb(look.fog_color);
        env->fog_density = look.fog_density;
    }
    if (DirectionalLight* sun = world_->sun()) {
        sun->color = ColorSpace::rgb(look.sun_color);
        sun->energy = look.sun_energy;
        // The look holds degrees and the rotation takes radians: -48 becomes about -0.84.
        sun->set_rotation_euler(look.sun_degrees * DEG);
    }
    Camera* camera = world_->camera();
    if (!camera || !env) return;
    if (mood_look()) {
        // Copied after the values above are written, so the copy carries them too. The sky goes
        // into the copy alone; the world's own environment keeps its background, and the neutral
        // look can simply switch back to it.
        mood_env_ = std::make_shared<Environment>(*env);
        mood_env_->background = Environment::Background::Sky;
        mood_env_->sky_material = mood_sky_;
        camera->set_environment(mood_env_);
    } else {
        camera->set_environment(env);
    }
}

void MirePreviewScene::process(double seconds) {
    world_->process(seconds);
    if (capture_pending_) {
        // The capture begins once the start's frame is done.
        capture_pending_ = false;
        std::error_code ec;
        std::filesystem::create_directories(OUT, ec);  // a failure shows at the first image
        hint_visible_ = false;
        if (on_hint_visible) on_hint_visible(false);
        shot_ = 0;
        begin_shot();
        // Leaves before the countdown, so this frame's seconds are not taken off the first shot's
        // wait.
        return;
    }
    // With frames of 0.2 s the 0.5 s wait goes to 0.3, 0.1 and -0.1; the third call switches to
    // Wait::Frame, and the image is taken once that frame has been drawn.
    if (wait_ == Wait::Seconds) {
        wait_left_ -= seconds;
        if (wait_left_ <= 0.0) wait_ = Wait::Frame;
    }
}

void MirePreviewScene::frame_drawn() {
    // Frames drawn during the countdown are ignored.
    if (wait_ == Wait::Frame) take_shot();
}

// Expects shot_ to be a valid index into SHOTS. The wait restarts in full for each shot.
void MirePreviewScene::begin_shot() {
    const Shot& shot = SHOTS[static_cast<size_t>(shot_)];
    if (shot.new_island) new_island_ = *shot.new_island;
    if (shot.wide) wide_ = *shot.wide;
    if (shot.heroes) heroes_ = *shot.heroes;
    if (shot.neutral) neutral_ = *shot.neutral;
    apply_state();
    wait_ = Wait::Seconds;
    wait_left_ = SHOT_WAIT;
}

void MirePreviewScene::take_shot() {
    // Cleared first so that later frames do not take the same shot again after a failure;
    // begin_shot() sets it anew when another shot follows.
    wait_ = Wait::None;
    const std::string name = SHOTS[static_cast<size_t>(shot_)].name;
    // An unset sink counts as a failed save. A failure ends the capture at this shot: capturing()
    // turns false, and on_quit is not called.
    if (!capture_sink || !capture_sink(name)) {
        console::error("Screenshot save failed");
        failed_ = true;
        return;
    }
    console::info("MIRE SHOT " + name);
    // After the eighth image shot_ is 8, which also makes capturing() false before on_quit runs.
    if (++shot_ < static_cast<int>(SHOTS.size())) {
        begin_shot();
        return;
    }
    console::info("MIRE COMPARISON COMPLETE");
    if (on_quit) on_quit();
}
