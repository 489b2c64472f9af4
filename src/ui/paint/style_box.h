#pragma once
// StyleBox: the description of a flat panel surface (fill, per-corner radii, per-side borders,
// a soft drop shadow and the content margins a container keeps inside it), and
// paint_style_box, which draws one into a rectangle. A value type: kits build them, controls
// hold copies and paint them in their own paint().

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

class QPainter;

struct StyleBox {
    QColor background{0, 0, 0, 0};
    // Corner radii in stage units.
    double radius_top_left = 0;
    double radius_top_right = 0;
    double radius_bottom_right = 0;
    double radius_bottom_left = 0;
    // Border widths per side; the border lies inside the rectangle.
    double border_left = 0;
    double border_top = 0;
    double border_right = 0;
    double border_bottom = 0;
    QColor border_color{0, 0, 0, 0};
    // A blurred copy of the shape drawn under it, grown by shadow_size and moved by
    // shadow_offset. Size 0 or a transparent colour draws none.
    QColor shadow_color{0, 0, 0, 0};
    double shadow_size = 0;
    QPointF shadow_offset{0, 0};
    // Space a container keeps between this surface's edges and its content.
    QMarginsF content_margins{0, 0, 0, 0};
    bool anti_aliased = true;

    void set_radius(double r) {
        radius_top_left = radius_top_right = radius_bottom_right = radius_bottom_left = r;
    }
    void set_border_width(double w) { border_left = border_top = border_right = border_bottom = w; }
    void set_content_margins(double left, double top, double right, double bottom) {
        content_margins = QMarginsF(left, top, right, bottom);
    }
    bool has_border() const {
        return border_color.alpha() > 0 &&
               (border_left > 0 || border_top > 0 || border_right > 0 || border_bottom > 0);
    }
    // The rectangle left for content inside rect.
    QRectF content_rect(const QRectF& rect) const { return rect.marginsRemoved(content_margins); }
};

// Draws the shadow, the fill and the border of the box over rect. Radii larger than half the
// rectangle are scaled down together so the corners never overlap.
void paint_style_box(QPainter& painter, const QRectF& rect, const StyleBox& box);
