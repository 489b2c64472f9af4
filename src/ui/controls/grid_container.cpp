/*
 * Lays children out in a grid in two steps: measure() finds each track's minimum size and whether
 * it expands, then sort_children() shares out the spare room and places the children. The minimum
 * size comes from the same measurement, so both agree on the tracks.
 */
#include "ui/controls/grid_container.h"

#include <algorithm>
#include <numeric>

namespace {

// Spreads the spare room equally over the expanding tracks.
void expand(std::vector<double>& sizes, const std::vector<bool>& grows, double available) {
    const double used = std::accumulate(sizes.begin(), sizes.end(), 0.0);
    const auto count = std::count(grows.begin(), grows.end(), true);
    // With no spare room the tracks keep their minimum sizes, even if they overrun the grid.
    // Otherwise sizes 50, 30 and 20 in 160, two of them expanding, gain 30 each.
    if (count == 0 || available <= used) return;
    const double extra = (available - used) / static_cast<double>(count);
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (grows[i]) sizes[i] += extra;
    }
}

double total(const std::vector<double>& sizes, double separation) {
    // Also keeps size() - 1, which is unsigned, from wrapping round.
    if (sizes.empty()) return 0.0;
    return std::accumulate(sizes.begin(), sizes.end(), 0.0) + separation * (sizes.size() - 1);
}

}  // namespace

GridContainer::GridContainer(int columns, QGraphicsItem* parent)
    : Container(parent), columns_(std::max(1, columns)) {}

void GridContainer::set_separation(double h, double v) {
    h_sep_ = h;
    v_sep_ = v;
    update_minimum_size();
    queue_layout();
}

GridContainer::Tracks GridContainer::measure(const std::vector<Control*>& children) const {
    Tracks t;
    // Columns that no child reaches get no track and so no separation.
    const int cols = std::min<int>(columns_, static_cast<int>(children.size()));
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(children.size()) + columns_ - 1) / columns_;
    t.widths.assign(cols, 0.0);
    t.wide.assign(cols, false);
    t.heights.assign(rows, 0.0);
    t.tall.assign(rows, false);
    for (size_t i = 0; i < children.size(); ++i) {
        const int c = static_cast<int>(i) % columns_;
        const int r = static_cast<int>(i) / columns_;
        const QSizeF m = children[i]->minimum_size();
        t.widths[c] = std::max(t.widths[c], m.width());
        t.heights[r] = std::max(t.heights[r], m.height());
        if (children[i]->h_size_flags() & Control::Expand) t.wide[c] = true;
        if (children[i]->v_size_flags() & Control::Expand) t.tall[r] = true;
    }
    return t;
}

QSizeF GridContainer::content_minimum_size() const {
    const Tracks t = measure(layout_controls());
    return QSizeF(total(t.widths, h_sep_), total(t.heights, v_sep_));
}

void GridContainer::sort_children() {
    const std::vector<Control*> children = layout_controls();
    if (children.empty()) return;
    Tracks t = measure(children);
    // The gaps are taken off first, so expand() compares track sizes only.
    expand(t.widths, t.wide, size().width() - h_sep_ * (t.widths.size() - 1));
    expand(t.heights, t.tall, size().height() - v_sep_ * (t.heights.size() - 1));
    double y = 0.0;
    for (size_t r = 0; r < t.heights.size(); ++r) {
        double x = 0.0;
        for (size_t c = 0; c < t.widths.size(); ++c) {
            const size_t i = r * columns_ + c;
            // The last row may be short.
            if (i >= children.size()) break;
            fit_in_rect(children[i], QRectF(x, y, t.widths[c], t.heights[r]));
            x += t.widths[c] + h_sep_;
        }
        y += t.heights[r] + v_sep_;
    }
}
