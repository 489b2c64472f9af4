// The library page's detail: the hero's identity column and equipment sheet, the card sheet,
// and the ability popups with their fitting and delayed hide.
#include <QFontMetricsF>
#include <algorithm>
#include <set>

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/hero_db.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_hero.h"
#include "ui/menu/menu_library.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"


namespace {

constexpr double ABILITY_TOP = 150.0;  // the ability buttons' top edge in the identity column
// Side of the square ability buttons. _anchor() adds it to go from a button's top to its bottom
// edge, and the popup code subtracts it to get back to the top, so the buttons and both
// calculations must share this value.
constexpr double ABILITY_SIDE = 57.0;
// Stands in for the talent panel's height when choosing between below and above the buttons. The
// panel's real height is 75 + 104 per level row, so three rows give 387 and four give 491.
constexpr double FALLBACK_TALENTS_HEIGHT = 410.0;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// One cell of the stat grid. The field is the key in the hero's "base" object and also the tail of
// the value label's object name, as in Stat_damage; the suffix is appended straight after the
// number.
struct StatRow {
    const char* field;
    const char* caption;
    const char* icon;
    const char* suffix;
};
// The order here is the order on screen: even indexes fill the left column, odd ones the right.
// The drawing loop runs to a fixed 6, so a new row needs that bound changed too, and the third
// line of cells already ends at 396, just above the bars at 412.
constexpr StatRow STATS[] = {
    {"damage", "Урон", "damage", ""},          {"attackSpeed", "Атак / сек.", "attack_speed", ""},
    {"critChance", "Шанс крита", "crit", "%"}, {"critMultiplier", "Урон крита", "crit", "%"},
    {"evasion", "Уклонение", "evasion", "%"},  {"attackRange", "Дальность", "damage", ""},
};

// The id serves as the slot's glyph name and as the tail of its button's object name.
struct SlotRow {
    const char* id;
    const char* caption;
};
constexpr SlotRow SLOTS[] = {{"head", "Голова"}, {"body", "Корпус"},  {"arms", "Руки"},
                             {"weapon", "Оружие"}, {"back", "Спина"}, {"effects", "Эффекты"}};

struct KindRow {
    const char* kind;
    const char* eyebrow;
    QColor accent;
};
// The first entry is also the fallback for a kind that matches none of them. Talents have no row
// because open_popup() returns before it searches this table.
const KindRow KINDS[] = {{"ultimate", "УЛЬТИМЕЙТ", QColor(0xc6, 0xad, 0x78)},
                         {"passive", "ПАССИВНАЯ СПОСОБНОСТЬ", QColor(0x8d, 0xae, 0xc0)},
                         {"shard", "УЛУЧШЕНИЕ ГЕРОЯ", QColor(0x80, 0xbd, 0xb9)}};

// The wrapped height of a text in the menu face.
double text_height(const QString& text, int px, double width) {
    // The rectangle is 1e6 tall so that the width alone decides the wrapping. The pixel size and
    // width passed in must match those of the paragraph drawn later, or the space reserved for it
    // will not fit the text.
    const QFontMetricsF metrics(MenuSkin::at_px(MenuSkin::font(), px));
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

}  // namespace

// The popup is a child of the page, not of the identity column, so clearing the column would leave
// it on screen with the previous hero's text; it is hidden first. A tab value other than "cards"
// shows the hero.
void MenuLibrary::_redraw_detail() {
    hide_popup();
    if (tab == "cards") _card_detail();
    else _hero_detail();
}

// Rebuilds both hero columns from nothing for the current selection. If the hero has no data, the
// columns stay empty and the stand keeps what it showed before.
void MenuLibrary::_hero_detail() {
    MenuSkin::clear(identity_);
    MenuSkin::clear(sheet_);
    // The map holds plain pointers to buttons of the column just cleared. Left in place, they
    // would be followed by _anchor() and schedule_hide() after the buttons are gone.
    ability_buttons_.clear();
    const Dict& hero = HeroDB::get_hero(selected.toStdString());
    if (hero.empty()) return;
    stand_->show_hero(selected);
    Control* c = identity_;
    const double w = identity_->size().width();
    MenuSkin::label(c, "ГЛАДИАТОР", QRectF(0, 0, w, 16), 11, MenuSkin::GOLD);
    Label* name = MenuSkin::label(c, qs(dict::get_string(hero, "name", selected.toStdString())).toUpper(),
                                  QRectF(0, 20, w, 44), 32, MenuSkin::TEXT);
    name->set_style(MenuSkin::text_style(MenuSkin::serif_bold(), 32, MenuSkin::TEXT));
    name->setObjectName("LibraryHeroName");
    double x = 0;
    for (const Dict& style : dict::get_array(hero, "styles")) {
        // An entry that is not a string is skipped without leaving a gap, because x moves on only
        // after an icon is drawn: 34 for the icon and 8 for the space.
        if (!style.is_string()) continue;
        const std::string sid = style.get<std::string>();
        ImageRect* icon = MenuSkin::image(c, "", QRectF(x, 76, 34, 34));
        icon->set_image(style_icon(qs(sid)));
        icon->set_mouse_filter(Control::MouseFilter::Stop);
        icon->set_tooltip_text(qs(GameConfig::style_name(sid)));
        x += 42;
    }
    // The four ability buttons.
    const char* kinds[] = {"talents", "passive", "ultimate", "shard"};
    // Buttons stand 70 apart and are 57 wide, which leaves gaps of 13. Each callback captures its
    // own copy of the kind, since the loop's local is gone by the time the mouse arrives.
    for (int i = 0; i < 4; ++i) {
        const QString kind = kinds[i];
        MenuButton* b = MenuSkin::button(c, "", QRectF(i * 70.0, ABILITY_TOP, ABILITY_SIDE, ABILITY_SIDE),
                                         [this, kind] { open_popup(kind); }, false, kind == "shard");
        b->setObjectName("Inspect_" + kind);
        if (kind == "talents") {
            MenuSkin::round_button(b, ABILITY_SIDE / 2);
            b->set_surface(Button::State::Hover,
                           std::make_shared<const Surface>(MenuSkin::box(QColor(0x12, 0x23, 0x2d), MenuSkin::GOLD)));
            MenuSkin::round_button(b, ABILITY_SIDE / 2);
            MenuSkin::glyph(b, "talents", QRectF(12, 12, 33, 33), MenuSkin::GOLD);
        } else if (kind == "shard") {
            MenuSkin::glyph(b, "shard", QRectF(8, 8, 41, 41), QColor(0x80, 0xbd, 0xb9));
        } else {
            MenuSkin::image(b, "", QRectF(3, 3, 51, 51), true)
                ->set_image(Assets::ability_icon(selected.toStdString(), kind.toStdString()));
        }
        connect(b, &Control::mouse_entered, this, [this, kind] { open_popup(kind); });
        // Leaving a button starts the delayed hide instead of closing at once, which gives the
        // mouse time to cross the 12-unit gap to the popup.
        connect(b, &Control::mouse_exited, this, [this] { schedule_hide(false); });
        // Registered under its kind so that the popup code can find the button again for its
        // position and hover state.
        ability_buttons_[kind] = b;
    }
    // Base stats, two columns of three.
    const Dict& base = dict::get_object(hero, "base");
    for (int i = 0; i < 6; ++i) {
        const StatRow& row = STATS[i];
        // Column from i % 2, line from i / 2. For example i = 3 gives x = 220 and y = 228 + 58 =
        // 286.
        const QRectF cell((i % 2) * 220.0, 228 + (i / 2) * 58.0, 210, 52);
        MenuSkin::image(c, "", QRectF(cell.x(), cell.y() + 8, 30, 30))->set_image(Assets::stat_icon(row.icon));
        Label* value = MenuSkin::label(c, number_text(dict::get_float(base, row.field)) + row.suffix,
                                       QRectF(cell.x() + 40, cell.y(), 160, 26), 20, MenuSkin::TEXT);
        value->setObjectName(QString("Stat_%1").arg(row.field));
        MenuSkin::label(c, row.caption, QRectF(cell.x() + 40, cell.y() + 27, 160, 16), 11, MenuSkin::MUTED);
    }
    // Health and mana bars.
    const struct {
        const char* name;
        const char* caption;
        const char* value;
        const char* regen;
        QColor colour;
    } bars[] = {{"HealthBar", "ЗДОРОВЬЕ", "health", "healthRegen", QColor(0x5f, 0xb0, 0x6a)},
                {"ManaBar", "МАНА", "mana", "manaRegen", QColor(0x4f, 0x86, 0xc6)}};
    for (int i = 0; i < 2; ++i) {
        const double y = 412 + i * 58.0;
        auto* bar = new Control;
        bar->setObjectName(bars[i].name);
        bar->set_mouse_filter(Control::MouseFilter::Ignore);
        c->add_child(bar);
        bar->set_rect(QRectF(0, y, 430, 50));
        MenuSkin::label(bar, bars[i].caption, QRectF(0, 0, 200, 16), 11, MenuSkin::MUTED);
        Label* v = MenuSkin::label(bar, number_text(dict::get_float(base, bars[i].value)), QRectF(0, 0, 430, 18), 15, MenuSkin::TEXT);
        v->set_alignment(Qt::AlignRight | Qt::AlignTop);
        v->setObjectName(QString("%1Value").arg(bars[i].name));
        MenuSkin::line(bar, QRectF(0, 24, 430, 8), QColor(0x10, 0x1c, 0x22));
        QColor dark = MenuSkin::darken(bars[i].colour, 0.35);
        // The gradient covers the whole 430-wide track whatever the value is: these are base
        // figures with no current amount to compare, so heroes differ in the numbers and not in
        // the bar's length.
        MenuSkin::gradient(bar, QRectF(0, 24, 430, 8), {dark, bars[i].colour}, true)->set_mouse_filter(Control::MouseFilter::Ignore);
        Label* regen = MenuSkin::label(bar, QString("+%1 / сек.").arg(number_text(dict::get_float(base, bars[i].regen))),
                                       QRectF(0, 35, 430, 14), 10, MenuSkin::MUTED);
        regen->set_alignment(Qt::AlignRight | Qt::AlignTop);
        regen->setObjectName(QString("%1Regen").arg(bars[i].name));
    }
    // The callback reads the selection when it is clicked, not when the button is built.
    MenuButton* practice = MenuSkin::button(c, "Опробовать героя   ↗", QRectF(0, 540, 300, 48),
                                            [this] { emit practice_requested(selected); }, true);
    practice->setObjectName("PracticeHero");
    MenuSkin::label(c, "Базовые характеристики · без усилений", QRectF(0, 600, 430, 16), 11, MenuSkin::MUTED);
    _equipment_sheet(hero);
}

// Adds to the sheet without clearing it, so _hero_detail() must have emptied the sheet first; a
// second call on its own would stack another copy on top.
void MenuLibrary::_equipment_sheet(const Dict& hero) {
    Control* s = sheet_;
    const double w = sheet_->size().width();
    MenuSkin::panel(s, QRectF(0, 0, w, 640), QColor(0x0a, 0x15, 0x1b, 220), QColor(0x3b, 0x50, 0x5b, 160));
    MenuSkin::label(s, "СНАРЯЖЕНИЕ", QRectF(24, 20, 300, 14), 10, MenuSkin::GOLD);
    Label* heading = MenuSkin::label(s, "Твой облик", QRectF(24, 38, 300, 32), 24);
    heading->set_style(MenuSkin::text_style(MenuSkin::serif_bold(), 24, MenuSkin::TEXT));
    MenuSkin::panel(s, QRectF(24, 84, w - 48, 92), QColor(0x12, 0x20, 0x27), MenuSkin::GOLD);
    MenuSkin::image(s, "", QRectF(32, 92, 76, 76), true)->set_image(Assets::portrait(selected.toStdString()));
    MenuSkin::label(s, "Базовый облик", QRectF(122, 104, 240, 22), 16);
    MenuSkin::label(s, qs(dict::get_string(hero, "name", selected.toStdString())), QRectF(122, 132, 240, 18), 12, MenuSkin::MUTED);
    MenuSkin::label(s, "✓", QRectF(w - 58, 112, 24, 24), 20, MenuSkin::GOLD);
    MenuSkin::label(s, "СЛОТЫ СНАРЯЖЕНИЯ", QRectF(24, 198, 300, 14), 10, MenuSkin::MUTED);
    // The old detail went with the sheet's other children when the sheet was cleared. This is a
    // plain pointer that does not reset itself, so without this line show_slot() would call
    // queue_free() on a control that no longer exists.
    slot_detail_ = nullptr;
    // Three cells share the width left after two margins of 24 and two gaps of 8. A sheet 424 wide
    // gives (424 - 64) / 3 = 120 per cell.
    const double cell = (w - 48 - 16) / 3;
    // Replaces the detail block below the slots. The slot buttons keep copies of this lambda after
    // the function returns, so it captures the sheet and its width by value; a reference to these
    // locals would dangle.
    auto show_slot = [this, s, w](const QString& glyph, const QString& caption, const QString& note, const QString& hint) {
        if (slot_detail_) slot_detail_->queue_free();
        slot_detail_ = new Control;
        slot_detail_->setObjectName("EquipmentDetail");
        slot_detail_->set_mouse_filter(Control::MouseFilter::Ignore);
        s->add_child(slot_detail_);
        slot_detail_->set_rect(QRectF(24, 440, w - 48, 180));
        MenuSkin::line(slot_detail_, QRectF(0, 0, w - 48, 1), MenuSkin::EDGE);
        MenuSkin::glyph(slot_detail_, glyph, QRectF(0, 22, 44, 44), MenuSkin::GOLD);
        MenuSkin::label(slot_detail_, caption, QRectF(60, 22, 300, 22), 16);
        MenuSkin::paragraph(slot_detail_, note, QRectF(60, 48, w - 120, 40), 12)->setObjectName("EquipmentNote");
        if (!hint.isEmpty()) MenuSkin::label(slot_detail_, hint, QRectF(0, 100, w - 48, 16), 11, MenuSkin::MUTED);
    };
    for (int i = 0; i < 6; ++i) {
        const SlotRow& slot = SLOTS[i];
        const QString id = slot.id, caption = slot.caption;
        // For example i = 4 is the middle cell of the second line, at y = 322. That line ends at
        // 414, clear of the detail block that starts at 440.
        const QRectF at(24 + (i % 3) * (cell + 8), 222 + (i / 3) * 100.0, cell, 92);
        MenuButton* b = MenuSkin::button(s, "", at, [show_slot, id, caption] {
            show_slot(id, caption, "Для этого слота пока нет предметов.", "");
        });
        b->setObjectName("Equipment_" + id);
        MenuSkin::glyph(b, id, QRectF((cell - 34) / 2, 14, 34, 34), MenuSkin::MUTED);
        Label* l = MenuSkin::label(b, caption, QRectF(0, 58, cell, 18), 12, MenuSkin::TEXT);
        l->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The state before a slot is chosen. The hint is passed here alone; the slot buttons pass an
    // empty one, so it disappears with the first click.
    show_slot("body", "Базовый облик", "Других обликов пока нет.", "Выбери слот, чтобы посмотреть его предметы");
}

void MenuLibrary::_card_detail() {
    MenuSkin::clear(card_sheet_);
    Control* s = card_sheet_;
    const double w = card_sheet_->size().width();
    // An empty selection stands for a filter result without cards: the sheet shows the message and
    // the card lookup is skipped.
    if (selected.isEmpty()) {
        Label* none = MenuSkin::label(s, "Карт по этому запросу не найдено.", QRectF(0, 40, w, 22), 15, MenuSkin::MUTED);
        none->setObjectName("CardSheetEmpty");
        none->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    const Dict& card = CardDB::get_card(selected.toStdString());
    const std::string sect = dict::get_string(card, "sect");
    const QString description = qs(dict::get_string(card, "description"));
    // The text block is at least 90 tall, so short descriptions do not pull the style list
    // upwards. A measured 60 becomes 90, while 120 becomes 128.
    const double effect_h = std::max(90.0, text_height(description, 14, w - 48) + 8);
    // The main style comes first, then the secondary ones in the card's own order.
    std::vector<std::string> styles{sect};
    for (const Dict& s2 : dict::get_array(card, "secondarySects"))
        if (s2.is_string()) styles.push_back(s2.get<std::string>());
    const double styles_top = 240 + effect_h + 24;
    // The panel is drawn before its contents, so its height has to be worked out in advance. With
    // a 90-tall effect and two styles, the styles start at 354 and the height is 354 + 30 + 92 +
    // 20 = 496. Changing the 46 step here means changing it in the loop below as well.
    const double height = styles_top + 30 + styles.size() * 46.0 + 20;
    MenuSkin::panel(s, QRectF(0, 0, w, height), QColor(0x0a, 0x15, 0x1b, 230), QColor(0x3b, 0x50, 0x5b, 170));
    MenuSkin::image(s, "", QRectF(24, 24, 96, 96), true)->set_image(Assets::card_icon(selected.toStdString(), sect));
    const QString rarity = qs(dict::get_string(card, "rarity"));
    // A rarity outside these three leaves the line blank instead of showing the raw key.
    const QString rarity_text = rarity == "Common" ? "Обычная" : rarity == "Rare" ? "Редкая" : rarity == "Legendary" ? "Легендарная" : "";
    MenuSkin::label(s, rarity_text.toUpper(), QRectF(138, 30, 280, 14), 10, MenuSkin::GOLD)->setObjectName("CardSheetRarity");
    Label* name = MenuSkin::label(s, qs(dict::get_string(card, "name", selected.toStdString())), QRectF(138, 50, w - 160, 34), 24);
    name->set_style(MenuSkin::text_style(MenuSkin::serif_bold(), 24, MenuSkin::TEXT));
    name->setObjectName("CardSheetName");
    MenuSkin::label(s, QString("◈ %1 золота").arg(number_text(dict::get_float(card, "cost"))), QRectF(138, 92, 280, 20), 14, MenuSkin::GOLD)
        ->setObjectName("CardSheetCost");
    MenuSkin::line(s, QRectF(24, 150, w - 48, 1), MenuSkin::EDGE);
    MenuSkin::label(s, "ЭФФЕКТ", QRectF(24, 172, 300, 14), 10, MenuSkin::MUTED);
    MenuSkin::paragraph(s, description, QRectF(24, 196, w - 48, effect_h), 14, MenuSkin::TEXT)->setObjectName("CardSheetEffect");
    MenuSkin::label(s, "СТИЛИ КАРТЫ", QRectF(24, styles_top, 300, 14), 10, MenuSkin::MUTED);
    double y = styles_top + 26;
    for (const std::string& style : styles) {
        const QString sid = qs(style);
        // The row is also a shortcut: clicking it sets the page's style filter to that style.
        MenuButton* b = MenuSkin::button(s, "", QRectF(24, y, w - 48, 40), [this, sid] { set_style_filter(sid); });
        b->setObjectName("CardStyle_" + sid);
        MenuSkin::image(b, "", QRectF(8, 6, 28, 28))->set_image(style_icon(sid));
        MenuSkin::label(b, qs(GameConfig::style_name(style)) + "   ↗", QRectF(46, 11, w - 110, 20), 14);
        y += 46;
    }
}

// --- popups ---

QPointF MenuLibrary::_anchor() const {
    // Gives the bottom left corner of the button for popup_kind_, in page coordinates, so that
    // field must be set before the call. With no such button the result is the page's origin.
    auto it = ability_buttons_.find(popup_kind_);
    if (it == ability_buttons_.end()) return {};
    const QPointF at = mapFromItem(it->second, QPointF(0, 0));
    return QPointF(at.x(), at.y() + ABILITY_SIDE);
}

MenuButton* MenuLibrary::_ability_button(const QString& kind) const {
    auto it = ability_buttons_.find(kind);
    return it == ability_buttons_.end() ? nullptr : it->second;
}

// Hides the popup without deleting it. popup() goes on returning the hidden control until the next
// open_popup() replaces it.
void MenuLibrary::hide_popup() {
    if (popup_) popup_->setVisible(false);
}

// Closes the popup after HIDE_DELAY unless the mouse has settled on it or returned to its button.
// The popup and button are remembered now and checked later, through guarded pointers, because
// either may be deleted during the wait.
void MenuLibrary::schedule_hide(bool from_popup) {
    QPointer<Control> popup = popup_;
    QPointer<MenuButton> button = from_popup ? nullptr : _ability_button(popup_kind_);
    if (!popup) return;
    FrameClock::after(HIDE_DELAY, this, [this, popup, button, from_popup] {
        // A timer may act only on the popup it was started for. Moving from talents to passive
        // within 0.18 s replaces popup_, and without this check the timer of the first would close
        // the second.
        if (!popup || popup != popup_) return;
        // Nothing needs rescheduling here: when the mouse leaves the popup, its own exit handler
        // starts a new delay.
        if (popup->is_hovered()) return;
        if (!from_popup && button && button->is_hovered()) return;
        popup->setVisible(false);
    });
}

void MenuLibrary::open_popup(const QString& kind) {
    const Dict& hero = HeroDB::get_hero(selected.toStdString());
    // Each opening builds a new popup, even for the kind already shown, so the old one is released
    // first.
    if (popup_) popup_->queue_free();
    // Must precede _anchor(), which looks the button up by this field; otherwise the popup would
    // open under the previous button.
    popup_kind_ = kind;
    const QPointF anchor = _anchor();
    const double buttons_top = anchor.y() - ABILITY_SIDE;
    if (kind == "talents") {
        // One row per distinct level, highest first.
        std::set<int, std::greater<int>> levels;
        // The set merges talents that share a level, and its order puts the highest on top.
        // Talents at levels 10, 10, 20 and 20 give two rows, 20 then 10, and a height of 75 + 208
        // = 283.
        for (const Dict& t : dict::get_array(hero, "talents")) levels.insert(dict::get_int(t, "required_level"));
        const int rows = int(levels.size());
        const double height = 75 + 104.0 * rows;
        auto* panel = MenuSkin::panel(nullptr, {}, QColor(0x08, 0x12, 0x18, 245), QColor(0x3b, 0x50, 0x5b));
        panel->setObjectName("HeroTalentTree");
        add_child(panel);
        panel->set_z_index(40);
        popup_ = panel;
        double x = std::clamp(anchor.x(), 0.0, BASE_WIDTH - TALENTS_WIDTH);
        double y = anchor.y() + 12;
        // Goes above the buttons when the space below is too short. With the anchor at 500, y is
        // 512 and 512 + 410 passes 890, so y becomes 443 - 12 - 410 = 21.
        if (y + FALLBACK_TALENTS_HEIGHT > BASE_HEIGHT) y = std::max(-60.0, buttons_top - 12 - FALLBACK_TALENTS_HEIGHT);
        // The real height corrects the choice made with the fallback one. The inner max keeps the
        // upper bound from dropping below the lower, which std::clamp does not allow, when the
        // panel is taller than the page.
        y = std::clamp(y, -65.0, std::max(-65.0, BASE_HEIGHT - height));
        panel->set_rect(QRectF(x, y, TALENTS_WIDTH, height));
        MenuSkin::label(panel, "ДРЕВО ТАЛАНТОВ", QRectF(26, 24, 400, 20), 14, MenuSkin::GOLD);
        int row = 0;
        for (int level : levels) {
            const double top = 64 + 104.0 * row;
            MenuSkin::line(panel, QRectF(26, top, TALENTS_WIDTH - 52, 1), QColor(0x3b, 0x50, 0x5b, 120));
            Label* lv = MenuSkin::label(panel, QString::number(level), QRectF(TALENTS_WIDTH / 2 - 40, top + 26, 80, 44), 34, MenuSkin::GOLD);
            lv->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
            lv->setObjectName(QString("TalentLevel_%1").arg(row));
            for (const Dict& t : dict::get_array(hero, "talents")) {
                if (dict::get_int(t, "required_level") != level) continue;
                // A branch other than "right" goes to the left side. The place depends on level
                // and side alone, so the layout counts on one talent per side at each level.
                const bool right = dict::get_string(t, "branch") == "right";
                const double tx = right ? TALENTS_WIDTH / 2 + 56 : 26;
                MenuSkin::label(panel, qs(dict::get_string(t, "name")), QRectF(tx, top + 16, 244, 20), 14, MenuSkin::GOLD);
                MenuSkin::paragraph(panel, qs(dict::get_string(t, "description")), QRectF(tx, top + 40, 244, 56), 12);
            }
            ++row;
        }
        connect(panel, &Control::mouse_entered, this, [] {});
        connect(panel, &Control::mouse_exited, this, [this] { schedule_hide(true); });
        return;
    }
    const KindRow* row = &KINDS[0];
    for (const KindRow& k : KINDS)
        if (kind == k.kind) row = &k;
    // Starts as an empty object, so a hero without shards still gets a popup, with the default
    // title and the placeholder description.
    Dict ability = Dict::object();
    if (kind == "shard") {
        const Dict& shards = dict::get_array(hero, "shards");
        if (!shards.empty()) ability = shards.front();
    } else {
        ability = dict::get_object(hero, kind.toStdString());
    }
    QString title = qs(dict::get_string(ability, "name"));
    if (kind == "shard" && title.isEmpty()) title = "Шард";
    // Trimmed before the test, so a description made of spaces also gets the placeholder.
    QString description = qs(dict::get_string(ability, "description")).trimmed();
    if (description.isEmpty()) description = "Описание способности пока не добавлено.";
    // A first guess, to give the popup a size at once; _fit_ability_popup() later replaces it with
    // the height of the wrapped lines. Text beyond 360 scrolls.
    const double estimate = std::clamp(text_height(description, 16, 374) + 12, 26.0, 360.0);
    auto* panel = MenuSkin::gradient(nullptr, {}, {QColor(0x0f, 0x1d, 0x25, 250), QColor(0x06, 0x0d, 0x12, 250)});
    panel->setObjectName("HeroAbilityTooltip");
    panel->set_mouse_filter(Control::MouseFilter::Stop);
    add_child(panel);
    panel->set_z_index(40);
    popup_ = panel;
    QColor frame = row->accent;
    frame.setAlphaF(0.55);
    MenuSkin::panel(panel, QRectF(22, 22, 60, 60), QColor(0x0b, 0x16, 0x1c), frame);
    if (kind == "shard") MenuSkin::glyph(panel, "shard", QRectF(32, 32, 40, 40), row->accent);
    else
        MenuSkin::image(panel, "", QRectF(25, 25, 54, 54), true)
            ->set_image(Assets::ability_icon(selected.toStdString(), kind.toStdString()));
    MenuSkin::label(panel, row->eyebrow, QRectF(96, 28, 300, 14), 10, row->accent);
    MenuSkin::label(panel, title, QRectF(96, 46, 300, 26), 19)->setObjectName("AbilityName");
    MenuSkin::line(panel, QRectF(22, 96, ABILITY_WIDTH - 44, 1), MenuSkin::EDGE);
    ScrollContainer* scroll = MenuSkin::scroll(panel, QRectF(22, 110, 374, estimate));
    scroll->setObjectName("DescriptionScroll");
    Label* text = MenuSkin::paragraph(nullptr, description, QRectF(0, 0, 374, estimate), 16, MenuSkin::TEXT);
    text->setObjectName("AbilityDescription");
    scroll->add_child(text);
    if (kind == "ultimate") {
        const double cost = dict::get_float(ability, "manaCost");
        // Whole costs lose their decimals and others keep one: 75 reads "75" and 62.5 reads
        // "62.5".
        const QString cost_text = cost == std::floor(cost) ? QString::number(static_cast<long long>(cost)) : QString::number(cost, 'f', 1);
        // Gets no rectangle here, because its place depends on the height of the text above it;
        // _fit_ability_popup() sets it.
        auto* line = new Control;
        line->setObjectName("AbilityCost");
        line->set_mouse_filter(Control::MouseFilter::Ignore);
        panel->add_child(line);
        MenuSkin::line(line, QRectF(0, 0, ABILITY_WIDTH - 44, 1), MenuSkin::EDGE);
        auto* diamond = MenuSkin::label(line, "◆", QRectF(0, 12, 16, 18), 12, QColor(0x5c, 0x9b, 0xe0));
        diamond->setObjectName("ManaDiamond");
        MenuSkin::label(line, QString("%1 маны").arg(cost_text), QRectF(20, 11, 300, 20), 14, MenuSkin::TEXT)->setObjectName("ManaCost");
    }
    // Provisional: it leaves out the cost line and does not check the page's lower edge. The last
    // fitting pass sets the final rectangle.
    panel->set_rect(QRectF(std::clamp(anchor.x(), 0.0, BASE_WIDTH - ABILITY_WIDTH), anchor.y() + 12, ABILITY_WIDTH, 110 + estimate + 22));
    connect(panel, &Control::mouse_exited, this, [this] { schedule_hide(true); });
    _fit_ability_popup(panel, estimate);
}

// Sizes the ability popup in passes spread over several frames: first with the estimate, then with
// the height of the wrapped lines, and last with the panel's own position.
void MenuLibrary::_fit_ability_popup(Control* popup, double estimate) {
    QPointer<Control> guard = popup;
    auto layout = [this, guard](double text_h, bool place) {
        // The passes run later, when this popup may be deleted or replaced. After a replacement
        // _anchor() would answer for the new popup's button, so the old one is left alone.
        if (!guard || guard != popup_) return;
        auto* scroll = guard->find("DescriptionScroll");
        auto* text = guard->find_as<Label>("AbilityDescription");
        if (!scroll || !text) return;
        const double h = std::clamp(text_h, 26.0, 360.0);
        scroll->set_size(QSizeF(374, h));
        // The label keeps its full height while the viewport stops at 360, and that difference is
        // what can be scrolled. A text of 500 gives 360 and 500; one of 20 gives 26 for both.
        text->set_size(QSizeF(374, std::max(h, text_h)));
        double bottom = 110 + h;
        // Found in the ultimate's popup alone. The 48 is a gap of 14 plus the line's 34, so a text
        // of 100 makes the panel 280 tall instead of 232.
        if (Control* cost = guard->find("AbilityCost")) {
            cost->set_rect(QRectF(22, bottom + 14, ABILITY_WIDTH - 44, 34));
            bottom += 48;
        }
        const double height = bottom + 22;
        if (!place) return;
        const QPointF anchor = _anchor();
        const double buttons_top = anchor.y() - ABILITY_SIDE;
        double y = anchor.y() + 12;
        // Flips above the buttons when the bottom would pass the page's edge. With the anchor at
        // 700 and a height of 280, y goes from 712 to 643 - 12 - 280 = 351.
        if (y + height > BASE_HEIGHT) y = buttons_top - 12 - height;
        const double x = std::clamp(anchor.x(), 0.0, std::max(0.0, BASE_WIDTH - ABILITY_WIDTH));
        y = std::clamp(y, 0.0, std::max(0.0, BASE_HEIGHT - height));
        guard->set_rect(QRectF(x, y, ABILITY_WIDTH, height));
    };
    // Runs at once so that the text has its 374 width, and the cost line a place, before the
    // wrapped lines are counted.
    layout(estimate, false);
    // The laid-out height is known two frames later; the panel takes its place one after.
    FrameClock::defer(this, [this, guard, layout] {
        FrameClock::after(0.0, this, [this, guard, layout] {
            if (!guard) return;
            auto* text = guard->find_as<Label>("AbilityDescription");
            if (!text) return;
            const QFontMetricsF metrics(MenuSkin::at_px(MenuSkin::font(), 16));
            // Five lines at a spacing of 20 give 100. The font size must stay equal to that of the
            // description label, or the panel will not match its text.
            const double laid = text->lines().size() * metrics.lineSpacing();
            layout(laid, false);
            FrameClock::after(0.0, this, [guard, layout, laid] {
                if (guard) layout(laid, true);
            });
        });
    });
}
