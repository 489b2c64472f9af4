/*
 * Paints a stone disc with a lit inlay and holds one child picture above it. Mouse drags and wheel
 * steps both feed a single angle in radians, and a repaint turns it into the groove positions and
 * the direction of the light. The picture itself never turns; it changes when a different hero id
 * is shown.
 */
#include "ui/menu/menu_library_stand.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <cmath>

#include "ui/assets.h"
#include "ui/image_rect.h"
#include "ui/menu/menu_skin.h"

MenuLibraryStand::MenuLibraryStand(QGraphicsItem* parent) : Control(parent) {
    setObjectName("LibraryHeroModel");
    set_mouse_filter(MouseFilter::Stop);
    setAcceptedMouseButtons(Qt::LeftButton);
    figure_ = new ImageRect;
    figure_->setObjectName("LibraryHeroFigure");
    figure_->set_ignore_image_size(true);
    figure_->set_stretch(ImageRect::Stretch::KeepAspect);
    figure_->set_mouse_filter(MouseFilter::Ignore);
    add_child(figure_);
}

void MenuLibraryStand::show_hero(const QString& id) {
    // shown_ starts empty, so an empty id passed first also returns here, leaving the count at 0.
    if (id == shown_) return;
    shown_ = id;
    ++builds_;
    figure_->set_image(Assets::portrait(id.toStdString()));
    update();
}

void MenuLibraryStand::layout_children() {
    const QRectF r = local_rect();
    // On a 1000 by 800 stand the side is min(620, 496) = 496, so the square spans y 118 to 614 and
    // ends 26 above the disc's centre at 640.
    const double side = std::min(r.width() * 0.62, r.height() * 0.62);
    figure_->set_rect(QRectF((r.width() - side) / 2, r.height() * 0.78 - side - 10, side, side));
}

void MenuLibraryStand::draw(QPainter& painter) {
    const QRectF r = local_rect();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF foot(r.width() / 2, r.height() * 0.8);
    QRadialGradient glow(QPointF(r.width() / 2, r.height() * 0.45), r.height() * 0.55);
    glow.setColorAt(0, QColor(0x2f, 0x46, 0x4b, 120));
    glow.setColorAt(1, QColor(0x2f, 0x46, 0x4b, 0));
    painter.fillRect(r, glow);
    const double rx = std::min(260.0, r.width() * 0.3), ry = rx * 0.2;
    // Foot and top of the stone disc.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x25, 0x2e, 0x2e));
    painter.drawEllipse(foot + QPointF(0, 14), rx * 1.04, ry * 1.04);
    painter.setBrush(QColor(0x1d, 0x27, 0x23));
    painter.drawEllipse(foot, rx, ry);
    // The inlay rings and twelve grooves; the turn moves the light along the outer ring.
    QConicalGradient sheen(foot, -angle_ * 180.0 / M_PI);
    sheen.setColorAt(0, QColor(0xcc, 0xb5, 0x7e, 230));
    sheen.setColorAt(0.5, QColor(0x66, 0x58, 0x37, 160));
    sheen.setColorAt(1, QColor(0xcc, 0xb5, 0x7e, 230));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(sheen), 2.0));
    painter.drawEllipse(foot, rx * 0.9, ry * 0.9);
    painter.setPen(QPen(QColor(0x66, 0x58, 0x37), 1.0));
    painter.drawEllipse(foot, rx * 0.7, ry * 0.7);
    painter.setPen(QPen(QColor(0x24, 0x2f, 0x2e), 1.4));
    for (int i = 0; i < 12; ++i) {
        // Grooves sit 30 degrees apart and are squashed by ry, so they stay between the rings at
        // 0.7 and 0.9.
        const double a = angle_ + i * M_PI / 6;
        const QPointF dir(std::cos(a) * rx, std::sin(a) * ry);
        painter.drawLine(foot + dir * 0.71, foot + dir * 0.89);
    }
}

void MenuLibraryStand::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return Control::mousePressEvent(event);
    dragging_ = true;
    event->accept();
}

void MenuLibraryStand::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!dragging_) return;
    // Radians per unit moved: dragging 100 units to the right adds 1.
    angle_ += DRAG_RATE * (event->pos().x() - event->lastPos().x());
    update();
    event->accept();
}

void MenuLibraryStand::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    event->accept();
}

bool MenuLibraryStand::take_wheel(QGraphicsSceneWheelEvent* event) {
    angle_ += event->delta() < 0 ? WHEEL_STEP : -WHEEL_STEP;
    update();
    return true;
}
