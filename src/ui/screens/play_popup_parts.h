#pragma once
// The drawn pieces of the play drawer, shared by its frame and its overlays: a layer that
// calls back on a left press, the art picture, the looks of its rows, tiles and launch button,
// and the radio square of a choice. Free functions over the drawer's controls; no state.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <functional>

#include "ui/controls/control.h"

class Button;

namespace play_popup {

// A control that stops the mouse and calls back on every left press.
class PressArea : public Control {
  public:
    explicit PressArea(std::function<void()> on_press, QGraphicsItem* parent = nullptr);

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    std::function<void()> on_press_;
};

// The arena picture behind the drawer's art strip and tiles; null when it cannot be read.
QImage art_image();
// The green launch look: rounded, lighter under the mouse, darker when disabled.
void paint_launch(Button* button);
// An accordion row: lighter when open, darker otherwise.
void paint_row(Button* button, bool open);
// A choice tile over the art with a tint; a gold border when chosen.
void paint_tile(Button* button, const QColor& tint, bool chosen);
// The radio square of a choice, filled when chosen.
void radio(Control* parent, const QRectF& rect, bool chosen);

}  // namespace play_popup
