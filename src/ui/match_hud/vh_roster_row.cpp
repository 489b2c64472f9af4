/*
 * Picks a row's colours from its tone and hover flag and fills a slanted quadrilateral with them.
 * paint stores the two inputs and asks for a repaint; draw then works out the colours and corner
 * points afresh, so no derived value can go stale.
 */
#include "ui/match_hud/vh_roster_row.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/paint/painting.h"

namespace {

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(r, g, b, a); }

QColor blended(const QColor& from, const QColor& to, double t) {
    // Linear in each channel, alpha included. At the hover blend of 0.65, the plain start alpha of
    // 0.74 becomes 0.74 + (0.9 - 0.74) * 0.65 = 0.844.
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

}  // namespace

VhRosterRow::VhRosterRow(QGraphicsItem* parent) : Control(parent) {}

void VhRosterRow::paint(const QString& value, bool is_hovered) {
    if (value == tone && is_hovered == hovered) return;
    tone = value;
    hovered = is_hovered;
    ++redraws_;
    update();
}

VhRosterRow::Colors VhRosterRow::colors() const {
    const QColor quiet_border = rgba(0.66, 0.74, 0.8, 0.1);
    Colors c{rgba(0.071, 0.075, 0.081, 0.74), rgba(0.075, 0.079, 0.085, 0.4), quiet_border, false};
    if (tone == "self") {
        c = {rgba(0.52, 0.42, 0.17, 0.62), rgba(0.186, 0.196, 0.212, 0.33),
             rgba(0.77, 0.68, 0.42, 0.6), true};
    } else if (tone == "enemy") {
        c = {rgba(0.45, 0.21, 0.18, 0.57), rgba(0.177, 0.186, 0.202, 0.4), quiet_border, false};
    }
    if (hovered) {
        c.start = blended(c.start, rgba(0.223, 0.235, 0.255, 0.9), HOVER_BLEND);
        c.finish = blended(c.finish, rgba(0.159, 0.167, 0.181, 0.65), HOVER_BLEND);
        // The border is replaced, not blended, so a hovered row has the same edge in every tone,
        // while the fill still lets the tone show through.
        c.border = rgba(0.66, 0.72, 0.62, 0.65);
        c.bottom_edge = true;
    }
    return c;
}

std::array<QPointF, 4> VhRosterRow::band() const {
    // A row 40 px high has its bottom edge at y 38. At a height of 4 or less the band is flat or
    // turned over, and draw takes its drawPolygon branch.
    const double bottom = size().height() - 2;
    return {QPointF(BAND_LEFT, 2), QPointF(BAND_RIGHT, 2), QPointF(BAND_RIGHT - BAND_LEAN, bottom),
            QPointF(BAND_LEFT, bottom)};
}

void VhRosterRow::draw(QPainter& painter) {
    const Colors c = colors();
    const std::array<QPointF, 4> points = band();
    QLinearGradient gradient(BAND_LEFT, 0, BAND_RIGHT, 0);
    gradient.setColorAt(0, tint(c.start));
    gradient.setColorAt(1, tint(c.finish));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // While the band is taller than its margins it is convex, which the GL paint engine fills
    // in one pass instead of through the stencil buffer.
    if (points[3].y() > points[0].y())
        painter.drawConvexPolygon(points.data(), 4);
    else
        painter.drawPolygon(points.data(), 4);
    painting::draw_polyline(painter, {points[0], points[1]}, tint(c.border), 1);
    if (c.bottom_edge) painting::draw_polyline(painter, {points[3], points[2]}, tint(c.border), 1);
}
