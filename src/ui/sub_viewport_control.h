#pragma once
// SubViewportControl: an interface item that shows a 3D view of its own (`SubViewport`: own
// scene, camera, environment, transparent or opaque background) at its place and z in the
// item tree. It renders the view when it is painted, so a hidden control renders nothing: on a
// GL painter it draws the view's texture in native painting, on any other painter (an image
// of the tree) it draws the view read back into an image, when a GL context is current. It
// owns its sub-viewport and registers it with the world renderer for the graphics presets.

#include <QGraphicsObject>
#include <QSizeF>
#include <memory>

class SubViewport;
class WorldRenderer;

class SubViewportControl : public QGraphicsObject {
    Q_OBJECT
public:
    SubViewportControl(WorldRenderer* world, QSizeF size, QGraphicsItem* parent = nullptr);
    ~SubViewportControl() override;

    SubViewport& viewport() { return *viewport_; }
    QSizeF size() const { return size_; }
    void set_size(QSizeF size);

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    WorldRenderer* world_;
    std::unique_ptr<SubViewport> viewport_;
    QSizeF size_;
};
