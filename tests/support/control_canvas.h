#pragma once
// ControlCanvas (a harness of the image tests): a Control tree drawn into a world
// CanvasTexture, so a billboard in the 3D world can show interface controls (a hero's
// nameplate with its panel, icon and name). It
// keeps the tree in a scene of its own, sized to the canvas, and paints it whenever the
// canvas redraws; the canvas uploads the picture only when its pixels changed. The holder
// owns it and builds its controls under `root()`.

#include <QGraphicsScene>
#include <memory>

#include "ui/controls/control.h"
#include "world/render/canvas_texture.h"

class ControlCanvas {
public:
    explicit ControlCanvas(QSize size);
    ~ControlCanvas();
    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    Control* root() const { return root_; }
    const std::shared_ptr<CanvasTexture>& canvas() const { return canvas_; }
    // Resizes the canvas and the root control together.
    void set_size(QSize size);

private:
    void paint(QPainter& painter, const QSize& size);

    QGraphicsScene scene_;
    Control* root_;
    std::shared_ptr<CanvasTexture> canvas_;
};
