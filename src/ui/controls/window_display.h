#pragma once
// WindowDisplay: the settings' and graphics presets' view of the real window: its screen,
// mode, size and position, the mouse, the frame-rate cap (the frame loop's) and the 3D views.
// Installed by main() as the process's DisplayBackend for the whole run.

#include <functional>

#include "app_core/display_backend.h"

class FrameLoop;
class QWidget;

class WindowDisplay : public DisplayBackend {
  public:
    WindowDisplay(QWidget* window, FrameLoop* frames);

    bool is_headless() const override;
    int screen_count() const override;
    QRect usable_area(int screen) const override;
    QSize screen_size(int screen) const override;
    int window_screen() const override;
    void set_window_screen(int screen) override;
    WindowMode window_mode() const override;
    void set_window_mode(WindowMode mode) override;
    bool borderless() const override;
    void set_borderless(bool borderless) override;
    QPoint window_position() const override;
    void set_window_position(QPoint position) override;
    QSize window_size() const override;
    void set_window_size(QSize size) override;
    bool window_has_focus() const override;
    void grab_window_focus() override;
    QPoint mouse_position() const override;
    QPoint global_mouse_position() const override;
    void warp_mouse(QPoint window_position) override;
    void set_cursor_visible(bool visible) override;
    void reset_arrow_cursor() override;
    void after_frames_then(int frames, double seconds, std::function<void()> callback) override;
    int max_fps() const override;
    void set_max_fps(int fps) override;
    void set_directional_shadow_size(int texels, bool depth_16_bits) override;
    std::vector<RenderViewport*> viewports() const override;

    // Gives the window that size and centres it in the usable area of the screen it is on
    // (its top-left corner when the window is larger).
    void open_centred(QSize size);

    // Where the shadow map size goes (the world renderer), and the views it lists.
    void set_shadow_sink(std::function<void(int, bool)> sink) { shadow_sink_ = std::move(sink); }
    void set_viewport_source(std::function<std::vector<RenderViewport*>()> source) {
        viewport_source_ = std::move(source);
    }

  private:
    QWidget* window_;
    FrameLoop* frames_;
    std::function<void(int, bool)> shadow_sink_;
    std::function<std::vector<RenderViewport*>()> viewport_source_;
};
