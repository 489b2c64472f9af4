/*
 * Manages one offscreen render target whose attachments depend on its kind and sample count: a
 * depth texture, multisampled renderbuffers, or a colour texture with optional depth. ensure is
 * meant to be called freely, as it reallocates only when the request differs from what is stored;
 * bind then directs drawing into the target, and resolve_into copies a multisampled one into
 * another that can be sampled. All of it needs a current GL context.
 */
#include "world/render/gl_framebuffer.h"

#include <QOpenGLContext>

#include "core/console.h"

GlFramebuffer::~GlFramebuffer() {
    // GL objects can only be deleted while a context is current, so without one the calls are
    // skipped.
    if (QOpenGLContext::currentContext()) release();
}

void GlFramebuffer::release() {
    if (fbo_) gl_->glDeleteFramebuffers(1, &fbo_);
    if (texture_) gl_->glDeleteTextures(1, &texture_);
    if (color_rb_) gl_->glDeleteRenderbuffers(1, &color_rb_);
    if (depth_rb_) gl_->glDeleteRenderbuffers(1, &depth_rb_);
    // Zeroed names make a second release harmless and force the next ensure to build again, since
    // it tests fbo_ first.
    fbo_ = texture_ = color_rb_ = depth_rb_ = 0;
    width_ = height_ = 0;
}

void GlFramebuffer::ensure(Kind kind, int width, int height, GLenum color_format, int samples) {
    // A zero-sized attachment would leave the framebuffer incomplete, as with a window shrunk to
    // nothing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // This has to come before the comparison: samples_ holds 0 for a depth target, so a request
    // with 4 would otherwise never match and would reallocate on each call.
    if (kind == Kind::Depth) samples = 0;
    if (fbo_ && kind == kind_ && width == width_ && height == height_ &&
        color_format == color_format_ && samples == samples_) {
        return;
    }
    release();
    kind_ = kind;
    width_ = width;
    height_ = height;
    color_format_ = color_format;
    samples_ = samples;

    gl_->glGenFramebuffers(1, &fbo_);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (kind == Kind::Depth) {
        gl_->glGenTextures(1, &texture_);
        gl_->glBindTexture(GL_TEXTURE_2D, texture_);
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0,
                          GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With compare mode on, a shadow sampler gets the result of the depth test, 1 where the
        // reference is at or below the stored depth, instead of the depth itself.
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        // There is no colour attachment, so drawing and reading colour are switched off; some
        // drivers call the framebuffer incomplete otherwise.
        gl_->glDrawBuffer(GL_NONE);
        gl_->glReadBuffer(GL_NONE);
    } else if (samples > 0) {
        // Renderbuffers cannot be sampled in a shader, so texture_ stays 0 on this path and the
        // picture has to go through resolve_into first.
        gl_->glGenRenderbuffers(1, &color_rb_);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, color_rb_);
        gl_->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, color_format, width, height);
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_rb_);
        if (kind == Kind::ColorDepth) {
            gl_->glGenRenderbuffers(1, &depth_rb_);
            gl_->glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
            // The depth buffer needs the same sample count as the colour buffer, or the
            // framebuffer is incomplete.
            gl_->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
        }
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    } else {
        gl_->glGenTextures(1, &texture_);
        gl_->glBindTexture(GL_TEXTURE_2D, texture_);
        // No pixels are uploaded here, as the data pointer is null; the type only has to be one
        // that suits the float or byte format.
        const bool hdr = color_format == GL_RGBA16F || color_format == GL_R11F_G11F_B10F;
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(color_format), width, height, 0, GL_RGBA,
                          hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        if (kind == Kind::ColorDepth) {
            gl_->glGenRenderbuffers(1, &depth_rb_);
            gl_->glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
            gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
            gl_->glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
    }
    gl_->glBindTexture(GL_TEXTURE_2D, 0);
    // The new framebuffer is still bound here and stays so on return, while the early return above
    // leaves the binding alone, so callers should use bind rather than count on either.
    const GLenum status = gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        console::warn("Renderer: an offscreen target of " + std::to_string(width) + "x" +
                      std::to_string(height) + " is incomplete (status " + std::to_string(status) + ")");
    }
}

void GlFramebuffer::bind() const {
    // The viewport is separate GL state that does not follow the framebuffer, so it is set along
    // with it.
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_->glViewport(0, 0, width_, height_);
}

void GlFramebuffer::resolve_into(const GlFramebuffer& target) const {
    gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo_);
    // Only colour is copied, not depth. A multisampled source requires both rectangles to be the
    // same size, so the target should be ensured with equal dimensions beforehand.
    gl_->glBlitFramebuffer(0, 0, width_, height_, 0, 0, target.width_, target.height_,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Framebuffer 0 is left bound, so whatever draws next has to bind its own target.
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
