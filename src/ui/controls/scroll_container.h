#pragma once
// ScrollContainer: a clipped window onto child controls larger than itself. On a scrolling
// axis a child is as large as its minimum (and at least the window); on a fixed axis it
// fills the window, and the container's own minimum on that axis follows it. The wheel
// scrolls the vertical axis (the horizontal one when only that scrolls); a thin bar on the
// edge shows the position and can be dragged.

#include "ui/controls/container.h"

class ScrollContainer : public Container {
    Q_OBJECT
public:
    explicit ScrollContainer(QGraphicsItem* parent = nullptr);

    // The bar lies over the content's edge, this thick; content that must stay readable
    // keeps this much room free on that side.
    static constexpr double BAR_THICKNESS = 8.0;

    void set_scroll_enabled(bool horizontal, bool vertical);
    bool h_scroll_enabled() const { return h_enabled_; }
    bool v_scroll_enabled() const { return v_enabled_; }

    // The offset of the content (0 at the top left), kept within [0, max_scroll()].
    QPointF scroll() const { return scroll_; }
    void set_scroll(QPointF scroll);
    double scroll_v() const { return scroll_.y(); }
    void set_scroll_v(double y) { set_scroll(QPointF(scroll_.x(), y)); }
    QPointF max_scroll() const;
    QSizeF content_size() const { return content_; }
    // Scrolls the least that shows the descendant's whole rect (its top left when too big).
    void ensure_visible(Control* descendant);
    void set_bar_colour(const QColor& colour);
    // The bar's look beyond the thumb colour: a track behind the thumb (transparent for
    // none), the thumb's colour while the mouse is over the bar, and the thumb's least
    // thickness across the bar.
    void set_bar_style(const QColor& track, const QColor& hover, double thumb_thickness);

signals:
    void scrolled();

protected:
    QSizeF content_minimum_size() const override;
    void sort_children() override;
    bool take_wheel(QGraphicsSceneWheelEvent* event) override;

private:
    class Bar;
    void place_content();

    bool h_enabled_ = true;
    bool v_enabled_ = true;
    QPointF scroll_{0, 0};
    QSizeF content_{0, 0};
    double wheel_step_ = 48.0;
    Bar* v_bar_ = nullptr;
    Bar* h_bar_ = nullptr;
};
