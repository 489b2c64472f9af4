/*
 * Keeps a list of links and strokes a three-sided bracket for each, with the sword image centred
 * on the vertical side; set_links swaps the list and asks for the repaint that ends in draw.
 */
#include "ui/match_hud/vh_roster_links.h"

#include <QPainter>

#include "ui/paint/painting.h"

VhRosterLinks::VhRosterLinks(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
}

void VhRosterLinks::set_links(const std::vector<VhRosterLink>& value) {
    if (value == links) return;
    links = value;
    ++redraws_;
    update();
}

std::vector<QPointF> VhRosterLinks::bracket(const VhRosterLink& link) {
    // The corner x comes from the start alone: a link from (300, 20) to (300, 100) turns at (312,
    // 20) and (312, 100).
    const double corner_x = link.start.x() + BRACKET_OUT;
    return {link.start, QPointF(corner_x, link.start.y()), QPointF(corner_x, link.finish.y()),
            link.finish};
}

void VhRosterLinks::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const VhRosterLink& link : links) {
        const std::vector<QPointF> points = bracket(link);
        painting::draw_polyline(painter, points, tint(link.color), 1);
        if (sword.isNull()) continue;
        const QPointF middle(points[1].x(), (link.start.y() + link.finish.y()) / 2);
        const QRectF square(middle.x() - SWORD_SIZE / 2, middle.y() - SWORD_SIZE / 2, SWORD_SIZE,
                            SWORD_SIZE);
        painter.drawImage(square, sword);
    }
}
