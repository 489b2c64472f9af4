/*
 * Turns a pair of hit-point numbers into a stored ratio, text and colour, and paints them as a
 * ring with a centred number. set_hp writes those three fields and calls redraw, which counts the
 * request and schedules a paint; draw reads the fields back when Qt asks for the picture. Centre
 * and radius are worked out from the current size at each call, so a resize needs a repaint but no
 * new values.
 */
#include "ui/match_hud/health_ring.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/paint/painting.h"
#include "ui_base/ui_fonts.h"

namespace {

QColor blended(const QColor& from, const QColor& to, double t) {
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

constexpr double kTop = -std::numbers::pi / 2;  // 12 o'clock; angles grow clockwise on screen

}  // namespace

HealthRing::HealthRing(QGraphicsItem* parent) : Control(parent) {
    // The gauge draws only when asked: the cache holds it between set_hp calls and resizes.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    set_mouse_filter(MouseFilter::Ignore);
    connect(this, &Control::resized, this, &HealthRing::redraw);
}

void HealthRing::set_hp(double current, double maximum) {
    // Testing maximum first avoids a division by zero; 150 of 100 clamps to 1.0 and -5 of 100 to
    // 0.0.
    ratio = maximum > 0.0 ? std::clamp(current / maximum, 0.0, 1.0) : 0.0;
    // Rounding up keeps a fighter with 0.2 left from reading 0. The number is not clamped as ratio
    // is.
    text = QString::number(static_cast<long long>(std::ceil(current)));
    fill_color = blended(EMPTY_COLOR, FULL_COLOR, ratio);
    redraw();
}

QPointF HealthRing::centre() const { return QPointF(size().width() / 2, size().height() / 2); }

double HealthRing::radius() const {
    // A 60 by 40 control with ring width 4 gives 40 / 2 - 4 - 1 = 15.
    return std::min(size().width(), size().height()) / 2 - ring_width - 1.0;
}

std::vector<QPointF> HealthRing::fill_arc_points() const {
    if (radius() <= 0.0 || ratio <= 0.001) return {};
    // A line needs two ends: ratio 0.5 gives 24 points, while 0.03 floors to 1 and is raised to 2.
    const int count = std::max(2, static_cast<int>(std::floor(ARC_POINTS * ratio)));
    return painting::arc_points(centre(), radius(), kTop, kTop + ratio * 2 * std::numbers::pi,
                                count);
}

void HealthRing::redraw() {
    ++redraws_;
    update();
}

void HealthRing::draw(QPainter& painter) {
    const double r = radius();
    if (r <= 0.0) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painting::draw_arc(painter, centre(), r, 0.0, 2 * std::numbers::pi, tint(bg_color), ring_width,
                       ARC_POINTS);
    const std::vector<QPointF> arc = fill_arc_points();
    if (!arc.empty()) painting::draw_polyline(painter, arc, tint(fill_color), ring_width);
    if (text.isEmpty()) return;
    const QFont font = UiFonts::font(font_size);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(tint(text_color));
    // drawText takes a baseline, not a middle: ascent 11 and descent 3 put it 4 below the centre.
    const double baseline = centre().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(centre().x() - metrics.horizontalAdvance(text) / 2, baseline), text);
}
