/*
 * Gives the four button states one shared clear surface, and on a focus change lets the base class
 * handle the event before it calls the callback, which may be left unset.
 */
#include "ui/menu/social_button.h"

#include <memory>

#include "ui/kit/menu_skin.h"

SocialButton::SocialButton(const QString& text, QGraphicsItem* parent) : MenuButton(text, parent) {
    const auto clear = std::make_shared<const Surface>(MenuSkin::box(Qt::transparent, Qt::transparent, 0));
    for (auto state : {State::Normal, State::Hover, State::Pressed, State::Disabled}) set_surface(state, clear);
    setFlag(ItemIsFocusable, true);
}

void SocialButton::focusInEvent(QFocusEvent* event) {
    MenuButton::focusInEvent(event);
    if (on_focus_in) on_focus_in();
}

void SocialButton::focusOutEvent(QFocusEvent* event) {
    MenuButton::focusOutEvent(event);
    if (on_focus_out) on_focus_out();
}
