/*
 * Drives FrameClock from a QTimer: each timeout measures the elapsed time, updates the frame-rate
 * figure, ticks the clock, then emits ticked and schedules a repaint.
 */
#include "ui/controls/frame_loop.h"

#include <QWidget>
#include <algorithm>

#include "ui/controls/frame_clock.h"

namespace {
// Uncapped frames still leave the system a moment between ticks.
constexpr int UNCAPPED_INTERVAL_MS = 4;
}  // namespace

FrameLoop::FrameLoop(QWidget* repaint, QObject* parent) : QObject(parent), repaint_(repaint) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    set_max_fps(0);
}

void FrameLoop::start() {
    clock_.start();
    timer_.start();
}

void FrameLoop::set_max_fps(int fps) {
    max_fps_ = std::max(0, fps);
    // Whole milliseconds: a cap of 60 gives 16, and a cap above 1000 would give 0 without the
    // lower bound of 1.
    timer_.setInterval(max_fps_ > 0 ? std::max(1, 1000 / max_fps_) : UNCAPPED_INTERVAL_MS);
}

void FrameLoop::tick() {
    double seconds = 0.0;
    if (clock_.isValid()) {
        seconds = clock_.nsecsElapsed() / 1e9;  // whole milliseconds would drop fractions
        clock_.restart();
    }
    window_seconds_ += seconds;
    ++window_frames_;
    // Averages over the window's real length: 60 frames in 1.2 seconds give 50.
    if (window_seconds_ >= 1.0) {
        fps_ = window_frames_ / window_seconds_;
        window_seconds_ = 0.0;
        window_frames_ = 0;
    }
    FrameClock::tick(seconds);
    emit ticked(seconds);
    if (repaint_) repaint_->update();
}
