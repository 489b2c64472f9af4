// The earlier lobby HUD's catalogue ("WIKI"): the modal window with its tabs, the entry list,
// the 3D stand or floating artifact image in the middle and the dossier on the right.
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app_core/graphics_quality.h"
#include "core/paths.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/sub_viewport_control.h"
#include "ui/controls/tween.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/style_box.h"
#include "ui/paint/surface.h"
#include "ui/kit/vh_panel.h"
#include "ui/menu/vh_menu_hud.h"
#include "ui/menu/vh_menu_hud_parts.h"
#include "ui_base/ui_fonts.h"
#include "world/hero_model.h"
#include "world/hero_preview_stage.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/render/sub_viewport.h"

namespace {

using namespace vh_menu_hud;

constexpr QColor STEEL{0x8e, 0xa8, 0xc9};
constexpr QSizeF WINDOW{1180.0, 680.0};
constexpr double COLUMNS_TOP = 144.0;

// Measures word-wrapped text at normal weight, so a box can be sized before its label exists. The
// 1e6 height only keeps the rectangle from limiting the result. The pixel size and width passed
// here must match the label's own, or its lines break elsewhere and the box comes out too short or
// too tall.
double wrapped_height(const QString& value, int px, double width) {
    return QFontMetricsF(UiFonts::font(px)).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, value).height();
}

// The margin applies to the left and right only: tabs pass 16, list cards 8 and the close button
// none. The surface is shared and const, so one result can serve several button states, as in
// _paint_wiki_tabs.
std::shared_ptr<const Surface> rounded(const QColor& fill, const QColor& border, double radius, double border_width = 1.0,
                                       double margin = 0.0) {
    StyleBox b;
    b.background = fill;
    b.border_color = border;
    b.set_border_width(border_width);
    b.set_radius(radius);
    b.set_content_margins(margin, 0, margin, 0);
    return std::make_shared<const Surface>(Surface::from_style_box(b));
}

// A box with a rounded border drawn by a painter.
Control* box(Control* parent, const QRectF& rect, const QColor& fill, const QColor& border, double radius) {
    auto* c = new Control;
    c->set_mouse_filter(Control::MouseFilter::Ignore);
    // The painter runs long after this function has returned, so it holds the colours and the
    // radius by value.
    c->set_painter([fill, border, radius](QPainter& painter, const Control& self) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // The one-pixel pen is centred on the outline, so the half-pixel inset keeps the whole
        // stroke inside the control.
        painter.drawRoundedRect(self.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    });
    parent->add_child(c);
    c->set_rect(rect);
    return c;
}

// The shade around the window: a left press closes the catalogue.
using WikiShade = LeftPress<Control>;

// A list card: selects its entry when the pointer enters it or it gains focus.
class WikiCard : public Button {
  public:
    // Called on hover and again on focus, so one card can report twice in a row; _wiki_select
    // drops the repeat by comparing ids. The base handler runs first in both cases, which keeps
    // Button's own hover and focus handling in place.
    std::function<void()> on_reach;

  protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override {
        Button::hoverEnterEvent(event);
        if (on_reach) on_reach();
    }
    void focusInEvent(QFocusEvent* event) override {
        Button::focusInEvent(event);
        if (on_reach) on_reach();
    }
};

// Approximates an ellipse with 48 points, 7.5 degrees apart, using whatever pen and brush the
// caller has set. The outline repeats the first point because drawPolyline does not close a
// figure. At i = 12 the angle is a quarter turn, giving the point ry below the centre, since y
// grows downwards.
void polygon_ellipse(QPainter& painter, QPointF centre, double rx, double ry, bool fill) {
    QPolygonF points;
    for (int i = 0; i < 48; ++i) {
        const double a = 2 * M_PI * i / 48;
        points << centre + QPointF(std::cos(a) * rx, std::sin(a) * ry);
    }
    if (fill) painter.drawPolygon(points);
    else painter.drawPolyline(points << points.front());
}

glm::vec3 linear(const QColor& c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }

}  // namespace

VhMenuHud::WikiBackdrop::WikiBackdrop(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
    set_clip_contents(true);
}

void VhMenuHud::WikiBackdrop::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = local_rect();
    painter.setPen(QPen(QColor(0x8e, 0xa8, 0xc9, 89), 1));
    painter.setBrush(QColor(0x0c, 0x16, 0x28));
    painter.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.29f, 0.48f, 0.76f, 0.28f));
    polygon_ellipse(painter, QPointF(r.width() / 2, 0.42 * r.height()), 140, 80, true);
    // The heroes tab stops here, because its 3D scene has a pedestal of its own where the
    // artifacts get a painted floor.
    if (!show_floor) return;
    // At the 420 x 518 size set in _build_wiki this is (210, 426). The wide faint ellipse goes
    // down first, then the smaller strong one, then its outline, so that each stays visible on top
    // of the last.
    const QPointF floor(r.width() / 2, r.height() - 92);
    painter.setBrush(QColor::fromRgbF(0.91f, 0.71f, 0.27f, 0.16f));
    polygon_ellipse(painter, floor, 118, 22, true);
    painter.setBrush(QColor::fromRgbF(0.91f, 0.71f, 0.27f, 0.55f));
    polygon_ellipse(painter, floor, 105, 14, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0.91f, 0.71f, 0.27f, 0.70f), 1));
    polygon_ellipse(painter, floor, 105, 14, false);
}

bool VhMenuHud::wiki_open() const { return wiki_ && wiki_->isVisible(); }

Control* VhMenuHud::wiki_view() const { return view_; }

// Builds the catalogue hidden and ends by filling it as if it were being opened. The list, view,
// hero, image, caption and dossier must all exist before the fill calls at the end, which use most
// of them without a null check. That first fill already builds the current entry's hero, so the
// cost of one model falls here and not on the first opening.
void VhMenuHud::_build_wiki() {
    auto* layer = new Control;
    layer->setObjectName("VhWiki");
    layer->set_mouse_filter(MouseFilter::Stop);
    layer->set_z_index(40);
    stage_->add_child(layer);
    layer->set_rect(QRectF(0, 0, BASE_W, BASE_H));
    layer->setVisible(false);
    wiki_ = layer;
    // Added before the window, so it lies beneath it and receives only the presses that miss the
    // window.
    auto* shade = new WikiShade;
    shade->setObjectName("VhWikiShade");
    shade->set_mouse_filter(MouseFilter::Stop);
    shade->set_painter([](QPainter& painter, const Control& c) { painter.fillRect(c.local_rect(), QColor(0x02, 0x06, 0x0c, 168)); });
    shade->on_press = [this] { close_wiki(); };
    layer->add_child(shade);
    shade->set_rect(QRectF(0, 0, BASE_W, BASE_H));

    auto* window = new VhPanel;
    window->setObjectName("VhWikiWindow");
    window->cut_corners = {true, false, true, false};
    window->brace_inset = 18;
    window->brace_len = 16;
    window->texture_alpha = 0.10;
    // Ends presses on the window's empty areas here; passed on to the shade behind, they would
    // close the catalogue.
    window->set_mouse_filter(MouseFilter::Stop);
    layer->add_child(window);
    // Centred on the stage: (1920 - 1180) / 2 = 370 and (1080 - 680) / 2 = 200.
    window->set_rect(QRectF((BASE_W - WINDOW.width()) / 2, (BASE_H - WINDOW.height()) / 2, WINDOW.width(), WINDOW.height()));
    window->configure(QColor(0x0a, 0x12, 0x22), QColor(0x06, 0x0b, 0x16), QColor(0xc3, 0xd6, 0xf2, 56), 16, true);

    text(window, "СПРАВОЧНИК", QRectF(22, 22, 300, 14), style(11, GOLD, true, 2.0));
    text(window, "WIKI", QRectF(22, 38, 300, 30), style(22, TEXT, true, 2.0));
    auto* close = new Button("×");
    close->setObjectName("VhWikiClose");
    close->setFlag(QGraphicsItem::ItemIsFocusable, false);
    TextStyle close_style = style(20, TEXT);
    close_style.alignment = Qt::AlignCenter;
    close->set_text_style(close_style);
    close->set_surface(Button::State::Normal, rounded(QColor(0x0a, 0x12, 0x20), QColor(0xc3, 0xd6, 0xf2, 71), 6));
    close->set_surface(Button::State::Hover, rounded(QColor(0x0a, 0x12, 0x20), with_alpha(GOLD, 0.85), 6));
    close->set_surface(Button::State::Pressed, rounded(QColor(0x0a, 0x12, 0x20), with_alpha(GOLD, 0.85), 6));
    window->add_child(close);
    close->set_rect(QRectF(WINDOW.width() - 22 - 36, 22, 36, 36));
    close->set_custom_minimum_size(QSizeF(36, 36));
    connect(close, &Button::pressed, this, [this] { close_wiki(); });

    double x = 22;
    for (const auto& [key, caption] : {std::pair<QString, QString>{"heroes", "ГЕРОИ"}, {"artifacts", "АРТЕФАКТЫ"}}) {
        auto* tab = new Button(caption);
        tab->setObjectName("VhWikiTab_" + key);
        tab->setFlag(QGraphicsItem::ItemIsFocusable, false);
        // The measured caption plus 16 px on each side, plus one pixel per character for the
        // letter spacing that _paint_wiki_tabs applies and this font does not include. A
        // five-letter caption therefore gets 37 px on top of its measured width.
        const double w = QFontMetricsF(UiFonts::font(12, QFont::Bold)).horizontalAdvance(caption) + 32 + caption.size();
        window->add_child(tab);
        tab->set_rect(QRectF(x, 78, w, 32));
        tab->set_custom_minimum_size(QSizeF(w, 32));
        // A C++17 lambda cannot capture a structured binding, so the key is copied into a plain
        // variable first.
        const QString k = key;
        connect(tab, &Button::pressed, this, [this, k] { _set_wiki_tab(k); });
        _wiki_tabs[key] = tab;
        x += w + 8;
    }
    TextStyle hint = style(12, INK);
    text(window, "Наведи на карточку — справа модель и полное описание.", QRectF(x + 16, 86, 600, 18), hint);

    const ScrollList list = scroll_list(window, QRectF(22, COLUMNS_TOP, 280, WIKI_STAGE_H));
    list.scroll->setObjectName("VhWikiList");
    wiki_list_ = list.content;

    backdrop_ = new WikiBackdrop;
    backdrop_->setObjectName("VhWikiStage");
    window->add_child(backdrop_);
    // The columns are laid out by hand: 22 + 280 + 12 puts this one at 314, and 314 + 420 + 12
    // puts the dossier at 746. Its 412 px end at 1158, leaving the same 22 px margin as on the
    // left. A changed width has to be carried through these sums.
    backdrop_->set_rect(QRectF(22 + 280 + 12, COLUMNS_TOP, 420, WIKI_STAGE_H));

    // The 3D view: own scene with a gold pedestal and a turntable holding the hero.
    view_ = new SubViewportControl(renderer_);
    view_->setObjectName("VhWikiView");
    view_->set_mouse_filter(MouseFilter::Ignore);
    backdrop_->add_child(view_);
    view_->set_rect(QRectF(0, 6, 420, 454));
    HeroPreviewStage::Preset preset;
    preset.environment.background = Environment::Background::Transparent;
    preset.environment.ambient_color = {0.62f, 0.70f, 0.84f};
    preset.environment.ambient_energy = 0.55f;
    preset.lights = {{"KeyLight", glm::vec3(1.0f), 1.45f, {}, {}, glm::vec3(-36.0f, 28.0f, 0.0f)},
                     {"FillLight", {0.72f, 0.82f, 1.0f}, 0.5f, {}, {}, glm::vec3(-18.0f, 200.0f, 0.0f)}};
    preset.camera.name = "Camera";
    preset.camera.fov_or_size = 26.0f;
    preset.camera.position = {0.1f, 1.2f, 6.2f};
    preset.camera.target = {0.0f, 1.18f, 0.0f};
    // Only a helper for setting up the scene, gone when this function returns. What is needed
    // later is kept in turntable_ and hero_.
    HeroPreviewStage stage;
    stage.build(view_->viewport(), preset);
    // Takes the first light as the one that casts shadows, so KeyLight has to stay first in the
    // preset's list.
    stage.lights.front()->shadow_enabled = true;
    Node* root = view_->viewport().scene().root();
    auto* pedestal = root->create_child<MeshInstance>("Pedestal", PrimitiveMesh::cylinder(0.78f, 0.92f, 0.08f));
    pedestal->set_position({0.0f, -0.02f, 0.0f});
    auto gold = std::make_shared<StandardMaterial>(glm::vec4(linear(QColor("#e9b444")), 1.0f));
    gold->metallic = 0.55f;
    gold->roughness = 0.38f;
    gold->emission = linear(QColor("#e9b444"));
    gold->emission_energy = 0.25f;
    pedestal->material_override = gold;
    // The pedestal hangs on the root and only the hero on this node, so turning the node leaves
    // the pedestal still.
    turntable_ = root->create_child<Node>("Turntable");
    hero_ = stage.add_model(*turntable_, "WikiHero");

    wiki_image_ = new ImageRect;
    wiki_image_->setObjectName("VhWikiImage");
    wiki_image_->set_ignore_image_size(true);
    wiki_image_->set_stretch(ImageRect::Stretch::KeepAspect);
    wiki_image_->set_mouse_filter(MouseFilter::Ignore);
    backdrop_->add_child(wiki_image_);
    wiki_image_->set_rect(QRectF(130, _wiki_model_base_y, 160, 160));
    wiki_image_->setVisible(false);
    TextStyle caption = style(11, STEEL, false, 1.0);
    caption.alignment = Qt::AlignHCenter | Qt::AlignTop;
    text(backdrop_, "3D-МОДЕЛЬ", QRectF(0, WIKI_STAGE_H - 50, 420, 14), caption);
    TextStyle model = style(12, GOLD, true);
    model.alignment = Qt::AlignHCenter | Qt::AlignTop;
    model_caption_ = text(backdrop_, "", QRectF(0, WIKI_STAGE_H - 32, 420, 16), model);
    model_caption_->setObjectName("VhWikiModelCaption");

    const ScrollList dossier =
        scroll_list(window, QRectF(22 + 280 + 12 + 420 + 12, COLUMNS_TOP, 412, WIKI_STAGE_H));
    dossier.scroll->setObjectName("VhWikiDossier");
    dossier_ = dossier.content;

    _paint_wiki_tabs();
    _rebuild_wiki_list();
    _fill_wiki_detail();
    _wiki_render(false);
}

// Rendering is switched on before the detail is filled, because _fill_wiki_detail shows the 3D
// view according to rendering_. The tab and entry chosen last time are kept, and for an artifact
// the fill also restarts the floating that close_wiki stopped.
void VhMenuHud::open_wiki() {
    if (!wiki_) return;
    // Emitted while the catalogue is still hidden, so a directly connected slot has finished
    // before the window appears.
    emit play_close_pressed();
    wiki_->setVisible(true);
    _wiki_render(true);
    _paint_wiki_tabs();
    _rebuild_wiki_list();
    _fill_wiki_detail();
}

// Only hides things: the tab, the selected entry and the built hero survive for the next opening.
// The tween is killed so that it does not go on moving an image nobody sees.
void VhMenuHud::close_wiki() {
    if (!wiki_) return;
    wiki_->setVisible(false);
    _wiki_render(false);
    if (float_) float_->kill();
}

// Returns true only if the cancel closed the catalogue. With false nothing has changed, and the
// caller is free to use the cancel for something else.
bool VhMenuHud::_on_cancel() {
    if (!wiki_open() || !is_visible_in_tree()) return false;
    close_wiki();
    return true;
}

// rendering_ records that the catalogue is open, whatever the tab. The view needs both that and
// the heroes tab, so the flag lets a later switch back to heroes show it again.
void VhMenuHud::_wiki_render(bool on) {
    rendering_ = on;
    if (view_) view_->setVisible(on && _wiki_tab == "heroes");
}

void VhMenuHud::_paint_wiki_tabs() {
    for (auto& [key, tab] : _wiki_tabs) {
        const bool current = key == _wiki_tab;
        // Both looks have the same 16 px margins and border width, so a change of state does not
        // shift the caption. Hover and press use the active look on every tab; only the normal
        // state tells which one is current.
        const auto active = rounded(QColor(0x6a, 0x4a, 0x22, 89), with_alpha(GOLD, 0.7), 4, 1.0, 16);
        const auto idle = rounded(QColor(0x0a, 0x14, 0x28, 179), QColor(0x8e, 0xa8, 0xc9, 89), 4, 1.0, 16);
        tab->set_surface(Button::State::Normal, current ? active : idle);
        tab->set_surface(Button::State::Hover, active);
        tab->set_surface(Button::State::Pressed, active);
        TextStyle s = style(12, current ? GOLD : STEEL, true, 1.0);
        s.alignment = Qt::AlignCenter;
        tab->set_text_style(s);
        tab->set_text_colour(Button::State::Normal, current ? GOLD : STEEL);
        tab->set_text_colour(Button::State::Hover, GOLD);
        tab->set_text_colour(Button::State::Pressed, GOLD);
    }
}

// Selects the new tab's first entry, since an id from the old tab would match none of its cards.
// This must happen before the rebuild and fill, which read _wiki_tab and _wiki_id. An unknown tab
// gives an empty id and an empty list, while the detail keeps its previous content because
// _fill_wiki_detail finds no entry.
void VhMenuHud::_set_wiki_tab(const QString& tab) {
    if (tab == _wiki_tab) return;
    _wiki_tab = tab;
    // The conditional yields a temporary copy of the vector, and the const reference keeps that
    // copy alive until the function ends.
    const auto& entries = _wiki_catalog().count(tab) ? _wiki_catalog().at(tab) : std::vector<WikiEntry>{};
    _wiki_id = entries.empty() ? QString() : entries.front().id;
    if (view_) view_->setVisible(rendering_ && tab == "heroes");
    _paint_wiki_tabs();
    _rebuild_wiki_list();
    _fill_wiki_detail();
}

void VhMenuHud::_rebuild_wiki_list() {
    for (Control* old : wiki_list_->child_controls()) old->queue_free();
    // Dropped together with the old cards, so that _wiki_select can never repaint a card that has
    // been freed.
    _wiki_cards.clear();
    const auto it = _wiki_catalog().find(_wiki_tab);
    if (it == _wiki_catalog().end()) return;
    double y = 0;
    for (const WikiEntry& entry : it->second) {
        auto* card = new WikiCard;
        card->setObjectName("VhWikiCard_" + entry.id);
        card->setFlag(QGraphicsItem::ItemIsFocusable, true);
        card->set_cursor_shape(Qt::PointingHandCursor);
        const QString id = entry.id;
        card->on_reach = [this, id] { _wiki_select(id); };
        wiki_list_->add_child(card);
        card->set_rect(QRectF(0, y, 260, 64));
        card->set_custom_minimum_size(QSizeF(260, 64));
        box(card, QRectF(8, 8, 48, 48), QColor(0x05, 0x09, 0x12), QColor(0x8e, 0xa8, 0xc9, 60), 4);
        // Cut to a square from the top, so the thumbnail covers its frame without a clip (a
        // clipping item inside the scrolled list would draw past the list's edge).
        QImage face = ImageCache::load(QString::fromStdString(Paths::resource("assets/hud/" + entry.portrait.toStdString()).string()));
        if (!face.isNull()) {
            const int side = std::min(face.width(), face.height());
            // Centred across, taken from the top: a 300 x 400 portrait gives its upper 300 x 300,
            // and a 400 x 300 one starts at x = 50. The square matters because the Scale stretch
            // below would distort any other shape.
            face = face.copy((face.width() - side) / 2, 0, side, side);
        }
        auto* thumb = new ImageRect(face);
        thumb->set_ignore_image_size(true);
        thumb->set_stretch(ImageRect::Stretch::Scale);
        thumb->set_mouse_filter(MouseFilter::Ignore);
        card->add_child(thumb);
        thumb->set_rect(QRectF(9, 9, 46, 46));
        text(card, entry.name, QRectF(66, 14, 186, 18), style(13, TEXT, true));
        text(card, entry.kind.toUpper(), QRectF(66, 34, 186, 14), style(10, GOLD, true, 1.0));
        _wiki_cards[id] = card;
        y += 72;
    }
    // Cards are 64 high with a gap of 8, and the gap after the last one is taken off. Nine heroes
    // need 9 * 72 - 8 = 640, more than the 518 px column, so they scroll; three artifacts need 208
    // and fit.
    wiki_list_->set_custom_minimum_size(QSizeF(260, y - 8));
    wiki_list_->set_size(QSizeF(260, y - 8));
    for (auto& [id, card] : _wiki_cards) {
        // The cast holds because only WikiCard objects, which are Buttons, are put into
        // _wiki_cards.
        auto* b = static_cast<Button*>(card);
        const QColor border = id == _wiki_id ? with_alpha(GOLD, 0.75) : QColor(0x8e, 0xa8, 0xc9, 71);
        for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
            b->set_surface(state, rounded(QColor(0x0a, 0x14, 0x28, 220), border, 6, 1.0, 8));
        // A blank surface takes the place of the button's focus look. The gold border is enough,
        // since a card that gains focus also becomes the selected one.
        b->set_focus_surface(std::make_shared<const Surface>());
    }
}

// Recolours the existing cards instead of rebuilding the list, because this runs inside a card's
// own hover or focus handler and a rebuild would queue that very card for deletion. The early
// return also spares the dossier a refill when hover and focus report the same card.
void VhMenuHud::_wiki_select(const QString& id) {
    if (id == _wiki_id) return;
    _wiki_id = id;
    for (auto& [key, card] : _wiki_cards) {
        auto* b = static_cast<Button*>(card);
        const QColor border = key == _wiki_id ? with_alpha(GOLD, 0.75) : QColor(0x8e, 0xa8, 0xc9, 71);
        for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
            b->set_surface(state, rounded(QColor(0x0a, 0x14, 0x28, 220), border, 6, 1.0, 8));
    }
    _fill_wiki_detail();
}

// Falls back to the first entry when _wiki_id matches none, and returns null only for an unknown
// or empty tab. The pointer leads into the static catalogue, so it stays valid after the selection
// changes.
const VhMenuHud::WikiEntry* VhMenuHud::_wiki_current() const {
    const auto it = _wiki_catalog().find(_wiki_tab);
    if (it == _wiki_catalog().end() || it->second.empty()) return nullptr;
    for (const WikiEntry& e : it->second)
        if (e.id == _wiki_id) return &e;
    return &it->second.front();
}

void VhMenuHud::_fill_wiki_detail() {
    const WikiEntry* entry = _wiki_current();
    if (!entry) return;
    model_caption_->set_text(entry->model);
    backdrop_->show_floor = _wiki_tab == "artifacts";
    // show_floor is a plain field that triggers nothing by itself, so the repaint has to be asked
    // for.
    backdrop_->update();
    if (_wiki_tab == "artifacts") {
        view_->setVisible(false);
        wiki_image_->set_image(ImageCache::load(QString::fromStdString(Paths::resource("assets/hud/" + entry->portrait.toStdString()).string())));
        wiki_image_->setVisible(true);
        // 518 - 150 - 160 = 208, which puts the bottom of the 160 px image at 368, 58 px above the
        // centre of the floor glow. It is set before _float_wiki_model, which takes its start and
        // its range from it.
        _wiki_model_base_y = WIKI_STAGE_H - 150 - 160;
        _float_wiki_model();
    } else {
        if (float_) float_->kill();
        wiki_image_->setVisible(false);
        // Follows rendering_ and not plain true, because _build_wiki also comes through here while
        // the catalogue is closed.
        view_->setVisible(rendering_);
        _show_wiki_hero(entry->id);
    }
    for (Control* old : dossier_->child_controls()) old->queue_free();
    double y = 0;
    text(dossier_, entry->name, QRectF(0, y, 400, 28), style(22, TEXT, true))->setObjectName("VhWikiName");
    y += 34;
    const QString kind = entry->kind.toUpper();
    // Measured without letter spacing, so one pixel per character is added, plus 8 px of padding
    // on each side.
    const double pill_w = QFontMetricsF(UiFonts::font(10, QFont::Bold)).horizontalAdvance(kind) + kind.size() + 16;
    Control* pill = box(dossier_, QRectF(0, y, pill_w, 20), with_alpha(GOLD, 0.16), with_alpha(GOLD, 0.7), 3);
    TextStyle pill_style = style(10, GOLD, true, 1.0);
    pill_style.alignment = Qt::AlignCenter;
    text(pill, kind, QRectF(0, 3, pill_w, 14), pill_style);
    y += 20 + 12;
    TextStyle lead = style(13, INK);
    lead.wrap = true;
    const double lead_h = wrapped_height(entry->lead, 13, 390);
    text(dossier_, entry->lead, QRectF(0, y, 390, lead_h), lead)->setObjectName("VhWikiLead");
    y += lead_h + 14;
    for (size_t i = 0; i < entry->stats.size(); ++i) {
        // Three cells to a row, with 6 px between them both ways. The fifth stat, i = 4, lands in
        // column 1 of row 1, at x = 132 and 50 px below the first row.
        const QRectF cell((i % 3) * 132.0, y + (i / 3) * 50.0, 126, 44);
        Control* c = box(dossier_, cell, QColor(0x0a, 0x14, 0x28), QColor(0x22, 0x37, 0x5c), 4);
        c->setObjectName(QString("VhWikiStat_%1").arg(i));
        text(c, entry->stats[i].first, QRectF(8, 6, 112, 14), style(10, STEEL));
        text(c, entry->stats[i].second, QRectF(8, 21, 112, 18), style(14, TEXT, true))->setObjectName("VhWikiStatValue");
    }
    // Reserves two rows, 94 px, however many stats there are, so the blocks start at the same
    // distance below the lead. A seventh stat would open a third row underneath the first block.
    y += 2 * 50.0 - 6;
    for (const auto& [heading, body] : entry->blocks) {
        y += 12;
        const double body_h = wrapped_height(body, 12, 370);
        // The 44 px are the 30 above the body, which hold the heading, and 14 below it. The body
        // is measured at 370 px, the same width its label gets.
        Control* b = box(dossier_, QRectF(0, y, 396, body_h + 44), QColor(0x1e, 0x16, 0x0c, 200), with_alpha(GOLD, 0.4), 4);
        b->setObjectName("VhWikiBlock");
        text(b, heading, QRectF(12, 10, 372, 16), style(12, QColor(0xf0, 0xc5, 0x6a), true));
        TextStyle bs = style(12, GOLD);
        bs.wrap = true;
        text(b, body, QRectF(12, 30, 370, body_h), bs);
        y += body_h + 44;
    }
    // y now marks the bottom of the last block, and this height is what the scroll can travel
    // over. The 396 px width leaves 16 of the column's 412 for the scroll bar.
    dossier_->set_custom_minimum_size(QSizeF(396, y));
    dossier_->set_size(QSizeF(396, y));
}

// Builds the model only when the hero differs from the one standing there. Reopening the
// catalogue, or returning from the artifacts to the same hero, keeps the model and its current
// angle.
void VhMenuHud::_show_wiki_hero(const QString& id) {
    if (!hero_ || id.isEmpty() || id == _wiki_shown_id) return;
    _wiki_shown_id = id;
    // The stored angle and the node's rotation describe the same turn, so they are reset together
    // and each newly built hero starts from zero.
    turn_angle_ = 0.0;
    turntable_->set_rotation_euler({0.0f, 0.0f, 0.0f});
    // The model, drawn for the view, gives it the profile's render scale and multisampling.
    hero_->build(id.toStdString(), "", QColor("#e9b444"));
    hero_->set_nameplate_visible(false);
    built_heroes_.push_back(id);
}

// Moves the image from its base up 8 px and back, 1.6 seconds each way: with the base at 208 it
// goes to 200 and returns. The previous tween is killed first, as two would write the same
// position, and the image is put back at the base because a killed tween can leave it halfway.
void VhMenuHud::_float_wiki_model() {
    if (float_) float_->kill();
    wiki_image_->set_position(QPointF(130, _wiki_model_base_y));
    float_ = FrameClock::create_tween(wiki_image_);
    float_->set_loops(0);
    float_->property(wiki_image_, "position", QPointF(130, _wiki_model_base_y - 8), 1.6, QEasingCurve::InOutSine);
    float_->property(wiki_image_, "position", QPointF(130, _wiki_model_base_y), 1.6, QEasingCurve::InOutSine);
}
