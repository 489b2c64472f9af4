#pragma once
// Stage: one layer of the window on which a screen lays out in logical units. The stage
// view fits every stage to the window: Letterbox keeps the base size and centres it at
// scale max(min(w / base_w, h / base_h), floor); Widen uses the same scale but grows the
// stage along the axis with room to spare so it fills the window; Physical is the window
// in its own pixels. A stage is a control of its logical size that lets the mouse through,
// so screens anchor to it (set_full_rect) and follow a widened stage. Its z-index is its
// drawing order among the stages. Owned by the StageView.

#include "ui/controls/control.h"

class Stage : public Control {
    Q_OBJECT
public:
    enum class Fit { Letterbox, Widen, Physical };

    Stage(QSizeF base_size, Fit fit, double floor = 0.1);

    Fit fit() const { return fit_; }
    double floor() const { return floor_; }
    double stage_scale() const { return scale(); }

    // Fits the stage to a window of that size in pixels; emits fitted() when the size was
    // not the last one fitted.
    void fit_to(QSizeF window);
    // The scale for a window: max(min(w / base_w, h / base_h), floor); 1 for an empty base.
    static double scale_for(QSizeF window, QSizeF base, double floor);

signals:
    // Once per change of the window size, after the stage took its new scale and size.
    void fitted();

private:
    QSizeF base_;
    Fit fit_;
    double floor_;
    QSizeF last_window_{-1, -1};
};
