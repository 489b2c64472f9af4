#include "ui/paint/style_box.h"

#include <QPainter>
#include <QHash>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/paint/painting.h"

namespace {

struct Radii {
    double tl, tr, br, bl;
};

// Scales the radii down together so adjacent corners never overlap along a side.
Radii fitted_radii(const QRectF& r, Radii radii) {
    auto positive = [](double v) { return std::max(0.0, v); };
    radii = {positive(radii.tl), positive(radii.tr), positive(radii.br), positive(radii.bl)};
    double scale = 1.0;
    auto limit = [&](double a, double b, double side) {
        if (a + b > side && a + b > 0) scale = std::min(scale, side / (a + b));
    };
    limit(radii.tl, radii.tr, r.width());
    limit(radii.bl, radii.br, r.width());
    limit(radii.tl, radii.bl, r.height());
    limit(radii.tr, radii.br, r.height());
    return {radii.tl * scale, radii.tr * scale, radii.br * scale, radii.bl * scale};
}

QPainterPath rounded_path(const QRectF& r, Radii radii) {
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0) return path;
    radii = fitted_radii(r, radii);
    path.moveTo(r.left() + radii.tl, r.top());
    path.lineTo(r.right() - radii.tr, r.top());
    if (radii.tr > 0)
        path.arcTo(QRectF(r.right() - 2 * radii.tr, r.top(), 2 * radii.tr, 2 * radii.tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - radii.br);
    if (radii.br > 0)
        path.arcTo(QRectF(r.right() - 2 * radii.br, r.bottom() - 2 * radii.br, 2 * radii.br,
                          2 * radii.br),
                   0, -90);
    path.lineTo(r.left() + radii.bl, r.bottom());
    if (radii.bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * radii.bl, 2 * radii.bl, 2 * radii.bl), 270,
                   -90);
    path.lineTo(r.left(), r.top() + radii.tl);
    if (radii.tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * radii.tl, 2 * radii.tl), 180, -90);
    path.closeSubpath();
    return path;
}

Radii radii_of(const StyleBox& box) {
    return {box.radius_top_left, box.radius_top_right, box.radius_bottom_right,
            box.radius_bottom_left};
}

Radii grown(Radii r, double by) {
    auto g = [by](double v) { return v > 0 ? std::max(0.0, v + by) : (by > 0 ? by : 0.0); };
    return {g(r.tl), g(r.tr), g(r.br), g(r.bl)};
}

// The shadow fades from its colour at the shape's edge to nothing shadow_size further out.
// Stacked, ever larger translucent copies approximate that ramp without a blur pass; each
// layer's alpha is chosen so the stack reaches exactly the shadow's alpha inside the shape.
void paint_shadow(QPainter& painter, const QRectF& rect, const StyleBox& box) {
    if (box.shadow_color.alpha() == 0 || box.shadow_size <= 0) return;
    const int layers = std::clamp(static_cast<int>(std::ceil(box.shadow_size)), 1, 16);
    const double total = box.shadow_color.alphaF();
    const double layer_alpha = 1.0 - std::pow(1.0 - std::min(total, 0.999), 1.0 / layers);
    QColor c = box.shadow_color;
    c.setAlphaF(layer_alpha);
    const QRectF base = rect.translated(box.shadow_offset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c);
    for (int i = 1; i <= layers; ++i) {
        const double grow = box.shadow_size * i / layers;
        painting::fill_convex_path(painter, rounded_path(base.adjusted(-grow, -grow, grow, grow),
                                                         grown(radii_of(box), grow)));
    }
}

}  // namespace

namespace {

// The box's outline and its border ring (the outline less the inner outline) for one rectangle,
// radii and border widths.
struct BoxPaths {
    QPainterPath outer;
    QPainterPath ring;
};

struct BoxKey {
    std::array<double, 12> v;
    bool operator==(const BoxKey& o) const { return v == o.v; }
};

size_t qHash(const BoxKey& key, size_t seed = 0) {
    return qHashRange(key.v.begin(), key.v.end(), seed);
}

// Kept because every button and panel rebuilt both paths and clipped one by the other in
// every frame; the cap only keeps boxes of changing sizes from growing it without end.
const BoxPaths& box_paths(const QRectF& rect, const StyleBox& box) {
    thread_local QHash<BoxKey, BoxPaths> cache;
    const BoxKey key{{rect.x(), rect.y(), rect.width(), rect.height(), box.radius_top_left,
                      box.radius_top_right, box.radius_bottom_right, box.radius_bottom_left,
                      box.border_left, box.border_top, box.border_right, box.border_bottom}};
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() >= 1024) cache.clear();
    BoxPaths paths;
    paths.outer = rounded_path(rect, radii_of(box));
    const QRectF inner_rect =
        rect.adjusted(box.border_left, box.border_top, -box.border_right, -box.border_bottom);
    const double inset =
        std::max({box.border_left, box.border_top, box.border_right, box.border_bottom});
    paths.ring = paths.outer;
    if (inner_rect.width() > 0 && inner_rect.height() > 0)
        paths.ring = paths.outer.subtracted(rounded_path(inner_rect, grown(radii_of(box), -inset)));
    return *cache.insert(key, std::move(paths));
}

// A copy of a kept path with data of its own. The GL paint engine keeps a tessellation with a
// path it has filled twice and fills from it afterwards, which differs from its first fill at a
// few edge pixels; a fresh copy is filled every frame exactly as a newly built path was.
QPainterPath fresh(const QPainterPath& kept) {
    QPainterPath copy = kept;
    const Qt::FillRule rule = kept.fillRule();
    copy.setFillRule(rule == Qt::OddEvenFill ? Qt::WindingFill : Qt::OddEvenFill);
    copy.setFillRule(rule);
    return copy;
}

}  // namespace

void paint_style_box(QPainter& painter, const QRectF& rect, const StyleBox& box) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, box.anti_aliased);
    paint_shadow(painter, rect, box);

    const BoxPaths& paths = box_paths(rect, box);
    painter.setPen(Qt::NoPen);
    if (box.background.alpha() > 0) {
        painter.setBrush(box.background);
        // The outline is convex (a rectangle with rounded corners).
        painting::fill_convex_path(painter, fresh(paths.outer));
    }
    if (box.has_border()) {
        painter.setBrush(box.border_color);
        painter.drawPath(fresh(paths.ring));
    }
    painter.restore();
}
