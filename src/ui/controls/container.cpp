/*
 * Lets the subclass place its children first, then anchors the internal ones, which containers
 * otherwise leave alone.
 */
#include "ui/controls/container.h"

Container::Container(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Pass);
}

void Container::layout_children() {
    sort_children();
    for (QGraphicsItem* item : internal_children()) {
        if (auto* control = dynamic_cast<Control*>(item)) control->apply_anchors(size());
    }
}
