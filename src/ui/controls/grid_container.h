#pragma once
// GridContainer: child controls in rows of a fixed number of columns, filled row by row. A
// column is as wide as its widest child's minimum and a row as tall as its tallest; columns
// (rows) holding a child with the horizontal (vertical) Expand flag share the spare room.

#include "ui/controls/container.h"

class GridContainer : public Container {
    Q_OBJECT
public:
    explicit GridContainer(int columns = 1, QGraphicsItem* parent = nullptr);

    void set_separation(double h, double v);

protected:
    QSizeF content_minimum_size() const override;
    void sort_children() override;

private:
    struct Tracks {
        std::vector<double> widths, heights;
        std::vector<bool> wide, tall;  // expanding columns and rows
    };
    Tracks measure(const std::vector<Control*>& children) const;

    int columns_;
    double h_sep_ = 4;
    double v_sep_ = 4;
};
