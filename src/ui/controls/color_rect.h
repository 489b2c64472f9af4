/*
 * The colour is stored untinted and self-modulate is applied at each draw, so colour() returns
 * exactly what was set.
 */
#pragma once
// ColorRect: a control filled with one colour.

#include "ui/controls/control.h"

class ColorRect : public Control {
    Q_OBJECT
public:
    explicit ColorRect(const QColor& colour = Qt::white, QGraphicsItem* parent = nullptr);

    QColor colour() const { return colour_; }
    void set_colour(const QColor& colour);

protected:
    void draw(QPainter& painter) override;

private:
    QColor colour_;
};
