#pragma once
// MenuPanel: a plain control drawn with one surface, the menu kit's panel. Unlike a panel
// container it leaves its children where their owner put them. It takes the mouse and passes
// what it does not handle on to its parents. Built by MenuSkin::panel.

#include "ui/controls/control.h"
#include "ui/paint/surface.h"

class MenuPanel : public Control {
    Q_OBJECT
  public:
    explicit MenuPanel(const Surface& surface = {}, QGraphicsItem* parent = nullptr);

    const Surface& surface() const { return surface_; }
    void set_surface(const Surface& surface);

  protected:
    void draw(QPainter& painter) override;

  private:
    Surface surface_;
};
