/*
 * Scores four spots around the source and returns the cheapest rectangle. safe_area() bounds
 * everything: popup_size() cuts the requested size down to it, and place() shifts each candidate
 * into it before scoring. Nothing is stored, so equal arguments give equal results.
 */
#include "ui/match_hud/popup_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

double overlap_area(const QRectF& a, const QRectF& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    // Both sides must be positive, since two negative ones would multiply into a false overlap.
    return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

double clamped(double value, double low, double high) {
    // When the popup fills the safe area, rounding can leave high just below low; raising it to
    // low keeps std::clamp's precondition and pins the value to low.
    return std::clamp(value, low, std::max(low, high));
}

}  // namespace

QRectF PopupPlacement::safe_area(const QSizeF& parent_size) {
    return QRectF(SAFE_MARGIN, SAFE_MARGIN, std::max(0.0, parent_size.width() - 2 * SAFE_MARGIN),
                  std::max(0.0, parent_size.height() - 2 * SAFE_MARGIN));
}

QSizeF PopupPlacement::popup_size(const QSizeF& parent_size, double requested_width,
                                  double content_min_height) {
    const QRectF safe = safe_area(parent_size);
    const double height = std::min(std::max(content_min_height + HEIGHT_EXTRA, MIN_HEIGHT),
                                   safe.height());
    return QSizeF(std::min(requested_width, safe.width()), height);
}

QRectF PopupPlacement::place(const QSizeF& parent_size, double requested_width,
                             double content_min_height, const QRectF& source,
                             const std::vector<QRectF>& protected_rects) {
    const QRectF safe = safe_area(parent_size);
    const QSizeF size = popup_size(parent_size, requested_width, content_min_height);
    const double w = size.width();
    const double h = size.height();
    const std::array<QPointF, 4> candidates{{
        {source.right() + GAP, source.top()},
        {source.left() - w - GAP, source.top()},
        {source.center().x() - w / 2, source.top() - h - GAP},
        {source.center().x() - w / 2, source.bottom() + GAP},
    }};

    QRectF best;
    double best_score = std::numeric_limits<double>::infinity();
    for (const QPointF& raw : candidates) {
        const QPointF at(clamped(raw.x(), safe.left(), safe.right() - w),
                         clamped(raw.y(), safe.top(), safe.bottom() - h));
        const QRectF rect(at, size);
        // The shift costs its length and an overlap its area: moved by 30 with 20 square units
        // over a protected control scores 50, while a single square unit over the source adds
        // 1000.
        double score = std::hypot(at.x() - raw.x(), at.y() - raw.y());
        score += SOURCE_WEIGHT * overlap_area(rect, source);
        for (const QRectF& other : protected_rects) score += overlap_area(rect, other);
        if (score < best_score) {
            best_score = score;
            best = rect;
        }
    }
    return best;
}
