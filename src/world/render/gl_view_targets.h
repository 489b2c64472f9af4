#pragma once
// GlViewTargets: the offscreen images one view draws through each frame: the HDR scene (maybe
// multisampled), its resolved copy, the glow levels, and for sub-viewports the final 8-bit
// image the interface shows. Kept in the view between frames and resized when needed.

#include <QOpenGLFunctions_3_3_Core>
#include <array>
#include <memory>

#include "world/render/gl_framebuffer.h"

struct GlViewTargets {
    explicit GlViewTargets(QOpenGLFunctions_3_3_Core* gl)
        : scene(gl), resolved(gl), output(gl),
          glow{GlFramebuffer(gl), GlFramebuffer(gl), GlFramebuffer(gl), GlFramebuffer(gl)},
          glow_tmp{GlFramebuffer(gl), GlFramebuffer(gl), GlFramebuffer(gl), GlFramebuffer(gl)} {}

    void release() {
        scene.release();
        resolved.release();
        output.release();
        for (auto& g : glow) g.release();
        for (auto& g : glow_tmp) g.release();
    }

    GlFramebuffer scene;     // HDR colour and depth, multisampled when the view asks for it
    GlFramebuffer resolved;  // single-sampled HDR colour read by the image passes
    GlFramebuffer output;    // a sub-viewport's finished image (premultiplied 8-bit)
    std::array<GlFramebuffer, 4> glow;
    std::array<GlFramebuffer, 4> glow_tmp;
};
