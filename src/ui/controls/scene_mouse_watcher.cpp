/*
 * Records the pointer's scene position from the events of one watched scene. Mouse events are only
 * read and travel on to the scene; help events alone can be swallowed.
 */
#include "ui/controls/scene_mouse_watcher.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

SceneMouseWatcher::SceneMouseWatcher(bool swallow_help) : swallow_help_(swallow_help) {}

void SceneMouseWatcher::watch(QGraphicsScene* scene) {
    if (watched_ == scene) return;
    // The filter moves with the scene, so just one scene feeds the position.
    if (watched_) watched_->removeEventFilter(this);
    watched_ = scene;
    if (watched_) watched_->installEventFilter(this);
}

bool SceneMouseWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_) {
        switch (event->type()) {
            case QEvent::GraphicsSceneMouseMove:
            case QEvent::GraphicsSceneMousePress:
            case QEvent::GraphicsSceneMouseRelease:
                pos_ = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
                break;
            case QEvent::GraphicsSceneLeave:
                // The same far point as before the first mouse event, so both cases read alike.
                pos_ = QPointF(-1e9, -1e9);
                break;
            case QEvent::GraphicsSceneHelp:
                // Returning true ends the event before the scene can act on it.
                if (swallow_help_) return true;
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}
