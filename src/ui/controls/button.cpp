/*
 * Draws a clickable button with an icon and text, and turns mouse and key input into signals. The
 * input handlers and setters change a few flags, state() reduces these to one State, and draw
 * picks the surface and text colour by it. A completed click and an accepted key both end in
 * activate(), which emits the signals. Setters that affect the content's size also refresh the
 * minimum size.
 */
#include "ui/controls/button.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double ICON_GAP = 6.0;  // between the icon and the text
}

Button::Button(const QString& text, QGraphicsItem* parent) : Control(parent), text_(text) {
    setFlag(ItemIsFocusable);
    text_style_.alignment = Qt::AlignCenter;
    // Each state starts with the style's colour. Later calls to set_text_style leave these entries
    // alone, and draw takes the text colour from them.
    for (QColor& c : colours_) c = text_style_.color;
    update_minimum_size();
}

void Button::set_text(const QString& text) {
    text_ = text;
    update_minimum_size();
    update();
}

void Button::set_icon(const QImage& icon) {
    icon_ = icon;
    update_minimum_size();
    update();
}

void Button::set_icon_max_width(double width) {
    icon_max_width_ = width;
    update_minimum_size();
    update();
}

void Button::set_surface(State state, std::shared_ptr<const Surface> surface) {
    surfaces_[static_cast<int>(state)] = std::move(surface);
    update_minimum_size();
    update();
}

std::shared_ptr<const Surface> Button::surface(State state) const {
    return surfaces_[static_cast<int>(state)];
}

void Button::set_focus_surface(std::shared_ptr<const Surface> surface) {
    focus_surface_ = std::move(surface);
    // The focus surface is painted over the button and adds no margins, so the minimum size does
    // not depend on it.
    update();
}

void Button::set_text_style(const TextStyle& style) {
    text_style_ = style;
    update_minimum_size();
    update();
}

void Button::set_text_colour(State state, const QColor& colour) {
    colours_[static_cast<int>(state)] = colour;
    update();
}

void Button::set_disabled(bool disabled) {
    disabled_ = disabled;
    // Dropping the hold cancels a click in progress: the later release finds held_ false and does
    // not activate, even if the button has been enabled again by then.
    held_ = false;
    update();
}

void Button::set_pressed(bool pressed) {
    // Sets the toggle state silently; toggled is emitted from activate().
    toggled_on_ = pressed;
    update();
}

Button::State Button::state() const {
    // The order sets the priority: disabled hides everything else, and a toggled-on button looks
    // pressed with or without the pointer over it. A held button looks pressed just while hovered.
    if (disabled_) return State::Disabled;
    if ((held_ && is_hovered()) || toggled_on_) return State::Pressed;
    if (is_hovered()) return State::Hover;
    return State::Normal;
}

QSizeF Button::icon_size() const {
    if (icon_.isNull()) return {};
    QSizeF s = icon_.deviceIndependentSize();
    // Scales down in proportion and leaves smaller icons alone: 64 x 32 with a maximum width of 16
    // becomes 16 x 8. A maximum of 0 or less means no limit.
    if (icon_max_width_ > 0 && s.width() > icon_max_width_) {
        s = QSizeF(icon_max_width_, s.height() * icon_max_width_ / s.width());
    }
    return s;
}

QSizeF Button::content_minimum_size() const {
    QMarginsF m;
    // Margins come from the Normal surface whatever the current state, so hovering or pressing
    // does not change the minimum size.
    if (const auto& s = surfaces_[static_cast<int>(State::Normal)]) m = s->content_margins();
    const QSizeF text = text_.isEmpty() ? QSizeF() : TextPainter::measure(text_, text_style_);
    const QSizeF icon = icon_size();
    const double gap = (!text.isEmpty() && !icon.isEmpty()) ? ICON_GAP : 0.0;
    return QSizeF(m.left() + icon.width() + gap + text.width() + m.right(),
                  m.top() + std::max(icon.height(), text.height()) + m.bottom());
}

void Button::draw(QPainter& painter) {
    const State s = state();
    const auto& surface = surfaces_[static_cast<int>(s)];
    if (surface) surface->paint(painter, local_rect());
    const QRectF inner = local_rect().marginsRemoved(surface ? surface->content_margins()
                                                             : QMarginsF());
    const QSizeF icon = icon_size();
    const double text_width =
        text_.isEmpty() ? 0.0 : TextPainter::measure(text_, text_style_).width();
    const double gap = (text_width > 0 && !icon.isEmpty()) ? ICON_GAP : 0.0;
    const double run = icon.width() + gap + text_width;
    // Icon, gap and text are centred as one run. In an inner width of 100, an icon of 20 and a
    // text of 34 make a run of 60, so the icon starts 20 in and the text 46 in.
    double x = inner.left() + (inner.width() - run) / 2.0;
    if (!icon.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(x, inner.center().y() - icon.height() / 2.0), icon),
                          icon_);
        painter.restore();
        x += icon.width() + gap;
    }
    if (!text_.isEmpty()) {
        TextStyle style = text_style_;
        style.color = tint(colours_[static_cast<int>(s)]);
        const QRectF text_rect = icon.isEmpty()
                                     ? inner
                                     : QRectF(x, inner.top(), inner.right() - x, inner.height());
        // The text must start right after the icon; centring it in the remaining width would pull
        // the two apart.
        if (!icon.isEmpty()) style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        TextPainter::draw(painter, text_rect, text_, style);
    }
    if (hasFocus() && focus_surface_) focus_surface_->paint(painter, local_rect());
}

void Button::activate() {
    if (toggle_mode_) {
        // The flag flips before either signal goes out, so listeners to toggled and pressed both
        // see the new state.
        toggled_on_ = !toggled_on_;
        update();
        emit toggled(toggled_on_);
    }
    emit pressed();
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Ignoring the event lets the scene offer the press to items beneath.
    if (mouse_filter() == MouseFilter::Ignore || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A disabled button still covers what lies behind it.
    event->accept();
    if (disabled_) return;
    held_ = true;
    update();
}

void Button::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool was_held = held_;
    // The hold ends on any release, and before activate() runs, so listeners do not find the
    // button still held. Releasing outside the rectangle abandons the click.
    held_ = false;
    update();
    if (was_held && !disabled_ && event->button() == Qt::LeftButton &&
        local_rect().contains(event->pos())) {
        activate();
    }
}

void Button::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!disabled_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        activate();
        return;
    }
    // Other keys, and all keys while disabled, are passed on for a parent item to handle.
    event->ignore();
}

void Button::focusInEvent(QFocusEvent* event) {
    Control::focusInEvent(event);
    // draw checks hasFocus() for the focus surface, so gaining or losing focus needs a repaint.
    update();
    emit focus_entered(event->reason());
}

void Button::focusOutEvent(QFocusEvent* event) {
    Control::focusOutEvent(event);
    update();
    emit focus_exited();
}

void Button::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    Control::hoverEnterEvent(event);
    // state() depends on hovering, so the look may change here and on leaving.
    update();
}

void Button::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    Control::hoverLeaveEvent(event);
    update();
}
