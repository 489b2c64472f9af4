#pragma once
// Container: a control that places its regular child controls itself (boxes, grids, margins,
// centring, scrolling) and whose minimum size follows theirs. Hidden children and items that
// are not controls take no room; internal children keep their anchors. Containers let the
// mouse pass by default.

#include "ui/controls/control.h"

class Container : public Control {
    Q_OBJECT
public:
    explicit Container(QGraphicsItem* parent = nullptr);

protected:
    // Places the children in local_rect(); the layout pass calls it.
    virtual void sort_children() = 0;
    void layout_children() final;
    bool sizes_from_children() const override { return true; }
};
