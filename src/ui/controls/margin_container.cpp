/*
 * Gives all laid-out children the same inner rectangle, so they overlap and the largest one sets
 * the minimum size.
 */
#include "ui/controls/margin_container.h"

MarginContainer::MarginContainer(QMarginsF margins, QGraphicsItem* parent)
    : Container(parent), margins_(margins) {}

void MarginContainer::set_margins(QMarginsF margins) {
    margins_ = margins;
    update_minimum_size();
    queue_layout();
}

QSizeF MarginContainer::content_minimum_size() const {
    QSizeF largest(0, 0);
    for (Control* child : layout_controls()) largest = largest.expandedTo(child->minimum_size());
    // Children of 100x20 and 60x40 with margins of 8 on every side need 116x56.
    return largest + QSizeF(margins_.left() + margins_.right(), margins_.top() + margins_.bottom());
}

void MarginContainer::sort_children() {
    const QRectF inner = local_rect().marginsRemoved(margins_);
    for (Control* child : layout_controls()) fit_in_rect(child, inner);
}
