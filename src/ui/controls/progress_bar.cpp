/*
 * Keeps a value snapped and in range, and paints the fill over its share of the track. Changing
 * the range or step runs the value through set_value again.
 */
#include "ui/controls/progress_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

ProgressBar::ProgressBar(QGraphicsItem* parent) : Control(parent) {}

void ProgressBar::set_value(double value) {
    // Steps count from the minimum: with minimum 5 and step 10, 22 becomes 25.
    if (step_ > 0.0) value = min_ + std::round((value - min_) / step_) * step_;
    // Clamping comes last, so a maximum off the step grid can still be reached.
    value_ = std::clamp(value, min_, std::max(min_, max_));
    update();
}

void ProgressBar::set_range(double min, double max) {
    min_ = min;
    max_ = max;
    set_value(value_);
}

void ProgressBar::set_step(double step) {
    step_ = std::max(0.0, step);
    set_value(value_);
}

double ProgressBar::ratio() const {
    // An empty range would divide by zero.
    if (max_ <= min_) return 0.0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void ProgressBar::set_track(const Surface& track) {
    track_ = track;
    update();
}

void ProgressBar::set_fill(const Surface& fill) {
    fill_ = fill;
    update();
}

void ProgressBar::draw(QPainter& painter) {
    track_.paint(painter, local_rect());
    const double w = size().width() * ratio();
    if (w > 0.0) fill_.paint(painter, QRectF(0, 0, w, size().height()));
}
