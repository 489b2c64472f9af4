#pragma once
// StageView: the one window of the game. A QGraphicsView whose viewport is a QOpenGLWidget; the
// 3D world draws first as the view's background, and every screen is a tree of items on a
// logical stage (1920x1080 by default) above it, scaled by max(min(w/1920, h/1080), 0.1) and
// centred. Owned by the shell for the whole run.

#include <QGraphicsView>
#include <QImage>
#include <QSizeF>

class QGraphicsObject;
class QOpenGLWidget;
class ViewBackground;

class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(QWidget* parent = nullptr);

    // The item every screen hangs under; its coordinates are stage units.
    QGraphicsObject* stage() const { return stage_; }
    QSizeF stage_size() const { return stage_size_; }
    void set_background(ViewBackground* background) { background_ = background; }
    QOpenGLWidget* gl_viewport() const;
    // The last frame drawn, read back from the viewport's framebuffer (the view's own grab
    // would repaint through the widget's empty paintGL and miss the scene).
    QImage grab_frame();

    // The stage scale for a viewport size: max(min(w / sw, h / sh), 0.1).
    static double stage_scale(QSizeF viewport, QSizeF stage);

signals:
    void frame_swapped();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layout_stage();

    QGraphicsObject* stage_ = nullptr;
    QSizeF stage_size_{1920.0, 1080.0};
    ViewBackground* background_ = nullptr;
};
