#pragma once
// ArenaDraftWorld: the 3D backdrop of the hero draft. A small scene of its own (the sunken
// temple island under the draft sky, three lights, a fixed 34° camera) drawn in a sub-viewport
// that fills this control. On it stand the heroes of the current offers, one `Actor` per offer
// index, or the single picked hero at index 0. The draft screen says which heroes stand
// (`set_offers`, `set_picked`) and, every frame, the interface rectangle each must fill
// (`set_actor_rects`); the backdrop scales and places each hero so that, seen through its
// camera, it stands in that rectangle. Gestures turn an actor (`Actor::rotate_by`); the yaw
// eases toward its target every frame. It renders and processes only while visible.
//
// The draft screen owns it (as its bottom-most child, behind the cards) for the whole run.
// Without a renderer (tests, a machine without OpenGL) everything but the drawing works.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app_core/graphics_quality.h"
#include "ui/controls/control.h"
#include "world/hero_preview_stage.h"
#include "world/render/node.h"

class Camera;
class DirectionalLight;
class HeroModel;
class SubViewport;
class SubViewportControl;
class WorldRenderer;

class ArenaDraftWorld : public Control, public GraphicsFollower {
    Q_OBJECT
  public:
    static constexpr float NORMALIZED_HEIGHT = 2.65f;  // every hero stands this tall
    static constexpr float FLOOR_Y = 0.02f;            // the plane the heroes stand on
    static constexpr float OFFER_YAW = -0.15f;
    static constexpr float PICKED_YAW = -0.19f;
    static constexpr float ROTATE_STEP = 0.23f;  // radians per gesture step
    static constexpr float YAW_EASE = 16.0f;     // yaw += (target − yaw)(1 − e^(−16 dt))
    static constexpr float FOV_DEGREES = 34.0f;
    static constexpr const char* ISLAND_PATH = "assets/archipelago/proposals/mire_sunken_temple.glb";
    static constexpr const char* SKY_SHADER = "draft_client_sky";

    // One standing hero; its model is its only child.
    class Actor : public Node {
      public:
        Actor() : Node("DraftActor") {}
        QString hero_id;
        HeroModel* hero = nullptr;
        float target_yaw = OFFER_YAW;
        float yaw = OFFER_YAW;  // the yaw shown now
        float body_width = 1.0f;
        float body_depth = 1.0f;
        bool highlighted = false;

        void rotate_by(float direction) { target_yaw += direction * ROTATE_STEP; }
        void set_highlighted(bool hot) { highlighted = hot; }
    };

    // Where and how large a hero stands for a rectangle (see `fit_placement`).
    struct Placement {
        glm::vec3 position{0.0f};
        float scale = 1.0f;
    };

    // renderer: the window's, which draws the sub-viewport; may be null.
    explicit ArenaDraftWorld(WorldRenderer* renderer = nullptr, QGraphicsItem* parent = nullptr);
    ~ArenaDraftWorld() override;

    // Offer mode: one actor per id, in order.
    void set_offers(const QStringList& ids);
    // Picked mode: the one hero at index 0 ("" shows none).
    void set_picked(const QString& id);
    // The rectangles the actors fill, by actor index, in the interface's scene coordinates
    // (a control's `mapRectToScene(local_rect())`). Missing or empty rectangles hide their
    // actors. Call it every frame.
    void set_actor_rects(const std::vector<QRectF>& rects, bool picked = false);
    // The actor's target yaw back to its mode's default; the yaw cache is left alone.
    void reset_actor(int slot = 0);
    void set_highlighted(int slot, bool hot);
    void _apply_graphics_quality() override;

    // --- the scene (built when the backdrop first joins a stage) ---
    bool is_built() const { return built_; }
    SubViewportControl* viewport_control = nullptr;
    SubViewport* viewport = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Environment> environment;
    DirectionalLight* key_light = nullptr;
    Node* island = nullptr;   // null when the island model could not be loaded
    Node* effects = nullptr;  // the island's dressing, null without one
    // Offer index (or 0 for the picked hero) → actor. The screen may hold it by reference.
    std::map<int, Actor*> actors;

    bool picked_mode() const { return picked_mode_; }
    const std::map<QString, float>& yaw_cache() const { return yaw_cache_; }

    // --- the fitting maths, pure ---
    // The placement of a hero of that normalised width and depth for a rectangle given in the
    // viewport's pixels; nothing when the foot ray misses the floor or the projection
    // degenerates.
    static std::optional<Placement> fit_placement(const Camera& camera, glm::vec2 viewport_size, const QRectF& rect,
                                                  bool picked, float body_width, float body_depth);

    // The steps the operations above run, open for tests.
    void _rebuild_actors();
    void _normalize_actor(Actor& actor);
    void _fit_actors();

  private:
    void build_scene();
    static HeroPreviewStage::Preset preset();
    void build_island();
    void sync_visibility();
    void resize_step();
    void frame_step(double seconds);
    Actor* make_actor(int index);
    void free_actor(int index);

    WorldRenderer* renderer_ = nullptr;
    HeroPreviewStage stage_;
    bool built_ = false;
    bool shown_ = false;
    bool fitting_ = false;
    QStringList offers_;
    QString picked_id_;
    bool picked_mode_ = false;
    std::vector<QRectF> rects_;
    std::map<QString, float> yaw_cache_;
};
