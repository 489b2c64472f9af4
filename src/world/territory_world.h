#pragma once
// TerritoryWorld: the game's one 3D scene — eight island territories on a ring around the
// lobby hub, the hero podium, each round's weather, and the camera that travels between them,
// follows, spectates and zooms. It only shows what the shell hands it and holds no rules.
// main() creates one for the whole run, gives its scene to the renderer and the world itself to
// the shell; nothing inside is built until the first match calls build(), so start-up stays
// fast. Its per-frame work runs from whoever owns the frame clock (`process`).
//
// The class is written in slices: this file pair holds the members, the construction, the
// environment, sun, camera, star dome, graphics quality and the entry points;
// territory_world_territories.cpp the ring and the weather; territory_world_camera.cpp the
// camera views, spectating and zoom; territory_world_seating.cpp the players' models, their
// places between the lobby, the islands and the duels, and the winner's celebration;
// territory_world_lobby.cpp the hub's title and figure and the hero podium;
// territory_world_sky.cpp the day-night cycle and each island's own sky;
// territory_world_playback.cpp the duels' combat frames, their sounds and transient effects;
// territory_world_wards.cpp the wards.

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app_core/graphics_quality.h"
#include "ui_base/hud_combat_feedback.h"
#include "world/render/node_handle.h"
#include "world/render/scene.h"
#include "world/world_seam.h"

class ArchipelagoArt;
class Camera;
class CombatSoundSink;
struct CombatSound;
class DirectionalLight;
class HeroModel;
class Label3D;
class Material;
class MultiMeshInstance;
class ParticlesNode;
class RenderViewport;
class S11BattleFx;
class StandardMaterial;
class WardModel;
struct Environment;

class TerritoryWorld : public WorldSeam, public GraphicsFollower {
    Q_OBJECT
  public:
    static constexpr double RING_RADIUS = 86.0;
    static constexpr double PLATFORM_RADIUS = 24.0;
    static constexpr double MODEL_SCALE = 1.6;
    static constexpr double CAM_TRAVEL_SECONDS = 1.0;
    static constexpr int TERRITORY_COUNT = 8;
    static const std::array<const char*, 8> PLAYER_COLORS;
    static const std::array<QString, 8> BIOME_NAMES;
    static constexpr int STAR_COUNT = 240;
    static constexpr double STAR_RADIUS = 320.0;
    // World units per font pixel of the floating titles (the lobby's, the territories'): an
    // 80 px title stands about two units tall, readable from the lobby view across the ring.
    static constexpr float TITLE_PIXEL_SIZE = 0.02f;

    // A camera goal: where the camera stands and the point it looks at.
    struct CameraView {
        glm::vec3 position{0.0f};
        glm::vec3 look{0.0f};
    };

    explicit TerritoryWorld(QObject* parent = nullptr);
    ~TerritoryWorld() override;

    // The scene the renderer draws; its root holds the stage.
    Scene& scene() { return scene_; }
    // The scene to draw this frame: none before the base exists or while the world is hidden.
    Scene* drawn_scene() { return _base_ready && visible_ ? &scene_ : nullptr; }
    // The group node every node of the stage hangs under.
    Node* stage() const { return stage_; }
    // The main 3D view (render scale, multisampling) and the size in pixels of the view the
    // clicks arrive in; without them the presets reach no view and clicks use 1280×720.
    void set_viewport(RenderViewport* viewport) { viewport_ = viewport; }
    void set_view_size_source(std::function<glm::vec2()> source) { view_size_ = std::move(source); }

    // One frame: the stage's own work (camera, lightning, …), then the scene's nodes.
    void process(double delta);
    // Stops the stage's own work for good (camera travel, the lobby light written every frame,
    // skies, nameplates, celebration, lightning); the scene's nodes still run. The developer
    // scenes place the camera and set the light themselves.
    void stop_own_work() { _own_work = false; }
    bool own_work_stopped() const { return !_own_work; }

    // --- the world seam ---
    bool is_ready() const override { return _world_ready; }
    void build() override;
    void setup_players(const Dict& players, const QString& human_id) override;
    void hide_hero_podium() override;
    void set_hero(const QString& player_id, const QString& hero_id) override;
    void highlight_podium(const QString& hero_id) override;
    void set_combat_paused(bool value) override;
    void update_styles(const Dict& players) override;
    void set_weather(int round) override;
    void assign_territories() override;
    void focus_player(const QString& player_id) override;
    void start_battle(const Dict& pairings, const QString& viewer) override;
    void apply_frame(const Dict& frame) override;
    void set_round_outcome(const Dict& result) override;
    void end_battle() override;
    void focus_winner(const QString& player_id) override;
    void show_lobby() override;
    void spectate_player(const QString& player_id) override;
    void try_spectate(QPointF screen_pos) override;
    void zoom_by(int direction) override;
    void set_visible(bool visible) override { visible_ = visible; }
    // The hero model held under a player's or a creep's id, or none.
    HeroModel* get_model(const QString& player_id) const;
    // Which of a duel's two candidate islands is tried first: true swaps them. Without one a
    // fair coin of the process-wide source decides; tests set their own.
    std::function<bool()> battlefield_coin;
    bool is_visible() const override { return visible_; }

    // The base only (environment, sun, camera, art, stars, lobby), for the island comparison.
    void build_lobby_scene();
    void build_lobby_guests();
    void show_hero_podium();

    // Read accessors of the developer scenes.
    HeroModel* podium_model() const { return _podium_model.get(); }
    Camera* camera() const { return _camera.get(); }
    const std::shared_ptr<Environment>& environment() const { return _environment; }
    DirectionalLight* sun() const { return _sun.get(); }
    ArchipelagoArt* archipelago() const { return _archipelago.get(); }
    Node* lobby_root() const { return _lobby_root.get(); }
    MultiMeshInstance* stars() const { return _stars.get(); }
    ParticlesNode* weather_particles() const { return _weather_particles.get(); }
    int weather_index() const { return _weather_index; }
    double zoom() const { return _zoom; }
    double travel_progress() const { return _travel_progress; }
    CameraView camera_goal() const { return {_cam_pos, _cam_look}; }
    glm::vec3 look_now() const { return _look_now; }
    double day_time() const { return _day_time; }
    void set_day_time(double t) { _day_time = t; }
    // The territory whose sky the camera carries (−1: the stage's own) and the dark veil of a
    // change of sky (0 when none runs).
    int sky_current() const { return _sky_current; }
    float sky_fade_opacity() const { return _sky_fade_opacity; }
    const std::shared_ptr<Environment>& mire_environment() const { return _mire_environment; }

    void _apply_graphics_quality() override;

    // Shared material factories: a fresh material on every call.
    static std::shared_ptr<StandardMaterial> _mat(const glm::vec4& color);
    static std::shared_ptr<StandardMaterial> _emissive(const glm::vec4& color, float energy);

    // The territory whose centre lies nearest `point` and closer than PLATFORM_RADIUS + 6
    // (the lower index on a tie), else −1.
    int _territory_at(const glm::vec3& point) const;
    // The island view of a territory; distance and height count only outside 0..7.
    CameraView _island_camera_position(int index, double distance, double height) const;
    void _camera_travel(const glm::vec3& pos, const glm::vec3& look);

    // --- match state, written by the seating and read by the camera ---
    // Models of the seated players and creeps, in seating order (the hero models are nodes).
    std::vector<std::pair<QString, NodeHandle<Node>>> _models;
    std::map<QString, int> _territory_index;
    std::map<int, glm::vec3> _territory_center;
    std::map<int, glm::vec3> _territory_dir;
    std::map<QString, glm::vec3> _lobby_spots;
    // Duel key ("left|right") → the island it is fought on, in staging order.
    std::vector<std::pair<QString, int>> _battlefield;
    QString _human_id;
    HudCombatFeedback _hud_feedback;
    // The match winner whose hero celebrates (empty: nobody) and the seconds since its last cast.
    QString _celebrate_id;
    double _celebrate_time = 0.0;
    bool _daylight_locked = true;

    int _pick_battlefield(const QString& left, const QString& right, const std::set<int>& used);

    // --- duel playback (territory_world_playback.cpp) ---
    // Where the playback's sounds go (GameAudio unless a test puts its own sink here).
    std::shared_ptr<CombatSoundSink> sounds;
    void spawn_floating_text(const glm::vec3& pos, const QString& text, const QColor& color);
    void spawn_impact(const glm::vec3& pos, const QColor& color);
    void spawn_hit_sparks(const glm::vec3& pos, const QColor& color);
    int _active_territory() const;
    bool _sfx_here(const glm::vec3& pos) const;
    void _queue_sfx(int index, const QString& name, double ttl = 4.0);
    S11BattleFx* battle_fx() const;
    Node* effects_root() const { return _effects_root.get(); }
    // Seconds of frames the stage has run: the clock of the text lanes and the wards' bob.
    double clock() const { return _clock; }
    struct QueuedSound {
        QString name;
        double ttl = 0.0;
    };
    // What the playback has already shown, so successive frames give one-shot reactions.
    std::set<std::string> _seen_attack_starts, _seen_attack_impacts;
    std::map<QString, double> _prev_hp;
    std::map<QString, int> _prev_casts;
    std::map<QString, std::map<std::string, double>> _prev_dealt;
    std::set<QString> _death_done;
    // Ground cell "x:z" → lane → clock time until which the lane is taken.
    std::map<QString, std::map<int, double>> _floating_lanes;
    // The floating texts still in the air: where each started, half its inked size (along the
    // camera's right and up) and when it started; a new text takes no lane that would cross one.
    struct FloatingBox {
        glm::vec3 start;
        glm::vec2 half;
        double born;
    };
    std::vector<FloatingBox> _floating_boxes;
    bool _floating_text_crosses(const glm::vec3& start, const glm::vec2& half, const glm::vec3& right,
                                const glm::vec3& up) const;
    std::map<int, std::vector<QueuedSound>> _pending_sfx;
    bool _combat_paused = false;

    // --- wards (territory_world_wards.cpp) ---
    std::map<QString, NodeHandle<WardModel>> _ward_nodes;
    std::map<QString, double> _prev_ward_damage;
    WardModel* ward_of(const QString& player_id) const;
    void _update_ward(const Dict& side, const Dict& opponent, bool mirrored);
    void _clear_wards();

  private:
    void _build_base();
    void _build_environment();
    void _build_sun();
    void _build_camera();
    void _build_stars();
    // territory_world_sky.cpp
    void _daylight_step(double delta);
    void _island_atmosphere_step();
    void _start_sky_fade(int index);
    void _set_sky_fade(float opacity);
    void _apply_island_environment(int index);
    // territory_world_lobby.cpp
    void _build_lobby_hub();
    void _build_podium();
    void _build_lobby_figure(int column, const QString& name, const std::string& hero_id, const QColor& tint);
    void _build_territory(int index);
    Label3D* _add_title(const std::string& name, const QString& text, int font_size, const glm::vec3& at);
    void _set_fog(float density, const glm::vec3& color);
    ParticlesNode* _make_weather_emitter(int kind);
    void _camera_step(double delta);
    void _lightning_step(double delta);
    QString _player_at_territory(int index) const;
    Node* _model_of(const QString& id) const;
    void _winner_view(int index);
    // territory_world_seating.cpp
    void _reset_match();
    void _forget_battle_memory();
    void _free_creeps();
    void _seat_in_lobby();
    void _celebration_step(double delta);
    int _home_of(const QString& id) const;
    glm::vec3 _center_of(int index) const;
    glm::vec3 _dir_of(int index) const;
    static void _place(Node* model, const glm::vec3& at, float yaw);
    void _send_home(HeroModel* model, const QString& id);
    glm::vec2 _view_size() const;
    // territory_world_playback.cpp
    void _react(const Dict& side, const Dict& opponent);
    void _forget_playback(bool whole_match);
    void _queued_sounds_step(double delta);
    void _nameplates_step();
    void _sound(const CombatSound& sound);
    // territory_world_wards.cpp
    WardModel* _ensure_ward(const QString& player_id, const QColor& tint);
    void _fire_ward(WardModel* ward, HeroModel* target, const QColor& tint);

    Scene scene_;
    Node* stage_ = nullptr;
    RenderViewport* viewport_ = nullptr;
    std::function<glm::vec2()> view_size_;
    bool visible_ = true;

    NodeHandle<Node> _s11_fx;
    NodeHandle<Camera> _camera;
    glm::vec3 _cam_pos{0.0f, 26.0f, 44.0f};
    glm::vec3 _cam_look{0.0f, 2.0f, 0.0f};
    glm::vec3 _travel_from{0.0f};
    glm::vec3 _travel_from_look{0.0f};
    double _travel_progress = 0.0;
    glm::vec3 _look_now{0.0f, 2.0f, 0.0f};
    NodeHandle<Node> _effects_root;
    NodeHandle<DirectionalLight> _sun;
    std::shared_ptr<Environment> _environment;
    NodeHandle<Node> _podium_root;
    NodeHandle<HeroModel> _podium_model;
    NodeHandle<Node> _lobby_root;
    NodeHandle<ParticlesNode> _weather_particles;
    int _weather_index = -1;
    double _lightning_cooldown = 0.0;
    double _zoom = 1.0;
    double _day_time = 0.2;
    NodeHandle<MultiMeshInstance> _stars;
    NodeHandle<ArchipelagoArt> _archipelago;
    std::shared_ptr<Environment> _mire_environment;
    std::map<int, std::shared_ptr<Environment>> _sanctuary_environments;
    // The veil of a change of sky: a dark quad just in front of the camera, drawn over the
    // scene and under the interface, hidden while clear.
    NodeHandle<Node> _sky_fade;
    NodeHandle<Node> _sky_tween;
    int _sky_current = -1;
    float _sky_fade_opacity = 0.0f;
    bool _base_ready = false;
    bool _world_ready = false;
    bool _following_quality = false;
    bool _own_work = true;
    Dict _players = Dict::object();
    double _clock = 0.0;
};
