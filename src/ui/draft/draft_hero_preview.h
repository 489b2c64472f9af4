#pragma once
// DraftHeroPreview: one hero on a small round pedestal in a 3D view of its own with a clear
// background, turned by gestures (`rotate_by`) and easing to its yaw, its edge ring bright gold
// while highlighted. A self-contained control for a screen that wants a single turntable; it
// shares the hero measure of the draft backdrop, so every hero stands 2.4 units tall on it.
// Whoever places it owns it; it renders and processes only while visible.

#include <QString>
#include <memory>

#include "ui/controls/control.h"
#include "world/hero_preview_stage.h"

class Camera;
class HeroModel;
class Node;
class StandardMaterial;
class SubViewport;
class SubViewportControl;
class WorldRenderer;

class DraftHeroPreview : public Control {
    Q_OBJECT
  public:
    static constexpr float HERO_HEIGHT = 2.4f;
    static constexpr float STAND_LIFT = 0.025f;  // above the pedestal's top
    static constexpr float RING_RADIUS = 1.28f;
    static constexpr float START_YAW = -0.15f;

    explicit DraftHeroPreview(WorldRenderer* renderer = nullptr, QGraphicsItem* parent = nullptr);
    ~DraftHeroPreview() override;

    // Stores the id even before the control is built; shows it once it is.
    void show_hero(const QString& id);
    void rotate_by(float direction);
    void set_highlighted(bool hot);

    bool is_built() const { return built_; }
    QString hero_id;
    HeroModel* hero = nullptr;
    SubViewportControl* viewport_control = nullptr;
    SubViewport* viewport = nullptr;
    Camera* camera = nullptr;
    float target_yaw = START_YAW;
    float yaw() const { return yaw_; }
    bool highlighted() const { return highlighted_; }
    const std::shared_ptr<StandardMaterial>& ring_material() const { return _ring_material; }

  private:
    void build();
    void fit_camera();
    void sync_visibility();
    void frame_step(double seconds);

    WorldRenderer* renderer_ = nullptr;
    HeroPreviewStage stage_;
    bool built_ = false;
    bool shown_ = false;
    bool highlighted_ = false;
    float yaw_ = START_YAW;
    Node* _pivot = nullptr;
    std::shared_ptr<StandardMaterial> _ring_material;
};
