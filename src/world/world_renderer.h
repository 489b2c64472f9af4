#pragma once
// WorldRenderer: the 3D world as the stage view's background. With a scene set it draws that
// scene through its camera into the view's framebuffer and then gives the framebuffer,
// viewport and GL state back to QPainter for the interface above; without one it clears to the
// dusk sky of the archipelago with a soft horizon. It owns the window's `GlRenderer`, the main
// `RenderView`, and knows the sub-viewports the interface shows, so the graphics presets can
// reach every 3D view. Owned by the shell for the whole run; the scene is not owned.

#include <QOpenGLFunctions_3_3_Core>
#include <QRect>
#include <QSize>
#include <QSurfaceFormat>
#include <memory>
#include <vector>

#include "world/render/render_view.h"
#include "world/view_background.h"

class GlRenderer;
class Scene;
class SubViewport;

class WorldRenderer : public ViewBackground {
public:
    WorldRenderer();
    ~WorldRenderer() override;

    // What every window or offscreen surface drawing the world asks of OpenGL: the 3.3 core
    // profile the renderer is written for, with a depth buffer.
    static QSurfaceFormat surface_format();

    // The scene to draw (null: the dusk clear).
    void set_scene(Scene* scene) { scene_ = scene; }
    Scene* scene() const { return scene_; }

    void draw_background(int width_px, int height_px) override;

    RenderView& main_view() { return main_view_; }
    // The one directional shadow map (always 16-bit depth here; the flag is accepted for the
    // display backend's call).
    void set_directional_shadow_size(int texels, bool depth_16_bits = true);
    int directional_shadow_size() const { return shadow_size_; }
    // The main view first, then every registered sub-viewport's view.
    std::vector<RenderViewport*> viewports();

    void add_sub_viewport(SubViewport* sub);
    void remove_sub_viewport(SubViewport* sub);
    // Renders a sub-viewport at `device_rect` (pixels from the top-left of the framebuffer bound
    // now, whose height is `target_height`) and draws it there, faded by `opacity`.
    void draw_sub_viewport(SubViewport& sub, const QRect& device_rect, int target_height, float opacity);
    // Renders a sub-viewport and reads it back, for painters without GL; null image without a
    // current context.
    QImage sub_viewport_image(SubViewport& sub, QSize size);

    // The renderer of the current context (made on first use), or null without OpenGL 3.3.
    GlRenderer* renderer();

private:
    void clear_dusk(int width_px, int height_px);

    Scene* scene_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    const void* renderer_context_ = nullptr;  // the context renderer_'s objects live in
    RenderView main_view_;
    std::vector<SubViewport*> subs_;
    int shadow_size_ = 2048;
    QOpenGLFunctions_3_3_Core gl_;
    bool gl_ready_ = false;
};
