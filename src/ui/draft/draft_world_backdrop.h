#pragma once
// DraftWorldBackdrop: the draft screen's backdrop over the 3D island scene (ArenaDraftWorld).
// It holds the scene as its one child filling it and passes the screen's calls on; the
// actors it hands out look the scene's actor up again at every call, since the scene
// replaces actors when the offers change. Made by main() with the window's renderer and
// handed to the draft screen, which owns it.

#include <map>
#include <memory>

#include "ui/draft/draft_backdrop.h"

class ArenaDraftWorld;
class WorldRenderer;

class DraftWorldBackdrop : public DraftBackdrop {
  public:
    // renderer: the window's, which draws the scene; null draws nothing.
    explicit DraftWorldBackdrop(WorldRenderer* renderer, QGraphicsItem* parent = nullptr);
    ~DraftWorldBackdrop() override;

    void set_offers(const std::vector<QString>& ids) override;
    void set_picked(const QString& id) override;
    void set_actor_rects(const std::vector<QRectF>& rects, bool picked = false) override;
    void reset_actor(int slot = 0) override;
    void set_highlighted(int slot, bool hot) override;
    DraftActor* actor(int slot) const override;

    ArenaDraftWorld* world() const { return world_; }

  private:
    class Handle;
    ArenaDraftWorld* world_ = nullptr;
    mutable std::map<int, std::unique_ptr<Handle>> handles_;
};
