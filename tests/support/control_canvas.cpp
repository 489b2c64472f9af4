#include "support/control_canvas.h"

ControlCanvas::ControlCanvas(QSize size) : root_(new Control()), canvas_(std::make_shared<CanvasTexture>(size)) {
    scene_.addItem(root_);
    root_->set_size(QSizeF(size));
    canvas_->set_painter([this](QPainter& p, const QSize& s) { paint(p, s); });
}

ControlCanvas::~ControlCanvas() {
    // The canvas may outlive this object inside a billboard: it must not call back into it.
    canvas_->set_painter(nullptr);
}

void ControlCanvas::set_size(QSize size) {
    canvas_->set_size(size);
    root_->set_size(QSizeF(size));
}

void ControlCanvas::paint(QPainter& painter, const QSize& size) {
    // Layout is batched per frame; the picture must show the tree as it stands now.
    Control::run_layout_pass();
    const QRectF area(QPointF(0, 0), QSizeF(size));
    scene_.setSceneRect(area);
    scene_.render(&painter, area, area);
}
