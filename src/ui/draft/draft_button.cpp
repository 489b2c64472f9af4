/*
 * Lets an optional `gesture` handler see mouse, wheel, key and pan input before the button does:
 * when it returns true the event stops there, otherwise `Button` handles it as usual. `make_quiet`
 * builds the surfaces, text colours and two tinted copies of an icon once. After that `sync_icon`
 * only swaps between those copies, so the handlers that can change the hover or pressed state call
 * it after the base class has updated that state.
 */
#include "ui/draft/draft_button.h"

#include <QGestureEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QHash>
#include <QKeyEvent>

#include "core/paths.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/painting.h"
#include "ui/paint/style_box.h"

namespace {

constexpr QColor QUIET_REST{0x83, 0x97, 0x9f};
constexpr QColor QUIET_HOT{0xb4, 0x9c, 0x6c};
constexpr int ICON_PIXELS = 64;

// A border is drawn only when `frame` has some alpha, and the corners are rounded when either
// colour does. With both transparent the surface paints nothing but still keeps its side margins
// of 10.
std::shared_ptr<const Surface> frame_surface(const QColor& frame, const QColor& fill) {
    StyleBox box;
    box.background = fill;
    if (frame.alpha() > 0) {
        box.border_color = frame;
        box.border_left = box.border_top = box.border_right = box.border_bottom = 1;
    }
    if (frame.alpha() > 0 || fill.alpha() > 0)
        box.radius_top_left = box.radius_top_right = box.radius_bottom_left = box.radius_bottom_right = 3;
    box.content_margins = QMarginsF(10, 0, 10, 0);
    return std::make_shared<const Surface>(Surface::from_style_box(box));
}

}  // namespace

DraftButton::DraftButton(const QString& text, QGraphicsItem* parent) : Button(text, parent) {
    // Gesture events reach `sceneEvent` only for gesture types the item has grabbed.
    grabGesture(Qt::PanGesture);
}

QImage DraftButton::line_icon(const QString& kind) {
    static QHash<QString, QImage> icons;
    const auto it = icons.constFind(kind);
    // The result is kept per kind for the life of the program, so a second button with the same
    // icon does no file work.
    if (it != icons.constEnd()) return *it;
    const std::string file = "assets/menu/ui/icon_" + kind.toStdString() + ".svg";
    const QImage image =
        ImageCache::load(QString::fromStdString(Paths::resource(file).string()),
                         QSize(ICON_PIXELS, ICON_PIXELS));
    icons.insert(kind, image);
    return image;
}

void DraftButton::make_quiet(const QImage& white_icon, const QColor& frame,
                             const QColor& hot_frame, int text_px, const QColor& fill) {
    const auto surface = frame_surface(frame, fill);
    // A transparent `hot_frame` reuses the resting surface, so hovering then changes only the text
    // and icon colours.
    const auto hot = hot_frame.alpha() > 0 ? frame_surface(hot_frame, fill) : surface;
    set_surface(State::Normal, surface);
    set_surface(State::Disabled, surface);
    set_surface(State::Hover, hot);
    set_surface(State::Pressed, hot);
    TextStyle style = text_style();
    style.pixel_size = text_px;
    style.weight = QFont::DemiBold;
    set_text_style(style);
    set_text_colour(State::Normal, QUIET_REST);
    set_text_colour(State::Hover, QUIET_HOT);
    set_text_colour(State::Pressed, QUIET_HOT);
    set_text_colour(State::Disabled, QColor(QUIET_REST.red(), QUIET_REST.green(), QUIET_REST.blue(), 110));
    set_cursor_shape(Qt::PointingHandCursor);
    if (!white_icon.isNull()) {
        icon_rest_ = painting::tinted(white_icon, QUIET_REST);
        icon_hot_ = painting::tinted(white_icon, QUIET_HOT);
        // The icon limit follows the text size: 13 px text allows an icon 15 px wide.
        set_icon_max_width(text_px + 2);
    }
    sync_icon();
}

void DraftButton::sync_icon() {
    // Without a quiet icon the button's own icon is left alone.
    if (icon_rest_.isNull()) return;
    // A disabled button stays muted even under the pointer.
    const bool hot = !is_disabled() && (is_hovered() || state() == State::Pressed);
    set_icon(hot ? icon_hot_ : icon_rest_);
}

void DraftButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (gesture && gesture(event)) return;
    Button::mousePressEvent(event);
    sync_icon();
}

void DraftButton::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (gesture && gesture(event)) return;
    Button::mouseMoveEvent(event);
}

void DraftButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (gesture && gesture(event)) return;
    Button::mouseReleaseEvent(event);
    sync_icon();
}

void DraftButton::wheelEvent(QGraphicsSceneWheelEvent* event) {
    if (gesture && gesture(event)) {
        event->accept();
        return;
    }
    Button::wheelEvent(event);
}

void DraftButton::keyPressEvent(QKeyEvent* event) {
    if (gesture && gesture(event)) return;
    Button::keyPressEvent(event);
}

bool DraftButton::sceneEvent(QEvent* event) {
    // Gestures have no handler of their own in a graphics item, so they are caught here, before
    // the base class dispatches the event.
    if (event->type() == QEvent::Gesture && gesture && gesture(event)) {
        event->accept();
        return true;
    }
    return Button::sceneEvent(event);
}

void DraftButton::focusInEvent(QFocusEvent* event) {
    Button::focusInEvent(event);
    emit focus_entered();
}

void DraftButton::focusOutEvent(QFocusEvent* event) {
    Button::focusOutEvent(event);
    emit focus_exited();
}

void DraftButton::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    Button::hoverEnterEvent(event);
    sync_icon();
}

void DraftButton::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    Button::hoverLeaveEvent(event);
    sync_icon();
}
