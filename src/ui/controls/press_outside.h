#pragma once
// PressOutside: watches the scene of a control and calls back when a mouse button is pressed
// anywhere outside that control while it is visible in the tree (a popup closes). The press
// still reaches whatever lies under it unless consume is set. Owned by the watched control
// (a child QObject of it), so it ends with it.

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <vector>

class Control;
class QGraphicsScene;

class PressOutside : public QObject {
    Q_OBJECT
public:
    PressOutside(Control* target, std::function<void()> on_outside, bool consume = false);
    // A press on this control does not count as outside either (the button that opened the
    // popup handles its own presses); null clears it.
    void set_also_inside(Control* other) { also_inside_ = other; }
    // For a control whose popup is a child that comes and goes (a tray rebuilt on every
    // change): the scene rectangles that count as inside at the moment of a press, in place
    // of the control's own; an empty function goes back to the control's own rectangle.
    void set_inside(std::function<std::vector<QRectF>()> rects) { inside_ = std::move(rects); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch_scene();

    QPointer<Control> target_;
    QPointer<Control> also_inside_;
    QPointer<QGraphicsScene> scene_;
    std::function<std::vector<QRectF>()> inside_;
    std::function<void()> on_outside_;
    bool consume_;
};
