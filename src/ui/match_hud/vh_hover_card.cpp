/*
 * Creates the card's hidden frame once in build() and refills its content in show() from the HUD's
 * last state, for the player kept in player_. close() is reached from the close button, from
 * input() on Escape or an outside press, from refresh() when the player is gone, and from
 * queue_hide() after a delay. generation_ ties these together: a queued hide takes effect only if
 * the counter hasn't moved since. build() has to come first, because show(), position(), input()
 * and refresh() return early while card_ is null.
 */
#include "ui/match_hud/vh_hover_card.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "services/stats_service.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/grid_container.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_face_image.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"
#include "ui/match_hud/vh_roster_row.h"

namespace {

constexpr double CARD_X = 382.0;
constexpr double CARD_W = 424.0;
constexpr double SCROLL_W = 398.0;
constexpr int CARD_Z = 80;
// Grace time in which the pointer can cross from a roster row to the card before the hide check
// runs.
constexpr double HIDE_DELAY = 0.22;
// The tallest the scrolled view may get, 1022. With the 26 of margins added in show() the card
// reaches at most 1048, which leaves 16 above and below out of 1080.
constexpr double STAGE_ROOM = 1080.0 - 58.0;
constexpr double ROSTER_TOP = 105.0;

// Hands every scene event to the card first while it is open.
class SceneGuard : public QObject {
public:
    explicit SceneGuard(std::function<bool(QEvent*)> filter, QObject* parent)
        : QObject(parent), filter_(std::move(filter)) {}

protected:
    // The filter's answer goes straight back to Qt: true stops the event before the scene handles
    // it, false lets it through.
    bool eventFilter(QObject*, QEvent* event) override { return filter_(event); }

private:
    std::function<bool(QEvent*)> filter_;
};

Label* caption(const QString& text) {
    Label* label = UiKit::label(text, 11, VhMatchHud::GRAY500);
    TextStyle style = label->style();
    style.weight = QFont::Bold;
    style.letter_spacing = 1;
    label->set_style(style);
    return label;
}

// One hue colours the whole pill: the fill is that hue at alpha 45 of 255, and the text is a
// lighter shade of it. A null icon gives a chip with text alone.
Control* chip(const QImage& icon, const QString& text, const QColor& hue) {
    QColor fill = hue;
    fill.setAlpha(45);
    StyleBox box = HudSkin::surface(fill, hue, 0);
    box.set_radius(9);
    box.content_margins = QMarginsF(6, 2, 8, 2);
    auto* pill = new PanelContainer(Surface::from_style_box(box));
    pill->set_mouse_filter(Control::MouseFilter::Ignore);
    auto* row = new BoxContainer(Qt::Horizontal, 4);
    row->set_mouse_filter(Control::MouseFilter::Ignore);
    pill->add_child(row);
    if (!icon.isNull()) row->add_child(UiKit::icon(icon, 14));
    row->add_child(UiKit::label(text, 11, hue.lighter(135)));
    return pill;
}

QString stars(int level) {
    // The clamp keeps both repeat counts from going negative. Level 3 gives three filled stars and
    // one hollow; level 6 is shown as four filled.
    level = std::clamp(level, 0, 4);
    return QString(level, QChar(0x2605)) + QString(4 - level, QChar(0x2606));
}

}  // namespace

// refresh() compares nothing but this value, so any further state data that show() comes to
// display has to be added here, or the open card would go stale. The next damage is listed
// separately because it sits in a map of the state and not in the player's record.
Dict VhHoverCard::signature(const Dict& state, const Dict& player) {
    const Dict styles = dict::has(state, "activeStyles") ? dict::get_array(state, "activeStyles") : [] {
        Dict list = Dict::array();
        for (std::string_view s : VhMatchHud::STYLE_ORDER) list.push_back(std::string(s));
        return list;
    }();
    const int damage = dict::get_int(dict::get_object(state, "nextDamageByPlayerId"), dict::get_string(player, "id"));
    return Dict::array({player, styles, damage});
}

void VhHoverCard::build(Control* layer) {
    auto* card = new Control();
    card->setObjectName("HoverHeroCard");
    card->set_mouse_filter(Control::MouseFilter::Stop);
    card->set_z_index(CARD_Z);
    card->set_rect(QRectF(CARD_X, 100, CARD_W, 480));
    card->setVisible(false);
    layer->add_child(card);
    card_ = card;

    pointer_ = new Control();
    pointer_->setObjectName("HoverPointer");
    pointer_->set_mouse_filter(Control::MouseFilter::Ignore);
    // Twelve wide at x -6, so half of the marker sticks out past the card's left edge.
    pointer_->set_rect(QRectF(-6, 20, 12, 12));
    pointer_->set_painter([](QPainter& p, const Control& c) {
        // Turning a 10 by 10 square by 45 degrees about the centre gives a diamond about 14
        // across.
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(c.size().width() / 2, c.size().height() / 2);
        p.rotate(45);
        p.setBrush(QColor(0x12, 0x15, 0x18));
        p.setPen(QPen(QColor(0x6a, 0x6f, 0x75), 1));
        p.drawRect(QRectF(-5, -5, 10, 10));
    });
    card->add_internal_child(pointer_);

    auto* body = new Control();
    body->setObjectName("HoverBody");
    body->set_mouse_filter(Control::MouseFilter::Ignore);
    body->set_full_rect();
    body->set_painter([](QPainter& p, const Control& c) {
        StyleBox box = HudSkin::surface(QColor(0x0f, 0x12, 0x15, 246), QColor(0x6a, 0x6f, 0x75), 0);
        box.shadow_color = QColor(0, 0, 0, 160);
        box.shadow_size = 12;
        box.shadow_offset = QPointF(0, 4);
        paint_style_box(p, c.local_rect(), box);
    });
    card->add_child(body);

    auto* scroll = new ScrollContainer();
    scroll->setObjectName("HoverScroll");
    scroll->set_scroll_enabled(false, true);
    scroll->set_mouse_filter(Control::MouseFilter::Pass);
    // The margins are 13 on each side: 13 + 398 + 13 makes up CARD_W, and the same two margins are
    // the 26 that show() adds to the height.
    scroll->set_rect(QRectF(13, 13, SCROLL_W, 454));
    card->add_child(scroll);
    scroll_ = scroll;
    box_ = new BoxContainer(Qt::Vertical, 8);
    box_->setObjectName("HoverContent");
    box_->set_mouse_filter(Control::MouseFilter::Pass);
    box_->set_custom_minimum_size(QSizeF(SCROLL_W - 8, 0));
    scroll->add_child(box_);

    Button* shut = HudSkin::button("×", VhMatchHud::STEEL200, 24);
    shut->setObjectName("CloseHeroCard");
    shut->set_custom_minimum_size(QSizeF(24, 24));
    shut->set_rect(QRectF(CARD_W - 32, 8, 24, 24));
    card->add_child(shut);
    // VhHoverCard is no QObject, so the HUD serves as the context here and below, and the
    // connections end with it.
    QObject::connect(shut, &Button::pressed, &hud_, [this] { close(); });

    // Reaching the card moves the counter on, which cancels the hide queued when the pointer left
    // the roster row.
    QObject::connect(card, &Control::mouse_entered, &hud_, [this] { ++generation_; });
    QObject::connect(card, &Control::mouse_exited, &hud_, [this] { queue_hide(); });
}

// Refills the card and opens it. Without a player id, a last state or a built card it does
// nothing, and a player not found in the state hides the card.
void VhHoverCard::show(const QString& player_id) {
    if (player_id.isEmpty() || hud_.last_state().empty() || !card_) return;
    const Dict player = HudData::player(hud_.last_state(), player_id.toStdString());
    if (player.empty()) {
        card_->setVisible(false);
        return;
    }
    // Installed on the first show that finds a scene, and just once. The HUD owns the guard as its
    // parent, and it stays in place after the card closes, which is why input() first checks that
    // the card is visible.
    if (hud_.scene() && !guard_) {
        guard_ = new SceneGuard([this](QEvent* event) { return input(event); }, &hud_);
        hud_.scene()->installEventFilter(guard_);
    }
    // Makes a hide queued by the previous row stale, so moving from row to row doesn't close the
    // card that has just been opened.
    ++generation_;
    player_ = player_id;
    // Taken from the same state and player as the content below, so refresh() compares against
    // what the card really shows.
    signature_ = signature(hud_.last_state(), player);
    ++builds_;
    // Removed at once, so the new content's size is measured in this step.
    for (Control* child : box_->child_controls()) child->queue_free();

    const std::string hero_id = dict::get_string(player, "gladiatorId");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    const std::string style = VhMatchHud::_primary_style(player);
    const bool own = player_id == hud_.human_id();

    box_->add_child(caption("О ГЕРОЕ"));
    auto* hero_row = new BoxContainer(Qt::Horizontal, 12);
    hero_row->set_mouse_filter(Control::MouseFilter::Ignore);
    box_->add_child(hero_row);
    auto* face = new VhFaceImage();
    face->setObjectName("HoverPortrait");
    face->set_custom_minimum_size(QSizeF(104, 118));
    // The crop is worked out for the same 104 by 118 as the minimum size above, so the two have to
    // change together.
    const VhMatchHud::FaceCrop crop = VhMatchHud::_slant_face(QSizeF(104, 118), 12, 0.08);
    face->set_crop(crop.cut_px, crop.focus_y);
    face->set_image(VhMatchHud::_portrait(hero_id, style));
    face->set_v_size_flags(Control::ShrinkCenter);
    hero_row->add_child(face);
    auto* column = new BoxContainer(Qt::Vertical, 5);
    column->set_mouse_filter(Control::MouseFilter::Ignore);
    column->set_h_expand(true);
    hero_row->add_child(column);
    const std::string hero_name = dict::get_string(hero, "name");
    Label* name = HudSkin::text(QString::fromStdString(hero.empty() || hero_name.empty() ? "—" : hero_name), 16, VhMatchHud::WHITE);
    name->setObjectName("HoverHeroName");
    column->add_child(name);
    auto* chips = new BoxContainer(Qt::Horizontal, 5);
    chips->set_mouse_filter(Control::MouseFilter::Ignore);
    column->add_child(chips);
    const int streak = dict::get_int(player, "winStreak");
    chips->add_child(chip(VhMatchHud::_skill_icon(style), "Реком. стиль", QColor(0x9a, 0x7c, 0xd8)));
    chips->add_child(chip(VhMatchHud::_tex("icon/bp_level_png.png"), QString::number(dict::get_int(player, "level", 1)), VhMatchHud::GOLD500));
    chips->add_child(chip(VhMatchHud::_tex("icon/g_icon_victory_png.png"), QString::number(streak), VhMatchHud::GREEN500));
    // The gold grows by WIN_STREAK_GOLD with each win of the streak until it reaches
    // MAX_WIN_STREAK_GOLD.
    const int bonus = std::min(streak * GameConfig::WIN_STREAK_GOLD, GameConfig::MAX_WIN_STREAK_GOLD);
    Label* note = UiKit::label(
        QString::fromUtf8("Уровень растёт за повышение уровня стиля. Серия побед даёт +%1 золота за раунд.").arg(bonus),
        11, VhMatchHud::INK300, 250);
    note->setObjectName("HoverNote");
    column->add_child(note);
    auto* damage = new BoxContainer(Qt::Horizontal, 5);
    damage->set_mouse_filter(Control::MouseFilter::Ignore);
    column->add_child(damage);
    damage->add_child(UiKit::label("Урон после победы:", 12, VhMatchHud::INK300));
    Label* figure = UiKit::label(
        QString::number(dict::get_int(dict::get_object(hud_.last_state(), "nextDamageByPlayerId"),
                                      player_id.toStdString())),
        12, VhMatchHud::RED500);
    figure->setObjectName("HoverDamage");
    damage->add_child(figure);

    auto* abilities = new BoxContainer(Qt::Horizontal, 8);
    abilities->set_mouse_filter(Control::MouseFilter::Ignore);
    box_->add_child(abilities);
    // The slot name does several jobs: it picks the art, is the key into the hero's record and,
    // when the ability's name is missing or blank, becomes the tip's title.
    for (const char* slot : {"passive", "ultimate"}) {
        Button* button = VhMatchHud::_ability_slot(42, std::string(slot) == "ultimate");
        VhMatchHud::set_ability_slot_icon(button, VhMatchHud::_ability_art(hero_id, slot));
        const Dict& ability = dict::get_object(hero, slot);
        QString title = QString::fromStdString(dict::get_string(ability, "name")).trimmed();
        if (title.isEmpty()) title = QString::fromUtf8(slot);
        const QString text = QString::fromStdString(dict::get_string(ability, "description")).trimmed();
        hud_._bind_tip(button, title, text);
        abilities->add_child(button);
    }
    abilities->add_child(UiKit::h_spacer());
    Button* talents = VhMatchHud::_ability_slot(42, true);
    talents->setObjectName("HoverTalents");
    VhMatchHud::set_ability_slot_icon(talents, VhMatchHud::_tex("icon/s_talent_png.png"));
    hud_._bind_tip(talents, "Таланты",
              QString::fromUtf8("Открытые ветки талантов: %1").arg(dict::get_array(player, "talents").size()));
    // The button leads to the talents just on the human player's own card; on other cards it has
    // its tip with the number of branches and no click action.
    if (own) QObject::connect(talents, &Button::pressed, &hud_, [this] { emit hud_.talent_pressed(); });
    abilities->add_child(talents);

    box_->add_child(caption("ОБ АРТЕФАКТЕ"));
    box_->add_child(UiKit::label("Артефактов пока нет", 12, VhMatchHud::INK300));

    box_->add_child(caption("СТИЛЬ"));
    auto* grid = new GridContainer(4);
    grid->setObjectName("HoverStyles");
    grid->set_mouse_filter(Control::MouseFilter::Pass);
    box_->add_child(grid);
    const Dict& own_counts = dict::get_object(player, "styleCounts");
    // Counts stored in the player's record win. If they are empty, they are worked out from the
    // player's cards, and without a cards entry the object stays empty.
    const Dict counts = !own_counts.empty() ? own_counts
                        : dict::has(player, "cards") ? StatsService::style_counts(player)
                                                     : Dict::object();
    // Uses the same fallback to STYLE_ORDER as signature(), so both see the same list when the
    // state names no active styles. Entries that aren't strings are dropped.
    std::vector<std::string> active;
    if (dict::has(hud_.last_state(), "activeStyles")) {
        for (const Dict& s : dict::get_array(hud_.last_state(), "activeStyles"))
            if (s.is_string()) active.push_back(s.get<std::string>());
    } else {
        for (std::string_view s : VhMatchHud::STYLE_ORDER) active.emplace_back(s);
    }
    for (const std::string& id : active) {
        // Highlights the cell of the player's primary style, the same one that chose the portrait.
        const bool lit = id == style;
        auto* cell = new VhPanel();
        cell->setObjectName("HoverStyleCell");
        cell->set_meta("style_id", QString::fromStdString(id));
        cell->set_meta("active", lit);
        cell->set_mouse_filter(Control::MouseFilter::Stop);
        cell->configure(lit ? QColor(0x3a, 0x2c, 0x12, 235) : QColor(0x16, 0x19, 0x1c, 235),
                        lit ? QColor(0x22, 0x1a, 0x0c, 235) : QColor(0x10, 0x12, 0x14, 235),
                        lit ? VhMatchHud::GOLD500 : QColor(0x30, 0x36, 0x3c), 0);
        cell->set_custom_minimum_size(QSizeF(90, 78));
        cell->set_h_expand(true);
        auto* inner = new BoxContainer(Qt::Vertical, 2);
        inner->set_mouse_filter(Control::MouseFilter::Ignore);
        inner->set_alignment(BoxContainer::Alignment::Center);
        inner->set_full_rect(QMarginsF(4, 4, 4, 4));
        cell->add_child(inner);
        ImageRect* icon = UiKit::icon(VhMatchHud::_skill_icon(id), 30);
        icon->set_h_size_flags(Control::ShrinkCenter);
        inner->add_child(icon);
        const int count = dict::get_int(counts, id);
        Label* figures = UiKit::label(QString("%1/%2").arg(count).arg(GameConfig::style_next_threshold(count)), 11, VhMatchHud::WHITE);
        figures->setObjectName("HoverStyleCount");
        figures->set_h_size_flags(Control::ShrinkCenter);
        inner->add_child(figures);
        Label* level = UiKit::label(stars(GameConfig::style_level_from_count(count)), 10, VhMatchHud::GOLD300);
        level->set_h_size_flags(Control::ShrinkCenter);
        inner->add_child(level);
        // The id is captured by copy because the list it comes from is local to this call, while
        // the signal fires later.
        QObject::connect(cell, &Control::mouse_entered, &hud_, [this, cell, id] { hud_._show_style_tip(cell, id); });
        QObject::connect(cell, &Control::mouse_exited, &hud_, [this] { hud_._hide_tip(); });
        grid->add_child(cell);
    }

    Label* footer = UiKit::label(QString::fromStdString(dict::get_string(player, "name", "—")), 12, VhMatchHud::GRAY500);
    footer->setObjectName("HeroCardPlayerName");
    box_->add_child(footer);

    // The layout has to settle before the content's height is read. A content height of 600 gives
    // a card of 626; one of 1200 is cut to 1022, giving a card of 1048 whose content scrolls.
    Control::run_layout_pass();
    const double content = box_->minimum_size().height();
    const double visible = std::min(content, STAGE_ROOM);
    scroll_->set_size(QSizeF(SCROLL_W, visible));
    card_->set_size(QSizeF(CARD_W, visible + 26));
    // The scroll area outlives its content, so without this a refilled card could open at the
    // previous player's scroll offset.
    static_cast<ScrollContainer*>(scroll_)->set_scroll_v(0);
    // Has to come before position(), which returns early for a hidden card.
    card_->setVisible(true);
    position();
}

void VhHoverCard::position() {
    if (!card_ || !card_->isVisible()) return;
    // Stands in as the anchor when no visible row belongs to the card's player.
    double anchor = 250.0;
    for (size_t i = 0; i < hud_.roster_slots().size(); ++i) {
        if (!hud_.roster_slots()[i]->isVisible()) continue;
        VhRosterRow* row = hud_.roster_row(int(i));
        if (row->meta("player_id").toString() != player_) continue;
        // The anchor is the row's vertical middle; ROSTER_TOP is added because the slot's position
        // alone doesn't include the roster's offset.
        anchor = ROSTER_TOP + hud_.roster_slots()[i]->position().y() + row->size().height() / 2.0;
        break;
    }
    const double h = card_->size().height();
    // The card starts 135 above the anchor unless that would bring it within 16 of the stage's top
    // or bottom. The inner max keeps the upper bound from falling below 16 for a very tall card,
    // as std::clamp requires.
    const double top = std::clamp(anchor - 135.0, 16.0, std::max(16.0, VhMatchHud::BASE_H - h - 16.0));
    card_->set_position(QPointF(CARD_X, top));
    // Subtracting half the marker's height centres it on the anchor: with anchor 250 and top 115
    // it starts at 129, so its middle is at 115 + 135 = 250. When the card is held at a stage edge
    // the marker still follows the row, within the limits given here.
    const double pointer = std::clamp(anchor - top - 6.0, 20.0, std::max(20.0, h - 26.0));
    pointer_->set_position(QPointF(-6, pointer));
}

void VhHoverCard::queue_hide() {
    // The copy goes stale if show(), close(), advance_generation() or the pointer entering the
    // card moves the counter before the delay ends.
    const int generation = generation_;
    FrameClock::after(HIDE_DELAY, &hud_, [this, generation] {
        if (generation != generation_) return;
        if (card_ && card_->isVisible()) {
            const QPointF pointer = hud_._pointer();
            // The pointer may be back over the card or a visible row by now, so its current
            // position decides. An early return drops this hide for good, and closing by timer
            // then needs another queue_hide().
            if (hud_._window_rect(card_).contains(pointer)) return;
            for (size_t i = 0; i < hud_.roster_slots().size(); ++i)
                if (hud_.roster_slots()[i]->isVisible() && hud_._window_rect(hud_.roster_row(int(i))).contains(pointer)) return;
            // Keyboard focus inside the card also keeps it open, wherever the pointer is.
            if (hud_.scene() && hud_.scene()->focusItem() && card_->isAncestorOf(hud_.scene()->focusItem())) return;
        }
        close();
    });
}

void VhHoverCard::close() {
    if (card_) card_->setVisible(false);
    player_.clear();
    signature_ = Dict();
    // Cancels hides still waiting, so that one queued before this close can't shut a card opened
    // later.
    ++generation_;
    // A tip may belong to a button or style cell that has just gone out of sight with the card.
    hud_._hide_tip();
}

// Returns true just for the Escape that closes the card, so that key goes no further. An outside
// press closes the card but returns false, so whatever lies under the pointer still receives it.
bool VhHoverCard::input(QEvent* event) {
    if (!card_ || !card_->isVisible()) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->type() == QEvent::GraphicsSceneMousePress) {
        auto* press = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) return false;
        const QPointF at = press->scenePos();
        if (card_->mapRectToScene(card_->local_rect()).contains(at)) return false;
        // A press on a visible roster row leaves the card open and goes on to the row.
        for (size_t i = 0; i < hud_.roster_slots().size(); ++i) {
            VhRosterRow* row = hud_.roster_row(int(i));
            if (hud_.roster_slots()[i]->isVisible() && row->mapRectToScene(row->local_rect()).contains(at)) return false;
        }
        close();
    }
    return false;
}

// A rebuild goes through show(), which reads the HUD's last state and not this argument, so the
// HUD has to store the new state before calling here.
void VhHoverCard::refresh(const Dict& state) {
    if (!card_ || !card_->isVisible() || player_.isEmpty()) return;
    const Dict player = HudData::player(state, player_.toStdString());
    if (player.empty()) close();
    else if (signature(state, player) != signature_) show(QString(player_));
}
