/*
 * Builds the small pieces that the HUD's frame and catalogue share: a text style feeds a label,
 * and a scroll list hands back an empty content control for its caller to fill.
 */
#include "ui/menu/vh_menu_hud_parts.h"

#include <QFont>

#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui_base/ui_fonts.h"

namespace vh_menu_hud {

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

ScrollList scroll_list(Control* parent, const QRectF& rect) {
    auto* scroll = new ScrollContainer;
    scroll->set_scroll_enabled(false, true);
    scroll->set_bar_style(QColor(0x0a, 0x10, 0x1a), QColor(0xc0, 0x8a, 0x4a), 6.0);
    parent->add_child(scroll);
    scroll->set_rect(rect);
    // The content has no size of its own yet. The caller sets its minimum size and size once the
    // rows are in, as the catalogue does after stacking its cards.
    auto* content = new Control;
    content->set_mouse_filter(Control::MouseFilter::Pass);
    scroll->add_child(content);
    return {scroll, content};
}

}  // namespace vh_menu_hud
