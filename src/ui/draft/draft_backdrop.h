#pragma once
// DraftBackdrop: what the draft screen needs of the 3D scene behind it. The screen tells it
// which heroes stand (the offers, or the single picked hero), hands it every frame the
// rectangles those heroes must fill, marks the hot offer and turns heroes by gesture; the
// backdrop places, scales and turns its actors. The draft screen owns the one backdrop it is
// given (a NullDraftBackdrop until then) and keeps it in its window-pixel layer under the
// stage; ArenaDraftWorld is the real one.
//
// Rectangles are in scene (global canvas) coordinates; the backdrop maps them into its own.

#include <QRectF>
#include <QString>
#include <vector>

#include "ui/controls/control.h"

// One standing hero of the backdrop. Yaws are radians; the actor eases toward its target.
class DraftActor {
  public:
    virtual ~DraftActor() = default;
    // The target yaw changes by direction x 0.23 radians.
    virtual void rotate_by(double direction) = 0;
    virtual double target_yaw() const = 0;
    virtual void set_target_yaw(double yaw) = 0;
};

class DraftBackdrop : public Control {
  public:
    using Control::Control;

    // One hero per offer index, in order; picked mode off.
    virtual void set_offers(const std::vector<QString>& ids) = 0;
    // The single picked hero at index 0; picked mode on.
    virtual void set_picked(const QString& id) = 0;
    // The rectangle each actor must fill, by actor index; an actor without one hides.
    virtual void set_actor_rects(const std::vector<QRectF>& rects, bool picked = false) = 0;
    // The actor's target yaw back to its default (the picked or the offer yaw).
    virtual void reset_actor(int slot = 0) = 0;
    virtual void set_highlighted(int slot, bool hot) = 0;
    // The actor map: the actor at an offer index (0 for the picked hero), or null. Looked up
    // again at every use, since rebuilding the offers replaces actors.
    virtual DraftActor* actor(int slot) const = 0;
};
