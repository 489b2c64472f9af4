/*
 * Maps a range of doubles onto a QSlider's whole positions, where position p stands for min + p *
 * step, and mutes the change signal while code moves the handle.
 */
#include "ui/controls/slider_field.h"

#include <algorithm>
#include <cmath>

SliderField::SliderField(QGraphicsItem* parent)
    : ProxyField(new QSlider(Qt::Horizontal), parent), slider_(static_cast<QSlider*>(widget())) {
    set_range(0.0, 100.0, 1.0);
    connect(slider_, &QSlider::valueChanged, this, [this](int) {
        if (!quiet_) emit value_changed(value());
    });
}

double SliderField::value() const { return min_ + slider_->value() * step_; }

void SliderField::set_value(double value) {
    quiet_ = true;
    // With range 0 to 1 and step 0.25, 0.6 gives lround(2.4) = 2, so value() then reads 0.5.
    slider_->setValue(static_cast<int>(std::lround((std::clamp(value, min_, max_) - min_) / step_)));
    quiet_ = false;
}

void SliderField::set_range(double min, double max, double step) {
    // Read first, because value() decodes the position with the old min and step.
    const double current = value();
    min_ = min;
    max_ = std::max(min, max);
    step_ = step > 0.0 ? step : 1.0;
    quiet_ = true;
    slider_->setRange(0, static_cast<int>(std::lround((max_ - min_) / step_)));
    quiet_ = false;
    set_value(current);
}
