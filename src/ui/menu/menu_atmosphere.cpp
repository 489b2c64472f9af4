/*
 * Advances a clock on frames where the control is visible and paints motes whose place and opacity
 * are computed from that clock and their index alone, so no mote keeps state.
 */
#include "ui/menu/menu_atmosphere.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "ui/controls/frame_clock.h"

namespace {

// Unlike fmod it stays in [0, span) for negative input: wrap(-3, 10) is 7.
double wrap(double value, double span) {
    if (span <= 0.0) return 0.0;
    const double r = std::fmod(value, span);
    return r < 0.0 ? r + span : r;
}

}  // namespace

MenuAtmosphere::MenuAtmosphere(QGraphicsItem* parent) : Control(parent) {
    setObjectName("MenuAtmosphere");
    set_mouse_filter(MouseFilter::Ignore);
    FrameClock::on_frame(this, [this](double seconds) {
        if (is_visible_in_tree()) advance(seconds);
    });
}

void MenuAtmosphere::advance(double seconds) {
    t_ += std::max(0.0, seconds);
    update();
}

MenuAtmosphere::Mote MenuAtmosphere::mote(int i) const {
    const double w = size().width(), h = size().height();
    const double s = 71.0 * i + 17.0;
    Mote m;
    const double x = wrap(27.4 * s + 24.0 * std::sin(0.12 * t_ + i), w);
    // Rises 5 to 8 units a second depending on i, and re-enters at the bottom after the top.
    const double y = h - wrap(13.1 * s + (5 + (i % 4)) * t_, h);
    m.at = QPointF(x, y);
    // The sine over the height is zero at both edges, which hides the jump.
    m.alpha = h > 0.0 ? std::sin(std::numbers::pi * y / h) * (0.12 + 0.08 * std::sin(t_ + i)) : 0.0;
    m.radius = i % 5 == 0 ? 1.8 : 1.2;
    return m;
}

void MenuAtmosphere::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < MOTES; ++i) {
        const Mote m = mote(i);
        if (m.alpha <= 0.0) continue;
        QColor colour(0xc4, 0xd4, 0xe0);
        colour.setAlphaF(std::min(1.0, m.alpha));
        painter.setBrush(colour);
        painter.drawEllipse(m.at, m.radius, m.radius);
    }
}
