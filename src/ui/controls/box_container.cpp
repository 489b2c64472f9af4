/*
 * Measures and places the children of a row or column. The setters store a value and request a new
 * layout; content_minimum_size tells how much room the box needs, and sort_children divides the
 * length it really got. Both walk layout_controls(), so the children measured are the ones placed.
 */
#include "ui/controls/box_container.h"

#include <algorithm>
#include <cmath>

BoxContainer::BoxContainer(Qt::Orientation orientation, double separation,
                           QGraphicsItem* parent)
    : Container(parent), orientation_(orientation), separation_(separation) {}

void BoxContainer::set_separation(double separation) {
    separation_ = separation;
    update_minimum_size();
    queue_layout();
}

void BoxContainer::set_alignment(Alignment alignment) {
    // Alignment shifts the run without changing the room it needs, so the minimum size stays.
    alignment_ = alignment;
    queue_layout();
}

QSizeF BoxContainer::content_minimum_size() const {
    double along = 0.0;
    double across = 0.0;
    int count = 0;
    for (Control* child : layout_controls()) {
        const QSizeF m = child->minimum_size();
        along += vertical() ? m.height() : m.width();
        across = std::max(across, vertical() ? m.width() : m.height());
        ++count;
    }
    // Three children of 20 with separation 8 need 60 + 16 = 76.
    if (count > 1) along += separation_ * (count - 1);
    return vertical() ? QSizeF(across, along) : QSizeF(along, across);
}

void BoxContainer::sort_children() {
    const std::vector<Control*> children = layout_controls();
    if (children.empty()) return;
    const bool v = vertical();
    const double length = v ? size().height() : size().width();
    const double thickness = v ? size().width() : size().height();

    struct Cell {
        Control* control;
        double minimum;
        bool expand;
        double final_length;
    };
    std::vector<Cell> cells;
    // Holds the length not up for sharing: gaps, plus the minimums of children that do not expand.
    // The early return above keeps the unsigned size() - 1 from wrapping.
    double fixed = separation_ * (children.size() - 1);
    double ratio_total = 0.0;
    for (Control* child : children) {
        const QSizeF m = child->minimum_size();
        const double minimum = v ? m.height() : m.width();
        const bool expand = ((v ? child->v_size_flags() : child->h_size_flags()) &
                             Control::Expand) != 0;
        cells.push_back(Cell{child, minimum, expand, minimum});
        if (expand) {
            ratio_total += child->stretch_ratio();
        } else {
            fixed += minimum;
        }
    }

    // Share the spare length among the expanding children; one whose share would fall below
    // its minimum keeps its minimum and leaves the sharing, and the rest share again.
    double stretch = length - fixed;
    bool again = true;
    while (again && ratio_total > 0.0) {
        again = false;
        for (Cell& cell : cells) {
            if (!cell.expand) continue;
            const double share = stretch * cell.control->stretch_ratio() / ratio_total;
            // With length 300, one gap of 10 and two expanding children of ratio 1 and minimums
            // 200 and 50, each share is 145. The first child keeps 200, and the second then gets
            // 90.
            if (share < cell.minimum) {
                cell.expand = false;
                stretch -= cell.minimum;
                ratio_total -= cell.control->stretch_ratio();
                cell.final_length = cell.minimum;
                again = true;
                // Shares set earlier in this pass used the old totals, so the pass restarts. Each
                // restart removes one child from the sharing, which bounds the loop.
                break;
            }
            cell.final_length = share;
        }
    }
    bool any_expand = false;
    double used = separation_ * (cells.size() - 1);
    for (const Cell& cell : cells) {
        any_expand = any_expand || cell.expand;
        used += cell.final_length;
    }

    double offset = 0.0;
    if (!any_expand) {
        // If the minimums exceed the length, the run starts at 0 and overflows the far end.
        const double spare = std::max(0.0, length - used);
        if (alignment_ == Alignment::Center) offset = std::floor(spare / 2.0);
        if (alignment_ == Alignment::End) offset = spare;
    }
    for (const Cell& cell : cells) {
        const QRectF r = v ? QRectF(0, offset, thickness, cell.final_length)
                           : QRectF(offset, 0, cell.final_length, thickness);
        fit_in_rect(cell.control, r);
        offset += cell.final_length + separation_;
    }
}
