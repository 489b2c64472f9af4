#include "world/render/render_view.h"

#include <algorithm>

#include "world/render/gl_view_targets.h"

RenderView::RenderView() = default;
RenderView::~RenderView() = default;

void RenderView::set_render_scale(double scale) { scale_ = std::clamp(scale, 0.5, 1.0); }

GlViewTargets& RenderView::targets(QOpenGLFunctions_3_3_Core* gl) {
    if (!targets_) targets_ = std::make_unique<GlViewTargets>(gl);
    return *targets_;
}

void RenderView::abandon_targets() {
    // Their GL names belonged to a context that no longer exists; deleting them in the current
    // one would free unrelated objects.
    (void)targets_.release();
}
