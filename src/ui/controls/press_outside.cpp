/*
 * Filters mouse presses on the scene that currently holds the target and runs the callback for
 * those outside it. The filter follows the target from scene to scene.
 */
#include "ui/controls/press_outside.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include "ui/controls/control.h"

PressOutside::PressOutside(Control* target, std::function<void()> on_outside, bool consume)
    : QObject(target), target_(target), on_outside_(std::move(on_outside)), consume_(consume) {
    watch_scene();
    // The control may join a stage later or move to another one.
    connect(target, &Control::scene_changed, this, &PressOutside::watch_scene);
}

void PressOutside::watch_scene() {
    QGraphicsScene* scene = target_ ? target_->scene() : nullptr;
    if (scene == scene_) return;
    // Leaving the old scene first keeps presses there from reaching the callback.
    if (scene_) scene_->removeEventFilter(this);
    scene_ = scene;
    if (scene_) scene_->installEventFilter(this);
}

bool PressOutside::eventFilter(QObject* watched, QEvent* event) {
    if (watched != scene_ || event->type() != QEvent::GraphicsSceneMousePress || !target_) {
        return false;
    }
    // A hidden target lets each press through without a callback.
    if (!target_->is_visible_in_tree()) return false;
    const auto* press = static_cast<QGraphicsSceneMouseEvent*>(event);
    // Custom rectangles are compared in scene coordinates; the control's own rectangle needs the
    // point mapped into its local space.
    if (inside_) {
        for (const QRectF& rect : inside_())
            if (rect.contains(press->scenePos())) return false;
    } else if (target_->local_rect().contains(target_->mapFromScene(press->scenePos()))) {
        return false;
    }
    // The second control exempts a press only while it is visible itself.
    if (also_inside_ && also_inside_->is_visible_in_tree() &&
        also_inside_->local_rect().contains(also_inside_->mapFromScene(press->scenePos())))
        return false;
    if (on_outside_) on_outside_();
    return consume_;
}
