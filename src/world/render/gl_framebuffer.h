#pragma once
// GlFramebuffer: one offscreen target of the renderer — a colour texture (HDR or 8-bit) with an
// optional depth buffer, or multisampled renderbuffers that `resolve_into` blits into a plain
// target, or a depth texture alone (the shadow map). Rebuilt by `ensure` when its size or
// format changes; needs the renderer's context current.

#include <QOpenGLFunctions_3_3_Core>

class GlFramebuffer {
public:
    enum class Kind { Color, ColorDepth, Depth };

    explicit GlFramebuffer(QOpenGLFunctions_3_3_Core* gl) : gl_(gl) {}
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)creates the target when anything differs; `samples` > 0 makes it multisampled (colour
    // kinds only), then it has no texture and must be resolved.
    void ensure(Kind kind, int width, int height, GLenum color_format, int samples = 0);
    void bind() const;
    // Blits the colour into `target` (same size), resolving the samples.
    void resolve_into(const GlFramebuffer& target) const;
    void release();

    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    QOpenGLFunctions_3_3_Core* gl_;
    Kind kind_ = Kind::Color;
    GLenum color_format_ = 0;
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    GLuint color_rb_ = 0;
    GLuint depth_rb_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
};
