/*
 * Builds text styles and places labels that use them; style() takes its families from UiFonts, so
 * these labels follow the shared font list.
 */
#include "ui/vh/vh_menu_hud_parts.h"

#include <QFont>

#include "ui/label.h"
#include "ui/ui_fonts.h"

namespace vh_menu_hud {

// Alpha runs from 0.0 to 1.0; the colour is a copy, so the caller's stays unchanged.
QColor with_alpha(QColor c, double a) {
    c.setAlphaF(a);
    return c;
}

TextStyle style(int px, const QColor& colour, bool bold, double spacing) {
    TextStyle s;
    s.families = UiFonts::families();
    s.pixel_size = px;
    s.color = colour;
    s.weight = bold ? QFont::Bold : QFont::Normal;
    s.letter_spacing = spacing;
    return s;
}

Label* text(Control* parent, const QString& value, const QRectF& rect, const TextStyle& s) {
    auto* label = new Label(value);
    label->set_style(s);
    label->set_mouse_filter(Control::MouseFilter::Ignore);
    parent->add_child(label);
    label->set_rect(rect);
    return label;
}

}  // namespace vh_menu_hud
