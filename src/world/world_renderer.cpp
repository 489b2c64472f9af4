#include "world/world_renderer.h"

void WorldRenderer::draw_background(int width_px, int height_px) {
    if (!initialized_) initialized_ = gl_.initializeOpenGLFunctions();
    if (!initialized_) return;
    gl_.glViewport(0, 0, width_px, height_px);
    gl_.glDisable(GL_SCISSOR_TEST);
    // Dusk sky above, sea below: two clears split at the horizon line.
    gl_.glClearColor(0.09f, 0.11f, 0.20f, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glScissor(0, 0, width_px, height_px * 2 / 5);
    gl_.glClearColor(0.05f, 0.16f, 0.22f, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    gl_.glDisable(GL_SCISSOR_TEST);
}
