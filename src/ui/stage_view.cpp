/*
 * Shows a scaled, centred item tree over a background drawn with raw OpenGL in the same viewport.
 * The constructor sets up the GL viewport, the scene and the root item; after that, a resize runs
 * layout_stage, which recomputes the root's scale and offset. Screens under the root therefore
 * keep working in stage units whatever the window size.
 */
#include "ui/stage_view.h"

#include <QGraphicsObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "world/view_background.h"

namespace {

// An empty item that only carries the stage transform for its children.
class StageRoot : public QGraphicsObject {
public:
    // The root paints nothing itself; its children are still drawn, as an item does not clip them
    // unless told to.
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

}  // namespace

StageView::StageView(QWidget* parent) : QGraphicsView(parent) {
    auto* viewport = new QOpenGLWidget;
    setViewport(viewport);
    connect(viewport, &QOpenGLWidget::frameSwapped, this, &StageView::frame_swapped);
    // A QOpenGLWidget viewport does not support partial updates, so the whole view is redrawn each
    // time.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    stage_ = new StageRoot;
    scene->addItem(stage_);
    // Comes last because it uses both the scene and stage_.
    layout_stage();
}

QOpenGLWidget* StageView::gl_viewport() const {
    // The cast is unchecked and holds only while the viewport is the one set in the constructor.
    return static_cast<QOpenGLWidget*>(viewport());
}

QImage StageView::grab_frame() {
    QOpenGLWidget* gl = gl_viewport();
    gl->makeCurrent();
    QOpenGLFunctions* f = gl->context()->functions();
    const qreal ratio = gl->devicePixelRatioF();
    const int w = static_cast<int>(gl->width() * ratio);
    // The framebuffer is in device pixels: a 960x540 widget at ratio 1.5 is read as 1440x810.
    const int h = static_cast<int>(gl->height() * ratio);
    QImage image(w, h, QImage::Format_RGBA8888);
    f->glBindFramebuffer(GL_FRAMEBUFFER, gl->defaultFramebufferObject());
    f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    f->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    gl->doneCurrent();
    // OpenGL returns the bottom row first, so the image is flipped vertically.
    return image.mirrored();
}

double StageView::stage_scale(QSizeF viewport, QSizeF stage) {
    // Avoids dividing by zero for an empty stage. The 0.1 floor below keeps the transform
    // invertible when the viewport has no size.
    if (stage.width() <= 0 || stage.height() <= 0) return 1.0;
    return std::max(std::min(viewport.width() / stage.width(), viewport.height() / stage.height()),
                    0.1);
}

void StageView::drawBackground(QPainter* painter, const QRectF& rect) {
    if (!background_) {
        painter->fillRect(rect, Qt::black);
        return;
    }
    const qreal ratio = viewport()->devicePixelRatioF();
    // Raw GL calls must stay between these two calls, which let QPainter flush its work and then
    // restore its own GL state.
    painter->beginNativePainting();
    background_->draw_background(static_cast<int>(viewport()->width() * ratio),
                                 static_cast<int>(viewport()->height() * ratio));
    painter->endNativePainting();
}

void StageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    layout_stage();
}

void StageView::layout_stage() {
    const QSizeF view_size = viewport()->size();
    // One scene unit equals one viewport pixel. For a 1280x1024 view the scale is min(0.667,
    // 0.948) = 0.667, so the stage is 1280x720 and sits at (0, 152).
    scene()->setSceneRect(QRectF(QPointF(0, 0), view_size));
    const double scale = stage_scale(view_size, stage_size_);
    stage_->setScale(scale);
    stage_->setPos((view_size.width() - stage_size_.width() * scale) / 2.0,
                   (view_size.height() - stage_size_.height() * scale) / 2.0);
}
