#pragma once
// HeroModel: one displayable hero in a 3D scene — an imported model with its clips, or, when no
// model file loads, a procedural body of primitive shapes in the team colour — with a billboard
// nameplate and the timed attacks and reactions of duel playback. The world makes one per seated
// player, creep, lobby figure and the podium; the draft backdrop, the menu hero view and the
// developer scenes make their own. Its holder adds it to a scene, then calls `build`; a later
// `build` shows another hero. It saves nothing and plays no sound.
//
// The nameplate is painted with QPainter into an offscreen canvas shown on a billboard; the
// interface layer may install the plate's portrait source (`set_icon_source`), since the world
// does not read the interface's images itself.

#include <QColor>
#include <QImage>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app_core/graphics_quality.h"
#include "core/dict.h"
#include "world/render/node.h"

class AnimationPlayer;
class AnimationPlayerNode;
class Billboard;
class CanvasTexture;
class Material;
class RenderViewport;
class StandardMaterial;

class HeroModel : public Node, public GraphicsFollower {
public:
    static constexpr float HERO_MESH_HEIGHT = 2.0f;
    static constexpr float NAMEPLATE_TEX_WIDTH = 440.0f;
    static constexpr float NAMEPLATE_PIXEL_SIZE = 0.005f;
    static constexpr int NAME_FONT_SIZE = 42;
    static constexpr int NAME_MAX_WIDTH = 470;
    static constexpr int PLATE_PADDING = 148;
    static constexpr int PLATE_MIN_WIDTH = 220;
    static constexpr int PLATE_MAX_WIDTH = 720;
    static constexpr int PLATE_HEIGHT = 100;
    static constexpr float CULL_MARGIN = 12.0f;
    // The rim that the toon shaders light along the silhouette ("rim_strength"), and how far its
    // colour ("rim_color") leans from white towards the team colour: enough for the two sides
    // of a duel to differ, while staying light against the darkest floor.
    static constexpr float RIM_STRENGTH = 0.65f;
    static constexpr float RIM_TEAM_TINT = 0.5f;

    // The portrait (or ability art) of a hero for its plate; a null image leaves the cell empty.
    using IconSource = std::function<QImage(const std::string& hero_id)>;

    explicit HeroModel(std::string name = "HeroModel");
    ~HeroModel() override;

    // --- building (hero_model.cpp) ---
    void build(const std::string& new_hero_id, const std::string& new_name, const QColor& color);
    void _apply_graphics_quality() override;
    // The view the model is shown in, configured at build and at every quality change.
    void set_viewport(RenderViewport* viewport) { viewport_ = viewport; }

    // The master file of a hero id, and the file to load at the current quality.
    static std::string master_mesh_path(const std::string& hero_id);
    static std::string _mesh_path(const std::string& hero_id);
    // Standing height of a hero's master model in its file's units (1.0 without an entry).
    static double mesh_source_height(const std::string& hero_id);
    // Procedural body kind of an archetype: "mage", "warrior" or "assassin".
    static std::string body_kind(const std::string& archetype);

    // --- clips (hero_model_clips.cpp) ---
    void _play_mesh_clip(const std::string& clip, float speed = 1.0f);
    float _mesh_clip_length(const std::string& clip) const;
    // The cross-fade `_play_mesh_clip` uses for a clip at a speed.
    float clip_cross_fade(const std::string& clip, float speed) const;
    // The full name `_play_mesh_clip` would play, "" when none.
    std::string find_clip(const std::string& clip) const;
    void _on_mesh_anim_finished(const std::string& anim_name);

    // --- nameplate (hero_model_nameplate.cpp) ---
    void set_highlight(bool value);
    void set_nameplate_outcome(const std::string& state);
    void update_nameplate(const glm::vec3& camera_pos);
    void set_nameplate_visible(bool value);
    void set_nameplate_scale(float factor);
    // The upper-cased name cut with "..." to NAME_MAX_WIDTH pixels.
    static std::string _fitted_name(const std::string& raw);
    static int name_width(const std::string& text);
    static int plate_width_for(const std::string& display_name);
    static void set_icon_source(IconSource source);

    // --- actions (hero_model_actions.cpp) ---
    void begin_timed_attack(const Dict& event, double playback_rate, double now);
    void sync_attack_impact(const Dict& event, double playback_rate = 1.0);
    void play_cast();
    void play_hit();
    void play_death();
    void reset();
    void process(double delta) override;

    // --- read access for holders and developer scenes ---
    AnimationPlayer* anim() const;
    AnimationPlayerNode* anim_node() const { return anim_.get(); }
    Node* visual() const { return visual_.get(); }
    Billboard* nameplate_sprite() const { return nameplate_sprite_.get(); }
    const std::shared_ptr<CanvasTexture>& nameplate() const { return nameplate_; }
    const std::string& state() const { return state_; }
    double state_time() const { return state_time_; }
    bool dead() const { return dead_; }
    bool mesh_mode() const { return mesh_mode_; }
    const std::string& variant() const { return variant_; }
    const std::string& loaded_mesh_path() const { return loaded_mesh_path_; }
    const std::string& outcome() const { return outcome_; }
    bool highlighted() const { return highlighted_; }
    const std::string& timed_attack_id() const { return timed_attack_id_; }
    bool queued_timed_cast() const { return queued_timed_cast_; }
    double attack_speed_scale() const { return attack_speed_scale_; }
    Node* right_arm() const { return right_arm_.get(); }
    Node* left_arm() const { return left_arm_.get(); }
    Node* weapon() const { return weapon_.get(); }
    Node* weapon_glow() const { return weapon_glow_.get(); }
    size_t ice_count() const { return ice_.size(); }
    // The plate's colours now: the name and the border.
    QColor plate_name_color() const { return plate_name_color_; }
    QColor plate_border_color() const { return plate_border_color_; }
    // Sets the state by hand: the hero showcase sets "victory" before it plays the victory clip.
    void set_state(const std::string& state) { state_ = state; }

    std::string hero_id;
    std::string display_name;
    QColor team_color{0xda, 0x58, 0x46};
    bool showcase = false;

private:
    struct IceShard {
        NodeHandle<Node> node;
        float radius = 0.0f;
        float height = 0.0f;
        float speed = 0.0f;
        float phase = 0.0f;
    };

    // hero_model.cpp
    void _rebuild();
    bool _try_attach_hero_mesh(const std::string& path);
    void _prepare_skinned_mesh(Node& node);
    void _hook_imported_anims();
    std::string _find_role_clip(const std::string& role) const;
    void _build_ice_orbit();
    void _spin_ice(double dt);
    void connect_finished();
    bool is_batch() const;
    // hero_model_clips.cpp
    void _build_mesh_anims();
    // hero_model_body.cpp
    void _build_procedural_body();
    Node* _make_arm(int side);
    void _build_weapon();
    std::shared_ptr<StandardMaterial> _mat(const QColor& color) const;
    std::shared_ptr<StandardMaterial> _emissive(const QColor& color, float energy = 1.5f) const;
    Node* add_part(Node* parent, const std::string& name, std::shared_ptr<class Mesh> mesh,
                   std::shared_ptr<Material> material, const glm::vec3& position);
    // hero_model_nameplate.cpp
    void _build_nameplate();
    void apply_outcome_colors();
    void paint_plate(class QPainter& painter, const class QSize& size) const;
    // hero_model_actions.cpp
    void _spawn_swing_arc();
    void step_procedural(double dt);

    RenderViewport* viewport_ = nullptr;
    NodeHandle<Node> visual_;
    NodeHandle<Node> right_arm_, left_arm_, weapon_, weapon_glow_;
    double attack_speed_scale_ = 1.0;
    bool ursa_attack_left_ = false;
    std::string timed_attack_id_;
    bool queued_timed_cast_ = false;
    std::vector<IceShard> ice_;
    std::shared_ptr<CanvasTexture> nameplate_;
    NodeHandle<Billboard> nameplate_sprite_;
    std::string plate_text_;
    QImage plate_icon_;
    QColor plate_name_color_{0xe7, 0xed, 0xf5};
    QColor plate_border_color_{0x2a, 0x36, 0x46};
    std::string outcome_ = "default";
    bool highlighted_ = false;
    double t_ = 0.0;
    std::string state_ = "idle";
    double state_time_ = 0.0;
    bool dead_ = false;
    std::string variant_ = "assassin";
    bool mesh_mode_ = false;
    NodeHandle<AnimationPlayerNode> anim_;
    NodeHandle<AnimationPlayerNode> connected_anim_;
    std::string loaded_mesh_path_;
};
