/*
 * Paints its own copy of a surface across the control's rect; replacing the surface requests a
 * repaint.
 */
#include "ui/kit/menu_panel.h"

MenuPanel::MenuPanel(const Surface& surface, QGraphicsItem* parent) : Control(parent), surface_(surface) {
    set_mouse_filter(MouseFilter::Pass);
}

void MenuPanel::set_surface(const Surface& surface) {
    surface_ = surface;
    update();
}

void MenuPanel::draw(QPainter& painter) {
    surface_.paint(painter, local_rect());
}
