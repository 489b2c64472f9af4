/*
 * Both methods look at the shown regular children: the first takes their largest minimum per axis,
 * the second centres them.
 */
#include "ui/controls/center_container.h"

#include <cmath>

QSizeF CenterContainer::content_minimum_size() const {
    QSizeF largest(0, 0);
    for (Control* child : layout_controls()) largest = largest.expandedTo(child->minimum_size());
    return largest;
}

void CenterContainer::sort_children() {
    for (Control* child : layout_controls()) {
        const QSizeF m = child->minimum_size();
        // Rounded down to whole units: a child 50 wide in 101 starts at 25, not 25.5.
        child->set_rect(QRectF(std::floor((size().width() - m.width()) / 2.0),
                               std::floor((size().height() - m.height()) / 2.0), m.width(),
                               m.height()));
    }
}
