/*
 * Builds a context, an offscreen surface and a framebuffer once, then draws all frames into that
 * framebuffer. `frame` and `draw` share `paint`, which makes the context current, lets the world
 * draw with raw GL and then puts the items over it. `ok_` turns true only at the constructor's
 * last step, so after an early return `frame` gives a null image and `draw` does nothing.
 */
#include "support/gl_harness.h"

#include <QDir>
#include <QGraphicsScene>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QSurfaceFormat>

#include "world/world_renderer.h"

GlHarness::GlHarness(QSize size) : size_(size) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    QSurfaceFormat format = WorldRenderer::surface_format();
    format.setStencilBufferSize(8);
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(format);
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(format);
    if (!context_->create() || !context_->makeCurrent(surface_.get())) return;
    const QSurfaceFormat got = context_->format();
    // `create` may succeed with a lower version than requested, so the real one is checked: 3.2
    // gives 32 and is refused, 4.0 gives 40 and passes.
    if (got.majorVersion() * 10 + got.minorVersion() < 33) return;
    QOpenGLFramebufferObjectFormat fbo_format;
    fbo_format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    fbo_ = std::make_unique<QOpenGLFramebufferObject>(size_, fbo_format);
    ok_ = fbo_->isValid();
}

GlHarness::~GlHarness() {
    // The paint device and framebuffer own GL objects, which must be freed with their context
    // current.
    if (context_ && surface_) context_->makeCurrent(surface_.get());
    device_.reset();
    fbo_.reset();
}

void GlHarness::make_current() {
    if (context_) context_->makeCurrent(surface_.get());
}

QImage GlHarness::frame(WorldRenderer& world, QGraphicsScene* overlay) {
    if (!ok_) return {};
    paint(world, overlay);
    QImage image = fbo_->toImage();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void GlHarness::draw(WorldRenderer& world, QGraphicsScene* overlay) {
    if (!ok_) return;
    paint(world, overlay);
    // Without this wait a benchmark would time little more than queuing the commands.
    context_->functions()->glFinish();
}

void GlHarness::paint(WorldRenderer& world, QGraphicsScene* overlay) {
    make_current();
    fbo_->bind();
    if (!device_) device_ = std::make_unique<QOpenGLPaintDevice>(size_);
    QPainter painter(device_.get());
    painter.beginNativePainting();
    world.draw_background(size_.width(), size_.height());
    painter.endNativePainting();
    if (overlay) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // Equal source and target rectangles map one scene unit to one pixel.
        overlay->render(&painter, QRectF(QPointF(0, 0), QSizeF(size_)), QRectF(QPointF(0, 0), QSizeF(size_)));
    }
    painter.end();
}

QString GlHarness::save(const QImage& image, const QString& file_name) {
    const QString dir = QStringLiteral(VARNHOLT_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + file_name;
    image.save(path);
    return path;
}
