#include "ui/devtools/showcase_stage.h"

#include "app_core/game_audio.h"
#include "app_core/graphics_quality.h"
#include "world/archipelago_art.h"
#include "world/hero_model.h"
#include "world/render/animation_player.h"
#include "world/render/camera.h"
#include "world/render/label_3d.h"
#include "world/territory_world.h"

namespace {

// How far the scenery's moving parts keep from the line between the camera and the point it
// looks at: the podium hero's half height at the showcase's scale, so none crosses the hero.
constexpr float CLEAR_SIGHT_RADIUS = 2.6f;

// The podium's hero as the showcase steps it: the model's own frame work off, its animation
// player (if any; a quality change may replace it) advanced by hand.
class PodiumHero : public ShowcaseHero {
  public:
    explicit PodiumHero(HeroModel& model) : model_(model) {}
    bool has_player() const override { return model_.anim() != nullptr; }
    void take_manual_control() override {
        model_.set_process_mode(Node::ProcessMode::Disabled);
        if (AnimationPlayer* player = model_.anim()) player->set_manual(true);
    }
    void advance(double seconds) override {
        if (AnimationPlayer* player = model_.anim()) player->advance(static_cast<float>(seconds));
    }
    double clip_length(const std::string& clip) const override { return model_._mesh_clip_length(clip); }
    void play_clip(const std::string& clip) override { model_._play_mesh_clip(clip); }
    void set_state(const std::string& state) override { model_.set_state(state); }
    void reset() override { model_.reset(); }
    void play_cast() override { model_.play_cast(); }
    void play_hit() override { model_.play_hit(); }
    void play_death() override { model_.play_death(); }
    void begin_timed_attack(const Dict& cue, double playback_rate, double now) override {
        model_.begin_timed_attack(cue, playback_rate, now);
    }
    void sync_attack_impact(const Dict& cue) override { model_.sync_attack_impact(cue); }
    glm::vec3 position() const override { return model_.global_position(); }

  private:
    HeroModel& model_;
};

}  // namespace

TerritoryShowcaseWorld::TerritoryShowcaseWorld(TerritoryWorld& world) : world_(world) {}
TerritoryShowcaseWorld::~TerritoryShowcaseWorld() = default;

void TerritoryShowcaseWorld::build_podium_stage() {
    world_.build();
    world_.show_hero_podium();
    world_.stop_own_work();
    // The lobby's and the territories' titles float above the nexus, right where the view of
    // the podium has its top panel: the showcase shows the hero alone.
    for (const auto& child : world_.stage()->children()) {
        if (dynamic_cast<Label3D*>(child.get())) child->set_visible(false);
    }
}

ShowcaseHero* TerritoryShowcaseWorld::highlight(const std::string& hero_id) {
    world_.highlight_podium(QString::fromStdString(hero_id));
    HeroModel* model = world_.podium_model();
    if (!model || model->hero_id != hero_id) return nullptr;
    hero_ = std::make_unique<PodiumHero>(*model);
    return hero_.get();
}

void TerritoryShowcaseWorld::place_camera(const glm::vec3& eye, const glm::vec3& target, float fov_degrees) {
    Camera* camera = world_.camera();
    if (!camera) return;
    camera->set_position(eye);
    camera->look_at(target);
    camera->set_perspective(fov_degrees, camera->near_plane, camera->far_plane);
    if (ArchipelagoArt* art = world_.archipelago()) art->keep_view_clear(eye, target, CLEAR_SIGHT_RADIUS);
}

void TerritoryShowcaseWorld::apply_quality() { GraphicsQuality::apply(); }

void GameShowcaseAudio::setup(QObject* parent) { GameAudio::setup(parent); }

void GameShowcaseAudio::play_s11_sound(const std::string& hero_id, const std::string& role,
                                       double seconds_until_contact) {
    GameAudio::play_s11_sound(hero_id, role, seconds_until_contact);
}

void GameShowcaseAudio::play_attack_impact(const std::string& hero_id, double attack_duration) {
    GameAudio::play_attack_impact(hero_id, attack_duration);
}
