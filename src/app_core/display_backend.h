#pragma once
// DisplayBackend: what the settings and the graphics presets need of the real window, the
// screens, the mouse cursor, the frame timer and the 3D renderer, and nothing more. The shell
// implements it over Qt's window and the world's renderer and installs it at start-up; tests
// install a fake. With none installed there is no window and no node tree: the display parts
// of `GameSettings::apply_video` and of `GraphicsQuality::apply` then do nothing.
//
// Positions and sizes are in desktop pixels; a screen's usable area leaves out task bars.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

// One 3D view (the main window's viewport, an offscreen showcase view).
class RenderViewport {
  public:
    enum class Msaa { Off, X2, X4 };

    virtual ~RenderViewport() = default;
    // A viewport that renders only 2D is left alone by the graphics presets.
    virtual bool renders_3d() const = 0;
    virtual void set_render_scale(double scale) = 0;
    virtual void set_msaa(Msaa msaa) = 0;
};

class DisplayBackend {
  public:
    enum class WindowMode { Windowed, Fullscreen, ExclusiveFullscreen };

    virtual ~DisplayBackend() = default;

    // A display server without a real screen (offscreen, a dedicated host).
    virtual bool is_headless() const = 0;

    virtual int screen_count() const = 0;
    virtual QRect usable_area(int screen) const = 0;
    // The screen's whole size, task bars included (its resolution); empty for no such screen.
    virtual QSize screen_size(int screen) const = 0;

    virtual int window_screen() const = 0;
    virtual void set_window_screen(int screen) = 0;
    virtual WindowMode window_mode() const = 0;
    virtual void set_window_mode(WindowMode mode) = 0;
    virtual bool borderless() const = 0;
    virtual void set_borderless(bool borderless) = 0;
    virtual QPoint window_position() const = 0;
    virtual void set_window_position(QPoint position) = 0;
    virtual QSize window_size() const = 0;
    virtual void set_window_size(QSize size) = 0;
    virtual bool window_has_focus() const = 0;
    virtual void grab_window_focus() = 0;

    // The mouse relative to the window's top-left corner, and on the desktop.
    virtual QPoint mouse_position() const = 0;
    virtual QPoint global_mouse_position() const = 0;
    virtual void warp_mouse(QPoint window_position) = 0;
    virtual void set_cursor_visible(bool visible) = 0;
    // Arrow shape without any custom cursor image.
    virtual void reset_arrow_cursor() = 0;

    // Runs `callback` on the main loop after `frames` frames and then `seconds` seconds.
    virtual void after_frames_then(int frames, double seconds, std::function<void()> callback) = 0;

    // The frame-rate cap of the frame timer; 0 is uncapped.
    virtual int max_fps() const = 0;
    virtual void set_max_fps(int fps) = 0;

    // The one directional shadow map of the renderer.
    virtual void set_directional_shadow_size(int texels, bool depth_16_bits) = 0;
    // Every viewport of the node tree, the root window's first, each before those inside it.
    virtual std::vector<RenderViewport*> viewports() const = 0;

    // The installed backend, or nullptr.
    static DisplayBackend* installed() { return installed_; }
    static void install(DisplayBackend* backend) { installed_ = backend; }
    static void reset_for_tests() { installed_ = nullptr; }

  private:
    inline static DisplayBackend* installed_ = nullptr;
};
