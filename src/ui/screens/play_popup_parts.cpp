/*
 * Builds the looks of the drawer's buttons, one surface per button state handed over as a shared
 * copy, and adds small painted child controls for the tile art and the radio square. The paint
 * functions and radio() read their open or chosen flag once, at the call, so a changed choice
 * shows only after a fresh call. The painted children ignore the mouse, which leaves presses to
 * the button or parent around them.
 */
#include "ui/screens/play_popup_parts.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <memory>

#include "core/paths.h"
#include "ui/controls/button.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/menu_skin.h"
#include "ui/screens/loading_screen.h"

namespace play_popup {

namespace {

// Copies the surface to the heap, so a button can keep it after the temporary passed in here is
// gone.
std::shared_ptr<const Surface> shared(const Surface& surface) { return std::make_shared<Surface>(surface); }

Surface rounded(const QColor& fill, const QColor& border, double radius) {
    Surface surface = MenuSkin::box(fill, border);
    surface.flat.set_radius(radius);
    return surface;
}

}  // namespace

PressArea::PressArea(std::function<void()> on_press, QGraphicsItem* parent)
    : Control(parent), on_press_(std::move(on_press)) {
    set_mouse_filter(MouseFilter::Stop);
}

void PressArea::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepted before the button test, so a right or middle press is consumed here too and does
    // not fall through to the items below. An empty callback is skipped.
    event->accept();
    if (event->button() == Qt::LeftButton && on_press_) on_press_();
}

QImage art_image() {
    return ImageCache::load(QString::fromStdString(Paths::resource(LoadingScreen::BACKDROP).string()),
                            QSize(1920, 1080));
}

void paint_launch(Button* button) {
    button->set_surface(Button::State::Normal, shared(rounded(QColor(0x2d, 0x8a, 0x55), QColor(0x5c, 0xc8, 0x8a), 8)));
    button->set_surface(Button::State::Hover, shared(rounded(QColor(0x38, 0xa3, 0x66), QColor(0x8a, 0xe6, 0xae), 8)));
    button->set_surface(Button::State::Pressed, shared(rounded(QColor(0x22, 0x6c, 0x43), QColor(0x5c, 0xc8, 0x8a), 8)));
    button->set_surface(Button::State::Disabled, shared(rounded(QColor(0x1c, 0x33, 0x29), QColor(0x2b, 0x4a, 0x3a), 8)));
    // Works on a copy of the button's current style, so everything but the size and the letter
    // spacing stays as it was.
    TextStyle style = button->text_style();
    style.pixel_size = 20;
    style.letter_spacing = 1;
    button->set_text_style(style);
    for (Button::State state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
        button->set_text_colour(state, QColor(0xf4, 0xfb, 0xf6));
    button->set_text_colour(Button::State::Disabled, QColor(0x6e, 0x86, 0x7a));
}

// Hover and pressed fills are derived from the resting fill, so open and closed rows react alike.
// A disabled row looks the same as a resting one.
void paint_row(Button* button, bool open) {
    const QColor fill = open ? QColor(0x1d, 0x33, 0x40) : QColor(0x0e, 0x1b, 0x23);
    const QColor edge = open ? QColor(0x4a, 0x63, 0x70) : QColor(0x22, 0x34, 0x3e);
    button->set_surface(Button::State::Normal, shared(MenuSkin::box(fill, edge)));
    button->set_surface(Button::State::Hover, shared(MenuSkin::box(MenuSkin::lighten(fill, 0.08), edge)));
    button->set_surface(Button::State::Pressed, shared(MenuSkin::box(MenuSkin::darken(fill, 0.2), edge)));
    button->set_surface(Button::State::Disabled, shared(MenuSkin::box(fill, edge)));
}

// Needs the button's final size beforehand: the art takes button->size() at the call and nothing
// here follows a later resize. Each call adds another art child, so a button should be painted
// once.
void paint_tile(Button* button, const QColor& tint, bool chosen) {
    const QColor edge = chosen ? MenuSkin::GOLD : QColor(0x2a, 0x3e, 0x49);
    const Surface clear = MenuSkin::box(Qt::transparent, edge, chosen ? 2 : 1);
    for (Button::State state : {Button::State::Normal, Button::State::Disabled, Button::State::Pressed})
        button->set_surface(state, shared(clear));
    button->set_surface(Button::State::Hover, shared(MenuSkin::box(QColor(255, 255, 255, 14),
                                                                   chosen ? MenuSkin::GOLD : MenuSkin::EDGE,
                                                                   chosen ? 2 : 1)));
    // The art beneath the button's own surface, so the border stays on top.
    auto* art = new Control;
    art->set_mouse_filter(Control::MouseFilter::Ignore);
    art->setFlag(QGraphicsItem::ItemStacksBehindParent);
    // Captures by value, because the painter runs after this function has returned and the tint
    // reference may be gone.
    art->set_painter([tint, chosen](QPainter& painter, const Control& control) {
        const QRectF area = control.local_rect();
        const QImage image = art_image();
        QColor base(0x0d, 0x19, 0x20);
        painter.fillRect(area, base);
        // A fully transparent tint, or a picture that could not be read, leaves just the flat base
        // under the wash.
        if (tint.alpha() > 0 && !image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Cover fit: the larger ratio wins, so the picture fills the tile and the excess is
            // cropped. A 300x150 tile and a 1920x1080 picture give scale 0.15625 and a 1920x960
            // source part, starting at (1080 - 960) * 0.55 = 66 pixels from the top.
            const double scale = std::max(area.width() / image.width(), area.height() / image.height());
            const QSizeF shown(area.width() / scale, area.height() / scale);
            painter.setOpacity(chosen ? 0.55 : 0.35);
            painter.drawImage(area, image, QRectF((image.width() - shown.width()) * 0.5,
                                                  (image.height() - shown.height()) * 0.55, shown.width(), shown.height()));
            // Without this the wash below would be drawn at the picture's reduced opacity.
            painter.setOpacity(1.0);
        }
        QLinearGradient wash(area.topLeft(), area.topRight());
        wash.setColorAt(0.0, QColor(0x08, 0x11, 0x16, 230));
        wash.setColorAt(0.6, tint);
        QColor end = tint;
        // The tint fades towards the right edge: alpha 90 at 60% of the width ends as 30.
        end.setAlpha(tint.alpha() / 3);
        wash.setColorAt(1.0, end);
        painter.fillRect(area, wash);
    });
    button->add_child(art);
    art->set_rect(QRectF(QPointF(0, 0), button->size()));
    button->set_clip_contents(true);
}

void radio(Control* parent, const QRectF& rect, bool chosen) {
    auto* square = new Control;
    square->set_mouse_filter(Control::MouseFilter::Ignore);
    square->set_painter([chosen](QPainter& painter, const Control& control) {
        // The half pixel inset centres the border on whole pixels. A 20x20 rect gives a 19x19 box,
        // and the further 4.5 inset leaves a 10x10 gold square starting at 5, 5.
        const QRectF box = control.local_rect().adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(chosen ? MenuSkin::GOLD : QColor(0x56, 0x70, 0x7c), 1.5));
        painter.setBrush(QColor(0x0a, 0x17, 0x20));
        painter.drawRect(box);
        if (chosen) painter.fillRect(box.adjusted(4.5, 4.5, -4.5, -4.5), MenuSkin::GOLD);
    });
    parent->add_child(square);
    square->set_rect(rect);
}

}  // namespace play_popup
