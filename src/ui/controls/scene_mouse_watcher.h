#pragma once
// SceneMouseWatcher: follows where the mouse is on one scene by filtering the scene's mouse
// events, for overlays that must know the pointer while another item has it (the hover
// tooltip, a popup that closes when the pointer wanders off). Owned by the overlay, which
// names its current scene with watch() whenever the scene may have changed.

#include <QObject>
#include <QPointF>
#include <QPointer>

class QGraphicsScene;

class SceneMouseWatcher : public QObject {
  public:
    // With swallow_help, the scene's help events (Qt's own delayed tooltips) stop here.
    explicit SceneMouseWatcher(bool swallow_help = false);

    // Follows that scene from now on (none for null); the same scene again changes nothing.
    void watch(QGraphicsScene* scene);
    // The last mouse point on the scene; far outside every item once the mouse left it.
    QPointF pos() const { return pos_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool swallow_help_;
    QPointer<QGraphicsScene> watched_;
    QPointF pos_{-1e9, -1e9};
};
