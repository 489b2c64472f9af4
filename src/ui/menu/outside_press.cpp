/*
 * Filters a graphics scene's events while armed: each mouse press is tested against rectangles
 * fetched at that moment, and a miss calls the outside callback.
 */
#include "ui/menu/outside_press.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

OutsidePress::OutsidePress(QObject* owner, std::function<std::vector<QRectF>()> inside, std::function<void()> on_outside)
    : QObject(owner), inside_(std::move(inside)), on_outside_(std::move(on_outside)) {}

void OutsidePress::arm(QGraphicsScene* scene) {
    if (scene_ == scene) return;
    disarm();
    scene_ = scene;
    if (scene_) scene_->installEventFilter(this);
}

void OutsidePress::disarm() {
    // A scene destroyed while armed has already turned this QPointer null, so the removal is
    // skipped.
    if (scene_) scene_->removeEventFilter(this);
    scene_ = nullptr;
}

bool OutsidePress::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scene_ && event->type() == QEvent::GraphicsSceneMousePress) {
        const QPointF at = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
        bool inside = false;
        // An empty list leaves `inside` false, so the press counts as outside.
        for (const QRectF& rect : inside_()) inside = inside || rect.contains(at);
        if (!inside && on_outside_) on_outside_();
    }
    return false;
}
