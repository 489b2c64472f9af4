// The match screen's own overlays: the pinned popup with the match statistics and the leave
// confirmation, anchored at the HUD's statistics control, and the talent choice on the
// screen's canvas.
#include <algorithm>

#include "app_core/game_audio.h"
#include "services/stats_service.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/hud_popup.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/hud_tree.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/screens/match_screen.h"

namespace {

// The panel has a fixed size. _build_talent gives it as size and minimum, and _place_talent
// centres with the same two numbers, so a change here reaches both.
constexpr double TALENT_W = 444.0;
constexpr double TALENT_H = 272.0;
// The scroll bar and a gap before it, kept free by lists that may scroll.
constexpr double BAR_ROOM = ScrollContainer::BAR_THICKNESS + 4.0;
// Both Z values order children of overlays_ among themselves. They are not comparable with the
// screen layers in the header, although TREE_Z and POPUP_LAYER are both 40.
constexpr int TALENT_Z = 90;
constexpr int TREE_Z = 40;  // under the talent choice, which its talent button opens
constexpr double STATS_WIDTH = 430.0;
constexpr double LEAVE_WIDTH = 372.0;

QString q(const std::string& text) { return QString::fromStdString(text); }

// The box comes back without a parent, so the caller has to add it to a control or hand it on.
BoxContainer* column(double separation) {
    auto* box = new BoxContainer(Qt::Vertical, separation);
    box->set_mouse_filter(Control::MouseFilter::Pass);
    return box;
}

}  // namespace

// --- talent choice ---------------------------------------------------------------------------

void MatchScreen::_build_talent() {
    // Builds the shell once and leaves it hidden with an empty title and list; _open_talent fills
    // both for the offer at hand. overlays_ must exist by now, because the panel is added to it.
    talent_panel_ = HudSkin::panel(HudSkin::GOLD, 14);
    talent_panel_->setObjectName("TalentChoice");
    talent_panel_->set_z_index(TALENT_Z);
    talent_panel_->set_mouse_filter(MouseFilter::Stop);
    talent_panel_->set_size(QSizeF(TALENT_W, TALENT_H));
    talent_panel_->set_custom_minimum_size(QSizeF(TALENT_W, TALENT_H));
    talent_panel_->setVisible(false);
    overlays_->add_child(talent_panel_);

    BoxContainer* inner = column(10);
    talent_panel_->add_child(inner);
    auto* header = new BoxContainer(Qt::Horizontal, 8);
    header->set_mouse_filter(MouseFilter::Pass);
    inner->add_child(header);
    talent_title_ = UiKit::label(QString(), 16, HudSkin::GOLD);
    talent_title_->setObjectName("TalentTitle");
    talent_title_->set_h_expand(true);
    talent_title_->set_v_size_flags(Control::ShrinkCenter);
    header->add_child(talent_title_);
    Button* close = HudSkin::button("×", HudSkin::GOLD, 26);
    close->setObjectName("TalentClose");
    close->set_custom_minimum_size(QSizeF(26, 26));
    header->add_child(close);
    connect(close, &Button::pressed, this, [this] { _hide_talent(); });

    auto* scroll = new ScrollContainer();
    scroll->setObjectName("TalentScroll");
    scroll->set_scroll_enabled(false, true);
    scroll->set_v_expand(true);
    inner->add_child(scroll);
    // Four long options overflow the panel; their texts and buttons stay clear of the bar.
    auto* room = new MarginContainer(QMarginsF(0, 0, BAR_ROOM, 0));
    room->set_mouse_filter(MouseFilter::Pass);
    scroll->add_child(room);
    talent_list_ = column(8);
    talent_list_->setObjectName("TalentList");
    talent_list_->set_h_expand(true);
    room->add_child(talent_list_);
}

// Centres the panel on the overlays' present size. A 1280x720 area puts its corner at 640 - 222 =
// 418 and 360 - 136 = 224; at a width of 1600 the x becomes 578.
void MatchScreen::_place_talent() {
    if (!talent_panel_) return;
    const QSizeF area = overlays_->size();
    talent_panel_->set_rect(QRectF(area.width() / 2 - TALENT_W / 2, area.height() / 2 - TALENT_H / 2,
                                   TALENT_W, TALENT_H));
}

// The option buttons stay in the hidden list until the next _open_talent clears them, so a press
// handler may call this and still use what it captured.
void MatchScreen::_hide_talent() {
    if (talent_panel_) talent_panel_->setVisible(false);
}

bool MatchScreen::_talent_may_open() const {
    if (current_phase_ != "Shop" || talent_offer_level_ <= 0) return false;
    // The check follows the human's own record, not the viewer's: watching another player changes
    // nothing here. Without a record for the human in the last state the choice stays shut.
    const Dict* human = HudData::find_player(last_state_, human_id_.toStdString());
    if (!human) return false;
    const std::string hero = dict::get_string(*human, "gladiatorId");
    for (const Dict& id : dict::get_array(*human, "talents")) {
        // An entry that is not a string cannot be read as an id, so it is passed over before the
        // conversion below.
        if (!id.is_string()) continue;
        const Dict talent = StatsService::_find_talent(hero, id.get<std::string>());
        // An id that finds no talent for this hero does not block the offer. With an offer of
        // level 3, an owned talent with required_level 3 closes the choice, while one of level 2
        // does not.
        if (!talent.empty() && dict::get_int(talent, "required_level") == talent_offer_level_) return false;
    }
    return true;
}

// Rebuilds the list from last_state_ at each opening, so options of an earlier offer cannot
// remain. When the gate refuses, nothing changes on screen and the caller is not told.
void MatchScreen::_open_talent() {
    if (!_talent_may_open()) return;
    HudSkin::clear(talent_list_);
    talent_title_->set_text(QString::fromUtf8("ТАЛАНТ · УРОВЕНЬ %1").arg(talent_offer_level_));
    for (const Dict& option : dict::get_array(dict::get_object(last_state_, "talentOffer"), "options")) {
        if (!option.is_object()) continue;
        Label* text = HudSkin::paragraph(
            q(HudData::formatted(dict::get_string(option, "description"), dict::get_object(option, "values"), 1)),
            390, HudSkin::MUTED);
        text->setObjectName("TalentText");
        talent_list_->add_child(text);
        Button* pick = HudSkin::button("Выбрать", HudSkin::GOLD, 30);
        pick->setObjectName("TalentPick");
        // The id is copied into the handler because option is a loop reference, gone long before
        // the button is pressed.
        const QString id = q(dict::get_string(option, "id"));
        connect(pick, &Button::pressed, this, [this, id] {
            // The panel is hidden before the signal goes out, so a slot that runs directly from it
            // already finds the choice closed.
            _hide_talent();
            emit talent_chosen(id);
        });
        talent_list_->add_child(pick);
    }
    // Placed again at each opening, since the overlays may have been resized after the last one.
    _place_talent();
    talent_panel_->setVisible(true);
}

// --- popup -----------------------------------------------------------------------------------

void MatchScreen::_toggle_pinned(const QString& kind, Control* source) {
    if (!source) return;
    // A second press on the same control closes the popup. The leave confirmation is presented
    // from the statistics button too, so that button also closes the confirmation.
    if (popup_->showing_source(source)) {
        popup_->dismiss();
        return;
    }
    // The body is made after the early returns above, so no unparented control is left behind when
    // the press merely closes the popup.
    Control* body = kind == "stats" ? _match_stats_body() : [] {
        BoxContainer* box = column(8);
        box->add_child(UiKit::label("Инвентарь появится вместе с сетевой версией", 12, HudSkin::MUTED));
        return static_cast<Control*>(box);
    }();
    // A new pinned content replaces whatever the popup showed.
    popup_->present(source, body, true, STATS_WIDTH);
    popup_->set_title(kind == "stats" ? "СТАТИСТИКА МАТЧА" : "ИНВЕНТАРЬ");
    // Both marks are set, not just the new one, so going straight from statistics to inventory
    // also switches the statistics mark off.
    hud_->set_control_active("stats", kind == "stats");
    hud_->set_control_active("inventory", kind == "inventory");
}

void MatchScreen::_toggle_stats() { _toggle_pinned("stats", hud_->stats_button()); }

void MatchScreen::_toggle_inventory() { _toggle_pinned("inventory", hud_->inventory_button()); }

// Takes a snapshot: the clock, lives and damage are read from match_time_ and last_state_ while
// the rows are built, and the labels hold plain text afterwards. The result has no parent until
// the popup presents it.
Control* MatchScreen::_match_stats_body() {
    // A list too long for the window scrolls: the figures keep clear of the popover's bar.
    auto* room = new MarginContainer(QMarginsF(0, 0, BAR_ROOM, 0));
    room->set_mouse_filter(MouseFilter::Pass);
    BoxContainer* box = column(8);
    room->add_child(box);
    box->setObjectName("MatchStats");
    box->add_child(UiKit::label("СТАТИСТИКА МАТЧА", 16, HudSkin::GOLD));
    box->add_child(UiKit::label("Время матча: " + match_time_, 12, HudSkin::MUTED));
    box->add_child(HudSkin::paragraph("Игрок · здоровье · суммарный урон", 332));
    const Dict& damage = dict::get_object(last_state_, "damageDealtByPlayerId");
    for (const Dict& p : HudData::sorted_players(dict::get_array(last_state_, "players"))) {
        auto* row = new BoxContainer(Qt::Horizontal, 8);
        row->setObjectName("MatchStatsRow");
        row->set_mouse_filter(MouseFilter::Pass);
        Label* name = UiKit::label(q(dict::get_string(p, "name", "—")), 12, HudSkin::TEXT);
        // A long name is shortened so that it does not push the two figures out of the row.
        HudSkin::ellipsis(name);
        row->add_child(name);
        Label* lives = UiKit::label(QString::number(dict::get_int(p, "lives")), 12, HudSkin::GREEN);
        lives->setObjectName("MatchStatsLives");
        row->add_child(lives);
        Label* dealt = UiKit::label(
            QString::number(static_cast<long long>(dict::get_float(damage, dict::get_string(p, "id")))), 12,
            HudSkin::RED);
        dealt->setObjectName("MatchStatsDamage");
        // A minimum width with right alignment keeps the damage figures of different rows in one
        // column.
        dealt->set_custom_minimum_size(QSizeF(60, 0));
        dealt->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        row->add_child(dealt);
        box->add_child(row);
    }
    Button* leave = HudSkin::button("Покинуть матч…", HudSkin::RED, 32);
    leave->setObjectName("LeaveMatch");
    connect(leave, &Button::pressed, this, [this] {
        // The confirmation takes the statistics' place in the same popup, at the same anchor. The
        // request to leave goes out only from its own button.
        popup_->present(hud_->stats_button(), _leave_body(), true, LEAVE_WIDTH);
    });
    box->add_child(leave);
    return room;
}

// There is no cancel button: closing the popup is the way back, and it emits nothing.
Control* MatchScreen::_leave_body() {
    BoxContainer* box = column(10);
    box->setObjectName("LeaveConfirm");
    box->add_child(UiKit::label("ПОКИНУТЬ МАТЧ?", 16, HudSkin::RED));
    box->add_child(HudSkin::paragraph("Управление перейдёт боту. В обычном и рейтинговом режимах действуют "
                                      "ограничения повторного поиска из правил проекта.",
                                      332));
    Button* confirm = HudSkin::button("Подтвердить выход", HudSkin::RED, 32);
    confirm->setObjectName("ConfirmLeave");
    connect(confirm, &Button::pressed, this, [this] {
        // The popup is closed first, so it is not left pinned over whatever the shell shows in
        // answer to leave_pressed.
        _close_popup();
        emit leave_pressed();
    });
    box->add_child(confirm);
    return box;
}

// --- hero tree -------------------------------------------------------------------------------

void MatchScreen::_build_tree() {
    tree_ = new HudTree();
    tree_->set_z_index(TREE_Z);
    tree_->set_full_rect();
    tree_->setVisible(false);
    overlays_->add_child(tree_);
    connect(tree_, &HudTree::tree_closed, this, [this] { _toggle_tree(); });
    connect(tree_, &HudTree::talent_requested, this, [this] {
        // The tree and the popup make room before the choice is tried. If _talent_may_open
        // refuses, the tree stays hidden as well.
        tree_->setVisible(false);
        _close_popup();
        _open_talent();
    });
    connect(tree_, &HudTree::autobuy_requested, this, [this](const QString& card_id) { _autobuy(card_id); });
}

// The sound answers the press itself and plays even when no offer matches. Bought offers are
// skipped and the first other match ends the search, so one press asks for one copy: with the card
// bought in slot 0 and on offer in slots 2 and 3, slot 2 is emitted.
void MatchScreen::_autobuy(const QString& card_id) {
    GameAudio::play_ui();
    for (const Dict& offer : dict::get_array(last_shop_, "offers")) {
        if (dict::get_string(offer, "cardId") != card_id.toStdString() || dict::get_bool(offer, "purchased")) continue;
        emit buy_card(dict::get_int(offer, "slot"));
        return;
    }
}
