#pragma once
// GlStateGuard: keeps the renderer from disturbing QPainter. On creation it notes the bound
// framebuffer and the viewport; on destruction it binds them again and puts back the state
// QPainter's GL engine expects (no depth, stencil, scissor or culling, no program or vertex
// array, texture unit 0, default blending and pixel packing).

#include <QOpenGLFunctions_3_3_Core>

class GlStateGuard {
public:
    explicit GlStateGuard(QOpenGLFunctions_3_3_Core* gl);
    ~GlStateGuard();
    GlStateGuard(const GlStateGuard&) = delete;
    GlStateGuard& operator=(const GlStateGuard&) = delete;

    GLuint framebuffer() const { return static_cast<GLuint>(draw_fbo_); }
    // The viewport on entry: x, y, width, height.
    const GLint* viewport() const { return viewport_; }

private:
    QOpenGLFunctions_3_3_Core* gl_;
    GLint draw_fbo_ = 0;
    GLint read_fbo_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
    GLboolean scissor_ = GL_FALSE;
    GLboolean multisample_ = GL_TRUE;
    GLint scissor_box_[4] = {0, 0, 0, 0};
};
