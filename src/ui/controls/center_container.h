#pragma once
// CenterContainer: keeps every child control at its minimum size in the middle of its rect.

#include "ui/controls/container.h"

class CenterContainer : public Container {
    Q_OBJECT
public:
    explicit CenterContainer(QGraphicsItem* parent = nullptr) : Container(parent) {}

protected:
    QSizeF content_minimum_size() const override;
    void sort_children() override;
};
