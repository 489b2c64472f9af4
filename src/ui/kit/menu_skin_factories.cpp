// Factories of the menu kit: each makes one control at an absolute rectangle in its parent's
// logical units, adds it to the parent and returns it. They keep no reference to what they
// build: menu pages clear and rebuild themselves freely.
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "core/paths.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/slanted_tab.h"

namespace {

// Last step of the factories that construct a control themselves: they configure it first, then
// hand it over here to be added to the parent and given its rectangle. T is deduced, so the caller
// gets the concrete type back without a cast. A null parent is allowed: the control is still sized
// and returned, but then nothing has adopted it and the caller must.
template <typename T>
T* placed(T* control, Control* parent, const QRectF& rect) {
    if (parent) parent->add_child(control);
    control->set_rect(rect);
    return control;
}

// Copies the surface into its own immutable allocation, so temporaries such as the result of box()
// can be passed straight in.
std::shared_ptr<const Surface> shared(const Surface& surface) {
    return std::make_shared<const Surface>(surface);
}

}  // namespace

// Moves a general asset path into the menu's own folder: "assets/reference/ranks/gold.png" becomes
// "assets/menu/reference/ranks/gold.png". Other paths, absolute ones included, come back
// unchanged. Apply it once only, since a mapped path still starts with "assets/" and would gain a
// second "menu/".
QString MenuSkin::menu_path(const QString& path) {
    if (path.startsWith("assets/")) return "assets/menu/" + path.mid(int(std::char_traits<char>::length("assets/")));
    return path;
}

// Yields a null image for an empty path or a suffix outside the list, before any file is looked
// up. The suffix is lowered first, so "A.PNG" passes.
QImage MenuSkin::texture(const QString& path) {
    if (path.isEmpty()) return {};
    const QString mapped = menu_path(path);
    static const QStringList formats{"png", "jpg", "jpeg", "webp"};
    if (!formats.contains(QFileInfo(mapped).suffix().toLower())) return {};
    // An absolute path is used as it stands; a relative one is resolved against the resource
    // folder after the menu mapping.
    const QString full = QDir::isAbsolutePath(mapped)
                             ? mapped
                             : QString::fromStdString(Paths::resource(mapped.toStdString()).string());
    return ImageCache::load(full);
}

// Takes family, weight and spacing from the font but the size from px, so the font's own size has
// no effect. Wrapping and alignment keep their TextStyle defaults; paragraph() and button() set
// theirs afterwards.
TextStyle MenuSkin::text_style(const QFont& face, int px, const QColor& colour) {
    TextStyle style;
    style.families = face.families();
    style.weight = static_cast<QFont::Weight>(face.weight());
    style.letter_spacing = face.letterSpacing();
    style.pixel_size = px;
    style.color = colour;
    return style;
}

MenuPanel* MenuSkin::panel(Control* parent, const QRectF& rect, const QColor& colour, const QColor& border) {
    return placed(new MenuPanel(box(colour, border)), parent, rect);
}

// Ignores the mouse, so text laid over a button or tab does not take its presses.
Label* MenuSkin::label(Control* parent, const QString& text, const QRectF& rect, int px, const QColor& colour,
                       bool serif) {
    auto* label = new Label(text);
    label->set_style(text_style(font(serif), px, colour));
    label->set_mouse_filter(Control::MouseFilter::Ignore);
    return placed(label, parent, rect);
}

// Differs from label() in that wrapping is switched on and the face is always the default one.
Label* MenuSkin::paragraph(Control* parent, const QString& text, const QRectF& rect, int px, const QColor& colour) {
    auto* label = new Label(text);
    TextStyle style = text_style(font(), px, colour);
    style.wrap = true;
    label->set_style(style);
    label->set_mouse_filter(Control::MouseFilter::Ignore);
    return placed(label, parent, rect);
}

// A path that texture() rejects still gives a control, just with a null image; glyph() relies on
// this and sets its picture later.
ImageRect* MenuSkin::image(Control* parent, const QString& path, const QRectF& rect, bool cover) {
    auto* picture = new ImageRect(texture(path));
    picture->set_ignore_image_size(true);
    picture->set_stretch(cover ? ImageRect::Stretch::KeepAspectCovered : ImageRect::Stretch::KeepAspect);
    // A covering picture keeps its proportions and can be larger than the rectangle on one axis,
    // so clipping goes together with cover. A fitted one stays inside and needs none.
    picture->set_clip_contents(cover);
    picture->set_mouse_filter(Control::MouseFilter::Ignore);
    return placed(picture, parent, rect);
}

// The generated texture has a fixed size of 256 by 128, so the image size is ignored and the
// picture is stretched freely to the rectangle.
ImageRect* MenuSkin::gradient(Control* parent, const QRectF& rect, const QList<QColor>& colours, bool horizontal) {
    auto* picture = new ImageRect(gradient_texture(colours, horizontal));
    picture->set_ignore_image_size(true);
    picture->set_stretch(ImageRect::Stretch::Scale);
    // A backdrop: it sees the mouse but lets presses through to what lies below.
    picture->set_mouse_filter(Control::MouseFilter::Pass);
    return placed(picture, parent, rect);
}

MenuButton* MenuSkin::button(Control* parent, const QString& text, const QRectF& rect, std::function<void()> action,
                             bool gold, bool quiet) {
    auto* b = new MenuButton(text);
    // The lambda runs on the spot; it only serves to build the style in one expression.
    b->set_text_style([&] {
        TextStyle style = text_style(font(), 17, gold ? GOLD : TEXT);
        style.alignment = Qt::AlignCenter;
        return style;
    }());
    const QColor resting = gold ? GOLD : TEXT;
    const QColor lit(0xf5, 0xe7, 0xc4);
    b->set_text_colour(Button::State::Normal, resting);
    b->set_text_colour(Button::State::Hover, lit);
    b->set_text_colour(Button::State::Pressed, lit);
    b->set_text_colour(Button::State::Disabled, UiKit::theme().disabled_text);

    const Surface normal = gold ? box(QColor(0x51, 0x46, 0x2c), QColor(0xa2, 0x8a, 0x55))
                                : box(QColor(0x12, 0x23, 0x2d), EDGE);
    // Quiet affects the resting look alone: no fill and no border until the pointer arrives, after
    // which hover and pressed look like those of any other button.
    b->set_surface(Button::State::Normal, shared(quiet ? box(Qt::transparent, Qt::transparent, 0) : normal));
    b->set_surface(Button::State::Hover, shared(gold ? box(QColor(0x2a, 0x34, 0x2f), GOLD)
                                                     : box(QColor(0x20, 0x34, 0x3f), EDGE)));
    b->set_surface(Button::State::Pressed, shared(box(QColor(0x39, 0x41, 0x3a), GOLD)));
    // The kit has no disabled look of its own: a disabled button takes the shared theme's.
    b->set_surface(Button::State::Disabled,
                   shared(Surface::from_style_box(UiKit::theme().disabled_button)));
    // Narrow buttons give up padding to keep room for text: at width 80 the insets take 16 and
    // leave 64, while at 120 they take 28 and leave 92.
    const double inset = rect.width() <= 80.0 ? 8.0 : 14.0;
    // Has to follow the four set_surface calls: it rewrites the surfaces already on the button,
    // and a surface set later would arrive without these insets.
    button_insets(b, inset, inset);
    b->set_custom_minimum_size(rect.size());
    // With an empty action nothing is connected, so the button also makes no click sound. The
    // button is the connection's context, which ends the connection when the button is destroyed.
    if (action) {
        QObject::connect(b, &Button::pressed, b, [action = std::move(action)] {
            // The sound is started before the action, which may go on to rebuild the page.
            GameAudio::play_ui();
            action();
        });
    }
    return placed(b, parent, rect);
}

ColorRect* MenuSkin::line(Control* parent, const QRectF& rect, const QColor& colour) {
    auto* fill = new ColorRect(colour);
    fill->set_mouse_filter(Control::MouseFilter::Ignore);
    return placed(fill, parent, rect);
}

// Returned empty; the page adds its content to the container itself.
ScrollContainer* MenuSkin::scroll(Control* parent, const QRectF& rect) {
    auto* area = new ScrollContainer;
    area->set_scroll_enabled(false, true);
    area->set_bar_colour(QColor(0x56, 0x66, 0x6a));
    area->set_bar_style(QColor(0x0b, 0x19, 0x22), GOLD, 5.0);
    return placed(area, parent, rect);
}

void MenuSkin::clear(Control* parent) {
    if (parent) parent->clear();
}

// Builds on image() with an empty path, then puts the cached drawing in. The strokes are white, so
// modulating by a colour yields exactly that colour, and one raster per kind serves every tint.
ImageRect* MenuSkin::glyph(Control* parent, const QString& kind, const QRectF& rect, const QColor& colour) {
    ImageRect* picture = image(parent, "", rect);
    picture->set_image(glyph_image(kind));
    picture->set_self_modulate(colour);
    return picture;
}

// Reads the rating once, at the time of the call, so the page must be rebuilt to show a new one.
// With rating 75 the step runs from 50 to 120: the value reads "75 / 120" and the gold bar covers
// 25/70 of the width, 100 units out of 280. The block is 37 units high: a row of 25, then bars 4
// high starting at 33.
void MenuSkin::rank_progress(Control* parent, QPointF pos, double width) {
    const int rating = ProfileStore::rating;
    const RankStep step = rank_step_for(rating);
    const QRectF row(pos, QSizeF(width, 25));
    // An empty next name marks the top tier: the caption changes, the rating stands alone without
    // a ceiling, and the bar is full because rank_ratio() returns 1.
    const bool top = step.next.isEmpty();
    label(parent, top ? QString("Высшая лига") : QString("До %1").arg(step.next.toLower()), row, 14, MUTED);
    // Shares the caption's rectangle; the caption keeps to the left and this value is aligned
    // right.
    Label* value = label(parent, top ? QString::number(rating) : QString("%1 / %2").arg(rating).arg(step.ceil), row,
                         14, GOLD);
    value->set_alignment(Qt::AlignRight | Qt::AlignTop);
    // The full-width track goes in first and the gold part second, at the same position, so that
    // the gold lies on top.
    line(parent, QRectF(pos + QPointF(0, 33), QSizeF(width, 4)), EDGE);
    line(parent, QRectF(pos + QPointF(0, 33), QSizeF(width * rank_ratio(rating, step), 4)), GOLD);
}

// The bronze flag is derived from the fill colour here; code that changes fill later has to update
// the flag as well.
SlantedTab* MenuSkin::slanted_tab(Control* parent, const QRectF& rect, const QColor& colour) {
    auto* tab = new SlantedTab;
    tab->fill = colour;
    tab->bronze = is_bronze(colour);
    return placed(tab, parent, rect);
}
