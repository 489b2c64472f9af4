/*
 * Shows children through a clipped view and moves them by a shared scroll offset. Layout sizes the
 * children and records the content's extent, from which the scroll limits and the bars' thumbs are
 * derived. Wheel, thumb drags and ensure_visible all go through set_scroll, which clamps, moves
 * the children and emits scrolled. Layout can also pull the offset back, but without that signal.
 */
#include "ui/controls/scroll_container.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <algorithm>

// The position bar of one axis; dragging its thumb scrolls.
class ScrollContainer::Bar : public Control {
public:
    Bar(ScrollContainer* owner, Qt::Orientation orientation)
        : Control(nullptr), owner_(owner), orientation_(orientation) {
        setZValue(1);  // above the content
        // A hover colour of the thumb needs a repaint when the mouse comes and goes.
        connect(this, &Control::mouse_entered, this, [this] { update(); });
        connect(this, &Control::mouse_exited, this, [this] { update(); });
        if (orientation == Qt::Vertical) {
            // Anchored to the whole right edge and reaching THICKNESS inwards, so the bar follows
            // a resize by itself; the horizontal one does the same along the bottom.
            set_anchors(1, 0, 1, 1, QMarginsF(-THICKNESS, 0, 0, 0));
        } else {
            set_anchors(0, 1, 1, 1, QMarginsF(0, -THICKNESS, 0, 0));
        }
    }

    QColor colour{0xaa, 0xb0, 0xb6, 150};
    QColor track_colour{0, 0, 0, 0};
    QColor hover_colour{0, 0, 0, 0};  // transparent: the thumb keeps its colour
    double thumb_thickness = THICKNESS - 4;

    // Computes the thumb from the owner's current state, so there is no stored copy to keep in
    // step. With a view and track of 200 and content of 800 the thumb is 50 long; at scroll 300 of
    // 600 it starts at 75, halfway along its 150 of free travel.
    QRectF thumb() const {
        const bool v = orientation_ == Qt::Vertical;
        const double view = v ? owner_->size().height() : owner_->size().width();
        const double content = v ? owner_->content_.height() : owner_->content_.width();
        const double track = v ? size().height() : size().width();
        // An empty rectangle means there is nothing to scroll; drawing and pressing both test for
        // it.
        if (content <= view || content <= 0.0) return {};
        // Very long content would shrink the thumb too far to grab, so its length has a floor.
        const double length = std::max(MIN_THUMB, track * view / content);
        const double max = v ? owner_->max_scroll().y() : owner_->max_scroll().x();
        const double at = v ? owner_->scroll_.y() : owner_->scroll_.x();
        const double start = max > 0.0 ? (track - length) * at / max : 0.0;
        const double across = std::clamp(thumb_thickness, 1.0, THICKNESS);
        const double inset = (THICKNESS - across) / 2.0;
        return v ? QRectF(inset, start, across, length) : QRectF(start, inset, length, across);
    }

protected:
    void draw(QPainter& painter) override {
        const QRectF t = thumb();
        if (t.isEmpty()) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (track_colour.alpha() > 0) painter.fillRect(local_rect(), tint(track_colour));
        const bool lit = is_hovered() && hover_colour.alpha() > 0;
        painter.setBrush(tint(lit ? hover_colour : colour));
        painter.drawRoundedRect(t, t.width() / 2.0 < t.height() / 2.0 ? t.width() / 2.0
                                                                      : t.height() / 2.0,
                                2.0);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        const QRectF t = thumb();
        if (t.isEmpty() || !t.contains(event->pos())) {
            // Ignoring a press beside the thumb lets the scene offer it to the item below, and no
            // drag begins.
            event->ignore();
            return;
        }
        // Both starting points are kept, and each move is measured from them. Dragging past an end
        // and back therefore returns to the same place, with no error building up.
        drag_from_ = event->pos();
        scroll_from_ = owner_->scroll_;
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override {
        const bool v = orientation_ == Qt::Vertical;
        const QRectF t = thumb();
        // The distance the thumb can travel, which stands for the whole scroll range.
        const double track = (v ? size().height() : size().width()) -
                             (v ? t.height() : t.width());
        if (track <= 0.0) return;
        const double moved = v ? event->pos().y() - drag_from_.y()
                               : event->pos().x() - drag_from_.x();
        const QPointF max = owner_->max_scroll();
        QPointF s = scroll_from_;
        if (v) {
            // With 150 of travel for a range of 600, a drag of 15 scrolls by 60. Values beyond the
            // ends are clamped by set_scroll.
            s.setY(scroll_from_.y() + moved * max.y() / track);
        } else {
            s.setX(scroll_from_.x() + moved * max.x() / track);
        }
        owner_->set_scroll(s);
    }

private:
    static constexpr double THICKNESS = BAR_THICKNESS;
    static constexpr double MIN_THUMB = 24.0;
    ScrollContainer* owner_;
    Qt::Orientation orientation_;
    QPointF drag_from_;
    QPointF scroll_from_;
};

ScrollContainer::ScrollContainer(QGraphicsItem* parent) : Container(parent) {
    set_clip_contents(true);
    v_bar_ = new Bar(this, Qt::Vertical);
    h_bar_ = new Bar(this, Qt::Horizontal);
    add_internal_child(v_bar_);
    add_internal_child(h_bar_);
}

void ScrollContainer::set_scroll_enabled(bool horizontal, bool vertical) {
    h_enabled_ = horizontal;
    v_enabled_ = vertical;
    // A switched axis changes both what the container asks for and how its children are sized, so
    // a new layout follows.
    update_minimum_size();
    queue_layout();
}

void ScrollContainer::set_bar_colour(const QColor& colour) {
    v_bar_->colour = colour;
    h_bar_->colour = colour;
    v_bar_->update();
    h_bar_->update();
}

void ScrollContainer::set_bar_style(const QColor& track, const QColor& hover, double thumb_thickness) {
    for (Bar* bar : {v_bar_, h_bar_}) {
        bar->track_colour = track;
        bar->hover_colour = hover;
        bar->thumb_thickness = thumb_thickness;
        bar->update();
    }
}

QPointF ScrollContainer::max_scroll() const {
    // Content smaller than the view gives zero, never a negative limit, which keeps the clamps in
    // set_scroll valid.
    return QPointF(std::max(0.0, content_.width() - size().width()),
                   std::max(0.0, content_.height() - size().height()));
}

void ScrollContainer::set_scroll(QPointF scroll) {
    const QPointF max = max_scroll();
    // An axis that is switched off is held at zero whatever the caller passes.
    scroll = QPointF(h_enabled_ ? std::clamp(scroll.x(), 0.0, max.x()) : 0.0,
                     v_enabled_ ? std::clamp(scroll.y(), 0.0, max.y()) : 0.0);
    // Compared after clamping, so pushing against an end emits no signal.
    if (scroll == scroll_) return;
    scroll_ = scroll;
    place_content();
    emit scrolled();
}

void ScrollContainer::ensure_visible(Control* descendant) {
    if (!descendant) return;
    // Where the descendant sits in the content, whatever the current scroll.
    const QRectF r = descendant->mapRectToItem(this, descendant->local_rect())
                         .translated(scroll_);
    QPointF s = scroll_;
    // The far edge is handled before the near one, so a descendant larger than the view ends up
    // showing its left and top. In a view 200 high at scroll 0, an item from 250 to 280 scrolls to
    // 80.
    if (r.right() > s.x() + size().width()) s.setX(r.right() - size().width());
    if (r.left() < s.x()) s.setX(r.left());
    if (r.bottom() > s.y() + size().height()) s.setY(r.bottom() - size().height());
    if (r.top() < s.y()) s.setY(r.top());
    set_scroll(s);
}

QSizeF ScrollContainer::content_minimum_size() const {
    QSizeF largest(0, 0);
    for (Control* child : layout_controls()) largest = largest.expandedTo(child->minimum_size());
    // A scrolling axis asks for nothing, since content there may exceed the view; a fixed axis
    // must fit the largest child.
    return QSizeF(h_enabled_ ? 0.0 : largest.width(), v_enabled_ ? 0.0 : largest.height());
}

void ScrollContainer::sort_children() {
    QSizeF largest(0, 0);
    for (Control* child : layout_controls()) {
        const QSizeF m = child->minimum_size();
        // On a scrolling axis a child fills the view or keeps its larger minimum: in a view 200
        // high, a minimum of 150 gives 200 and one of 500 gives 500. On a fixed axis it takes the
        // view's size, which leaves no scroll range there.
        const QSizeF s(h_enabled_ ? std::max(size().width(), m.width()) : size().width(),
                       v_enabled_ ? std::max(size().height(), m.height()) : size().height());
        child->set_size(s);
        largest = largest.expandedTo(s);
    }
    // Must be stored before max_scroll() is called, which reads it.
    content_ = largest;
    const QPointF max = max_scroll();
    // Content that shrank or a view that grew may leave the old offset past the end. Only the
    // upper limit needs checking, as set_scroll never stores a negative offset.
    scroll_ = QPointF(std::min(scroll_.x(), max.x()), std::min(scroll_.y(), max.y()));
    place_content();
}

void ScrollContainer::place_content() {
    // Scrolling forwards moves the children up and left, hence the minus sign.
    for (Control* child : layout_controls()) child->setPos(-scroll_);
    v_bar_->setVisible(v_enabled_ && content_.height() > size().height());
    h_bar_->setVisible(h_enabled_ && content_.width() > size().width());
    // The thumb depends on the offset and the content, so it needs repainting even when the bar
    // itself has not changed.
    v_bar_->update();
    h_bar_->update();
}

bool ScrollContainer::take_wheel(QGraphicsSceneWheelEvent* event) {
    // Qt reports 120 for one notch of a common wheel, and finer devices give fractions. A delta of
    // -240 is two notches and scrolls forwards by twice wheel_step_.
    const double notches = event->delta() / 120.0;
    const QPointF before = scroll_;
    // With vertical scrolling off, an ordinary wheel turn moves the content sideways instead of
    // being lost.
    const bool sideways = event->orientation() == Qt::Horizontal || !v_enabled_;
    if (sideways) {
        set_scroll(QPointF(scroll_.x() - notches * wheel_step_, scroll_.y()));
    } else {
        set_scroll(QPointF(scroll_.x(), scroll_.y() - notches * wheel_step_));
    }
    // A list at its end lets the wheel go on to what holds it.
    return scroll_ != before;
}
