/*
 * Turns a window size into the stage's scale, logical size and position, then lays out its
 * children before announcing the result.
 */
#include "ui/controls/stage.h"

#include <algorithm>

Stage::Stage(QSizeF base_size, Fit fit, double floor)
    : Control(nullptr), base_(base_size), fit_(fit), floor_(floor) {
    set_mouse_filter(MouseFilter::Ignore);
    set_size(base_size);
}

double Stage::scale_for(QSizeF window, QSizeF base, double floor) {
    if (base.width() <= 0 || base.height() <= 0) return 1.0;
    return std::max(std::min(window.width() / base.width(), window.height() / base.height()),
                    floor);
}

void Stage::fit_to(QSizeF window) {
    if (window == last_window_) return;
    last_window_ = window;
    if (fit_ == Fit::Physical) {
        setScale(1.0);
        setPos(0, 0);
        set_size(window);
    } else {
        // A 1920x1080 base in a 2560x1080 window gives s = min(1.333, 1) = 1. Widen then takes
        // 2560x1080 at x = 0, while Letterbox keeps 1920x1080 at x = 320.
        const double s = scale_for(window, base_, floor_);
        setScale(s);
        if (fit_ == Fit::Widen) {
            // Grow to the window along the axis with room left; never below the base.
            const QSizeF logical(std::max(base_.width(), window.width() / s),
                                 std::max(base_.height(), window.height() / s));
            set_size(logical);
        } else {
            set_size(base_);
        }
        // When the floor decides the scale, the stage can be larger than the window; the offset
        // turns negative and it overhangs both sides equally.
        setPos((window.width() - size().width() * s) / 2.0,
               (window.height() - size().height() * s) / 2.0);
    }
    // Screens anchored to the stage settle before anyone reads them.
    Control::run_layout_pass();
    emit fitted();
}
