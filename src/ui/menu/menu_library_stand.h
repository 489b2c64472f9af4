#pragma once
// MenuLibraryStand: the library's stand for the selected hero, a gold-rimmed stone pedestal
// with the hero's portrait raised over it, which the player turns by dragging with the left
// button or with the wheel (the turn tilts the light across the pedestal's inlay). It takes
// the place of the turning 3D model in the heroes tab; owned by the library page.

#include <QString>

#include "ui/control.h"

class ImageRect;

class MenuLibraryStand : public Control {
    Q_OBJECT
  public:
    static constexpr double WHEEL_STEP = 0.16;
    static constexpr double DRAG_RATE = 0.01;

    explicit MenuLibraryStand(QGraphicsItem* parent = nullptr);

    // Shows the hero; the hero already on show is not rebuilt.
    void show_hero(const QString& id);
    const QString& shown_hero() const { return shown_; }
    int builds() const { return builds_; }
    double angle() const { return angle_; }

  protected:
    void draw(QPainter& painter) override;
    void layout_children() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool take_wheel(QGraphicsSceneWheelEvent* event) override;

  private:
    ImageRect* figure_ = nullptr;
    QString shown_;
    int builds_ = 0;
    double angle_ = -0.13;
    bool dragging_ = false;
};
