#pragma once
// OutsidePress: tells an overlay (social card, notification tray) about mouse presses in its
// scene that land outside the rectangles it names, so that it can close; the press itself
// goes on to whatever lies under it. Owned by the overlay; watches only while armed.

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <vector>

class QGraphicsScene;

class OutsidePress : public QObject {
  public:
    // `inside` gives the scene rectangles that count as inside at the moment of a press.
    OutsidePress(QObject* owner, std::function<std::vector<QRectF>()> inside, std::function<void()> on_outside);
    void arm(QGraphicsScene* scene);
    void disarm();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<std::vector<QRectF>()> inside_;
    std::function<void()> on_outside_;
    QPointer<QGraphicsScene> scene_;
};
