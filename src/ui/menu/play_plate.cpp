/*
 * Paints the plate in layers, back to front: a shadow, a bordered body, a lower half in a second
 * colour and a thin light line near the top edge. Both fill colours are worked out from the hover
 * and press flags at each draw.
 */
#include "ui/menu/play_plate.h"

#include <QPainter>

#include "ui/paint/style_box.h"
#include "ui/kit/menu_skin.h"

PlayPlate::PlayPlate(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
}

QColor PlayPlate::top_colour() const {
    const QColor c = hovered ? QColor("#655a36") : QColor("#51492d");
    return pressed ? MenuSkin::darken(c, 0.12) : c;
}

QColor PlayPlate::bottom_colour() const {
    const QColor c = hovered ? QColor("#4d452b") : QColor("#3a3826");
    return pressed ? MenuSkin::darken(c, 0.12) : c;
}

void PlayPlate::draw(QPainter& painter) {
    const double w = size().width(), h = size().height();
    // The lower half is inset by 1 on each side, so a width of 2 would leave it nothing.
    if (w <= 2 || h <= 2) return;
    constexpr double RADIUS = 9.0;

    StyleBox shadow;
    shadow.set_radius(RADIUS);
    shadow.shadow_color = QColor(0, 0, 0, 0x55);
    shadow.shadow_size = 20.0;
    shadow.shadow_offset = QPointF(0, 6);
    paint_style_box(painter, local_rect(), shadow);

    StyleBox body;
    body.set_radius(RADIUS);
    body.background = top_colour();
    body.set_border_width(1.0);
    body.border_color = QColor("#a78e57");
    paint_style_box(painter, local_rect(), body);

    StyleBox lower;
    lower.radius_bottom_left = lower.radius_bottom_right = RADIUS;
    lower.background = bottom_colour();
    // For a 200 x 60 plate this covers x 1 to 199 and y 30 to 59, leaving the body's border
    // visible.
    paint_style_box(painter, QRectF(QPointF(1, h / 2), QPointF(w - 1, h - 1)), lower);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor("#d2b27b"), 1.0));
    painter.drawLine(QPointF(10, 1.5), QPointF(w - 10, 1.5));
    painter.restore();
}
