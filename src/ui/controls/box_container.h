#pragma once
// BoxContainer: a row (horizontal) or column (vertical) of child controls with a gap between
// them. Each child gets at least its minimum length; children with the Expand flag on the box
// axis share the spare length by their stretch ratios; without any, the alignment places the
// run at the start, centre or end. Across the axis each child fits its cell by its flags.

#include "ui/controls/container.h"

class BoxContainer : public Container {
    Q_OBJECT
public:
    enum class Alignment { Begin, Center, End };

    explicit BoxContainer(Qt::Orientation orientation, double separation = 8,
                          QGraphicsItem* parent = nullptr);

    bool vertical() const { return orientation_ == Qt::Vertical; }
    void set_separation(double separation);
    Alignment alignment() const { return alignment_; }
    void set_alignment(Alignment alignment);

protected:
    QSizeF content_minimum_size() const override;
    void sort_children() override;

private:
    Qt::Orientation orientation_;
    double separation_;
    Alignment alignment_ = Alignment::Begin;
};
