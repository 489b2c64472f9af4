#pragma once
// ProgressBar: a track surface with a fill surface drawn over the share of its width that
// value takes between min and max (values are snapped to step and kept in range).

#include <memory>

#include "ui/controls/control.h"
#include "ui/paint/surface.h"

class ProgressBar : public Control {
    Q_OBJECT
public:
    explicit ProgressBar(QGraphicsItem* parent = nullptr);

    double value() const { return value_; }
    void set_value(double value);
    double max_value() const { return max_; }
    void set_range(double min, double max);
    void set_step(double step);
    double step() const { return step_; }
    // The filled share, 0..1.
    double ratio() const;
    void set_track(const Surface& track);
    void set_fill(const Surface& fill);
    const Surface& track() const { return track_; }
    const Surface& fill() const { return fill_; }

protected:
    void draw(QPainter& painter) override;

private:
    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
    double value_ = 0.0;
    Surface track_;
    Surface fill_;
};
