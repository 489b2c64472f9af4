#pragma once
// UiHarness: the offscreen bench of every UI test. It builds a StageView with a raster
// viewport at a given window size (its default stage 1920x1080 letterboxed; add_stage for
// others), steps the frame clock, sends mouse and key input at window pixels through the
// view as the window system would, finds controls by name, and renders the scene to a QImage
// that save() writes under build/screenshots/. The font is one fixed file (Noto Sans) so
// text measures the same everywhere. Creating a harness resets the frame clock and the key
// handlers; destroying it resets them again.

#include <QEvent>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>

#include "ui/controls/stage_view.h"

class Control;

class UiHarness {
public:
    explicit UiHarness(QSize window = QSize(1920, 1080));
    ~UiHarness();

    StageView& view() { return *view_; }
    Stage* stage() { return view_->stage(); }
    Stage* add_stage(QSizeF base, Stage::Fit fit, double floor = 0.1, int order = 0) {
        return view_->add_stage(base, fit, floor, order);
    }
    void resize(QSize window);
    QSize window() const { return view_->viewport()->size(); }

    // Ticks the frame clock `frames` times by `seconds` each.
    void step(int frames = 1, double seconds = 1.0 / 60.0);

    // Mouse input at window pixels.
    void move(QPointF window_px);
    void press(QPointF window_px, Qt::MouseButton button = Qt::LeftButton);
    void release(QPointF window_px, Qt::MouseButton button = Qt::LeftButton);
    void click(QPointF window_px, Qt::MouseButton button = Qt::LeftButton);
    void wheel(QPointF window_px, int delta_y);
    // A key press and release on the window.
    void key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The window pixel of a point in a control's own coordinates (its centre by default).
    static QPointF window_point(const Control* control, QPointF local = QPointF(-1, -1));

    // The first control named name on any stage.
    Control* find(const QString& name);
    template <typename T>
    T* find_as(const QString& name) {
        return dynamic_cast<T*>(find(name));
    }

    // The scene as the window shows it, over a background colour.
    QImage render(const QColor& background = QColor(0x10, 0x12, 0x14));
    // Writes the image to build/screenshots/<file_name>; returns the path, empty on failure.
    static QString save(const QImage& image, const QString& file_name);

    // Loads the fixed font file and makes it the interface's family list (once per process).
    static void use_fixed_font();

private:
    void send_mouse(QEvent::Type type, QPointF window_px, Qt::MouseButton button,
                    Qt::MouseButtons buttons);

    std::unique_ptr<StageView> view_;
    Qt::MouseButtons held_ = Qt::NoButton;
};
