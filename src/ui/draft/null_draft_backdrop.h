#pragma once
// NullDraftBackdrop: a backdrop that draws nothing and only keeps what it is told: the heroes
// that would stand, the last rectangles, the hot offers and each actor's target yaw. The draft
// screen uses it until the real 3D backdrop is handed in (and without a GL context, as in
// tests, which read back what the screen sent).

#include <map>
#include <memory>

#include "ui/draft/draft_backdrop.h"

class NullDraftBackdrop : public DraftBackdrop {
  public:
    static constexpr double OFFER_YAW = -0.15;
    static constexpr double PICKED_YAW = -0.19;
    static constexpr double ROTATE_STEP = 0.23;

    class Actor : public DraftActor {
      public:
        explicit Actor(double yaw) : yaw_(yaw) {}
        void rotate_by(double direction) override { yaw_ += direction * ROTATE_STEP; }
        double target_yaw() const override { return yaw_; }
        void set_target_yaw(double yaw) override { yaw_ = yaw; }
        QString hero_id;
        bool highlighted = false;

      private:
        double yaw_;
    };

    explicit NullDraftBackdrop(QGraphicsItem* parent = nullptr);

    void set_offers(const std::vector<QString>& ids) override;
    void set_picked(const QString& id) override;
    void set_actor_rects(const std::vector<QRectF>& rects, bool picked = false) override;
    void reset_actor(int slot = 0) override;
    void set_highlighted(int slot, bool hot) override;
    DraftActor* actor(int slot) const override;

    Actor* actor_at(int slot) const;
    const std::vector<QString>& standing() const { return standing_; }
    bool picked_mode() const { return picked_mode_; }
    const std::vector<QRectF>& rects() const { return rects_; }

  private:
    void rebuild(const std::vector<QString>& ids);

    std::vector<QString> standing_;
    std::map<int, std::unique_ptr<Actor>> actors_;
    std::vector<QRectF> rects_;
    bool picked_mode_ = false;
};
