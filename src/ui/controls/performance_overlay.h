#pragma once
// PerformanceOverlay: the one line "FPS …  /  PING …" in the top-right corner, refreshed
// every 0.5 s while the player has switched it on in the settings and the current screen
// allows it. The shell creates it after the screens, gives it its ping source and tells it on
// every screen switch where to sit (below the menu header band or at the top edge) and
// whether it may show. It keeps working while the match is paused.

#include <QSizeF>
#include <QString>
#include <deque>
#include <functional>

#include "ui/controls/control.h"
#include "ui/paint/text_painter.h"

class PerformanceOverlay : public Control {
    Q_OBJECT
public:
    static constexpr int LAYER_ORDER = 50;
    static constexpr double REFRESH_SECONDS = 0.5;

    explicit PerformanceOverlay(QGraphicsItem* parent = nullptr);

    // The latency in whole milliseconds, negative when there is none.
    std::function<int()> ping_source;

    void set_context(bool menu_layout, bool allowed);
    bool menu_layout() const { return menu_layout_; }
    bool allowed() const { return allowed_; }

    // Places the line for the current size of the layer's area.
    void layout();
    // One frame: shows or hides the line and rebuilds its text when the countdown runs out.
    void advance(double seconds);

    // "FPS %4d  /  PING %s" with the ping as "%3d ms", or "  — ms" when negative.
    static QString line_text(int fps, int ping);
    // Frames per second over the last second of frame-clock ticks.
    int fps() const { return fps_; }

    Control* label() const;
    QString text() const;
    int font_size() const;
    static QStringList families();

private:
    class Label;
    void measure_frame(double seconds);

    Label* label_ = nullptr;
    bool menu_layout_ = true;
    bool allowed_ = false;
    bool shown_ = false;
    double countdown_ = 0.0;
    int fps_ = 0;
    std::deque<double> window_;  // the frame times of the last second
    double window_seconds_ = 0.0;
};
