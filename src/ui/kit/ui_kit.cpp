/*
 * Defines the common look of the interface and makes controls that wear it. theme() builds one set
 * of values, and install() spreads it over Qt's application font, palette, tooltip and style
 * sheets and the field defaults. The factories return new controls without a parent, so the caller
 * has to place them in a parent or take care of deleting them; elide() and decorate() change a
 * control passed in. Flat looks go through flat(), while button skins come from images and are
 * shared through a static cache.
 */
#include "ui/kit/ui_kit.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <algorithm>

#include "core/paths.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/progress_bar.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/ui_surface.h"
#include "ui_base/ui_fonts.h"

const QColor UiKit::PANEL{0x1e, 0x23, 0x27};
const QColor UiKit::PANEL2{0x2a, 0x30, 0x34};
const QColor UiKit::BORDER{0x6a, 0x6f, 0x75};
const QColor UiKit::TEXT{0xea, 0xec, 0xe9};
const QColor UiKit::MUTED{0xaa, 0xb0, 0xb6};
const QColor UiKit::GOLD{0xdc, 0xc1, 0x8b};
const QColor UiKit::RED{0xda, 0x58, 0x46};
const QColor UiKit::GREEN{0x4b, 0xd2, 0xa0};
const QColor UiKit::BLUE{0x7f, 0xb0, 0xa8};
const QColor UiKit::TOOLTIP_BG{0x16, 0x1a, 0x1d};
const QColor UiKit::TOOLTIP_BORDER{0x6a, 0x6f, 0x75};

namespace {

constexpr double BUTTON_SLICE = 12.0;  // the button skins' nine-slice margins
constexpr double AUTO_BORDER_ALPHA = 0.4;  // fills above this get a border of their own
// QColor keeps alpha in 16 bits, so 0.4 reads back a hair above 0.4.
constexpr double ALPHA_EPSILON = 1e-4;

// Mixes all four channels, alpha included, in a straight line: t of 0 gives a, 1 gives b. t is not
// clamped, so callers keep it between 0 and 1.
QColor lerp(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The colour moved `amount` of the way to white, alpha kept.
QColor lightened(const QColor& c, double amount) {
    // White is given the colour's own alpha so that only the colour channels move. With an amount
    // of 0.18 a channel at 0.5 becomes 0.5 + 0.5 * 0.18 = 0.59.
    QColor out = lerp(c, QColor::fromRgbF(1, 1, 1, c.alphaF()), amount);
    out.setAlphaF(c.alphaF());
    return out;
}

}  // namespace

const UiTheme& UiKit::theme() {
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const UiTheme theme = [] {
        UiTheme t;
        t.font_size = 11;
        t.tooltip_panel = flat(TOOLTIP_BG, 6, TOOLTIP_BORDER, 1);
        // flat() sets margins of its own, so the tighter ones have to come after it.
        t.tooltip_panel.set_content_margins(7, 4, 7, 4);
        t.tooltip_text = TEXT;
        t.tooltip_font_size = 10;
        t.text = TEXT;
        t.disabled_text = MUTED;
        t.caret = GOLD;
        t.selection = QColor(0x3c, 0x42, 0x48);
        // A faint, borderless fill: the button is there but offers nothing.
        t.disabled_button = flat(QColor(0x1a, 0x1a, 0x1a, 0x4d), 3);
        // The values go by position and must follow the order of ListLook's fields. t.selection is
        // read here, so it has to be set before this line.
        t.list = ListLook{PANEL, BORDER, TEXT, PANEL2, t.selection, GOLD, 26, 6};
        return t;
    }();
    return theme;
}

// Changes state of the whole application, so a QApplication must exist before the call.
void UiTheme::install() const {
    QFont font;
    font.setFamilies(UiFonts::families());
    font.setPixelSize(font_size);
    QApplication::setFont(font);
    // Starts from the current palette, so roles not set below keep their present colours.
    QPalette palette = QApplication::palette();
    // Each group is set by name because the disabled text differs; setColor() without a group
    // would write one colour to all three.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, disabled_text);
    }
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::ToolTipBase, tooltip_panel.background);
    palette.setColor(QPalette::ToolTipText, tooltip_text);
    QApplication::setPalette(palette);

    // Qt's tooltip label: the panel's fill, border, corners and margins come from a sheet.
    QFont tip_font = font;
    tip_font.setPixelSize(tooltip_font_size);
    QToolTip::setFont(tip_font);
    QToolTip::setPalette(palette);
    const QMarginsF margins = tooltip_panel.content_margins;
    // Replaces any earlier application-wide sheet. One side stands for all: the top border gives
    // the width and the top left corner the radius. Padding follows the sheet's order of top,
    // right, bottom, left, so the theme's margins become 4, 7, 4 and 7 pixels. name() writes the
    // colours without their alpha.
    qApp->setStyleSheet(QString("QToolTip { background-color: %1; color: %2; border: %3px solid %4; "
                                "border-radius: %5px; padding: %6px %7px %8px %9px; font-size: %10px; }")
                            .arg(tooltip_panel.background.name(), tooltip_text.name())
                            .arg(tooltip_panel.border_top)
                            .arg(tooltip_panel.border_color.name())
                            .arg(tooltip_panel.radius_top_left)
                            .arg(margins.top()).arg(margins.right()).arg(margins.bottom()).arg(margins.left())
                            .arg(tooltip_font_size));

    // A field's own sheet that sets its text colour would otherwise keep it when disabled.
    ProxyField::set_theme_sheet(QString("*:disabled { color: %1; }").arg(disabled_text.name()) +
                                UiKit::list_sheet(list));
    LineEditField::set_default_caret_colour(caret);
}

// The six colour names fill %1 to %6 in one call, then each single arg() takes the lowest number
// left: radius, row height, row radius. A new placeholder must keep to that order. Rows are
// rounded 2 less than the panel, so a radius of 6 gives 4, and a radius under 2 gives 0 instead of
// a negative length.
QString UiKit::list_sheet(const ListLook& look) {
    // The list's window is a frame around the view: it takes the fill too, so no corner of the
    // platform's own colour shows around the rounded panel.
    return QString("QComboBox QFrame { background: %1; border: none; }"
                   "QComboBox QAbstractItemView { background: %1; color: %3; border: 1px solid %2; "
                   "border-radius: %7px; padding: 4px; outline: 0px; }"
                   "QComboBox QAbstractItemView::item { min-height: %8px; padding: 0px 10px; border: none; "
                   "border-radius: %9px; }"
                   "QComboBox QAbstractItemView::item:hover { background: %4; color: %3; }"
                   "QComboBox QAbstractItemView::item:selected { background: %5; color: %6; }")
        .arg(look.fill.name(), look.edge.name(), look.text.name(),
             look.hover.name(), look.selected.name(),
             look.selected_text.name())
        .arg(look.radius)
        .arg(look.row_height)
        .arg(std::max(0, look.radius - 2));
}

StyleBox UiKit::flat(const QColor& colour, double radius, const QColor& border_colour,
                     double border_width) {
    StyleBox box;
    box.background = colour;
    box.set_radius(radius);
    box.anti_aliased = true;
    // There are three outcomes. A positive width uses the given border; without one, a fill
    // clearly above 0.4 alpha gets a derived edge, and a fainter fill none. The theme's disabled
    // button has alpha 0x4d, about 0.3, and so stays borderless.
    if (border_width > 0) {
        box.set_border_width(border_width);
        box.border_color = border_colour;
    } else if (colour.alphaF() > AUTO_BORDER_ALPHA + ALPHA_EPSILON) {
        box.set_border_width(1);
        // The edge is a lighter, more transparent version of the fill. For an opaque PANEL the red
        // channel goes from 30 to about 70 of 255 and the edge's alpha is 0.62.
        QColor edge = lightened(colour, 0.18);
        edge.setAlphaF(colour.alphaF() * 0.62);
        box.border_color = edge;
    }
    // Applied in all cases, with or without a border; a caller that wants other margins sets them
    // on the returned box.
    box.set_content_margins(8, 6, 8, 6);
    return box;
}

PanelContainer* UiKit::panel(const QColor& background, double radius,
                             const QColor& border_colour) {
    // The width of 1 is passed explicitly, so a panel has a border in the given colour even when
    // its fill is faint.
    StyleBox box = flat(background, radius, border_colour, 1);
    box.shadow_color = QColor::fromRgbF(0.021, 0.022, 0.024, 0.55);
    box.shadow_size = 8;
    box.shadow_offset = QPointF(0, 3);
    auto* p = new PanelContainer(Surface::from_style_box(box));
    // The same radius goes to the box and to the chrome, so that their corners agree.
    decorate(p, border_colour, radius);
    return p;
}

// Pulls the accent 40 % of the way to gold. For BORDER the red channel goes from 106 to 106 + (220
// - 106) * 0.4, about 152.
QColor UiKit::chrome_accent(const QColor& colour) { return lerp(colour, GOLD, 0.4); }

void UiKit::decorate(Control* panel, const QColor& accent, double radius) {
    if (!panel) return;
    // Each call adds another surface without looking for an earlier one, so a panel should be
    // decorated once.
    auto* chrome = new UiSurface;
    chrome->setObjectName("VisualChrome");
    chrome->accent = chrome_accent(accent);
    chrome->rounding = radius;
    panel->add_internal_child(chrome);
}

Label* UiKit::label(const QString& text, int size, const QColor& colour, double wrap_width) {
    auto* l = new Label(text);
    TextStyle style = l->style();
    style.pixel_size = size;
    style.color = colour;
    style.wrap = wrap_width > 0;
    l->set_style(style);
    // The text takes no mouse events, so a label laid over a control does not get in its way.
    l->set_mouse_filter(Control::MouseFilter::Ignore);
    // A positive wrap width is also the minimum width; the minimum height stays 0. With 0 or less
    // the label neither wraps nor reserves width.
    if (wrap_width > 0) l->set_custom_minimum_size(QSizeF(wrap_width, 0));
    return l;
}

void UiKit::elide(Label* label, int max_lines) {
    if (label == nullptr) return;
    TextStyle style = label->style();
    style.ellipsis = true;
    // Replaces the wrap setting made by label(): one line turns wrapping off, two or more turn it
    // on. A max_lines of 0 or less counts as one line.
    style.wrap = max_lines > 1;
    style.max_lines = std::max(1, max_lines);
    label->set_style(style);
}

std::map<QString, std::shared_ptr<const Surface>>& UiKit::_button_surfaces() {
    static std::map<QString, std::shared_ptr<const Surface>> surfaces;
    return surfaces;
}

std::shared_ptr<const Surface> UiKit::button_surface(bool primary, const QString& state) {
    // The key is also part of the file name: primary with "hover" gives primary_hover and loads
    // assets/skin/button_primary_hover.png.
    const QString key = QString(primary ? "primary" : "secondary") + "_" + state;
    auto& cache = _button_surfaces();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const QImage image = ImageCache::load(QString::fromStdString(
        Paths::resource("assets/skin/button_" + key.toStdString() + ".png").string()));
    // A miss is not stored in this map, so a later call asks the image cache again.
    if (image.isNull()) return nullptr;  // the image cache remembers the miss
    // The 12-pixel margins keep the skin's corners unstretched when a button is wider or taller
    // than its image.
    auto surface = std::make_shared<const Surface>(Surface::nine_slice(
        image, QMarginsF(BUTTON_SLICE, BUTTON_SLICE, BUTTON_SLICE, BUTTON_SLICE),
        QMarginsF(8, 6, 8, 6)));
    cache.emplace(key, surface);
    return surface;
}

Button* UiKit::button(const QString& text, bool primary) {
    auto* b = new Button(text);
    TextStyle style = b->text_style();
    style.pixel_size = 15;
    b->set_text_style(style);
    // Only the height has a minimum, 40; the width is left open with 0.
    b->set_custom_minimum_size(QSizeF(0, 40));
    const std::pair<Button::State, const char*> states[] = {
        {Button::State::Normal, "normal"},
        {Button::State::Hover, "hover"},
        {Button::State::Pressed, "pressed"},
        {Button::State::Disabled, "disabled"}};
    // Buttons of the same kind share their surfaces, which is why these are const.
    for (const auto& [state, name] : states) b->set_surface(state, button_surface(primary, name));
    // Made by hand because flat() would add a fill colour and content margins; the focus look sets
    // only corners and a thin border.
    StyleBox focus;
    focus.set_radius(8);
    focus.set_border_width(1);
    focus.border_color = QColor(0xcf, 0xde, 0xcf);
    b->set_focus_surface(std::make_shared<const Surface>(Surface::from_style_box(focus)));
    b->set_text_colour(Button::State::Normal, TEXT);
    b->set_text_colour(Button::State::Hover, QColor(0xff, 0xff, 0xff));
    b->set_text_colour(Button::State::Pressed, QColor(0xe1, 0xeb, 0xed));
    b->set_text_colour(Button::State::Disabled, MUTED);
    b->set_icon_max_width(18);
    return b;
}

ImageRect* UiKit::icon(const QImage& texture, double size) {
    auto* i = new ImageRect(texture);
    // The requested size, not the image's pixel size, decides the room the icon takes; KeepAspect
    // then fits a picture that is not square without distorting it.
    i->set_ignore_image_size(true);
    i->set_stretch(ImageRect::Stretch::KeepAspect);
    i->set_custom_minimum_size(QSizeF(size, size));
    // Shrinking on both axes keeps the icon at its minimum size, centred, when a container offers
    // it more room.
    i->set_h_size_flags(Control::ShrinkCenter);
    i->set_v_size_flags(Control::ShrinkCenter);
    i->set_mouse_filter(Control::MouseFilter::Ignore);
    return i;
}

Control* UiKit::h_spacer() {
    auto* c = new Control;
    // Expand is set on this axis only, so the spacer takes up spare width in a row and pushes its
    // neighbours apart.
    c->set_h_size_flags(Control::Fill | Control::Expand);
    c->set_mouse_filter(Control::MouseFilter::Ignore);
    return c;
}

Control* UiKit::v_spacer() {
    auto* c = new Control;
    c->set_v_size_flags(Control::Fill | Control::Expand);
    c->set_mouse_filter(Control::MouseFilter::Ignore);
    return c;
}

BoxContainer* UiKit::hbox(double separation) {
    return new BoxContainer(Qt::Horizontal, separation);
}

BoxContainer* UiKit::vbox(double separation) { return new BoxContainer(Qt::Vertical, separation); }

MarginContainer* UiKit::margin(double left, double top, double right, double bottom) {
    return new MarginContainer(QMarginsF(left, top, right, bottom));
}

UiKit::BarWithText UiKit::bar_with_text(const QColor& fill, double height) {
    BarWithText out;
    // The bar and the label are children of this root and go with it; the caller places only the
    // root.
    out.root = new Control;
    out.root->set_custom_minimum_size(QSizeF(0, height));
    out.root->set_mouse_filter(Control::MouseFilter::Ignore);

    out.bar = new ProgressBar(out.root);
    // The range is set before the value, so that 100 already lies within it. The step of 0.001
    // allows 100,000 positions, which lets the fill move smoothly.
    out.bar->set_range(0, 100);
    out.bar->set_step(0.001);
    out.bar->set_value(100);
    out.bar->set_track(Surface::from_style_box(flat(QColor(0x10, 0x13, 0x16), 4,
                                                    QColor(0x3c, 0x42, 0x48), 1)));
    // No border is given here, so a fill above 0.4 alpha gets the lighter edge that flat()
    // derives, unlike the track with its fixed one.
    out.bar->set_fill(Surface::from_style_box(flat(fill, 4)));
    out.bar->set_mouse_filter(Control::MouseFilter::Ignore);
    out.bar->set_full_rect();

    // Created after the bar, so as a later sibling it is drawn on top. Both cover the whole root,
    // which centres the text over the bar.
    out.label = new Label(QString(), out.root);
    TextStyle style = out.label->style();
    style.pixel_size = 12;
    style.color = Qt::white;
    style.alignment = Qt::AlignCenter;
    out.label->set_style(style);
    out.label->set_mouse_filter(Control::MouseFilter::Ignore);
    out.label->set_full_rect();
    return out;
}

ColorRect* UiKit::colorrect(const QColor& colour) {
    auto* r = new ColorRect(colour);
    r->set_mouse_filter(Control::MouseFilter::Ignore);
    return r;
}

// Surfaces still held by buttons live on through their shared pointers; only the map is emptied,
// and the image cache is not touched.
void UiKit::reset_for_tests() { _button_surfaces().clear(); }
