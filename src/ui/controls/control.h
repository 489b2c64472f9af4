#pragma once
// Control: the base of every interface item on the stage. A QGraphicsObject with a logical
// rect (position in the parent, size from the origin), a minimum size that containers honour,
// size flags for box cells, anchors to the parent's rect, a pivot for scale and rotation,
// modulate (multiplies down the subtree) and self-modulate (this item only), a z-index, a
// mouse filter, a cursor shape, a tooltip text, metadata and internal children that layout
// and clear() leave alone. Screens and widgets own their controls through the item tree: a
// parent deletes its children; queue_free() detaches an item now and deletes it after the
// frame (see FrameClock).
//
// Layout is batched: a change that may move children (a resize, a child added, removed,
// shown, hidden or with a new minimum size) queues the control, and the frame clock runs
// one layout pass a frame, parents before children. run_layout_pass() runs it at once.

#include <QColor>
#include <QCursor>
#include <QGraphicsObject>
#include <QHash>
#include <QMarginsF>
#include <QVariant>
#include <functional>
#include <vector>

class Control : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE set_position)
    Q_PROPERTY(QSizeF size READ size WRITE set_size)
    Q_PROPERTY(QColor modulate READ modulate WRITE set_modulate)
    Q_PROPERTY(QColor self_modulate READ self_modulate WRITE set_self_modulate)
public:
    // Stop: takes the mouse and hides it from what lies below. Pass: takes hover and may
    // handle a press, but a press it does not accept goes on to what lies below (the parent
    // included). Ignore: invisible to the mouse; what lies below gets the events.
    enum class MouseFilter { Stop, Pass, Ignore };
    // Size flags of a control inside a container cell, per axis. Fill stretches it over the
    // cell, Expand makes the cell take a share of the spare room; without Fill the control
    // keeps its minimum size at the start, centre or end of its cell.
    enum SizeFlag { Fill = 1, Expand = 2, ShrinkCenter = 4, ShrinkEnd = 8 };

    explicit Control(QGraphicsItem* parent = nullptr);
    ~Control() override;

    // --- geometry (stage units, in the parent's coordinates) ---
    QPointF position() const { return pos(); }
    void set_position(QPointF position) { setPos(position); }
    QSizeF size() const { return size_; }
    void set_size(QSizeF size);
    QRectF rect() const { return QRectF(pos(), size_); }
    void set_rect(const QRectF& rect);
    QRectF local_rect() const { return QRectF(QPointF(0, 0), size_); }

    // The minimum size is the larger of the custom one and what the content needs.
    QSizeF custom_minimum_size() const { return custom_minimum_; }
    void set_custom_minimum_size(QSizeF size);
    QSizeF minimum_size() const;
    // Tells the parent container that content_minimum_size() may have changed.
    void update_minimum_size();

    int h_size_flags() const { return h_flags_; }
    int v_size_flags() const { return v_flags_; }
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    void set_h_expand(bool expand);  // Fill | Expand, or Fill alone
    void set_v_expand(bool expand);
    double stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(double ratio);

    // Anchors tie the rect to the parent control's rect: each edge sits at its anchor
    // fraction of the parent's size plus its offset. Containers ignore anchors.
    void set_anchors(double left, double top, double right, double bottom,
                     QMarginsF offsets = {});
    void set_full_rect(QMarginsF offsets = {}) { set_anchors(0, 0, 1, 1, offsets); }
    // Sets the rect from the anchors for a parent of that size (layout calls it).
    void apply_anchors(const QSizeF& parent_size);

    // Scale (QGraphicsItem::setScale) and rotation turn about the pivot.
    QPointF pivot() const { return transformOriginPoint(); }
    void set_pivot(QPointF pivot) { setTransformOriginPoint(pivot); }

    // --- colour ---
    // The modulate colour multiplies this control and its whole subtree as drawn (alpha
    // through the item opacity, which Qt multiplies down; the colour channels through a
    // graphics effect while they are not white). Self-modulate multiplies this control's own
    // drawing only: its alpha in paint(), its colour through tint(), which a control applies
    // to the colours it draws with.
    QColor modulate() const { return modulate_; }
    void set_modulate(const QColor& colour);
    QColor self_modulate() const { return self_modulate_; }
    void set_self_modulate(const QColor& colour);
    QColor effective_modulate() const;  // the product of the modulates from the root down
    QColor tint(const QColor& colour) const;

    // --- stacking, mouse, cursor, tooltip ---
    int z_index() const { return static_cast<int>(zValue()); }
    void set_z_index(int z) { setZValue(z); }
    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter filter);
    void set_cursor_shape(Qt::CursorShape shape) { setCursor(QCursor(shape)); }
    // Shown by the tooltip layer, not by Qt's own tooltips.
    QString tooltip_text() const { return tooltip_text_; }
    void set_tooltip_text(const QString& text) { tooltip_text_ = text; }
    bool is_hovered() const { return hovered_; }
    void set_clip_contents(bool clip) { setFlag(ItemClipsChildrenToShape, clip); }

    // --- metadata ---
    void set_meta(const QString& key, const QVariant& value) { meta_.insert(key, value); }
    QVariant meta(const QString& key, const QVariant& fallback = {}) const {
        return meta_.value(key, fallback);
    }
    bool has_meta(const QString& key) const { return meta_.contains(key); }

    // Shown, with every ancestor shown, and on a stage.
    bool is_visible_in_tree() const { return isVisible() && scene() != nullptr; }

    // --- children ---
    // Regular children in order (any QGraphicsItem parented here counts); internal children
    // are drawn ahead of (under) the regular ones, and layout, children() and clear() skip
    // them.
    void add_child(QGraphicsItem* child);
    void add_internal_child(QGraphicsItem* child);
    void move_child(QGraphicsItem* child, int index);  // among the regular children
    const std::vector<QGraphicsItem*>& children() const { return children_; }
    const std::vector<QGraphicsItem*>& internal_children() const { return internal_; }
    std::vector<Control*> child_controls() const;
    // Queues every regular child for freeing.
    void clear();
    // The first descendant (depth first, this included) whose objectName is name.
    Control* find(const QString& name);
    template <typename T>
    T* find_as(const QString& name) {
        return dynamic_cast<T*>(find(name));
    }

    // Detaches this item from its parent and the stage now; deletes it after the frame.
    void queue_free();

    // Custom drawing in local coordinates, after draw(); self-modulate alpha applied.
    void set_painter(std::function<void(QPainter&, const Control&)> painter);

    // --- layout ---
    void queue_layout();
    static void run_layout_pass();
    // Places a control in a cell by its size flags.
    static void fit_in_rect(Control* child, const QRectF& cell);

    QRectF boundingRect() const override { return local_rect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;

signals:
    void resized();
    void minimum_size_changed();
    void mouse_entered();
    void mouse_exited();
    // Joined or left a stage (this control or an ancestor was added or removed).
    void scene_changed();

protected:
    // What the content needs; containers and text controls override it.
    virtual QSizeF content_minimum_size() const { return {}; }
    // Places the children; the base applies the anchors of child controls.
    virtual void layout_children();
    // This control's own drawing in local coordinates.
    virtual void draw(QPainter& painter);
    // The child controls a container lays out: regular, explicitly shown.
    std::vector<Control*> layout_controls() const;

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // While a press holds the mouse Qt sends no hover events: the pointer leaving this
    // control (or coming back) is told here instead, so mouse_exited fires on the way out.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

    // True for controls whose minimum size follows their children (containers).
    virtual bool sizes_from_children() const { return false; }
    // A wheel turned over this control or a descendant that did not use it: true when used
    // (a scroll area that moved). The wheel goes to the nearest ancestor that uses it; a
    // stopping control covers it from what lies below.
    virtual bool take_wheel(QGraphicsSceneWheelEvent*) { return false; }
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void child_added(QGraphicsItem* child);
    // Hover as Qt would give it: the topmost item taking hover at the point is this control
    // or inside it.
    bool hovers_at(QPointF scene_pos) const;
    void set_hovered(bool hovered);
    void child_removed(QGraphicsItem* child);
    Control* parent_control() const;

    QSizeF size_{0, 0};
    QSizeF custom_minimum_{0, 0};
    int h_flags_ = Fill;
    int v_flags_ = Fill;
    double stretch_ratio_ = 1.0;
    bool has_anchors_ = false;
    double anchors_[4] = {0, 0, 0, 0};
    QMarginsF offsets_;
    QColor modulate_{255, 255, 255, 255};
    QColor self_modulate_{255, 255, 255, 255};
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    QString tooltip_text_;
    bool hovered_ = false;
    bool layout_queued_ = false;
    bool adding_internal_ = false;
    QHash<QString, QVariant> meta_;
    std::vector<QGraphicsItem*> children_;
    std::vector<QGraphicsItem*> internal_;
    std::function<void(QPainter&, const Control&)> painter_;
};
