#pragma once
// StageView: the one window of the game. A QGraphicsView whose viewport is a QOpenGLWidget; the
// 3D world draws first as the view's background, and every screen is a tree of items on one of
// the stages above it (see Stage): the default one is 1920x1080, letterboxed at scale
// max(min(w/1920, h/1080), 0.1); others of any logical size, widened or in physical pixels,
// are added by the screens that need them. Mouse hit-testing follows each stage's scale; a key
// that no item takes goes to the UnhandledKeys handlers. Owned by the shell for the whole run;
// tests build it with a raster viewport.

#include <QGraphicsView>
#include <QImage>
#include <QSizeF>
#include <vector>

#include "ui/controls/stage.h"

class QOpenGLWidget;
class ViewBackground;

class StageView : public QGraphicsView {
    Q_OBJECT
public:
    enum class Viewport { OpenGL, Raster };
    explicit StageView(QWidget* parent = nullptr, Viewport viewport = Viewport::OpenGL);

    // The default stage, 1920x1080 letterboxed; its coordinates are stage units.
    Stage* stage() const { return stage_; }
    // A further stage drawn at order (its z-value among the stages; the default stage has 0),
    // fitted to the window at once and on every resize. The view owns it.
    Stage* add_stage(QSizeF base_size, Stage::Fit fit, double floor = 0.1, int order = 0);
    void set_background(ViewBackground* background) { background_ = background; }
    // Null with a raster viewport.
    QOpenGLWidget* gl_viewport() const;
    // The last frame drawn, read back from the viewport's framebuffer (the view's own grab
    // would repaint through the widget's empty paintGL and miss the scene).
    QImage grab_frame();

    // The topmost control under a window pixel that takes the mouse (filter Stop or Pass),
    // or null: the control whose tooltip shows there.
    Control* control_at(QPointF window_px) const;

    // The stage scale for a viewport size: max(min(w / sw, h / sh), floor).
    static double stage_scale(QSizeF viewport, QSizeF stage, double floor = 0.1);

signals:
    void frame_swapped();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layout_stage();

    Stage* stage_ = nullptr;
    std::vector<Stage*> stages_;
    ViewBackground* background_ = nullptr;
    // A popup held the keyboard when the key press now arriving was offered as a shortcut.
    bool popup_took_key_ = false;
};
