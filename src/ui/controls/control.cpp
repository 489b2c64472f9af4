/*
 * Keeps a tree of rects sized, stacked, coloured and hovered on top of QGraphicsObject. Qt reports
 * children that join or leave through itemChange(), which keeps children_ and internal_ in step
 * with the item tree. Changes of size, flags or children put a control in one shared queue, and
 * run_layout_pass() works through it from the shallowest control down. Minimum sizes travel the
 * other way, from child to parent, through update_minimum_size().
 */
#include "ui/controls/control.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "ui/controls/frame_clock.h"

namespace {

// Controls waiting for the next layout pass.
std::vector<QPointer<Control>>& layout_queue() {
    static std::vector<QPointer<Control>> queue;
    return queue;
}

int depth_of(const QGraphicsItem* item) {
    int depth = 0;
    for (const QGraphicsItem* p = item->parentItem(); p; p = p->parentItem()) ++depth;
    return depth;
}

// A colour's channels multiplied by another's.
QColor multiplied(const QColor& a, const QColor& b) {
    return QColor::fromRgbF(a.redF() * b.redF(), a.greenF() * b.greenF(), a.blueF() * b.blueF(),
                            a.alphaF() * b.alphaF());
}

// Multiplies the colour channels of a rendered subtree by the modulate colour; alpha is left
// to the item opacity, which Qt already multiplies down.
class ModulateEffect : public QGraphicsEffect {
public:
    explicit ModulateEffect(const QColor& colour) : colour_(colour) {}
    void set_colour(const QColor& colour) {
        colour_ = colour;
        update();
    }

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
        if (source.isNull()) return;
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int r = colour_.red(), g = colour_.green(), b = colour_.blue();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                // Whole-number scaling rounds down: a channel of 200 under a colour of 128 gives
                // 25600 / 255 = 100. Channels never grow, so they stay within the alpha as the
                // premultiplied format requires.
                line[x] = qRgba(qRed(p) * r / 255, qGreen(p) * g / 255, qBlue(p) * b / 255,
                                qAlpha(p));
            }
        }
        // offset counts device pixels, so the item's own transform is lifted for the draw, or it
        // would apply twice.
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->setWorldTransform(world);
    }

private:
    QColor colour_;
};

}  // namespace

// The parent is joined in the body, not through the base constructor: by then the members exist
// and this is a Control, so the parent's child_added() and this item's itemChange() can rely on
// both.
Control::Control(QGraphicsItem* parent) : QGraphicsObject(nullptr) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    if (parent) setParentItem(parent);
}

Control::~Control() = default;

// Negative sizes become 0. An unchanged size returns early, which also lets a layout pass settle
// instead of queueing the same children again. prepareGeometryChange() must come before size_
// changes, because boundingRect() is read from it.
void Control::set_size(QSizeF size) {
    size = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
    if (size == size_) return;
    prepareGeometryChange();
    size_ = size;
    queue_layout();
    emit resized();
    update();
}

void Control::set_rect(const QRectF& rect) {
    setPos(rect.topLeft());
    set_size(rect.size());
}

void Control::set_custom_minimum_size(QSizeF size) {
    if (size == custom_minimum_) return;
    custom_minimum_ = size;
    update_minimum_size();
}

// The larger is taken per axis: a custom 100 x 0 over content of 60 x 24 gives 100 x 24.
QSizeF Control::minimum_size() const {
    return custom_minimum_.expandedTo(content_minimum_size());
}

// Climbs from parent to parent while they size from their children, and stops after queueing the
// first one that does not, since its own minimum is unaffected.
void Control::update_minimum_size() {
    emit minimum_size_changed();
    if (Control* parent = parent_control()) {
        parent->queue_layout();
        if (parent->sizes_from_children()) parent->update_minimum_size();
    }
}

void Control::set_h_size_flags(int flags) {
    if (flags == h_flags_) return;
    h_flags_ = flags;
    if (Control* parent = parent_control()) parent->queue_layout();
}

void Control::set_v_size_flags(int flags) {
    if (flags == v_flags_) return;
    v_flags_ = flags;
    if (Control* parent = parent_control()) parent->queue_layout();
}

void Control::set_h_expand(bool expand) { set_h_size_flags(expand ? Fill | Expand : Fill); }
void Control::set_v_expand(bool expand) { set_v_size_flags(expand ? Fill | Expand : Fill); }

void Control::set_stretch_ratio(double ratio) {
    stretch_ratio_ = std::max(0.0, ratio);
    if (Control* parent = parent_control()) parent->queue_layout();
}

// Under a parent control the rect is set at once; without one the anchors wait until itemChange()
// sees the control join a parent, which queues that parent's layout.
void Control::set_anchors(double left, double top, double right, double bottom,
                          QMarginsF offsets) {
    has_anchors_ = true;
    anchors_[0] = left;
    anchors_[1] = top;
    anchors_[2] = right;
    anchors_[3] = bottom;
    offsets_ = offsets;
    if (Control* parent = parent_control()) {
        apply_anchors(parent->size());
    }
}

// With a parent 200 wide, anchors 0.5 and 1 and offsets 10 and 20, left is 110 and right 180, so
// the width is 70. Offsets push inwards on all four sides; edges that cross give size 0 through
// set_size().
void Control::apply_anchors(const QSizeF& parent_size) {
    if (!has_anchors_) return;
    const double left = parent_size.width() * anchors_[0] + offsets_.left();
    const double top = parent_size.height() * anchors_[1] + offsets_.top();
    const double right = parent_size.width() * anchors_[2] - offsets_.right();
    const double bottom = parent_size.height() * anchors_[3] - offsets_.bottom();
    set_rect(QRectF(left, top, right - left, bottom - top));
}

// Alpha goes to the opacity and the white test masks it out, so half transparent white needs no
// effect. Qt deletes the effect it drops or replaces; one of another kind survives white but gives
// way to any other colour.
void Control::set_modulate(const QColor& colour) {
    modulate_ = colour;
    setOpacity(colour.alphaF());
    const bool white = (colour.rgb() & 0xffffff) == 0xffffff;
    auto* effect = dynamic_cast<ModulateEffect*>(graphicsEffect());
    if (white) {
        if (effect) setGraphicsEffect(nullptr);
    } else if (effect) {
        effect->set_colour(colour);
    } else {
        setGraphicsEffect(new ModulateEffect(colour));
    }
}

void Control::set_self_modulate(const QColor& colour) {
    self_modulate_ = colour;
    update();
}

QColor Control::effective_modulate() const {
    QColor result = modulate_;
    for (QGraphicsItem* p = parentItem(); p; p = p->parentItem()) {
        if (auto* control = dynamic_cast<Control*>(p)) {
            result = multiplied(result, control->modulate_);
        }
    }
    return result;
}

// Alpha is left as given because paint() already applies the self-modulate alpha; multiplying it
// here would count it twice.
QColor Control::tint(const QColor& colour) const {
    const QColor& m = self_modulate_;
    return QColor::fromRgbF(colour.redF() * m.redF(), colour.greenF() * m.greenF(),
                            colour.blueF() * m.blueF(), colour.alphaF());
}

void Control::set_mouse_filter(MouseFilter filter) {
    mouse_filter_ = filter;
    const bool takes = filter != MouseFilter::Ignore;
    setAcceptedMouseButtons(takes ? Qt::AllButtons : Qt::NoButton);
    setAcceptHoverEvents(takes);
    // Hover events stop from here on, so the exit is told now; a listener would otherwise keep
    // waiting for it.
    if (!takes && hovered_) {
        hovered_ = false;
        emit mouse_exited();
    }
}

void Control::add_child(QGraphicsItem* child) {
    if (!child || child->parentItem() == this) return;
    child->setParentItem(this);
}

void Control::add_internal_child(QGraphicsItem* child) {
    if (!child) return;
    // Setting the same parent again does nothing in Qt, so the child is detached first; only a
    // real join calls child_added(), which reads adding_internal_ to choose the list.
    if (child->parentItem() == this) child->setParentItem(nullptr);
    adding_internal_ = true;
    child->setParentItem(this);
    adding_internal_ = false;
}

void Control::move_child(QGraphicsItem* child, int index) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // Clamped after the removal: with 3 children, index 9 becomes 2, the end of the shortened
    // list.
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, child);
    // Qt draws siblings of one z in their stacking order; make it the list's order.
    for (int i = static_cast<int>(children_.size()) - 2; i >= 0; --i) {
        children_[i]->stackBefore(children_[i + 1]);
    }
    queue_layout();
}

std::vector<Control*> Control::child_controls() const {
    std::vector<Control*> out;
    for (QGraphicsItem* item : children_) {
        if (auto* control = dynamic_cast<Control*>(item)) out.push_back(control);
    }
    return out;
}

std::vector<Control*> Control::layout_controls() const {
    std::vector<Control*> out;
    for (QGraphicsItem* item : children_) {
        auto* control = dynamic_cast<Control*>(item);
        // Visibility is asked relative to this control, so a container that is itself hidden still
        // measures and places its children.
        if (control && control->isVisibleTo(this)) out.push_back(control);
    }
    return out;
}

void Control::clear() {
    // A copy, because freeing a child detaches it and so edits children_ during the loop.
    const std::vector<QGraphicsItem*> doomed = children_;
    for (QGraphicsItem* item : doomed) {
        if (auto* control = dynamic_cast<Control*>(item)) {
            control->queue_free();
        } else {
            FrameClock::queue_free(item);
        }
    }
}

Control* Control::find(const QString& name) {
    if (objectName() == name) return this;
    for (QGraphicsItem* item : childItems()) {
        if (auto* control = dynamic_cast<Control*>(item)) {
            if (Control* found = control->find(name)) return found;
        }
    }
    return nullptr;
}

void Control::queue_free() { FrameClock::queue_free(this); }

void Control::set_painter(std::function<void(QPainter&, const Control&)> painter) {
    painter_ = std::move(painter);
    update();
}

void Control::queue_layout() {
    if (layout_queued_) return;
    layout_queued_ = true;
    layout_queue().push_back(this);
}

void Control::run_layout_pass() {
    // Parents first: placing a child resizes it and queues it for the same pass. Each round
    // takes what is queued, shallowest first; a bounded number of rounds stops a layout that
    // keeps queueing itself.
    for (int round = 0; round < 64 && !layout_queue().empty(); ++round) {
        std::vector<std::pair<int, QPointer<Control>>> batch;
        for (const QPointer<Control>& control : layout_queue()) {
            if (control) batch.emplace_back(depth_of(control), control);
        }
        // Emptied before any layout runs, so controls queued by this round land in the next one.
        // What remains after 64 rounds stays queued for the next pass.
        layout_queue().clear();
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A layout may delete controls later in the batch, hence the second null check. The flag
        // drops before layout_children() so that the control can be queued again from inside it.
        for (auto& [depth, control] : batch) {
            if (!control || !control->layout_queued_) continue;
            control->layout_queued_ = false;
            control->layout_children();
        }
    }
}

// Fill wins over the shrink flags, and ShrinkEnd over ShrinkCenter; with none the control stays at
// the start. Centred, a minimum of 31 in a cell of 100 starts at floor(69 / 2) = 34. A minimum
// larger than the cell spills over it.
void Control::fit_in_rect(Control* child, const QRectF& cell) {
    const QSizeF minimum = child->minimum_size();
    QRectF r = cell;
    if (!(child->h_flags_ & Fill)) {
        r.setWidth(minimum.width());
        if (child->h_flags_ & ShrinkEnd) {
            r.moveLeft(cell.left() + cell.width() - minimum.width());
        } else if (child->h_flags_ & ShrinkCenter) {
            r.moveLeft(cell.left() + std::floor((cell.width() - minimum.width()) / 2.0));
        }
    }
    if (!(child->v_flags_ & Fill)) {
        r.setHeight(minimum.height());
        if (child->v_flags_ & ShrinkEnd) {
            r.moveTop(cell.top() + cell.height() - minimum.height());
        } else if (child->v_flags_ & ShrinkCenter) {
            r.moveTop(cell.top() + std::floor((cell.height() - minimum.height()) / 2.0));
        }
    }
    child->set_rect(r);
}

void Control::layout_children() {
    // Hidden children are anchored too, so their rect already fits when they are shown.
    for (Control* child : child_controls()) child->apply_anchors(size_);
    for (QGraphicsItem* item : internal_) {
        if (auto* control = dynamic_cast<Control*>(item)) control->apply_anchors(size_);
    }
}

void Control::draw(QPainter&) {}

// Self-modulate multiplies the opacity Qt has already put in the painter. At 0 the custom painter
// is skipped as well, while children, which Qt paints separately, still show.
void Control::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const qreal alpha = self_modulate_.alphaF();
    if (alpha <= 0.0) return;
    if (alpha < 1.0) painter->setOpacity(painter->opacity() * alpha);
    draw(*painter);
    if (painter_) painter_(*painter, *this);
}

Control* Control::parent_control() const { return dynamic_cast<Control*>(parentItem()); }

void Control::child_added(QGraphicsItem* child) {
    if (adding_internal_) {
        internal_.push_back(child);
        if (!children_.empty()) child->stackBefore(children_.front());
    } else {
        children_.push_back(child);
    }
    queue_layout();
    if (sizes_from_children()) update_minimum_size();
}

void Control::child_removed(QGraphicsItem* child) {
    std::erase(children_, child);
    std::erase(internal_, child);
    queue_layout();
    if (sizes_from_children()) update_minimum_size();
}

QVariant Control::itemChange(GraphicsItemChange change, const QVariant& value) {
    switch (change) {
    case ItemChildAddedChange:
        child_added(value.value<QGraphicsItem*>());
        break;
    case ItemChildRemovedChange:
        child_removed(value.value<QGraphicsItem*>());
        break;
    case ItemVisibleHasChanged:
        if (Control* parent = parent_control()) {
            parent->queue_layout();
            if (parent->sizes_from_children()) parent->update_minimum_size();
        }
        if (!value.toBool()) set_hovered(false);
        break;
    case ItemSceneChange:
        // Qt forgets a hovered item that leaves the stage without a hover leave; whoever
        // showed something for the hover (a tooltip) must still hear that it ended.
        if (value.value<QGraphicsScene*>() == nullptr) set_hovered(false);
        break;
    case ItemSceneHasChanged:
        emit scene_changed();
        break;
    case ItemParentHasChanged:
        if (Control* parent = parent_control()) {
            if (has_anchors_) parent->queue_layout();
        }
        break;
    default:
        break;
    }
    return QGraphicsObject::itemChange(change, value);
}

void Control::set_hovered(bool hovered) {
    if (hovered == hovered_) return;
    hovered_ = hovered;
    if (hovered) {
        emit mouse_entered();
    } else {
        emit mouse_exited();
    }
}

// Items come topmost first and those not taking hover are looked through, so the first that does
// decides. A control covered by an unrelated item is therefore not hovered, while one covered by
// its own descendant is.
bool Control::hovers_at(QPointF scene_pos) const {
    if (scene() == nullptr) return false;
    for (QGraphicsItem* item :
         scene()->items(scene_pos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (!item->acceptHoverEvents()) continue;
        return item == this || isAncestorOf(item);
    }
    return false;
}

void Control::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    set_hovered(true);
    QGraphicsObject::hoverEnterEvent(event);
}

void Control::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    // Already told when the pointer left during a press; Qt tells it again after the release.
    set_hovered(false);
    QGraphicsObject::hoverLeaveEvent(event);
}

void Control::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (scene() && scene()->mouseGrabberItem() == this) set_hovered(hovers_at(event->scenePos()));
    QGraphicsObject::mouseMoveEvent(event);
}

void Control::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (mouse_filter_ == MouseFilter::Stop) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Ancestors are asked through take_wheel() rather than Qt's own propagation. When none uses the
// wheel, only this control's own filter decides whether items below get it.
void Control::wheelEvent(QGraphicsSceneWheelEvent* event) {
    for (Control* c = this; c; c = c->parent_control()) {
        if (c->take_wheel(event)) {
            event->accept();
            return;
        }
    }
    if (mouse_filter_ == MouseFilter::Stop) {
        event->accept();
    } else {
        event->ignore();
    }
}
