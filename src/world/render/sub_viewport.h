#pragma once
// SubViewport: a 3D view inside the 2D interface (a hero turntable, a podium) with its own
// scene, camera and environment, and an opaque or transparent background. It renders into an
// image of its own when the interface draws it, so a hidden one costs nothing. The interface
// item that shows it owns it and registers it with `WorldRenderer`, which lists it among the
// views the graphics presets configure.

#include <QImage>
#include <QSize>
#include <memory>

#include "world/render/render_view.h"
#include "world/render/scene.h"

class GlRenderer;

class SubViewport {
public:
    SubViewport();

    Scene& scene() { return *scene_; }
    RenderView& view() { return view_; }
    bool transparent_background() const { return transparent_; }
    void set_transparent_background(bool transparent) { transparent_ = transparent; }

    // Renders the scene into the view's own image at `size` device pixels; returns its texture
    // (premultiplied alpha), 0 when nothing could be drawn. Needs the renderer's context.
    unsigned render(GlRenderer& renderer, QSize size);
    // The last rendered image read back (premultiplied RGBA), for painters without GL.
    QImage read_back(GlRenderer& renderer) const;
    // How many times it has rendered (a hidden one stays at its count).
    int render_count() const { return render_count_; }

private:
    std::unique_ptr<Scene> scene_;
    RenderView view_;
    bool transparent_ = true;
    int render_count_ = 0;
};
