/*
 * Adapts the 3D draft world to the backdrop interface: most calls pass straight to the world,
 * which fills this control as its child. Actors are reached through small handles that hold a slot
 * number instead of an actor pointer, so a handle stays usable when the world replaces or drops
 * the actor in that slot.
 */
#include "ui/draft/draft_world_backdrop.h"

#include <QStringList>

#include "ui/draft/arena_draft_world.h"

// One actor slot of the scene, looked up at every call.
class DraftWorldBackdrop::Handle : public DraftActor {
  public:
    Handle(ArenaDraftWorld* world, int slot) : world_(world), slot_(slot) {}
    void rotate_by(double direction) override {
        if (auto* a = find()) a->rotate_by(static_cast<float>(direction));
    }
    double target_yaw() const override {
        auto* a = find();
        // An empty slot reads as yaw 0, and the two setters do nothing for it.
        return a ? a->target_yaw : 0.0;
    }
    void set_target_yaw(double yaw) override {
        if (auto* a = find()) a->target_yaw = static_cast<float>(yaw);
    }
    ArenaDraftWorld::Actor* find() const {
        const auto it = world_->actors.find(slot_);
        return it == world_->actors.end() ? nullptr : it->second;
    }

  private:
    ArenaDraftWorld* world_;
    int slot_;
};

DraftWorldBackdrop::DraftWorldBackdrop(WorldRenderer* renderer, QGraphicsItem* parent)
    : DraftBackdrop(parent) {
    setObjectName(QStringLiteral("DraftBackdrop"));
    set_mouse_filter(MouseFilter::Ignore);
    world_ = new ArenaDraftWorld(renderer);
    world_->set_full_rect();
    add_child(world_);
}

DraftWorldBackdrop::~DraftWorldBackdrop() = default;

void DraftWorldBackdrop::set_offers(const std::vector<QString>& ids) {
    world_->set_offers(QStringList(ids.begin(), ids.end()));
}

void DraftWorldBackdrop::set_picked(const QString& id) { world_->set_picked(id); }

void DraftWorldBackdrop::set_actor_rects(const std::vector<QRectF>& rects, bool picked) {
    world_->set_actor_rects(rects, picked);
}

void DraftWorldBackdrop::reset_actor(int slot) { world_->reset_actor(slot); }

void DraftWorldBackdrop::set_highlighted(int slot, bool hot) { world_->set_highlighted(slot, hot); }

// Returns null while the slot has no actor. Otherwise the handle is made on first request and
// reused; this object owns it, so callers must not delete it or keep it longer than the backdrop.
DraftActor* DraftWorldBackdrop::actor(int slot) const {
    if (!world_->actors.contains(slot)) return nullptr;
    auto& handle = handles_[slot];
    if (!handle) handle = std::make_unique<Handle>(world_, slot);
    return handle.get();
}
