/*
 * Draws a private scene into a colour image owned by its view, and can copy that image back to the
 * CPU. The read-back takes whatever the last render left, so it yields a null image until one has
 * succeeded.
 */
#include "world/render/sub_viewport.h"

#include "world/render/gl_renderer.h"
#include "world/render/gl_state_guard.h"
#include "world/render/gl_view_targets.h"

SubViewport::SubViewport() : scene_(std::make_unique<Scene>()) {}

unsigned SubViewport::render(GlRenderer& renderer, QSize size) {
    if (size.isEmpty() || !renderer.initialize()) return 0;
    GlStateGuard guard(renderer.gl());
    GlViewTargets& targets = view_.targets(renderer.gl());
    targets.output.ensure(GlFramebuffer::Kind::Color, size.width(), size.height(), GL_RGBA8);
    GlRenderer::Output out;
    out.fbo = targets.output.fbo();
    out.width = size.width();
    out.height = size.height();
    renderer.render(*scene_, view_, out, transparent_);
    // Counted only past the early return, so an empty size or a failed initialize leaves the count
    // alone.
    ++render_count_;
    return targets.output.texture();
}

QImage SubViewport::read_back(GlRenderer& renderer) const {
    auto* self = const_cast<SubViewport*>(this);
    GlViewTargets& targets = self->view_.targets(renderer.gl());
    const int w = targets.output.width();
    const int h = targets.output.height();
    if (!targets.output.fbo() || w <= 0 || h <= 0) return {};
    GlStateGuard guard(renderer.gl());
    QImage image(w, h, QImage::Format_RGBA8888_Premultiplied);
    renderer.gl()->glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.output.fbo());
    renderer.gl()->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    renderer.gl()->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL returns the bottom row first while QImage starts at the top, so the rows are flipped.
    return image.mirrored();
}
