/*
 * Shows one popover beside a source control, either as a hover that closes once the mouse has been
 * away for a while or pinned with a heading and a close button. present takes the body, resets the
 * shared state and shows the panel; the deferred _place then measures the content and sets the
 * final rect. From then on advance runs on each frame and closes the popover when its source is
 * gone or hidden, or when an unpinned one has been left too long. The ways of closing meet in
 * dismiss, which clears the state before it emits its signal.
 */
#include "ui/match_hud/hud_popup.h"

#include <QEasingCurve>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <algorithm>

#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/popup_placement.h"

namespace {

Surface popup_surface() {
    StyleBox box;
    box.background = QColor::fromRgbF(0.035f, 0.07f, 0.13f, 0.97f);
    box.border_color = QColor::fromRgbF(0.43f, 0.56f, 0.75f, 0.75f);
    box.set_border_width(1);
    box.set_radius(4);
    // The placement makes the popover its content's height plus HEIGHT_EXTRA: the top and
    // bottom margins add up to exactly that, or the view would come out shorter than the
    // content and scroll it, cutting off its last line.
    constexpr double top = 12.0;
    // Half of SIDE_MARGINS on each side leaves an inner width of width - SIDE_MARGINS, the same
    // figure present gives the content as its minimum width.
    box.set_content_margins(HudPopup::SIDE_MARGINS / 2, top, HudPopup::SIDE_MARGINS / 2,
                            PopupPlacement::HEIGHT_EXTRA - top);
    box.shadow_size = 14;
    box.shadow_color = QColor::fromRgbF(0, 0, 0, 0.6f);
    return Surface::from_style_box(box);
}

// The rect of a control in the coordinates of another item, through both global transforms.
QRectF rect_in(const Control* control, const QGraphicsItem* target) {
    // Without a target the rect is in scene coordinates, which are what an item without a parent
    // is positioned in.
    return target ? control->mapRectToItem(target, control->local_rect())
                  : control->mapRectToScene(control->local_rect());
}

}  // namespace

// The invisible click catcher under the popover: any press closes the popover and stops there.
class HudPopup::Backdrop : public Control {
public:
    explicit Backdrop(HudPopup* popup) : popup_(popup) {
        setObjectName("Backdrop");
        set_full_rect();
        set_mouse_filter(MouseFilter::Stop);
        hide();
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        event->accept();
        if (popup_) popup_->dismiss();
    }
    void wheelEvent(QGraphicsSceneWheelEvent* event) override {
        event->accept();
        if (popup_) popup_->dismiss();
    }

private:
    // The backdrop belongs to its parent once attached and can outlive the popover; the guarded
    // pointer then reads null and a press is merely swallowed.
    QPointer<HudPopup> popup_;
};

HudPopup::HudPopup(QGraphicsItem* parent) : PanelContainer(popup_surface(), parent) {
    setObjectName("HudPopup");
    set_z_index(DRAW_ORDER);
    set_mouse_filter(MouseFilter::Stop);
    set_pivot(QPointF(200, 120));
    hide();

    scroll_ = new ScrollContainer(this);
    scroll_->set_scroll_enabled(false, true);
    content_ = new BoxContainer(Qt::Vertical, 8, scroll_);
    content_->setObjectName("Content");
    content_->set_h_expand(true);

    close_host_ = new Control(this);
    close_host_->setObjectName("CloseHost");
    // The host lets the mouse through to the content beneath it, while the button inside stops
    // presses itself.
    close_host_->set_mouse_filter(MouseFilter::Ignore);
    close_host_->set_z_index(5);
    close_ = HudSkin::button(QString::fromUtf8("✕"), HudSkin::RED, 32);
    close_->setObjectName("CloseButton");
    close_->set_custom_minimum_size(QSizeF(44, 36));
    // Without focus, a click on the button leaves the keyboard focus where it was.
    close_->setFlag(QGraphicsItem::ItemIsFocusable, false);
    close_->set_mouse_filter(MouseFilter::Stop);
    close_->set_z_index(6);
    TextStyle close_style = close_->text_style();
    close_style.pixel_size = 16;
    close_->set_text_style(close_style);
    close_->set_tooltip_text(QString::fromUtf8("Закрыть (Esc)"));
    close_host_->add_child(close_);
    close_->hide();
    connect(close_, &Button::pressed, this, &HudPopup::dismiss);

    backdrop_ = new Backdrop(this);

    FrameClock::on_frame(this, [this](double seconds) { advance(seconds); });
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& key) {
        // Escape counts as handled just while the popover is visible; when hidden, it reports the
        // key as not used.
        if (key.key() != Qt::Key_Escape || !isVisible()) return false;
        dismiss();
        return true;
    });
    // The scene may still be null here; itemChange repeats the call when the popover enters one.
    mouse_.watch(scene());
}

HudPopup::~HudPopup() {
    // An attached backdrop belongs to its parent; one never attached is ours.
    if (backdrop_ && backdrop_->parentItem() == nullptr && backdrop_->scene() == nullptr) delete backdrop_;
}

Control* HudPopup::_backdrop() const { return backdrop_; }

Control* HudPopup::content() const { return content_; }

Tween* HudPopup::animation() const { return animation_; }

void HudPopup::attach_backdrop(Control* parent) {
    // The backdrop is attached once: a later call finds it with a parent and changes nothing.
    if (parent == nullptr || !backdrop_ || backdrop_->parentItem() != nullptr) return;
    parent->add_child(backdrop_);
    backdrop_->set_z_index(z_index() - 1);
    // Among the parent's children, just before the popover.
    const auto& siblings = parent->children();
    const auto at = std::find(siblings.begin(), siblings.end(), static_cast<QGraphicsItem*>(this));
    if (at != siblings.end()) parent->move_child(backdrop_, static_cast<int>(at - siblings.begin()));
    // The anchors were set before there was a parent, so they are applied to its current size now.
    backdrop_->apply_anchors(parent->size());
}

void HudPopup::protect(const std::vector<Control*>& controls) {
    // Replaces the earlier list. The entries are guarded pointers, so a control deleted later
    // reads null and _place skips it.
    protected_.assign(controls.begin(), controls.end());
}

// Takes over body on both paths: it is either added to the content or queued for deletion. A
// pinned call replaces whatever is shown, a hover replaces another hover.
void HudPopup::present(Control* source, Control* body, bool pinned, double width) {
    if (pinned_ && !pinned) {
        // A hover never replaces a pinned popover; the refused body is still ours to free.
        if (body) body->queue_free();
        return;
    }
    source_ = source;
    pinned_ = pinned;
    width_ = width;
    away_ = 0.0;

    HudSkin::clear(content_);
    // The old title label was part of the cleared content; set_title must not reach it, and a
    // hover body gets no new one.
    title_ = nullptr;
    if (pinned) {
        BoxContainer* heading = UiKit::hbox(8);
        heading->setObjectName("Heading");
        ColorRect* rule = UiKit::colorrect(QColor::fromRgbF(0.91f, 0.71f, 0.27f, 0.65f));
        rule->set_custom_minimum_size(QSizeF(28, 2));
        rule->set_v_size_flags(Control::ShrinkCenter);
        heading->add_child(rule);
        title_ = UiKit::label(DEFAULT_TITLE, 11, QColor(0xf2, 0xc4, 0x6d));
        title_->setObjectName("Title");
        heading->add_child(title_);
        heading->add_child(UiKit::h_spacer());
        content_->add_child(heading);
    }
    close_->setVisible(pinned);

    if (body) content_->add_child(body);
    scroll_->set_scroll_v(0);
    set_custom_minimum_size(QSizeF(0, 0));
    // The height of 200 is provisional. The width matters at once, because the content's minimum
    // height, which _place reads, is measured under it.
    set_size(QSizeF(width, 200));
    content_->set_custom_minimum_size(QSizeF(width - SIDE_MARGINS, 0));

    show();
    if (backdrop_) backdrop_->show();
    FrameClock::defer(this, [this] { _place(); });
    start_open_animation();
}

void HudPopup::start_open_animation() {
    // A tween still running from the last opening would write the same two properties as the new
    // one.
    if (animation_) animation_->kill();
    QColor clear = modulate();
    clear.setAlphaF(0);
    QColor opaque = modulate();
    opaque.setAlphaF(1);
    set_modulate(clear);
    setScale(0.96);
    animation_ = FrameClock::create_tween(this);
    animation_->set_parallel(true);
    animation_->property(this, "modulate", opaque, 0.14);
    // OutBack runs a little past 1.0 before it settles, and the fade, at 0.14 s, is over before
    // the growth at 0.18 s.
    animation_->property(this, "scale", 1.0, 0.18, QEasingCurve::OutBack, 0.96);
}

void HudPopup::set_title(const QString& text) {
    // Has an effect after a pinned present, which creates the label with its default text; a later
    // present puts that default back.
    if (title_) title_->set_text(text);
}

bool HudPopup::showing_source(const Control* source) const {
    // The null test matters because source_ is null too after its control has been deleted.
    return isVisible() && source != nullptr && source_ == source;
}

void HudPopup::dismiss() {
    // Repeated calls stop here, so dismissed is emitted once for each closing.
    if (!isVisible()) return;
    hide();
    pinned_ = false;
    source_ = nullptr;
    close_->hide();
    if (backdrop_) backdrop_->hide();
    if (animation_) animation_->kill();
    // Emitted last, when the popover is already hidden and unpinned, so a slot may call present
    // again, even for a hover.
    emit dismissed();
}

void HudPopup::_place() {
    // The call was deferred, so the popover may have been dismissed or its source deleted in the
    // meantime.
    if (!isVisible() || !source_) return;
    QGraphicsItem* parent = parentItem();
    const auto* parent_control = dynamic_cast<Control*>(parent);
    const QSizeF parent_size = parent_control ? parent_control->size()
                               : parent       ? parent->boundingRect().size()
                                              : (scene() ? scene()->sceneRect().size() : QSizeF());
    // The source, the protected controls and the final position all use the parent's coordinates,
    // so the placement can compare them directly.
    const QRectF source_rect = rect_in(source_, parent);
    std::vector<QRectF> avoid;
    for (const QPointer<Control>& c : protected_) {
        if (c && c->is_visible_in_tree()) avoid.push_back(rect_in(c, parent));
    }
    const QRectF placed = PopupPlacement::place(parent_size, width_, content_->minimum_size().height(),
                                                source_rect, avoid);
    set_size(placed.size());
    set_position(placed.topLeft());
    if (close_->isVisible()) {
        // On a host 400 wide the button runs from 348 to 392, 8 short of the right edge; a host
        // narrower than 52 puts it at 0.
        close_->set_rect(QRectF(std::max(0.0, close_host_->size().width() - 52), 0, 44, 36));
    }
}

void HudPopup::advance(double seconds) {
    if (!is_visible_in_tree()) return;
    // Repeated on each frame, since the host can get its size after _place has run; a width of 1
    // or less means it has none yet.
    if (close_->isVisible() && close_host_->size().width() > 1) {
        close_->set_rect(QRectF(close_host_->size().width() - 52, 0, 44, 36));
    }
    // Stands before the pinned test, so a pinned popover also closes when its source disappears.
    if (!source_ || !source_->is_visible_in_tree()) {
        dismiss();
        return;
    }
    if (pinned_) return;
    if (mouse_inside()) {
        away_ = 0.0;
        return;
    }
    // Time adds up over successive frames outside; a single frame inside sets it back to zero.
    away_ += seconds;
    if (away_ > AWAY_SECONDS) dismiss();
}

bool HudPopup::mouse_inside() const {
    // The grown rects are in window pixels: a scaled stage shrinks them in scene units.
    double scale = 1.0;
    if (scene() && !scene()->views().isEmpty()) scale = scene()->views().first()->transform().m11();
    if (scale <= 0) scale = 1.0;
    const auto grown = [scale](QRectF r, double px) {
        // At a scale of 0.5, a margin of 10 window pixels becomes 20 scene units.
        const double d = px / scale;
        return r.adjusted(-d, -d, d, d);
    };
    if (grown(sceneBoundingRect(), POPUP_GROW).contains(mouse_.pos())) return true;
    // The source counts as inside too, so resting on it keeps a hover open, and the grown margins
    // help the mouse across the gap to the popover.
    return source_ && grown(source_->mapRectToScene(source_->local_rect()), SOURCE_GROW)
                          .contains(mouse_.pos());
}

void HudPopup::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        dismiss();
        return;
    }
    PanelContainer::mousePressEvent(event);
}

QVariant HudPopup::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Watching follows the popover from one scene to the next, and scene() is null when it has
    // left one.
    if (change == ItemSceneHasChanged) mouse_.watch(scene());
    return PanelContainer::itemChange(change, value);
}
