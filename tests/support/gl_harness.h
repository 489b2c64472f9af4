#pragma once
// GlHarness: an offscreen OpenGL 3.3 core context for the renderer's tests, under Xvfb (or any
// X display). `frame` draws one frame as the stage view does — the world as background in
// native painting, then a tree of 2D items over it — and reads it back. Tests skip when there
// is no display (`GL_HARNESS_OR_SKIP`).

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QGraphicsScene;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QOpenGLPaintDevice;
class WorldRenderer;

class GlHarness {
public:
    explicit GlHarness(QSize size = QSize(640, 360));
    ~GlHarness();

    // True when a display is there and the context is 3.3 core or better.
    bool ok() const { return ok_; }
    QSize size() const { return size_; }
    void make_current();

    // One frame: `world` as background, then `overlay` (if any) painted over the whole frame.
    QImage frame(WorldRenderer& world, QGraphicsScene* overlay = nullptr);
    // The same frame without reading it back; waits until the GL work is done (benchmarks).
    void draw(WorldRenderer& world, QGraphicsScene* overlay = nullptr);
    // Saves under build/screenshots/ and returns the path.
    static QString save(const QImage& image, const QString& file_name);

private:
    void paint(WorldRenderer& world, QGraphicsScene* overlay);

    QSize size_;
    bool ok_ = false;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    // Kept from frame to frame, as a window's GL widget keeps its own: the paint engine lives
    // with the device, and what it keeps between frames (the tessellation of a path it has
    // filled before) is keyed by the engine.
    std::unique_ptr<QOpenGLPaintDevice> device_;
};

// Declares `harness` of `size`, or skips the test without a usable display.
#define GL_HARNESS_OR_SKIP(harness, size)                                        \
    GlHarness harness(size);                                                     \
    if (!harness.ok()) GTEST_SKIP() << "no display with OpenGL 3.3 core (DISPLAY unset?)"
