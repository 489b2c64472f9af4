/*
 * Places a 3D view inside the 2D control tree. Drawing turns the control's rect into device
 * pixels, then takes one of two routes: straight into the painter's GL target, or through an image
 * for other paint devices.
 */
#include "ui/controls/sub_viewport_control.h"

#include <QOpenGLContext>
#include <QPaintEngine>
#include <QPainter>

#include "world/render/sub_viewport.h"
#include "world/world_renderer.h"

SubViewportControl::SubViewportControl(WorldRenderer* world, QGraphicsItem* parent)
    : Control(parent), world_(world), viewport_(std::make_unique<SubViewport>()) {
    if (world_) world_->add_sub_viewport(viewport_.get());
}

SubViewportControl::~SubViewportControl() {
    // Runs before viewport_ is destroyed, so the renderer lets go of the view while it still
    // exists. The renderer must outlive this control.
    if (world_) world_->remove_sub_viewport(viewport_.get());
}

void SubViewportControl::draw(QPainter& painter) {
    if (!world_ || size().isEmpty()) return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRectF device = painter.deviceTransform().mapRect(local_rect());
    // At ratio 2 a mapped rect at (10, 20) sized 100x50 becomes pixels (20, 40) sized 200x100;
    // fractions round outwards.
    const QRect pixels = QRectF(device.topLeft() * ratio, device.size() * ratio).toAlignedRect();
    if (pixels.isEmpty()) return;
    const bool gl_painter = painter.paintEngine() &&
                            painter.paintEngine()->type() == QPaintEngine::OpenGL2 &&
                            QOpenGLContext::currentContext();
    if (gl_painter) {
        const int target_height = static_cast<int>(painter.device()->height() * ratio);
        // The bracket lets the painter flush its pending work first and restore its own GL state
        // afterwards.
        painter.beginNativePainting();
        world_->draw_sub_viewport(*viewport_, pixels, target_height, static_cast<float>(painter.opacity()));
        painter.endNativePainting();
        return;
    }
    const QImage image = world_->sub_viewport_image(*viewport_, pixels.size());
    if (!image.isNull()) painter.drawImage(local_rect(), image);
}

SubViewportControl* SubViewportControl::add_filling(Control& parent, WorldRenderer* world, const QString& name) {
    auto* view = new SubViewportControl(world);
    view->setObjectName(name);
    view->set_mouse_filter(MouseFilter::Ignore);
    view->set_full_rect();
    parent.add_child(view);
    view->set_size(parent.size());
    return view;
}
