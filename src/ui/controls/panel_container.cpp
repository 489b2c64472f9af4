/*
 * Paints a surface behind children that share one rectangle inside its content margins. Those
 * margins feed both the minimum size and the layout, so the two agree.
 */
#include "ui/controls/panel_container.h"

PanelContainer::PanelContainer(const Surface& surface, QGraphicsItem* parent)
    : Container(parent), surface_(surface) {
    // A panel stops the mouse: what lies behind it is covered.
    set_mouse_filter(MouseFilter::Stop);
}

void PanelContainer::set_surface(const Surface& surface) {
    surface_ = surface;
    // Another surface can bring other margins as well as another look, so size, layout and
    // painting are all renewed.
    update_minimum_size();
    queue_layout();
    update();
}

QSizeF PanelContainer::content_minimum_size() const {
    const QMarginsF m = surface_.content_margins();
    // Width and height are maximised separately, so they may come from different children.
    QSizeF largest(0, 0);
    for (Control* child : layout_controls()) largest = largest.expandedTo(child->minimum_size());
    return largest + QSizeF(m.left() + m.right(), m.top() + m.bottom());
}

void PanelContainer::sort_children() {
    const QRectF inner = local_rect().marginsRemoved(surface_.content_margins());
    for (Control* child : layout_controls()) fit_in_rect(child, inner);
}

void PanelContainer::draw(QPainter& painter) { surface_.paint(painter, local_rect()); }
