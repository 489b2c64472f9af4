/*
 * Plays the part of screen, window and mouse in memory, so that settings code can be tested
 * without a display. Setters store into public fields and getters answer from them, so a test can
 * preset a state or read the outcome directly; values are stored without range checks. Callbacks
 * wait in a queue until run_scheduled is called. The warp and reset counters show how often the
 * cursor was touched.
 */
#pragma once
// Stand-ins for the window and renderer behind the settings: they keep what they are
// told, so tests read back the window state, and run scheduled callbacks when asked.

#include <string>
#include <vector>

#include "app_core/display_backend.h"

class FakeViewport : public RenderViewport {
  public:
    explicit FakeViewport(bool three_d = true) : three_d(three_d) {}
    bool renders_3d() const override { return three_d; }
    void set_render_scale(double s) override { scale = s; }
    void set_msaa(Msaa m) override { msaa = m; }

    bool three_d;
    // The negative start value shows that no render scale has been set yet.
    double scale = -1.0;
    Msaa msaa = Msaa::Off;
};

class FakeDisplay : public DisplayBackend {
  public:
    bool is_headless() const override { return headless; }
    int screen_count() const override { return static_cast<int>(areas.size()); }
    QRect usable_area(int screen) const override {
        return screen >= 0 && screen < screen_count() ? areas[screen] : QRect();
    }
    QSize screen_size(int screen) const override {
        if (screen >= 0 && screen < static_cast<int>(sizes.size())) return sizes[screen];
        return usable_area(screen).size();
    }
    int window_screen() const override { return screen; }
    void set_window_screen(int s) override { screen = s; }
    WindowMode window_mode() const override { return mode; }
    void set_window_mode(WindowMode m) override { mode = m; }
    bool borderless() const override { return no_border; }
    void set_borderless(bool b) override { no_border = b; }
    QPoint window_position() const override { return position; }
    void set_window_position(QPoint p) override { position = p; }
    QSize window_size() const override { return size; }
    void set_window_size(QSize s) override { size = s; }
    bool window_has_focus() const override { return focused; }
    void grab_window_focus() override { focused = true; }
    // Window coordinates are global ones less the window position, and warp_mouse is the inverse:
    // with the window at (100, 100), warping to (20, 30) puts the mouse at (120, 130).
    QPoint mouse_position() const override { return mouse - position; }
    QPoint global_mouse_position() const override { return mouse; }
    void warp_mouse(QPoint p) override {
        mouse = position + p;
        ++warps;
    }
    void set_cursor_visible(bool) override {}
    void reset_arrow_cursor() override { ++cursor_resets; }
    // Frame count and delay are ignored; the callback just waits for run_scheduled.
    void after_frames_then(int, double, std::function<void()> callback) override {
        scheduled.push_back(std::move(callback));
    }
    int max_fps() const override { return fps; }
    void set_max_fps(int f) override { fps = f; }
    void set_directional_shadow_size(int texels, bool) override { shadow_size = texels; }
    std::vector<RenderViewport*> viewports() const override { return views; }

    // Runs the callbacks scheduled so far, as the frames and the timer would.
    void run_scheduled() {
        // Taking the list out first lets a callback schedule another one without disturbing the
        // loop; the new one waits for the next call.
        auto pending = std::move(scheduled);
        scheduled.clear();
        for (auto& f : pending) f();
    }

    bool headless = false;
    // The usable height is 40 pixels less than the screen's 1080, so tests can tell which of the
    // two was used.
    std::vector<QRect> areas{QRect(0, 0, 1920, 1040)};
    // The screens' whole sizes; a screen missing here has its usable area's size.
    std::vector<QSize> sizes{QSize(1920, 1080)};
    int screen = 0;
    WindowMode mode = WindowMode::Windowed;
    bool no_border = false;
    QPoint position{100, 100};
    QSize size{1280, 720};
    bool focused = true;
    QPoint mouse{200, 200};
    int warps = 0;
    int cursor_resets = 0;
    std::vector<std::function<void()>> scheduled;
    int fps = 0;
    int shadow_size = 0;
    std::vector<RenderViewport*> views;
};
