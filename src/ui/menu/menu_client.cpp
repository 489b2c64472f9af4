// The main menu's frame: build order, header, home view, footer, search panel, view
// switching, Esc, the quit confirmation and the layout on every fit of the stage.
#include "ui/menu/menu_client.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/menu/menu_atmosphere.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_career.h"
#include "ui/menu/menu_hero.h"
#include "ui/menu/menu_library.h"
#include "ui/menu/menu_notifications.h"
#include "ui/menu/menu_page.h"
#include "ui/kit/menu_panel.h"
#include "ui/menu/menu_season.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_social_card.h"
#include "ui/menu/menu_store.h"
#include "ui/menu/menu_updates.h"
#include "ui/menu/play_plate.h"
#include "ui/kit/rank_popover.h"
#include "ui/menu/server_probe.h"
#include "ui/kit/slanted_tab.h"
#include "ui/kit/social_avatars.h"

namespace {

// The client, the home view, the header and the footer carry this meta key; show_view turns the
// client's own value off while a page is open.
const char* const SUPPRESS = "suppress_hover_tooltips";
constexpr QColor TAB_IDLE_TEXT{0x92, 0x9c, 0xa2};
constexpr QColor TAB_IDLE_FILL{0x1c, 0x25, 0x2c};
constexpr QColor TAB_ACTIVE_FILL{0x32, 0x36, 0x2d};
constexpr QColor BRONZE{0xa8, 0x6a, 0x3c};
constexpr QSizeF PLAY_SIZE{300.0, 52.0};
constexpr QSizeF SEARCH_SIZE{400.0, 202.0};
constexpr QSizeF DIALOG_SIZE{480.0, 252.0};

// Place and size of a page on a stage of the base size. _layout centres it across and adds the
// extra height.
struct PageRow {
    const char* key;
    double top;
    QSizeF size;
};
// The keys must match those in tab_rows, because show_view sends an unknown key to the home view.
constexpr std::array<PageRow, 4> PAGES{{
    {"library", 87, {1860, 890}},
    {"season", 116, {1768, 830}},
    {"store", 102, {1778, 866}},
    {"news", 87, {1860, 890}},
}};

// No boxes in any state; the text turns gold under the mouse.
void make_transparent(MenuButton* button) {
    // One clear surface is shared by all states, so whatever lies behind or inside the button
    // supplies its look.
    const auto clear = std::make_shared<const Surface>(MenuSkin::box(Qt::transparent, Qt::transparent, 0));
    for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Disabled})
        button->set_surface(state, clear);
    button->set_focus_surface(clear);
    button->set_text_colour(Button::State::Hover, MenuSkin::GOLD);
    button->set_text_colour(Button::State::Pressed, MenuSkin::GOLD);
}

// The play button keeps its plate's pressed look from button-down to button-up.
class PlayButton : public MenuButton {
  public:
    // Not owned through this pointer: the plate is a child of the button. It is set after
    // construction, hence the null checks.
    PlayPlate* plate = nullptr;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        // Other mouse buttons and a disabled button leave the plate alone, so it does not look
        // pressed when no click can follow.
        if (plate && event->button() == Qt::LeftButton && !is_disabled()) {
            plate->pressed = true;
            plate->update();
        }
        MenuButton::mousePressEvent(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        if (plate) {
            // Cleared for any button and before the base class handles the release, so the plate
            // is already up when that handling runs.
            plate->pressed = false;
            plate->update();
        }
        MenuButton::mouseReleaseEvent(event);
    }
};

// The dim sheet under a dialog: a left press on it, outside the panel, closes the dialog.
class DialogShade : public MenuPanel {
  public:
    using MenuPanel::MenuPanel;
    std::function<void()> on_outside;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && on_outside) {
            // The press ends here: it is accepted and the base class does not see it, as the
            // callback may already be putting the dialog away.
            event->accept();
            on_outside();
            return;
        }
        MenuPanel::mousePressEvent(event);
    }
};

// The four ramps of the scene shade over the showcase, in a very dark blue-green.
void draw_scene_shade(QPainter& painter, const Control& control) {
    // Each ramp fills the whole rectangle; past its end points a gradient continues with its end
    // colour. The left ramp therefore goes from 0.71 to nothing at 29% of the width and stays
    // clear from there. Where two ramps meet, as in the lower corners, they add up.
    const QRectF r = control.local_rect();
    const QColor base(0x03, 0x0b, 0x0d);
    auto ramp = [&](QPointF from, QPointF to, double a0, double a1) {
        QLinearGradient g(from, to);
        QColor c0 = base, c1 = base;
        c0.setAlphaF(a0);
        c1.setAlphaF(a1);
        g.setColorAt(0, c0);
        g.setColorAt(1, c1);
        painter.fillRect(r, g);
    };
    const double w = r.width(), h = r.height();
    ramp({0, 0}, {0.29 * w, 0}, 0.71, 0.0);
    ramp({0.72 * w, 0}, {w, 0}, 0.0, 0.62);
    ramp({0, 0.76 * h}, {0, h}, 0.0, 0.93);
    ramp({0, 0}, {0, 0.24 * h}, 0.14, 0.0);
}

}  // namespace

// The tabs in display order. They are laid edge to edge from TABS_LEFT, so a changed width moves
// all tabs after it: the second begins 159.5 further on.
const std::array<MenuClient::TabRow, 4>& MenuClient::tab_rows() {
    static const std::array<TabRow, 4> rows{{
        {"library", "СПРАВОЧНИК", 159.5},
        {"season", "СЕЗОН", 106.0625},
        {"store", "МАГАЗИН", 129.75},
        {"news", "ОБНОВЛЕНИЯ", 160.625},
    }};
    return rows;
}

// Builds everything up front and then shows the home view. Order matters: later children of the
// stage lie over earlier ones, so the header and the footer cover the pages, and refresh,
// show_view and _layout use controls from all the build steps.
MenuClient::MenuClient(QGraphicsItem* parent, WorldRenderer* renderer) : MenuStage(parent), renderer_(renderer) {
    setObjectName("MenuClient");
    // A replaceable hook: the quit button of the dialog calls whatever is stored here.
    quit_action = [] { QCoreApplication::quit(); };
    set_meta(SUPPRESS, true);
    full_bleed = true;
    setup();
    _build_scene();
    _build_home();
    _build_pages();
    _build_header();
    _build_footer();
    _build_search();
    _build_social_overlays();
    _hook_steam();
    _rebuild_party_strip();
    refresh();
    // Needs the pages, tabs and underline to exist, since it sets the state of all of them.
    show_view("home");
    FrameClock::on_frame(this, [this](double seconds) { _frame(seconds); });
    // Keys other than Escape are reported as not handled. For Escape the answer comes from
    // _on_cancel, which may decline as well.
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) {
        if (event.key() != Qt::Key_Escape) return false;
        return _on_cancel();
    });
    connect(this, &MenuStage::stage_fitted, this, [this](QSizeF size) { _layout(size); });
    // Places everything for the present size; later sizes arrive through the signal connected
    // above.
    _layout(stage()->size());
}

// The party may already be gone when the interface tree is torn down, so it is not touched
// here; its hooks check that the client still lives. The Steam binding is unhooked only
// while it is still the process's binding.
MenuClient::~MenuClient() {
    if (steam_ && steam_ == SteamIdentity::binding()) {
        steam_->avatar_loaded.disconnect(avatar_hook_);
        steam_->persona_state_change.disconnect(persona_hook_);
    }
}

// Stacks the scene from back to front: backdrop, hero, edge shading, dust, and the sheet that
// darkens the scene behind a page.
void MenuClient::_build_scene() {
    Control* s = stage();
    backdrop_ = new ColorRect(QColor(0x04, 0x07, 0x09));
    backdrop_->setObjectName("MenuBackdrop");
    backdrop_->set_mouse_filter(MouseFilter::Ignore);
    add_window_layer(backdrop_);

    // The home view's hero, turning slowly on its arena pedestal below the header.
    showcase_ = new MenuHero(renderer_);
    showcase_->setObjectName("MenuShowcase");
    showcase_->initial_hero_id = "ursa";
    showcase_->arena_backdrop = true;
    s->add_child(showcase_);

    scene_shade_ = new Control;
    scene_shade_->setObjectName("MenuSceneShade");
    scene_shade_->set_mouse_filter(MouseFilter::Ignore);
    scene_shade_->set_painter(draw_scene_shade);
    s->add_child(scene_shade_);

    atmosphere_ = new MenuAtmosphere;
    s->add_child(atmosphere_);

    // Covers the scene but is added before the pages, so it dims the scene and not their content.
    // show_view hides it on the home view.
    page_shade_ = new ColorRect(QColor(0x03, 0x08, 0x0b, 115));
    page_shade_->setObjectName("MenuPageShade");
    page_shade_->set_mouse_filter(MouseFilter::Ignore);
    s->add_child(page_shade_);
}

// Builds the left rail, the updates column and the caption of the hero. The rank plate stays empty
// here and is filled by refresh.
void MenuClient::_build_home() {
    home_ = new Control;
    home_->setObjectName("MenuHome");
    home_->set_mouse_filter(MouseFilter::Ignore);
    home_->set_meta(SUPPRESS, true);
    stage()->add_child(home_);

    rail_ = new Control;
    rail_->setObjectName("SocialRail");
    rail_->set_mouse_filter(MouseFilter::Pass);
    home_->add_child(rail_);
    // _layout finds this fill by its object name to stretch it with the rail, so the name must be
    // the same in both places.
    MenuSkin::gradient(rail_, QRectF(0, 0, 348, 868), {QColor(6, 14, 19, 200), QColor(6, 14, 19, 120)})
        ->setObjectName("SocialRailFill");
    plate_ = new Control;
    plate_->setObjectName("RankPlate");
    plate_->set_mouse_filter(MouseFilter::Pass);
    rail_->add_child(plate_);
    plate_->set_rect(QRectF(0, 0, 348, 88));

    // The friends panel's frame; its list, hint and rows belong to the social side.
    friends_panel_ = new Control;
    friends_panel_->setObjectName("FriendsPanel");
    friends_panel_->set_mouse_filter(MouseFilter::Pass);
    rail_->add_child(friends_panel_);
    // Starts below the plate of 88 and takes the other 780 of the rail's 868. _layout adds the
    // same extra height to the rail, this panel and the list.
    friends_panel_->set_rect(QRectF(0, 88, 348, 780));
    MenuSkin::label(friends_panel_, "Друзья", QRectF(18, 14, 200, 26), 18, MenuSkin::TEXT);
    friends_hint_ = MenuSkin::label(friends_panel_, "Steam", QRectF(150, 18, 180, 20), 12, MenuSkin::MUTED);
    friends_hint_->setObjectName("FriendsHint");
    friends_hint_->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stores the query before rebuilding, so that the friends list can be redone later with the
    // same filter.
    friends_search_ = MenuSkin::search(friends_panel_, "Поиск по друзьям", QRectF(18, 52, 312, 40), [this](const QString& text) {
        friends_query_ = text;
        _rebuild_friends();
    });
    friends_search_->setObjectName("FriendsSearch");
    friends_list_ = MenuSkin::scroll(friends_panel_, QRectF(10, 106, 328, 661));
    friends_list_->setObjectName("FriendsList");

    // The updates column: heading, "Все ↗" and the feature card.
    updates_ = new Control;
    updates_->setObjectName("UpdatesColumn");
    updates_->set_mouse_filter(MouseFilter::Pass);
    home_->add_child(updates_);
    MenuSkin::label(updates_, "ОБНОВЛЕНИЯ", QRectF(0, 0, 220, 26), 16, MenuSkin::TEXT)->setObjectName("UpdatesHeading");
    // Its parent is the home view, not the column, so _layout places it separately: W - 90 is 250
    // into the column, which begins at W - 340.
    updates_all_ = MenuSkin::button(home_, "Все ↗", QRectF(0, 104, 60, 26), [this] { show_view("news"); }, false, true);
    updates_all_->setObjectName("UpdatesAll");
    make_transparent(updates_all_);
    // The whole card is one clear button that opens the first article. Its picture and labels are
    // children, added after it.
    MenuButton* card = MenuSkin::button(updates_, "", QRectF(0, 40, 310, 224), [this] { open_update(0); }, false, true);
    card->setObjectName("UpdatesFeature");
    make_transparent(card);
    card->set_clip_contents(true);
    ImageRect* art = MenuSkin::image(card, "assets/ui/menu-citadel.png", QRectF(0, 0, 310, 224), true);
    art->set_self_modulate(QColor(0xa8, 0xb8, 0xc8));
    card->set_painter([](QPainter& painter, const Control& control) {
        const QRectF r = control.local_rect();
        QLinearGradient sky(r.topLeft(), r.bottomLeft());
        sky.setColorAt(0, QColor(0x1a, 0x2c, 0x3a, 120));
        sky.setColorAt(1, QColor(0x06, 0x0e, 0x14, 60));
        painter.fillRect(r, sky);
        painter.setPen(QPen(MenuSkin::EDGE, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    });
    MenuSkin::line(card, QRectF(0, 132, 310, 92), QColor(4, 9, 13, 200));
    MenuSkin::label(card, "РЕЙТИНГОВЫЙ СЕЗОН", QRectF(16, 140, 260, 18), 11, MenuSkin::MUTED);
    MenuSkin::label(card, "ВОСХОЖДЕНИЕ", QRectF(16, 160, 260, 32), 24, MenuSkin::GOLD, true);
    MenuSkin::label(card, "Сезон 1", QRectF(16, 194, 200, 20), 13, MenuSkin::TEXT);
    MenuSkin::label(card, "↗", QRectF(276, 192, 22, 22), 16, MenuSkin::GOLD);

    // The caption of the gladiator on show, with a warm band sweeping behind it.
    caption_ = new Control;
    caption_->setObjectName("ShowcaseCaption");
    caption_->set_mouse_filter(MouseFilter::Ignore);
    home_->add_child(caption_);
    caption_->set_size(QSizeF(320, 104));
    // Paints the band for the current glow_phase_; _frame moves the phase on and asks for the
    // repaint.
    caption_->set_painter([this](QPainter& painter, const Control& control) {
        const QRectF r = control.local_rect();
        const double phase = glow_phase_ - std::floor(glow_phase_);
        // The fraction of the phase carries the centre from 80 left of the caption to 80 right of
        // it, for a width of 320 from -80 to 400. The phase grows by 0.22 a second, so a sweep
        // takes about 4.5 seconds.
        const double centre = -80.0 + phase * (r.width() + 160.0);
        // Varies between 0.8 and 1.0, so the peak opacity of 0.55 wavers a little.
        const double flicker = 0.9 + 0.1 * std::sin(glow_phase_ * 37.0);
        QLinearGradient across(centre - 90, 0, centre + 90, 0);
        across.setColorAt(0, QColor(0xd8, 0x9a, 0x52, 0));
        across.setColorAt(0.5, QColor(0xd8, 0x9a, 0x52, int(0.55 * 255 * flicker)));
        across.setColorAt(1, QColor(0xd8, 0x9a, 0x52, 0));
        // The band is made in an image of its own because DestinationIn below scales the alpha of
        // all that is already drawn; on the screen's painter it would eat into the scene behind
        // the caption.
        QImage band(r.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        band.fill(Qt::transparent);
        {
            QPainter p(&band);
            p.fillRect(band.rect(), across);
            // Keeps the band's colours and multiplies their alpha by the fade, which is full at
            // half height and zero at the top and bottom.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            QLinearGradient fade(0, 0, 0, r.height());
            fade.setColorAt(0, QColor(0, 0, 0, 0));
            fade.setColorAt(0.5, QColor(0, 0, 0, 255));
            fade.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(band.rect(), fade);
        }
        painter.drawImage(QPointF(0, 0), band);
    });
    MenuSkin::label(caption_, "ТВОЙ ГЛАДИАТОР", QRectF(0, 6, 300, 18), 12, MenuSkin::GOLD);
    MenuSkin::label(caption_, "Unleash Bear", QRectF(0, 26, 320, 44), 34, MenuSkin::TEXT, true)
        ->setObjectName("ShowcaseTitle");
    MenuSkin::label(caption_, "Ursa", QRectF(0, 72, 300, 22), 15, MenuSkin::MUTED);
}

// Creates all four pages hidden, under the keys that show_view looks up. Their requests are passed
// on to the client's own view switch and signals.
void MenuClient::_build_pages() {
    for (const PageRow& row : PAGES) {
        MenuPage* page = nullptr;
        const QString key = row.key;
        if (key == "season") page = new MenuSeason;
        else if (key == "library") page = new MenuLibrary(renderer_);
        else if (key == "store") page = new MenuStore;
        else page = new MenuUpdates;
        page->setVisible(false);
        stage()->add_child(page);
        connect(page, &MenuPage::view_requested, this, [this](const QString& view) { show_view(view); });
        connect(page, &MenuPage::profile_requested, this, [this] { emit profile_pressed(); });
        connect(page, &MenuPage::practice_requested, this, [this](const QString& id) { emit practice_requested(id); });
        // Opens a library entry from any page. The view comes first, then the tab, then the entry,
        // since show_view refreshes the catalogue when it switches to the library.
        connect(page, &MenuPage::entry_requested, this, [this](const QString& tab, const QString& id) {
            show_view("library");
            if (MenuLibrary* library = _library()) {
                library->set_tab(tab);
                library->select_entry(id);
            }
        });
        _pages[row.key] = page;
    }
}

// Builds the bar with the logo, the tabs and the three tools. Widths of 1920 and the tools' x of 0
// are provisional, as _layout sets them for the real stage.
void MenuClient::_build_header() {
    header_ = new Control;
    header_->setObjectName("MenuHeader");
    header_->set_mouse_filter(MouseFilter::Ignore);
    header_->set_meta(SUPPRESS, true);
    stage()->add_child(header_);
    header_fill_ = MenuSkin::gradient(header_, QRectF(0, 0, 1920, HEADER_HEIGHT),
                                      {QColor(0x1b, 0x1f, 0x22), QColor(0x0d, 0x10, 0x12)});
    header_rule_ = MenuSkin::line(header_, QRectF(0, HEADER_HEIGHT - 1, 1920, 1), QColor(0x3a, 0x3f, 0x3c));
    header_rule_->setObjectName("HeaderRule");

    logo_tab_ = MenuSkin::slanted_tab(header_, QRectF(30, 8, 160, 52), BRONZE);
    // A clear button over the slanted tab. The tab is a separate control behind it, so the hover
    // look is passed on by hand below.
    MenuButton* logo = MenuSkin::button(header_, "", QRectF(30, 0, 160, HEADER_HEIGHT), [this] { show_view("home"); },
                                        false, true);
    logo->setObjectName("HomeLogo");
    make_transparent(logo);
    const QImage logo_image = MenuSkin::texture("assets/ui/vh_logo.png");
    if (!logo_image.isNull()) {
        MenuSkin::image(logo, "assets/ui/vh_logo.png", QRectF(12, 10, 136, 48));
    } else {
        // Without the picture the name stands in its place.
        Label* word = MenuSkin::label(logo, "VARNHOLT", QRectF(0, 0, 160, HEADER_HEIGHT), 24, QColor(0xf1, 0xdd, 0xb0), true);
        word->set_alignment(Qt::AlignCenter);
    }
    connect(logo, &Control::mouse_entered, this, [this] { logo_tab_->hovered = true; logo_tab_->update(); });
    connect(logo, &Control::mouse_exited, this, [this] { logo_tab_->hovered = false; logo_tab_->update(); });

    // Runs along the tabs. The x and width of each are stored too, because _place_underline needs
    // them later.
    double x = TABS_LEFT;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const TabRow& row = tab_rows()[i];
        HeaderTab& tab = tabs_[i];
        tab.key = row.key;
        tab.x = x;
        tab.width = row.width;
        tab.backdrop = MenuSkin::slanted_tab(header_, QRectF(x, 12, row.width, 44), TAB_IDLE_FILL);
        tab.backdrop->utility = true;
        tab.button = MenuSkin::button(header_, row.caption, QRectF(x, 0, row.width, HEADER_HEIGHT),
                                      [this, key = tab.key] { show_view(key); }, false, true);
        tab.button->setObjectName(QString("HeaderTab_%1").arg(row.key));
        make_transparent(tab.button);
        TextStyle style = MenuSkin::text_style(MenuSkin::font_weight(700, 1.0), 14, TAB_IDLE_TEXT);
        style.alignment = Qt::AlignCenter;
        style.outline_width = 1;
        style.outline_color = QColor(0, 0, 0, 150);
        tab.button->set_text_style(style);
        // The lambdas take this pointer by value and do not depend on the loop's references.
        SlantedTab* backdrop = tab.backdrop;
        connect(tab.button, &Control::mouse_entered, this, [backdrop] { backdrop->hovered = true; backdrop->update(); });
        connect(tab.button, &Control::mouse_exited, this, [backdrop] { backdrop->hovered = false; backdrop->update(); });
        x += row.width;
    }
    // A width of 0 tells _place_underline that the line has no earlier place to glide from.
    underline_ = MenuSkin::line(header_, QRectF(0, 63, 0, 3), MenuSkin::GOLD);
    underline_->setObjectName("HeaderUnderline");
    underline_->setVisible(false);

    struct ToolRow {
        const char* name;
        const char* glyph;
        double width;
    };
    static constexpr std::array<ToolRow, 3> TOOLS{{
        {"BellAction", "bell", 57}, {"SettingsAction", "settings", 57}, {"PowerAction", "power", 64}}};
    for (size_t i = 0; i < TOOLS.size(); ++i) {
        Tool& tool = tools_[i];
        const bool power = i == 2;
        tool.colour = power ? QColor(0xe0, 0x86, 0x4a) : QColor(0x9a, 0xa4, 0xaa);
        tool.backdrop = MenuSkin::slanted_tab(header_, QRectF(0, 12, TOOLS[i].width, 44), TAB_IDLE_FILL);
        tool.backdrop->utility = !power;
        tool.backdrop->power = power;
        // The index decides the action: 0 opens or closes the tray, 1 asks for the settings after
        // closing the overlays, 2 opens the quit dialog.
        std::function<void()> action;
        if (i == 0) action = [this] { _toggle_tray(); };
        if (i == 1) action = [this] { _close_social_overlays(); emit settings_pressed(); };
        if (i == 2) action = [this] { open_quit_dialog(); };
        tool.button = MenuSkin::button(header_, "", QRectF(0, 0, TOOLS[i].width, HEADER_HEIGHT), action, false, true);
        tool.button->setObjectName(TOOLS[i].name);
        tool.button->setFlag(QGraphicsItem::ItemIsFocusable, true);
        make_transparent(tool.button);
        // Centres the 22-wide glyph in the button: x is 17.5 at a width of 57 and 21 at 64.
        tool.glyph = MenuSkin::glyph(tool.button, TOOLS[i].glyph, QRectF((TOOLS[i].width - 22) / 2, 23, 22, 22), tool.colour);
        ImageRect* glyph = tool.glyph;
        SlantedTab* backdrop = tool.backdrop;
        const QColor colour = tool.colour;
        connect(tool.button, &Control::mouse_entered, this, [glyph, backdrop, colour] {
            glyph->set_self_modulate(MenuSkin::lighten(colour, 0.35));
            backdrop->hovered = true;
            backdrop->update();
        });
        connect(tool.button, &Control::mouse_exited, this, [glyph, backdrop, colour] {
            glyph->set_self_modulate(colour);
            backdrop->hovered = false;
            backdrop->update();
        });
    }
    // The disc is a control of its own under the count: a label draws its text before its
    // custom painter, so a disc painted on the label itself would cover the number.
    badge_disc_ = new Control;
    badge_disc_->setObjectName("BellBadgeDisc");
    badge_disc_->set_mouse_filter(MouseFilter::Ignore);
    badge_disc_->set_painter([](QPainter& painter, const Control& control) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MenuSkin::GOLD);
        painter.drawEllipse(control.local_rect());
    });
    // A child of the bell's button, the first tool, so it moves along when _layout places the
    // tools.
    tools_[0].button->add_child(badge_disc_);
    badge_disc_->set_rect(QRectF(34, 14, 16, 16));
    badge_ = MenuSkin::label(badge_disc_, "0", QRectF(0, 0, 16, 16), 10, QColor(0x10, 0x12, 0x14));
    badge_->setObjectName("BellBadge");
    badge_->set_alignment(Qt::AlignCenter);
    badge_disc_->setVisible(false);
}

// Builds the party strip and the play button in coordinates of the base stage. _layout moves the
// footer down as a whole by the extra height.
void MenuClient::_build_footer() {
    footer_ = new Control;
    footer_->setObjectName("MenuFooter");
    footer_->set_mouse_filter(MouseFilter::Ignore);
    footer_->set_meta(SUPPRESS, true);
    stage()->add_child(footer_);
    footer_->set_size(MenuSkin::BASE);
    MenuSkin::line(footer_, QRectF(428, 990, 40, 1), MenuSkin::EDGE);
    MenuSkin::label(footer_, "ГРУППА", QRectF(476, 980, 120, 20), 13, MenuSkin::MUTED)->setObjectName("PartyHeading");
    // The party count, the leave button and the row of slots are the social side's.
    party_strip_ = new Control;
    party_strip_->setObjectName("PartyStrip");
    party_strip_->set_mouse_filter(MouseFilter::Pass);
    footer_->add_child(party_strip_);
    // Eight cells of 38 and seven gaps of 4, 332 in all.
    party_strip_->set_rect(QRectF(428, 1006, 38 * 8 + 4 * 7, 38));

    auto* play = new PlayButton;
    play->setObjectName("PlayAction");
    play_plate_ = new PlayPlate;
    play_plate_->setObjectName("PlayPlate");
    play_plate_->set_mouse_filter(MouseFilter::Ignore);
    // Added before the caption, so the text lies over the plate.
    play->add_child(play_plate_);
    play_plate_->set_rect(QRectF(QPointF(0, 0), PLAY_SIZE));
    play->plate = play_plate_;
    make_transparent(play);
    play->set_custom_minimum_size(PLAY_SIZE);
    play->set_cursor_shape(Qt::PointingHandCursor);
    footer_->add_child(play);
    // Ends 30 short of the right and bottom edges of 1920x1080, at (1590, 998). _layout later
    // replaces x and keeps this y.
    play->set_rect(QRectF(QPointF(1920 - 330, 1080 - 30 - PLAY_SIZE.height()), PLAY_SIZE));
    play_ = play;
    play_caption_ = MenuSkin::label(play, "ИГРАТЬ", QRectF(QPointF(0, 0), PLAY_SIZE), 22, QColor(0xf6, 0xea, 0xc8));
    play_caption_->setObjectName("PlayCaption");
    TextStyle caption = MenuSkin::text_style(MenuSkin::font_weight(800, 4.0), 22, QColor(0xf6, 0xea, 0xc8));
    caption.alignment = Qt::AlignCenter;
    caption.outline_width = 1.5;
    caption.outline_color = QColor(0, 0, 0, 170);
    play_caption_->set_style(caption);
    connect(play, &Button::pressed, this, [this] {
        GameAudio::play_ui();
        emit play_pressed();
    });
    connect(play, &Control::mouse_entered, this, [this] { play_plate_->hovered = true; play_plate_->update(); });
    // Leaving also drops the pressed look, so dragging off the button does not leave the plate
    // down.
    connect(play, &Control::mouse_exited, this, [this] {
        play_plate_->hovered = false;
        play_plate_->pressed = false;
        play_plate_->update();
    });
}

// Builds the panel that replaces the play button during a search. It starts hidden and
// set_searching fills and shows it.
void MenuClient::_build_search() {
    search_panel_ = MenuSkin::panel(stage(), QRectF(QPointF(1920 - 476, 850), SEARCH_SIZE), QColor(0x0b, 0x17, 0x1f, 235),
                                    MenuSkin::EDGE);
    search_panel_->setObjectName("SearchPanel");
    search_title_ = MenuSkin::label(search_panel_, "ПОИСК", QRectF(24, 20, 352, 34), 24, MenuSkin::GOLD);
    search_title_->setObjectName("SearchTitle");
    search_info_ = MenuSkin::paragraph(search_panel_, "", QRectF(24, 62, 352, 52), 17, MenuSkin::MUTED);
    search_info_->setObjectName("SearchInfo");
    MenuSkin::button(search_panel_, "ОТМЕНИТЬ ПОИСК", QRectF(24, 134, 352, 46), [this] { emit search_cancel_pressed(); })
        ->setObjectName("SearchCancel");
    search_panel_->setVisible(false);
}

// Empties the rank plate and rebuilds it from the profile store, then reloads the friends and the
// season page. It can be called repeatedly; before _build_home has made the plate it does nothing.
void MenuClient::refresh() {
    if (!plate_) return;
    MenuSkin::clear(plate_);
    MenuSkin::gradient(plate_, QRectF(0, 0, 348, 88), {QColor(0x14, 0x24, 0x2e, 220), QColor(0x0a, 0x14, 0x1b, 200)},
                       true);
    MenuSkin::line(plate_, QRectF(0, 87, 348, 1), QColor(0x3b, 0x50, 0x5b, 110));
    MenuButton* profile = MenuSkin::button(plate_, "", QRectF(0, 0, 275, 88), [this] { emit profile_pressed(); }, false, true);
    profile->setObjectName("PlateProfile");
    make_transparent(profile);
    auto* frame = MenuSkin::panel(profile, QRectF(16, 14, 60, 60), QColor(0x1a, 0x2a, 0x33), MenuSkin::EDGE);
    frame->set_mouse_filter(MouseFilter::Ignore);
    ImageRect* avatar = MenuSkin::image(profile, "assets/avatars/player.jpg", QRectF(17, 15, 58, 58), true);
    avatar->setObjectName("PlateAvatar");
    // The stock picture stays unless an avatar for the local player is already at hand.
    if (const QImage own = SocialAvatars::get(local_steam_id_); !own.isNull()) avatar->set_image(own);
    Label* name = MenuSkin::label(profile, QString::fromStdString(ProfileStore::display_name), QRectF(90, 18, 180, 26), 18);
    UiKit::elide(name);
    name->setObjectName("PlateName");
    MenuSkin::line(profile, QRectF(90, 55, 8, 8), QColor(0x4b, 0xd2, 0x7a));
    MenuSkin::label(profile, "В главном меню", QRectF(104, 48, 170, 20), 13, QColor(0x4b, 0xd2, 0x7a))
        ->setObjectName("PlateStatus");
    // Has no click action of its own; the popover is bound to it further down.
    MenuButton* medal = MenuSkin::button(plate_, "", QRectF(280, 12, 60, 64), {}, false, true);
    medal->setObjectName("RankMedal");
    make_transparent(medal);
    medal->setFlag(QGraphicsItem::ItemIsFocusable, true);
    ImageRect* emblem = MenuSkin::image(medal, "", QRectF(0, 0, 60, 64));
    emblem->set_image(MenuSkin::rank_emblem(QString::fromStdString(ProfileStore::rank_tier())));
    emblem->setObjectName("RankEmblem");
    // The old popover was bound to the medal that was cleared with the plate, so it goes before a
    // new one is bound to the new medal.
    if (rank_popover_) rank_popover_->queue_free();
    rank_popover_ = MenuCareer::bind_medal(stage(), medal, MenuCareer::self_player());
    _reload_friends();
    _rebuild_friends();
    _refresh_season();
}

// Switches between the home view and the pages. State, visibility, header and fade are brought in
// line here, so other code changes the view by calling this.
void MenuClient::show_view(const QString& view) {
    // Done before the check for an unchanged view, so asking for the current view still closes
    // open overlays.
    _close_social_overlays();
    if (view == "cards") {
        // "cards" is not a page but a tab of the library, so it opens the library and then selects
        // the tab.
        show_view("library");
        if (MenuLibrary* library = _library()) library->set_tab("cards");
        return;
    }
    // Keys without a page, "home" among them, lead to the home view.
    const QString next = _pages.count(view) ? view : QString("home");
    // Without this, a click on the current tab would restart the fade and refresh the page.
    if (next == last_view_) return;
    last_view_ = next;
    // Must be set before _style_tabs, which reads it to find the active tab.
    current_view = next;
    const bool home = next == "home";
    set_meta(SUPPRESS, home);
    page_shade_->setVisible(!home);
    home_->setVisible(home);
    showcase_->setVisible(home);
    for (auto& [key, page] : _pages) page->setVisible(key == next);
    logo_tab_->active = home;
    logo_tab_->update();
    _style_tabs();
    if (home) {
        // Only hidden: the line keeps its place, so on the next page it glides from the tab it
        // last marked.
        underline_->setVisible(false);
    } else {
        for (const HeaderTab& tab : tabs_)
            if (tab.key == next) _place_underline(tab);
    }
    if (next == "season") _refresh_season();
    if (next == "library")
        if (MenuLibrary* library = _library()) library->refresh_catalog();
    Control* shown = home ? home_ : _pages[next];
    // A fade cut short leaves its view partly clear, but that view is hidden by now and starts
    // from zero opacity when it is next shown.
    if (fade_) fade_->kill();
    fade_ = FrameClock::create_tween(shown);
    fade_->property(shown, "modulate", QColor(255, 255, 255, 255), FADE_SECONDS, QEasingCurve::InOutSine,
                    QColor(255, 255, 255, 0));
    ++fades_started_;
}

// The page is shown first, then told which article to open.
void MenuClient::open_update(int index) {
    show_view("news");
    if (auto* news = dynamic_cast<MenuUpdates*>(_pages["news"])) news->open_article(index);
}

void MenuClient::_style_tabs() {
    for (HeaderTab& tab : tabs_) {
        const bool on = tab.key == current_view;
        tab.button->set_text_colour(Button::State::Normal, on ? MenuSkin::GOLD : TAB_IDLE_TEXT);
        tab.backdrop->active = on;
        tab.backdrop->fill = on ? TAB_ACTIVE_FILL : TAB_IDLE_FILL;
        tab.backdrop->update();
    }
}

// Insets the line from the tab's slanted edges: a tab 159.5 wide gets a line of 135.5 that starts
// 6 in.
void MenuClient::_place_underline(const HeaderTab& tab) {
    const QPointF at(tab.x + 6, 63);
    const QSizeF size(std::max(0.0, tab.width - 24), 3);
    underline_->setVisible(true);
    if (glide_) glide_->kill();
    // The first placement jumps, because a glide would start from x 0 with no width.
    if (underline_->size().width() <= 0.1) {
        underline_->set_position(at);
        underline_->set_size(size);
        return;
    }
    glide_ = FrameClock::create_tween(underline_);
    glide_->property(underline_, "position", at, GLIDE_SECONDS, QEasingCurve::OutCubic);
    // parallel makes the width change together with the move and not after it.
    glide_->parallel()->property(underline_, "size", size, GLIDE_SECONDS, QEasingCurve::OutCubic);
}

void MenuClient::set_drawer_open(bool open) {
    drawer_open_ = open;
    apply_play_rule();
}

// Settles the play button from two facts, the drawer and the party. Call it after either changes.
void MenuClient::apply_play_rule() {
    if (!play_) return;
    // A player without a party counts as the leader.
    const bool leader = !party_ || party_->is_leader();
    // An open drawer also disables the button but keeps its caption and brightness, which depend
    // on leadership alone.
    play_->set_disabled(drawer_open_ || !leader);
    play_caption_->set_text(leader ? "ИГРАТЬ" : "ЖДЁМ ЛИДЕРА");
    play_->set_modulate(QColor(255, 255, 255, leader ? 255 : int(std::lround(0.55 * 255))));
}

// Swaps the play button for the search panel and back. The other arguments are read only while
// searching.
void MenuClient::set_searching(bool searching, const QString& mode, double elapsed, int players,
                               const QString& estimate) {
    search_panel_->setVisible(searching);
    play_->setVisible(!searching);
    if (!searching) return;
    // Whole seconds, with negative values taken as 0: 125.7 shows as 02:05. Minutes run past 59,
    // so 3725 shows as 62:05.
    const int whole = std::max(0, int(elapsed));
    search_title_->set_text(QString::asprintf("ПОИСК · %02d:%02d", whole / 60, whole % 60));
    search_info_->set_text(QString("%1 · %2 / 8 игроков\n%3").arg(MenuSkin::mode_name(mode)).arg(players).arg(estimate));
}

void MenuClient::_close_social_overlays() {
    if (card_) card_->close();
    if (tray_) tray_->close();
    if (rank_popover_) rank_popover_->hide_now();
}

// Handles Escape from the innermost thing outwards: the quit dialog, then the open page, then the
// settings. A true result means the key was used.
bool MenuClient::_on_cancel() {
    if (!is_visible_in_tree()) return false;
    if (quit_dialog_) {
        close_quit_dialog();
        return true;
    }
    // Declines the key while the drawer is open, so another handler can take it.
    if (drawer_open_) return false;
    if (current_view != "home") {
        show_view("home");
    } else {
        emit settings_pressed();
    }
    return true;
}

// Builds a centred dialog on a sheet over the whole stage and returns the sheet. Its parts are
// named after name, which is how open_quit_dialog finds the panel. All the ways of closing it lead
// to close_quit_dialog, which acts on quit_dialog_, so the caller has to store the result there.
Control* MenuClient::_build_dialog(const QString& name, const QString& title, const QString& text, bool with_quit) {
    auto* shade = new DialogShade(MenuSkin::box(QColor(3, 7, 12, 194), Qt::transparent, 0));
    shade->on_outside = [this] { close_quit_dialog(); };
    shade->setObjectName(name);
    shade->set_mouse_filter(MouseFilter::Stop);
    shade->set_z_index(QUIT_Z);
    stage()->add_child(shade);
    shade->set_rect(QRectF(QPointF(0, 0), stage()->size()));

    const QPointF at((stage()->size().width() - DIALOG_SIZE.width()) / 2,
                     (stage()->size().height() - DIALOG_SIZE.height()) / 2);
    auto* panel = MenuSkin::panel(shade, QRectF(at, DIALOG_SIZE), QColor(0x0c, 0x19, 0x22), QColor(0x4a, 0x5a, 0x5a));
    panel->setObjectName(name + "Panel");
    // Holds presses on the panel itself, which the sheet behind would otherwise take for a click
    // outside.
    panel->set_mouse_filter(MouseFilter::Stop);
    // The pivot at the centre makes the opening scale grow evenly to all sides.
    panel->set_pivot(QPointF(DIALOG_SIZE.width() / 2, DIALOG_SIZE.height() / 2));
    MenuSkin::gradient(panel, QRectF(1, 1, DIALOG_SIZE.width() - 2, 90), {QColor(0x18, 0x2a, 0x33), QColor(0x0c, 0x19, 0x22)});
    Label* kicker = MenuSkin::label(panel, "VARNHOLT", QRectF(32, 26, 300, 16), 11, QColor(0xb0, 0x9c, 0x6c));
    kicker->set_style([&] {
        TextStyle s = MenuSkin::text_style(MenuSkin::font_weight(700, 3.0), 11, QColor(0xb0, 0x9c, 0x6c));
        return s;
    }());
    MenuSkin::label(panel, title, QRectF(32, 48, 400, 36), 25, MenuSkin::TEXT, true)->setObjectName(name + "Title");
    MenuSkin::line(panel, QRectF(32, 96, DIALOG_SIZE.width() - 64, 1), MenuSkin::EDGE);
    MenuSkin::paragraph(panel, text, QRectF(32, 112, DIALOG_SIZE.width() - 64, 44), 15, MenuSkin::MUTED);
    auto close = [this] { close_quit_dialog(); };
    MenuButton* cross = MenuSkin::button(panel, "×", QRectF(DIALOG_SIZE.width() - 52, 12, 40, 40), close, false, true);
    cross->setObjectName(name + "Close");
    make_transparent(cross);
    // Without a quit button the remaining one takes the space of both: 200 + 16 + 200 is 416.
    const double bw = with_quit ? 200 : 416;
    MenuButton* stay = MenuSkin::button(panel, with_quit ? "Остаться" : "В меню", QRectF(32, 180, bw, 46), close);
    stay->setObjectName(name + "Stay");
    for (MenuButton* b : {cross, stay}) b->setFlag(QGraphicsItem::ItemIsFocusable, true);
    if (with_quit) {
        MenuButton* quit = MenuSkin::button(panel, "Выйти", QRectF(248, 180, 200, 46), [this] {
            if (quit_action) quit_action();
        });
        quit->setObjectName(name + "Quit");
        MenuSkin::polish_button(quit, QColor(0x7a, 0x3a, 0x2a), QColor(0x52, 0x24, 0x1a), QColor(0xa0, 0x5a, 0x44));
        quit->setFlag(QGraphicsItem::ItemIsFocusable, true);
    }
    // The keyboard starts on staying, so a hasty key press does not quit.
    stay->setFocus();
    return shade;
}

void MenuClient::open_quit_dialog() {
    _close_social_overlays();
    // Retires a dialog that is still open, so quit_dialog_ does not lose track of it when it is
    // overwritten.
    close_quit_dialog();
    Control* shade = _build_dialog("QuitConfirmation", "Выйти из игры?", "Арена будет ждать твоего возвращения.", true);
    quit_dialog_ = shade;
    Control* panel = shade->find("QuitConfirmationPanel");
    Tween* intro = FrameClock::create_tween(shade);
    intro->property(shade, "modulate", QColor(255, 255, 255, 255), 0.16, QEasingCurve::InOutSine, QColor(255, 255, 255, 0));
    // The panel grows from 0.96 to full size while the sheet fades in; OutBack overshoots slightly
    // before it settles.
    intro->parallel()->property(panel, "scale", 1.0, 0.2, QEasingCurve::OutBack, 0.96);
}

void MenuClient::close_quit_dialog() {
    if (!quit_dialog_) return;
    Control* shade = quit_dialog_;
    // Cleared before the fade, so a second call does nothing and Escape already acts on the view
    // below while the sheet fades out.
    quit_dialog_ = nullptr;
    shade->set_mouse_filter(MouseFilter::Ignore);
    Tween* out = FrameClock::create_tween(shade);
    out->property(shade, "modulate", QColor(255, 255, 255, 0), 0.12);
    // Deletion waits for the end of the fade and is queued, not done inside the tween's callback.
    out->callback([shade] { shade->queue_free(); });
}

// Places everything for a new stage size. Parts at the right edge follow W, parts at the bottom
// move by extra_h, and columns and most pages grow by it.
void MenuClient::_layout(QSizeF size) {
    // The stage can be fitted before the header and the footer are built; there is nothing to
    // place then.
    if (!header_ || !footer_) return;
    const double W = size.width(), H = size.height();
    const double extra_w = W - MenuSkin::BASE.width(), extra_h = H - MenuSkin::BASE.height();
    (void)extra_w;
    header_->set_size(QSizeF(W, HEADER_HEIGHT));
    header_fill_->set_size(QSizeF(W, HEADER_HEIGHT));
    header_rule_->set_size(QSizeF(W, 1));
    for (size_t i = 0; i < tools_.size(); ++i) {
        // 178 is the sum of the tool widths, 57 + 57 + 64, so the last one ends at the right edge.
        const double x = W - 178 + 57.0 * i;
        tools_[i].button->set_position(QPointF(x, 0));
        tools_[i].backdrop->set_position(QPointF(x, 12));
    }
    showcase_->set_rect(QRectF(0, HEADER_HEIGHT, W, H - HEADER_HEIGHT));
    page_shade_->set_rect(QRectF(0, HEADER_HEIGHT, W, H - HEADER_HEIGHT));
    for (Control* full : {scene_shade_, static_cast<Control*>(atmosphere_), home_, static_cast<Control*>(tray_)})
        full->set_rect(QRectF(0, 0, W, H));
    // The dialog was centred for the old size and does not follow, so it is closed; open overlays
    // go the same way.
    close_quit_dialog();
    _close_social_overlays();
    caption_->set_position(QPointF(428, 874 + extra_h));
    rail_->set_rect(QRectF(30, 104, 348, 868 + extra_h));
    for (Control* child : rail_->child_controls())
        if (child->objectName() == "SocialRailFill") child->set_size(QSizeF(348, 868 + extra_h));
    friends_panel_->set_size(QSizeF(348, 780 + extra_h));
    friends_list_->set_size(QSizeF(328, 661 + extra_h));
    updates_->set_rect(QRectF(W - 340, 104, 310, 264));
    updates_all_->set_position(QPointF(W - 90, 104));
    footer_->set_rect(QRectF(0, extra_h, W, MenuSkin::BASE.height()));
    play_->set_position(QPointF(W - 330, play_->position().y()));
    search_panel_->set_position(QPointF(W - 476, 850 + extra_h));
    for (const PageRow& row : PAGES) {
        MenuPage* page = _pages[row.key];
        const QString key = row.key;
        QSizeF page_size = row.size;
        double top = row.top;
        // The season page keeps its height and moves down by half the extra, while the others keep
        // their top and grow. With 100 extra, season goes from 116 to 166 and store from 866 high
        // to 966.
        if (key == "season") top += extra_h / 2;
        else page_size.setHeight(row.size.height() + extra_h);
        page->set_rect(QRectF(QPointF((W - page_size.width()) / 2, top), page_size));
        if (auto* library = dynamic_cast<MenuLibrary*>(page)) library->fit_height(extra_h);
        if (auto* news = dynamic_cast<MenuUpdates*>(page)) {
            // The patch notes' list ends clear above the party strip, which lies over the page.
            const double bottom = PARTY_TOP - FOOTER_CLEARANCE + extra_h;
            // bottom is in stage coordinates, so the page's top and the list's offset within the
            // page are subtracted to get a height.
            news->_scroll->set_size(QSizeF(news->_scroll->size().width(), bottom - top - news->_scroll->position().y()));
        }
    }
}

// Runs on each frame, but a hidden menu neither advances the glow nor steps the probe.
void MenuClient::_frame(double seconds) {
    if (!is_visible_in_tree()) return;
    // Read anew each frame, so a change of the setting shows at once.
    showcase_->set_tint(GameSettings::dim_menu ? 0.85 : 1.0);
    glow_phase_ += 0.22 * seconds;
    if (probe_) {
        probe_->step(seconds);
        _update_server_line();
    }
    // The glow is the only thing that needs this repaint, and a page hides the caption along with
    // the home view.
    if (home_->isVisible()) caption_->update();
}
Control* MenuClient::showcase() const { return showcase_; }

// Returns null when the page is absent or of another type, so callers test the result. find is
// used because operator[] would insert an empty entry, and could not be used in a const method.
MenuLibrary* MenuClient::_library() const {
    auto it = _pages.find("library");
    return it == _pages.end() ? nullptr : dynamic_cast<MenuLibrary*>(it->second);
}

void MenuClient::_refresh_season() {
    ++page_refreshes_;
    // The count check keeps operator[] from adding a null page, which show_view would then walk
    // into.
    if (auto* season = dynamic_cast<MenuSeason*>(_pages.count("season") ? _pages["season"] : nullptr)) season->refresh();
}
