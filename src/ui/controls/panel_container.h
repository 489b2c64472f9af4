#pragma once
// PanelContainer: a container drawn with a surface that lays every child over its rect less
// the surface's content margins.

#include "ui/controls/container.h"
#include "ui/paint/surface.h"

class PanelContainer : public Container {
    Q_OBJECT
public:
    explicit PanelContainer(const Surface& surface = {}, QGraphicsItem* parent = nullptr);

    const Surface& surface() const { return surface_; }
    void set_surface(const Surface& surface);

protected:
    QSizeF content_minimum_size() const override;
    void sort_children() override;
    void draw(QPainter& painter) override;

private:
    Surface surface_;
};
