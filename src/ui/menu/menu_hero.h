#pragma once
// MenuHero: a menu control showing one hero model on a round stone pedestal, drawn from a 3D
// view of its own (none of the archipelago's lights or fog reach it). Two set-ups, chosen
// before it joins the tree: the turntable (clear background, turned by dragging or the wheel)
// and the arena backdrop (an opaque fogged scene with arena scenery, the hero right of the
// centre, deaf to the mouse) that fills the menu's home view. It follows the graphics quality
// and the animated-menu-heroes setting, and renders and animates only while visible.
// Its owner (the menu client, the library page) keeps it for the whole run.

#include <QString>
#include <memory>

#include "app_core/graphics_quality.h"
#include "ui/controls/control.h"
#include "world/hero_preview_stage.h"

class Camera;
class DirectionalLight;
class HeroModel;
class MeshInstance;
class Node;
class SubViewport;
class SubViewportControl;
class WorldRenderer;

class MenuHero : public Control, public GraphicsFollower {
    Q_OBJECT
  public:
    static constexpr float TURNTABLE_HEIGHT = 3.15f;
    static constexpr float ARENA_HEIGHT = 2.65f;
    static constexpr float VIPER_SHARE = 0.84f;  // the viper's model stands tall for its kind
    static constexpr float FEET_Y = 0.145f;      // the top of the pedestal's inlays
    static constexpr float START_TURN = -0.13f;
    static constexpr float WHEEL_STEP = 0.16f;
    static constexpr float DRAG_RATE = 0.01f;  // radians per unit of horizontal travel
    static constexpr const char* ARENA_SCENERY = "assets/menu/environment/emerald-arena.glb";

    explicit MenuHero(WorldRenderer* renderer = nullptr, QGraphicsItem* parent = nullptr);
    ~MenuHero() override;

    // Read once, when the control joins the tree.
    QString initial_hero_id = QStringLiteral("crystal_maiden");
    bool arena_backdrop = false;

    // Shows a hero; nothing before the showcase is built or when it is already on show.
    void show_hero(const QString& id);
    void _apply_graphics_quality() override;
    // Darkens the picture to `share` of its colour (the menu's dimmed scene is 0.85). Done in
    // the view's own finishing pass, so the interface needs no effect over a 3D picture.
    void set_tint(double share);
    double tint() const { return tint_; }

    bool is_built() const { return built_; }
    const QString& hero_on_show() const { return on_show_; }
    float turn() const { return turn_; }
    bool renders() const { return rendering_; }

    SubViewportControl* viewport_control = nullptr;
    SubViewport* viewport = nullptr;
    HeroModel* hero = nullptr;
    Camera* camera = nullptr;
    MeshInstance* platform = nullptr;
    Node* scenery = nullptr;  // null when the arena scenery did not load
    std::shared_ptr<Environment> environment;
    DirectionalLight* key_light = nullptr;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool take_wheel(QGraphicsSceneWheelEvent* event) override;

  private:
    void build();
    HeroPreviewStage::Preset preset() const;
    void build_scenery();
    void build_pedestal();
    void render_switch();
    void frame_step(double seconds);

    WorldRenderer* renderer_ = nullptr;
    HeroPreviewStage stage_;
    bool built_ = false;
    bool rendering_ = false;
    bool dragging_ = false;
    double drag_x_ = 0.0;
    float turn_ = START_TURN;
    double tint_ = 1.0;
    QString on_show_;
};
