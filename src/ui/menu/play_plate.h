#pragma once
// PlayPlate: the raised plate behind the main menu's play button. Its owner (the menu's
// footer) places it under the button's caption, sets `hovered` on mouse enter and exit (exit
// also clears `pressed`) and `pressed` on button down and up, and calls update() each time.
// It ignores the mouse.

#include <QColor>

#include "ui/controls/control.h"

class PlayPlate : public Control {
    Q_OBJECT
  public:
    explicit PlayPlate(QGraphicsItem* parent = nullptr);

    bool hovered = false;
    bool pressed = false;

    // The body's colour above and below its middle for the current flags.
    QColor top_colour() const;
    QColor bottom_colour() const;

  protected:
    void draw(QPainter& painter) override;
};
