#pragma once
// HudTreeLines: the line layer under the hero tree's field: each segment an antialiased 2-px
// line in its colour, drawn in list order. Owned by the tree's field.

#include <QColor>
#include <QPointF>
#include <vector>

#include "ui/controls/control.h"

struct HudTreeSegment {
    QPointF start;
    QPointF finish;
    QColor color;
};

class HudTreeLines : public Control {
    Q_OBJECT
public:
    explicit HudTreeLines(QGraphicsItem* parent = nullptr);

    std::vector<HudTreeSegment> segments;
    // Takes the segments and redraws.
    void set_segments(std::vector<HudTreeSegment> value);

protected:
    void draw(QPainter& painter) override;
};
