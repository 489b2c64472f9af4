/*
 * Captures part of the OpenGL state when a guard is constructed and puts the context into a known
 * shape when it is destroyed. Framebuffers, viewport, scissor and multisampling go back to their
 * captured values, while the other state set here gets fixed constants. Both ends call through the
 * same function table, so the same context must be current at construction and destruction.
 */
#include "world/render/gl_state_guard.h"

GlStateGuard::GlStateGuard(QOpenGLFunctions_3_3_Core* gl) : gl_(gl) {
    gl_->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_fbo_);
    gl_->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_fbo_);
    gl_->glGetIntegerv(GL_VIEWPORT, viewport_);
    scissor_ = gl_->glIsEnabled(GL_SCISSOR_TEST);
    multisample_ = gl_->glIsEnabled(GL_MULTISAMPLE);
    gl_->glGetIntegerv(GL_SCISSOR_BOX, scissor_box_);
}

GlStateGuard::~GlStateGuard() {
    gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_fbo_));
    gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_fbo_));
    gl_->glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    // From here to the pixel packing nothing was captured: earlier values are replaced, not
    // restored.
    gl_->glUseProgram(0);
    gl_->glBindVertexArray(0);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl_->glActiveTexture(GL_TEXTURE0);
    gl_->glBindTexture(GL_TEXTURE_2D, 0);
    gl_->glDisable(GL_DEPTH_TEST);
    gl_->glDepthMask(GL_TRUE);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glFrontFace(GL_CCW);
    gl_->glDisable(GL_STENCIL_TEST);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->glEnable(GL_BLEND);
    gl_->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (multisample_) {
        gl_->glEnable(GL_MULTISAMPLE);
    } else {
        gl_->glDisable(GL_MULTISAMPLE);
    }
    if (scissor_) {
        gl_->glEnable(GL_SCISSOR_TEST);
    } else {
        gl_->glDisable(GL_SCISSOR_TEST);
    }
    // The box is separate from the enable flag, so it is restored even when the test is off.
    gl_->glScissor(scissor_box_[0], scissor_box_[1], scissor_box_[2], scissor_box_[3]);
}
