/*
 * Fills the local rect with the tinted colour; a new colour asks for a repaint but no layout.
 */
#include "ui/controls/color_rect.h"

#include <QPainter>

ColorRect::ColorRect(const QColor& colour, QGraphicsItem* parent)
    : Control(parent), colour_(colour) {}

void ColorRect::set_colour(const QColor& colour) {
    colour_ = colour;
    update();
}

void ColorRect::draw(QPainter& painter) { painter.fillRect(local_rect(), tint(colour_)); }
