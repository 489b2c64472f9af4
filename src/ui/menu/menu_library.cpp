// The library page's frame: tabs, search, filters, the hero strip and the card catalogue.
#include "ui/menu/menu_library.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/assets.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_hero.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"

namespace {

constexpr QColor ACTIVE_TEXT{0xde, 0xc5, 0x95};
constexpr QColor IDLE_TEXT{0x8f, 0xa7, 0xb4};
constexpr QColor IDLE_BORDER{0x51, 0x63, 0x6b};
constexpr double TOOLBAR_Y = 62.0;
constexpr double CONTENT_Y = 118.0;
// Cards are 40 by 44, so the steps leave gaps of 4 across and 6 down. Eight cards take 8 * 44 - 4
// = 348, which fits the column width of 356; check this sum when changing any of these values.
constexpr double CARD_STEP = 44.0;
constexpr double CARD_ROW = 50.0;
constexpr double COLUMN_WIDTH = 356.0;
constexpr double COLUMN_GAP = 14.0;
constexpr int CARDS_PER_ROW = 8;
// Runs parallel to the captions of the rarity box in _build(): an entry's index there picks the
// key here, and the empty first key means no filter. Both lists must keep the same order.
const QStringList RARITY_KEYS{"", "Common", "Rare", "Legendary"};

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString lower(const QString& text) { return text.toLower(); }

QColor rarity_colour(const QString& rarity) {
    if (rarity == "Legendary") return QColor(0xbc, 0xa4, 0x62);
    if (rarity == "Rare") return QColor(0x6a, 0x94, 0xc6);
    // An unknown or missing rarity gets the same colour as a common card.
    return QColor(0x82, 0x98, 0x99);
}

// Counts secondary styles as well as the main one. The style filter and the rail's totals use this
// wider test, while the catalogue's grouping goes by "sect" alone.
bool has_style(const Dict& card, const std::string& style) {
    if (dict::get_string(card, "sect") == style) return true;
    // Entries that are not strings are skipped before the conversion, which would throw on them.
    for (const Dict& s : dict::get_array(card, "secondarySects"))
        if (s.is_string() && s.get<std::string>() == style) return true;
    return false;
}

}  // namespace

QImage MenuLibrary::style_icon(const QString& style_id) {
    return MenuSkin::texture("assets/reference/styles/" + style_id + ".png");
}

MenuLibrary::MenuLibrary(WorldRenderer* renderer, QGraphicsItem* parent) : MenuPage(parent), renderer_(renderer) {
    setObjectName("MenuLibrary");
    set_size(QSizeF(BASE_WIDTH, BASE_HEIGHT));
    _build();
}

QString MenuLibrary::number_text(double value) {
    if (!std::isfinite(value)) return "0";
    // Whole values lose their decimal point: 3.0 gives "3", while 2.5 goes on to the shortest form
    // that reads back as the same number. The bound keeps the cast well within the range of long
    // long.
    if (value == std::floor(value) && std::abs(value) < 1e15) return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void MenuLibrary::_build() {
    titlebar("Справочник");
    hero_total_ = static_cast<int>(GladiatorDB::all_ids().size());
    card_total_ = static_cast<int>(CardDB::all_ids().size());
    const struct {
        const char* key;
        QString caption;
        double x;
    } tabs[] = {{"heroes", QString("Герои  %1").arg(hero_total_), 300},
                {"cards", QString("Карты  %1").arg(card_total_), 460}};
    for (const auto& t : tabs) {
        // An own copy for the callback to capture; the table of tabs is local and gone by the time
        // a button is pressed.
        const QString key = t.key;
        MenuButton* b = MenuSkin::button(this, t.caption, QRectF(t.x, 8, 150, 36), [this, key] { set_tab(key); }, false, true);
        b->setObjectName(QString("LibraryTab_%1").arg(key));
        TextStyle style = b->text_style();
        style.pixel_size = 14;
        b->set_text_style(style);
        tab_buttons_[key] = b;
        ColorRect* underline = MenuSkin::line(this, QRectF(t.x + 10, 46, 130, 3), MenuSkin::GOLD);
        underline->setObjectName("ActiveUnderline");
        tab_underlines_[key] = underline;
    }

    search_field_ = MenuSkin::search(this, "Найти героя…", QRectF(0, TOOLBAR_Y, 330, 38), [this](const QString& text) {
        search_ = text;
        refresh_catalog();
    });
    search_field_->setObjectName("LibrarySearch");
    count_ = MenuSkin::label(this, "", QRectF(BASE_WIDTH - 320, TOOLBAR_Y + 10, 320, 20), 12, MenuSkin::MUTED);
    count_->setObjectName("LibraryCount");
    count_->set_alignment(Qt::AlignRight | Qt::AlignTop);

    QStringList styles{"Все стили"};
    for (auto id : GameConfig::STYLE_IDS) styles << qs(GameConfig::style_name(id));
    style_option_ = MenuSkin::option(this, styles, QRectF(350, TOOLBAR_Y, 230, 38), 0, [this](int index) {
        // Entry 0 is "all styles", so entry 3 stands for STYLE_IDS[2]. An index outside the list
        // clears the filter.
        style_filter_ = index > 0 && index <= int(GameConfig::STYLE_IDS.size())
                            ? qs(std::string(GameConfig::STYLE_IDS[index - 1]))
                            : QString();
        // The rebuild waits until the box's own callback has returned. It reads the filters when
        // it runs, so it uses the latest choice.
        FrameClock::defer(this, [this] { refresh_catalog(); });
    });
    style_option_->setObjectName("LibraryStyleFilter");
    rarity_option_ = MenuSkin::option(this, {"Любая редкость", "Обычная", "Редкая", "Легендарная"},
                                      QRectF(596, TOOLBAR_Y, 200, 38), 0, [this](int index) {
                                          // value() gives an empty string for an index out of
                                          // range, which means no filter.
                                          rarity_filter_ = RARITY_KEYS.value(index);
                                          FrameClock::defer(this, [this] { refresh_catalog(); });
                                      });
    rarity_option_->setObjectName("LibraryRarityFilter");

    // Heroes tab.
    strip_ = MenuSkin::scroll(this, QRectF(0, CONTENT_Y, BASE_WIDTH, 86));
    strip_->setObjectName("HeroRosterStrip");
    strip_->set_scroll_enabled(true, false);
    strip_row_ = new Control;
    strip_row_->set_mouse_filter(MouseFilter::Pass);
    strip_->add_child(strip_row_);
    stand_ = new MenuHero(renderer_);
    stand_->setObjectName("LibraryHeroModel");
    // Both settings have to be in place before add_child(), because the model view reads them
    // once, when it enters a scene.
    stand_->initial_hero_id = "crystal_maiden";
    stand_->arena_backdrop = false;
    stand_->set_rect(QRectF(470, 190, 920, 700));
    add_child(stand_);
    gesture_ = MenuSkin::label(this, "↔ Перетаскивай или вращай колёсиком", QRectF(470, 850, 920, 20), 12, MenuSkin::MUTED);
    gesture_->setObjectName("ModelGesture");
    gesture_->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    identity_ = new Control;
    identity_->setObjectName("LibraryIdentity");
    identity_->set_mouse_filter(MouseFilter::Pass);
    add_child(identity_);
    identity_->set_rect(QRectF(0, 222, 450, 660));
    sheet_ = new Control;
    sheet_->setObjectName("LibraryEquipment");
    sheet_->set_mouse_filter(MouseFilter::Pass);
    add_child(sheet_);
    sheet_->set_rect(QRectF(BASE_WIDTH - 440, 222, 440, 640));

    // Cards tab.
    rail_ = new Control;
    rail_->setObjectName("LibraryStyleRail");
    rail_->set_mouse_filter(MouseFilter::Pass);
    add_child(rail_);
    // Room for thirteen rows at the 46 step that _refresh_cards() uses.
    rail_->set_rect(QRectF(0, CONTENT_Y, 300, 13 * 46));
    // The three columns and their gaps take 1096; the viewport is 8 wider.
    catalogue_ = MenuSkin::scroll(this, QRectF(320, CONTENT_Y, 3 * COLUMN_WIDTH + 2 * COLUMN_GAP + 8, 690));
    catalogue_->setObjectName("LibraryCatalogue");
    columns_ = new Control;
    columns_->set_mouse_filter(MouseFilter::Pass);
    catalogue_->add_child(columns_);
    card_sheet_ = new Control;
    card_sheet_->setObjectName("LibraryCardSheet");
    card_sheet_->set_mouse_filter(MouseFilter::Pass);
    add_child(card_sheet_);
    card_sheet_->set_rect(QRectF(BASE_WIDTH - 440, CONTENT_Y, 440, 700));

    UnhandledKeys::add(this, POPUP_KEY_ORDER, [this](const QKeyEvent& event) {
        // Escape is consumed only while this page shows an open popup. In other cases the handler
        // returns false and leaves the key to the other handlers.
        if (event.key() != Qt::Key_Escape || !is_visible_in_tree() || !popup_ || !popup_->isVisible()) return false;
        hide_popup();
        return true;
    });
    // Has to precede set_tab(), which would otherwise stop before touching the controls and leave
    // the catalogue empty.
    built_ = true;
    set_tab("heroes");
}

void MenuLibrary::set_tab(const QString& value) {
    // Anything other than "cards" selects the heroes, so tab holds one of just two values.
    tab = value == "cards" ? QString("cards") : QString("heroes");
    // Search and filters do not survive a change of tab. The fields are cleared before the
    // controls are reset, so a refresh set off by a control already works with the new tab and
    // empty filters.
    search_.clear();
    style_filter_.clear();
    rarity_filter_.clear();
    if (tab == "heroes") {
        selected = "crystal_maiden";
    } else {
        const auto ids = CardDB::all_ids();
        // Starts on the first card, or on nothing when the database is empty.
        selected = ids.empty() ? QString() : qs(ids.front());
    }
    if (!built_) return;
    const bool cards = tab == "cards";
    search_field_->set_text("");
    search_field_->set_placeholder(cards ? "Найти карту…" : "Найти героя…");
    style_option_->set_selected(0);
    rarity_option_->set_selected(0);
    // The two lists are opposites: a control belonging to one tab must be in exactly one of them.
    // The search field and the count serve both tabs and are in neither. The casts give the list a
    // single pointer type.
    for (Control* c : {static_cast<Control*>(style_option_), static_cast<Control*>(rarity_option_), rail_,
                       static_cast<Control*>(catalogue_), card_sheet_})
        c->setVisible(cards);
    for (Control* c : {static_cast<Control*>(stand_), static_cast<Control*>(gesture_), identity_, sheet_,
                       static_cast<Control*>(strip_)})
        c->setVisible(!cards);
    _style_tabs();
    refresh_catalog();
    // _refresh_cards() redraws the detail itself, but _refresh_heroes() does not, so the heroes
    // tab needs this call.
    if (!cards) _redraw_detail();
}

void MenuLibrary::_style_tabs() {
    for (auto& [key, button] : tab_buttons_) {
        const bool on = key == tab;
        // Only the normal state is restyled here; the button's other states keep the look they
        // were made with.
        button->set_text_colour(Button::State::Normal, on ? ACTIVE_TEXT : IDLE_TEXT);
        auto fill = std::make_shared<const Surface>(
            on ? MenuSkin::box(QColor(0xcc, 0xb5, 0x7e, 26), Qt::transparent, 0) : MenuSkin::box(Qt::transparent, Qt::transparent, 0));
        button->set_surface(Button::State::Normal, fill);
        tab_underlines_[key]->setVisible(on);
    }
}

void MenuLibrary::set_search(const QString& text) {
    search_field_->set_text(text);
    // Stored here as well, so the result does not depend on whether the field reports a text set
    // from code.
    search_ = text;
    refresh_catalog();
}

void MenuLibrary::set_style_filter(const QString& style_id) {
    style_filter_ = style_id;
    const int index = GameConfig::style_index(style_id.toStdString());
    // Shifts by one for the "all styles" entry: style index 0 is shown as entry 1, and an empty id
    // as entry 0.
    style_option_->set_selected(style_id.isEmpty() || index < 0 ? 0 : index + 1);
    refresh_catalog();
}

void MenuLibrary::set_rarity_filter(const QString& rarity) {
    rarity_filter_ = rarity;
    // indexOf() returns -1 for a key that is not in the list; the box then shows its first entry.
    rarity_option_->set_selected(std::max(0, int(RARITY_KEYS.indexOf(rarity))));
    refresh_catalog();
}

void MenuLibrary::refresh_catalog() {
    if (!built_) return;
    if (tab == "cards") _refresh_cards();
    else _refresh_heroes();
}

void MenuLibrary::_refresh_heroes() {
    MenuSkin::clear(strip_row_);
    // Goes together with clearing the strip: the map points at the buttons just removed, and
    // _highlight() walks through it below.
    hero_buttons_.clear();
    const auto ids = GladiatorDB::all_ids();
    const QString needle = lower(search_);
    double x = 0;
    int kept = 0;
    for (const std::string& id : ids) {
        const Dict& hero = GladiatorDB::get_gladiator(id);
        // A gladiator without a name is shown and searched by its id.
        const std::string name = dict::get_string(hero, "name", id);
        if (!needle.isEmpty() && !lower(qs(name)).contains(needle)) continue;
        const QString key = qs(id);
        MenuButton* b = MenuSkin::button(strip_row_, "", QRectF(x, 4, 74, 74), [this, key] { select_entry(key); });
        b->setObjectName("Hero_" + key);
        b->set_tooltip_text(qs(name));
        ImageRect* face = MenuSkin::image(b, "", QRectF(3, 3, 68, 68), true);
        face->set_image(Assets::portrait(id));
        hero_buttons_[key] = b;
        // A button of 74 and a gap of 8. Hidden heroes do not advance x, so the matches close up.
        x += 82;
        ++kept;
    }
    // Takes off the gap after the last button: three heroes leave x at 246 and make the row 238
    // wide. Without the lower bound, a search with no match would give -8.
    strip_row_->set_custom_minimum_size(QSizeF(std::max(0.0, x - 8), 82));
    strip_row_->set_size(QSizeF(std::max(0.0, x - 8), 82));
    count_->set_text(QString("%1 / %2 ГЕРОЕВ").arg(kept).arg(ids.size()));
    // The selection is kept even when the search hides its button, unlike on the cards tab, which
    // moves it to a card that passes.
    _highlight();
}

void MenuLibrary::_refresh_cards() {
    // Rebuilds the rail and the columns from scratch on each refresh. It first gathers the cards
    // that pass the filters, then walks the styles once, adding a rail row for each and a group of
    // cards for those with any left, and finally settles the selection.
    MenuSkin::clear(rail_);
    MenuSkin::clear(columns_);
    card_buttons_.clear();
    column_styles_.assign(3, {});
    std::array<double, 3> estimate{0, 0, 0};
    std::array<Control*, 3> column{};
    for (int c = 0; c < 3; ++c) {
        column[c] = new Control;
        column[c]->setObjectName(QString("CardColumn_%1").arg(c));
        column[c]->set_mouse_filter(MouseFilter::Pass);
        columns_->add_child(column[c]);
        column[c]->set_position(QPointF(c * (COLUMN_WIDTH + COLUMN_GAP), 0));
    }
    const auto ids = CardDB::all_ids();
    const QString needle = lower(search_);
    const std::string style_filter = style_filter_.toStdString();
    std::vector<std::string> passing;
    for (const std::string& id : ids) {
        const Dict& card = CardDB::get_card(id);
        // The filters combine: a card must pass style, rarity and search. The search ignores case
        // and looks in both the name and the description.
        if (!style_filter.empty() && !has_style(card, style_filter)) continue;
        if (!rarity_filter_.isEmpty() && qs(dict::get_string(card, "rarity")) != rarity_filter_) continue;
        if (!needle.isEmpty()) {
            const QString hay = lower(qs(dict::get_string(card, "name")) + " " + qs(dict::get_string(card, "description")));
            if (!hay.contains(needle)) continue;
        }
        passing.push_back(id);
    }
    double rail_y = 0;
    for (std::string_view style_view : GameConfig::STYLE_IDS) {
        const std::string style(style_view);
        const QString sid = qs(style);
        int all = 0;
        // Counts over all cards, not the passing ones, so the rail's totals stay put while filters
        // change. A card with secondary styles counts in several rows, and the totals can add up
        // to more than the number of cards.
        for (const std::string& id : ids)
            if (has_style(CardDB::get_card(id), style)) ++all;
        MenuButton* row = MenuSkin::button(rail_, "", QRectF(0, rail_y, 300, 42), [this, sid] {
            // Pressing the row of the active style clears the filter.
            set_style_filter(style_filter_ == sid ? QString() : sid);
        }, false, true);
        row->setObjectName("StyleRail_" + sid);
        MenuSkin::image(row, "", QRectF(8, 7, 28, 28))->set_image(style_icon(sid));
        const bool on = style_filter_ == sid;
        MenuSkin::label(row, qs(GameConfig::style_name(style)), QRectF(46, 12, 200, 20), 14, on ? MenuSkin::GOLD : MenuSkin::TEXT);
        Label* n = MenuSkin::label(row, QString::number(all), QRectF(230, 12, 58, 20), 13, MenuSkin::MUTED);
        n->set_alignment(Qt::AlignRight | Qt::AlignTop);
        rail_y += 46;

        std::vector<std::string> group;
        for (const std::string& id : passing)
            if (dict::get_string(CardDB::get_card(id), "sect") == style) group.push_back(id);
        // Comes after the rail row is made, so a style with no passing cards keeps its row and can
        // still be chosen.
        if (group.empty()) continue;
        // Places the group in the shortest column so far. The strict comparison gives ties to the
        // leftmost: with all three empty the first group goes to column 0 and the second to column
        // 1.
        int target = 0;
        for (int c = 1; c < 3; ++c)
            if (estimate[c] < estimate[target]) target = c;
        const double top = estimate[target];
        // Rounds up: 9 cards give (9 + 7) / 8 = 2 rows.
        const int rows = int((group.size() + CARDS_PER_ROW - 1) / CARDS_PER_ROW);
        // A heading of 45, the rows and a gap of 24 below: two rows add 169. The box itself is
        // made without the gap. The 45 recurs in the box height and the card positions, so the
        // three must change together.
        estimate[target] += 45 + CARD_ROW * rows + 24;
        column_styles_[target].push_back(sid);
        auto* box = new Control;
        box->setObjectName("CardGroup_" + sid);
        box->set_mouse_filter(MouseFilter::Pass);
        column[target]->add_child(box);
        box->set_rect(QRectF(0, top, COLUMN_WIDTH, 45 + CARD_ROW * rows));
        MenuSkin::image(box, "", QRectF(0, 6, 24, 24))->set_image(style_icon(sid));
        MenuSkin::label(box, qs(GameConfig::style_name(style)).toUpper(), QRectF(32, 8, 300, 20), 13, MenuSkin::GOLD);
        MenuSkin::line(box, QRectF(0, 36, COLUMN_WIDTH, 1), MenuSkin::EDGE);
        for (size_t i = 0; i < group.size(); ++i) {
            const Dict& card = CardDB::get_card(group[i]);
            const QString key = qs(group[i]);
            // For i = 9 the remainder is 1 and the quotient 1, which puts the card at x 44, y 95.
            const QRectF at((i % CARDS_PER_ROW) * CARD_STEP, 45 + (i / CARDS_PER_ROW) * CARD_ROW, 40, 44);
            MenuButton* b = MenuSkin::button(box, "", at, [this, key] { select_entry(key); });
            b->setObjectName("Card_" + key);
            b->set_tooltip_text(QString("%1 · %2 золота").arg(qs(dict::get_string(card, "name")),
                                                            number_text(dict::get_float(card, "cost"))));
            MenuSkin::image(b, "", QRectF(2, 2, 36, 36))->set_image(Assets::card_icon(group[i], style));
            MenuSkin::line(b, QRectF(2, 40, 36, 3), rarity_colour(qs(dict::get_string(card, "rarity"))));
            card_buttons_[key] = b;
        }
    }
    // All columns take the height of the tallest, and so does their parent, so that the scroll
    // area reaches the end of the longest one.
    const double height = *std::max_element(estimate.begin(), estimate.end());
    for (Control* c : column) c->set_size(QSizeF(COLUMN_WIDTH, height));
    columns_->set_custom_minimum_size(QSizeF(3 * COLUMN_WIDTH + 2 * COLUMN_GAP, height));
    columns_->set_size(QSizeF(3 * COLUMN_WIDTH + 2 * COLUMN_GAP, height));
    // A selection that the filters have hidden moves to the first passing card, or to none. This
    // has to come before the detail and the highlight are drawn, as both follow the selection.
    if (std::find(passing.begin(), passing.end(), selected.toStdString()) == passing.end())
        selected = passing.empty() ? QString() : qs(passing.front());
    count_->set_text(QString("%1 / %2 КАРТ").arg(passing.size()).arg(ids.size()));
    _redraw_detail();
    _highlight();
}

void MenuLibrary::_highlight() {
    // Only the buttons of the current tab are restyled; each refresh ends here, which brings a
    // newly shown tab up to date.
    auto& buttons = tab == "cards" ? card_buttons_ : hero_buttons_;
    for (auto& [id, button] : buttons) {
        const bool on = id == selected;
        const auto surface = std::make_shared<const Surface>(
            MenuSkin::box(QColor(0x0b, 0x16, 0x1c), on ? MenuSkin::GOLD : IDLE_BORDER, on ? 2.0 : 1.0));
        button->set_surface(Button::State::Normal, surface);
        button->set_meta("selected", on);
    }
}

void MenuLibrary::select_entry(const QString& id) {
    // Leaves the catalogue as it is: a new selection changes the detail and the borders but needs
    // no new buttons.
    selected = id;
    _redraw_detail();
    _highlight();
}

void MenuLibrary::fit_height(double extra_height) {
    extra_ = std::max(0.0, extra_height);
    // Heights and offsets are worked out from the base layout, not from the current sizes, so
    // repeated calls do not add up. An extra of 100 makes the model view 800 high and the
    // catalogue 790, and moves the hint to 950 and the identity block to 247. These base numbers
    // repeat those in _build() and must match them.
    set_size(QSizeF(size().width(), BASE_HEIGHT + extra_));
    if (!built_) return;
    stand_->set_size(QSizeF(stand_->size().width(), 700 + extra_));
    catalogue_->set_size(QSizeF(catalogue_->size().width(), 690 + extra_));
    gesture_->set_position(QPointF(gesture_->position().x(), 850 + extra_));
    identity_->set_position(QPointF(identity_->position().x(), 222 + extra_ / 4));
}

QString MenuLibrary::count_text() const { return count_ ? count_->text() : QString(); }

QString MenuLibrary::tab_caption(const QString& key) const {
    // Uses find() because operator[] is not available on a const map; an unknown key gives an
    // empty caption.
    auto it = tab_buttons_.find(key);
    return it == tab_buttons_.end() ? QString() : it->second->text();
}
