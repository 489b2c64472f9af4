/*
 * Draws the main scene or a plain two-colour clear, and renders sub-viewports either onto the
 * current framebuffer or into an image. The drawing paths ask renderer() for a GlRenderer tied to
 * the current OpenGL context, which is made on demand and replaced when that context changes. The
 * shadow size is stored here, so it outlives any one renderer. Sub-viewports are borrowed
 * pointers.
 */
#include "world/world_renderer.h"

#include <QImage>
#include <QOpenGLContext>
#include <algorithm>

#include "world/render/gl_renderer.h"
#include "world/render/gl_state_guard.h"
#include "world/render/scene.h"
#include "world/render/sub_viewport.h"

WorldRenderer::WorldRenderer() = default;

QSurfaceFormat WorldRenderer::surface_format() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

WorldRenderer::~WorldRenderer() = default;

GlRenderer* WorldRenderer::renderer() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return nullptr;
    if (renderer_ && renderer_context_ != context) {
        // The view got a new context (its widget moved to another window): everything made
        // in the old one is gone with it and is made again here.
        (void)renderer_.release();
        main_view_.abandon_targets();
        for (SubViewport* s : subs_) s->view().abandon_targets();
    }
    if (!renderer_) {
        renderer_context_ = context;
        renderer_ = std::make_unique<GlRenderer>();
        renderer_->set_shadow_size(shadow_size_);
    }
    // Initialization is asked for on each call; while it fails callers get null, and the renderer
    // object is kept for the next attempt.
    return renderer_->initialize() ? renderer_.get() : nullptr;
}

void WorldRenderer::set_directional_shadow_size(int texels, bool /*depth_16_bits*/) {
    // Stored even when there is no renderer yet, since renderer() passes it on at creation. A
    // request for 512 becomes 1024, and 8192 becomes 4096.
    shadow_size_ = std::clamp(texels, 1024, 4096);
    if (renderer_) renderer_->set_shadow_size(shadow_size_);
}

std::vector<RenderViewport*> WorldRenderer::viewports() {
    std::vector<RenderViewport*> out{&main_view_};
    for (SubViewport* s : subs_) out.push_back(&s->view());
    return out;
}

void WorldRenderer::add_sub_viewport(SubViewport* sub) {
    // Null and repeated registrations are ignored. The pointer is not owned, so a sub-viewport has
    // to be removed before it is destroyed.
    if (sub && std::find(subs_.begin(), subs_.end(), sub) == subs_.end()) subs_.push_back(sub);
}

void WorldRenderer::remove_sub_viewport(SubViewport* sub) {
    subs_.erase(std::remove(subs_.begin(), subs_.end(), sub), subs_.end());
}

void WorldRenderer::clear_dusk(int width_px, int height_px) {
    // A view whose OpenGL widget got no context has nothing to clear.
    if (!QOpenGLContext::currentContext()) return;
    if (!gl_ready_) gl_ready_ = gl_.initializeOpenGLFunctions();
    if (!gl_ready_) return;
    gl_.glViewport(0, 0, width_px, height_px);
    // A scissor left on by earlier drawing would limit the full clear below.
    gl_.glDisable(GL_SCISSOR_TEST);
    // Dusk sky above, sea below: two clears split at the horizon line.
    gl_.glClearColor(0.09f, 0.11f, 0.20f, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so this is the lower two fifths: 432 of 1080 rows.
    gl_.glScissor(0, 0, width_px, height_px * 2 / 5);
    gl_.glClearColor(0.05f, 0.16f, 0.22f, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    gl_.glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::draw_background(int width_px, int height_px) {
    // Without a scene no renderer is even created; a failed one falls back to the same clear.
    GlRenderer* r = scene_ ? renderer() : nullptr;
    if (!r) {
        clear_dusk(width_px, height_px);
        return;
    }
    GlStateGuard guard(r->gl());
    GlRenderer::Output out;
    out.fbo = guard.framebuffer();
    out.width = std::max(width_px, 1);
    out.height = std::max(height_px, 1);
    r->render(*scene_, main_view_, out);
}

void WorldRenderer::draw_sub_viewport(SubViewport& sub, const QRect& rect, int target_height, float opacity) {
    GlRenderer* r = renderer();
    if (!r || rect.isEmpty()) return;
    // Taken before the sub-viewport renders, so the framebuffer read from it below is the
    // caller's.
    GlStateGuard guard(r->gl());
    const unsigned texture = sub.render(*r, rect.size());
    if (!texture) return;
    GlRenderer::Output out;
    out.fbo = guard.framebuffer();
    out.x = rect.x();
    // Flips from a top-left to a bottom-left origin: in a target 1080 high, a rect at y 100 and
    // 200 high starts at 1080 - 100 - 200 = 780.
    out.y = target_height - rect.y() - rect.height();
    out.width = rect.width();
    out.height = rect.height();
    r->blit(texture, out, opacity);
}

QImage WorldRenderer::sub_viewport_image(SubViewport& sub, QSize size) {
    GlRenderer* r = renderer();
    if (!r || size.isEmpty()) return {};
    if (!sub.render(*r, size)) return {};
    return sub.read_back(*r);
}
