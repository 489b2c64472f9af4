// Surfaces of the menu kit: flat boxes, raised nine-slices and the state looks of buttons.
#include <memory>

#include "ui/controls/button.h"
#include "ui/kit/menu_skin.h"

namespace {

// The states that the loops below visit; one left out here would keep its old margins and corners.
constexpr Button::State STATES[] = {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                                    Button::State::Disabled};

// Flat surfaces hold their content margins in the style box, the others in the surface itself. Top
// and bottom are set to zero, replacing whatever was there, including the 2 units that raised()
// passes.
void set_side_margins(Surface& surface, double left, double right) {
    const QMarginsF margins(left, 0, right, 0);
    if (surface.kind == Surface::Kind::Flat) surface.flat.content_margins = margins;
    else surface.content = margins;
}

}  // namespace

Surface MenuSkin::raised(const QColor& top, const QColor& bottom, const QColor& edge) {
    // Two-unit slices keep the frame and both inner lines crisp at any size.
    const QMarginsF slices(2, 2, 2, 2);
    // The image comes from the cache of raised_image(), which drops any transparency in the three
    // colours.
    return Surface::nine_slice(raised_image(top, bottom, edge), slices, slices);
}

// A width of 0 gives a plain fill without a border, as the quiet menu button uses.
Surface MenuSkin::box(const QColor& colour, const QColor& border, double width) {
    StyleBox flat;
    flat.background = colour;
    flat.border_color = border;
    flat.set_border_width(width);
    return Surface::from_style_box(flat);
}

// Works on the surfaces present at the time of the call, so it belongs after they are set.
void MenuSkin::button_insets(Button* button, double left, double right) {
    if (!button) return;
    for (Button::State state : STATES) {
        // Surfaces are shared and immutable, so a changed copy is put back in place of the old
        // one. A state without a surface receives a default one that carries just the margins.
        Surface copy = button->surface(state) ? *button->surface(state) : Surface();
        set_side_margins(copy, left, right);
        button->set_surface(state, std::make_shared<const Surface>(copy));
    }
}

void MenuSkin::round_button(Button* button, double radius) {
    if (!button) return;
    for (Button::State state : STATES) {
        const auto current = button->surface(state);
        // Only flat boxes have a radius to change; states with no surface or with a raised image
        // are left as they are, so this does nothing visible after polish_button().
        if (!current || current->kind != Surface::Kind::Flat) continue;
        Surface copy = *current;
        copy.flat.set_radius(radius);
        button->set_surface(state, std::make_shared<const Surface>(copy));
    }
}

void MenuSkin::polish_button(Button* button, const QColor& top, const QColor& bottom, const QColor& edge,
                             double inset) {
    if (!button) return;
    // Replaces the state's whole surface, earlier margins and rounding included.
    auto set = [button](Button::State state, const Surface& surface) {
        button->set_surface(state, std::make_shared<const Surface>(surface));
    };
    set(Button::State::Normal, raised(top, bottom, edge));
    set(Button::State::Hover, raised(lighten(top, 0.12), lighten(bottom, 0.10), lighten(edge, 0.18)));
    // Pressed turns the gradient upside down, so the button looks pushed in.
    set(Button::State::Pressed, raised(darken(bottom, 0.12), darken(top, 0.10), edge));
    set(Button::State::Disabled, raised(darken(top, 0.30), darken(bottom, 0.30), darken(edge, 0.35)));
    // Comes last because the four new surfaces do not yet have the side insets.
    button_insets(button, inset, inset);
}
