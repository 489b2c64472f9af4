/*
 * Builds the HUD's widgets by filling StyleBox and TextStyle values and handing them to the
 * controls. The panel, the button looks and the toggle look all vary the box that surface()
 * returns, and paragraph() builds on text(). A button holds one Surface per state, which lets
 * selected() swap the normal look alone. Icons go through ImageCache, while greyed() computes its
 * pixels on a converted copy.
 */
#include "ui/kit/hud_skin.h"

#include <memory>

#include "core/paths.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/ui_kit.h"

namespace {

// The Surface is const behind its pointer, so a look is changed by setting another Surface, not by
// editing this one.
std::shared_ptr<const Surface> shared(const StyleBox& box) {
    return std::make_shared<const Surface>(Surface::from_style_box(box));
}

// Takes the box by value, so the caller's box keeps its border. Pressed and lit buttons use this
// to thicken the 1 px bottom edge to 3 px.
StyleBox with_bottom(StyleBox box, double width) {
    box.border_bottom = width;
    return box;
}

}  // namespace

StyleBox HudSkin::surface(const QColor& color, const QColor& border, double padding) {
    StyleBox box;
    box.background = color;
    box.border_color = border;
    box.set_border_width(1);
    box.radius_top_left = 9;
    box.radius_bottom_right = 9;
    box.radius_top_right = 3;
    box.radius_bottom_left = 3;
    box.set_content_margins(padding, padding, padding, padding);
    box.anti_aliased = true;
    return box;
}

// The accent colours both the border and the decoration, while the fill is fixed to PANEL.
PanelContainer* HudSkin::panel(const QColor& accent, double padding) {
    StyleBox box = surface(PANEL, accent, padding);
    box.shadow_size = 7;
    box.shadow_offset = QPointF(0, 3);
    box.shadow_color = QColor::fromRgbF(0.01f, 0.01f, 0.011f, 0.45f);
    auto* panel = new PanelContainer(Surface::from_style_box(box));
    UiKit::decorate(panel, accent, 8);
    return panel;
}

// Starts from the style UiKit::label has already set and changes the outline alone, so the font
// size and colour survive set_style().
Label* HudSkin::text(const QString& value, int font_size, const QColor& color) {
    Label* label = UiKit::label(value, font_size, color);
    TextStyle style = label->style();
    style.outline_width = 2;
    style.outline_color = QColor::fromRgbF(0.036f, 0.038f, 0.041f, 0.7f);
    label->set_style(style);
    return label;
}

Label* HudSkin::paragraph(const QString& value, double width, const QColor& color) {
    Label* label = text(value, 12, color);
    label->set_wrap(true);
    label->set_custom_minimum_size(QSizeF(width, 0));
    label->set_h_expand(true);
    return label;
}

// The height is a minimum and the width is left at 0, so the caller's layout decides how wide the
// button gets.
Button* HudSkin::button(const QString& value, const QColor& accent, double height, double padding) {
    auto* b = new Button(value);
    b->set_custom_minimum_size(QSizeF(0, height));
    TextStyle style = b->text_style();
    style.pixel_size = 12;
    style.color = TEXT;
    style.alignment = Qt::AlignCenter;
    b->set_text_style(style);
    b->set_text_colour(Button::State::Normal, TEXT);
    b->set_text_colour(Button::State::Pressed, TEXT);
    b->set_text_colour(Button::State::Hover, Qt::white);
    b->set_text_colour(Button::State::Disabled, QColor(0x78, 0x88, 0x9e));
    b->set_surface(Button::State::Normal, shared(surface(QColor(0x1e, 0x23, 0x27), EDGE, padding)));
    b->set_surface(Button::State::Hover, shared(surface(QColor(0x2a, 0x30, 0x34), accent, padding)));
    b->set_surface(Button::State::Pressed,
                   shared(with_bottom(surface(QColor(0x12, 0x14, 0x17), accent, padding), 3)));
    b->set_surface(Button::State::Disabled,
                   shared(surface(QColor(0x16, 0x1a, 0x1d), QColor(0x3c, 0x42, 0x48), padding)));
    // The fill is fully transparent, so this surface contributes only its gold border.
    b->set_focus_surface(shared(surface(QColor(0, 0, 0, 0), GOLD, padding)));
    b->set_icon_max_width(18);
    b->set_cursor_shape(Qt::PointingHandCursor);
    return b;
}

// Replaces the normal surface alone; hover, pressed and disabled keep what button() gave them. The
// lit look has the hover fill plus a 3 px bottom edge. The padding is fixed at 4, which is
// button()'s default.
void HudSkin::selected(Button* node, bool active, const QColor& accent) {
    if (node == nullptr) return;
    const StyleBox look = active ? with_bottom(surface(QColor(0x2a, 0x30, 0x34), accent, 4), 3)
                                 : surface(QColor(0x1e, 0x23, 0x27), EDGE, 4);
    node->set_surface(Button::State::Normal, shared(look));
}

QImage HudSkin::icon(const QString& name, QSize size) {
    const QString path = QString::fromStdString(
        Paths::resource("assets/icons/hud/" + name.toStdString() + ".svg").string());
    return ImageCache::load(path, size);
}

ColorRect* HudSkin::line(const QColor& accent) {
    // Works on a copy because accent is const. The alpha set here replaces the one accent came
    // with and does not multiply it.
    QColor colour = accent;
    colour.setAlphaF(0.55f);
    ColorRect* rule = UiKit::colorrect(colour);
    rule->set_custom_minimum_size(QSizeF(0, 1));
    return rule;
}

void HudSkin::clear(Control* node) {
    if (node != nullptr) node->clear();
}

void HudSkin::ellipsis(Label* label) {
    if (label == nullptr) return;
    label->set_h_expand(true);
    label->set_clip_contents(true);
    UiKit::elide(label);
}

QImage HudSkin::greyed(const QImage& source) {
    if (source.isNull()) return {};
    // The conversion gives 32-bit pixels, which the QRgb cast below relies on, with colour not
    // multiplied by alpha, so alpha can be written back as it was.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Integer arithmetic: white gives 255 * 3 / 4 = 191, the brightest result possible,
            // and pure red has qGray 87 and ends at 65.
            const int l = qGray(line[x]) * 3 / 4;
            line[x] = qRgba(l, l, l, qAlpha(line[x]));
        }
    }
    return image;
}
