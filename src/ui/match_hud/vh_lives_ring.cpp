/*
 * Shows a ratio as a coloured arc on a ring image. The constructor and set_inputs() run
 * recolour(), which asks colour_at() about each visible pixel and keeps the result in painted_, so
 * draw() has no per-pixel work.
 */
#include "ui/match_hud/vh_lives_ring.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

VhLivesRing::VhLivesRing(const QImage& shape, QGraphicsItem* parent)
    : Control(parent), shape_(shape.convertToFormat(QImage::Format_ARGB32)) {
    set_mouse_filter(MouseFilter::Ignore);
    recolour();
}

void VhLivesRing::set_inputs(double ratio, bool dead) {
    if (ratio == ratio_ && dead == dead_) return;
    ratio_ = ratio;
    dead_ = dead;
    recolour();
}

QColor VhLivesRing::colour_at(double turn) const {
    if (dead_) return GREY;
    // With ratio 0.4, a pixel at turn 0.25 is ORANGE and one at 0.75 is TRACK.
    if (turn > ratio_) return TRACK;
    return ratio_ >= 0.5 ? GREEN : ORANGE;
}

void VhLivesRing::recolour() {
    ++recolours_;
    if (shape_.isNull()) {
        painted_ = {};
        update();
        return;
    }
    painted_ = QImage(shape_.size(), QImage::Format_ARGB32);
    const double cx = shape_.width() / 2.0;
    const double cy = shape_.height() / 2.0;
    for (int y = 0; y < shape_.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(shape_.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(painted_.scanLine(y));
        for (int x = 0; x < shape_.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            // Clockwise from twelve o'clock, as a fraction of a full turn.
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            // Passing dx first puts zero at the top: a pixel straight right of centre gives 0.25,
            // one straight left gives -0.25, which becomes 0.75.
            double turn = std::atan2(dx, -dy) / (2.0 * std::numbers::pi);
            if (turn < 0) turn += 1.0;
            const QColor c = colour_at(turn);
            // Keeping the shape's own alpha preserves its soft edges.
            out[x] = qRgba(c.red(), c.green(), c.blue(), alpha);
        }
    }
    update();
}

void VhLivesRing::draw(QPainter& painter) {
    if (painted_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(local_rect(), painted_);
}
