#pragma once
// RenderView: one 3D view as the graphics presets see it — the fraction of the output size it
// renders at (0.5 … 1) and its multisampling — together with the GPU targets the renderer
// keeps for it between frames. The main window's view belongs to `WorldRenderer`; each
// `SubViewport` has its own.

#include <memory>

#include "app_core/display_backend.h"

class QOpenGLFunctions_3_3_Core;

struct GlViewTargets;

class RenderView : public RenderViewport {
public:
    RenderView();
    ~RenderView() override;

    bool renders_3d() const override { return true; }
    // Clamped to 0.5 … 1.
    void set_render_scale(double scale) override;
    void set_msaa(Msaa msaa) override { msaa_ = msaa; }
    double render_scale() const { return scale_; }
    Msaa msaa() const { return msaa_; }
    int samples() const { return msaa_ == Msaa::X4 ? 4 : msaa_ == Msaa::X2 ? 2 : 0; }

    // The renderer's targets for this view (made on first draw, in the renderer's context).
    GlViewTargets& targets(QOpenGLFunctions_3_3_Core* gl);
    // Drops the targets without touching GL, when the context that made them is gone.
    void abandon_targets();

private:
    double scale_ = 1.0;
    Msaa msaa_ = Msaa::Off;
    std::unique_ptr<GlViewTargets> targets_;
};
