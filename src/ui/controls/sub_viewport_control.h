#pragma once
// SubViewportControl: a control that shows a 3D view of its own (`SubViewport`: own scene,
// camera, environment, transparent or opaque background) over its rect, at its place and z in
// the control tree. It renders the view when it is drawn, so a hidden control renders nothing:
// on a GL painter it draws the view's texture in native painting, on any other painter (an
// image of the tree) it draws the view read back into an image, when a GL context is current.
// It owns its sub-viewport and registers it with the world renderer, so the graphics presets
// reach it among the renderer's views.

#include <memory>

#include "ui/controls/control.h"

class SubViewport;
class WorldRenderer;

class SubViewportControl : public Control {
    Q_OBJECT
public:
    explicit SubViewportControl(WorldRenderer* world, QGraphicsItem* parent = nullptr);
    // A view that fills `parent` and lets the mouse through to it, as a preview's 3D picture
    // does; `parent` keeps its size in step.
    static SubViewportControl* add_filling(Control& parent, WorldRenderer* world, const QString& name);
    ~SubViewportControl() override;

    SubViewport& viewport() { return *viewport_; }

protected:
    void draw(QPainter& painter) override;

private:
    WorldRenderer* world_;
    std::unique_ptr<SubViewport> viewport_;
};
