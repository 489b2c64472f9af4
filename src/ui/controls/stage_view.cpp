#include "ui/controls/stage_view.h"

#include <QGraphicsObject>
#include <QGraphicsWidget>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "ui/controls/unhandled_keys.h"
#include "world/view_background.h"

StageView::StageView(QWidget* parent, Viewport viewport) : QGraphicsView(parent) {
    if (viewport == Viewport::OpenGL) {
        auto* gl = new QOpenGLWidget;
        setViewport(gl);
        connect(gl, &QOpenGLWidget::frameSwapped, this, &StageView::frame_swapped);
    }
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scene = new QGraphicsScene(this);
    // The interface's few hundred items move, resize and fade every frame, so the scene's
    // spatial index was rebuilt over and over for the one full-view query each paint makes; a
    // plain walk over the items answers it for less.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    stage_ = add_stage(QSizeF(1920.0, 1080.0), Stage::Fit::Letterbox);
    layout_stage();
}

Stage* StageView::add_stage(QSizeF base_size, Stage::Fit fit, double floor, int order) {
    auto* stage = new Stage(base_size, fit, floor);
    stage->set_z_index(order);
    scene()->addItem(stage);
    stages_.push_back(stage);
    stage->fit_to(viewport()->size());
    return stage;
}

QOpenGLWidget* StageView::gl_viewport() const {
    return qobject_cast<QOpenGLWidget*>(viewport());
}

QImage StageView::grab_frame() {
    QOpenGLWidget* gl = gl_viewport();
    if (!gl) return viewport()->grab().toImage();
    gl->makeCurrent();
    QOpenGLFunctions* f = gl->context()->functions();
    const qreal ratio = gl->devicePixelRatioF();
    const int w = static_cast<int>(gl->width() * ratio);
    const int h = static_cast<int>(gl->height() * ratio);
    QImage image(w, h, QImage::Format_RGBA8888);
    f->glBindFramebuffer(GL_FRAMEBUFFER, gl->defaultFramebufferObject());
    f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    f->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    gl->doneCurrent();
    return image.mirrored();
}

Control* StageView::control_at(QPointF window_px) const {
    // The scene's coordinates are the window's pixels.
    for (QGraphicsItem* item : scene()->items(window_px, Qt::IntersectsItemShape,
                                              Qt::DescendingOrder)) {
        auto* control = dynamic_cast<Control*>(item);
        if (control && control->isVisible() &&
            control->mouse_filter() != Control::MouseFilter::Ignore) {
            return control;
        }
    }
    return nullptr;
}

double StageView::stage_scale(QSizeF viewport, QSizeF stage, double floor) {
    return Stage::scale_for(viewport, stage, floor);
}

void StageView::drawBackground(QPainter* painter, const QRectF& rect) {
    if (!background_) {
        painter->fillRect(rect, Qt::black);
        return;
    }
    const qreal ratio = viewport()->devicePixelRatioF();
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
    scene()->setSceneRect(QRectF(QPointF(0, 0), view_size));
    for (Stage* stage : stages_) stage->fit_to(view_size);
}

namespace {

// An open drop-down list, or any other popup window on the scene, holds the keyboard.
bool popup_has_keyboard(const QGraphicsScene* scene) {
    const QGraphicsItem* focus = scene->focusItem();
    if (!focus || !focus->isWidget()) return false;
    const QGraphicsWidget* window = static_cast<const QGraphicsWidget*>(focus)->window();
    return window && window->windowType() == Qt::Popup;
}

}  // namespace

bool StageView::event(QEvent* event) {
    // Every key press is offered first as a shortcut override, and a list closes on Escape
    // there, before the press itself arrives: whether a popup held the keyboard is noted now.
    if (event->type() == QEvent::ShortcutOverride) popup_took_key_ = popup_has_keyboard(scene());
    return QGraphicsView::event(event);
}

void StageView::keyPressEvent(QKeyEvent* event) {
    // A key pressed in an open popup is the popup's, also when it comes back unaccepted (the
    // Escape that closed a list): no screen behind takes it.
    const bool popup = popup_took_key_ || popup_has_keyboard(scene());
    popup_took_key_ = false;
    event->ignore();
    QGraphicsView::keyPressEvent(event);
    if (event->isAccepted()) return;
    if (popup) {
        event->accept();
        return;
    }
    if (UnhandledKeys::dispatch(*event)) {
        event->accept();
    } else {
        event->ignore();
    }
}
