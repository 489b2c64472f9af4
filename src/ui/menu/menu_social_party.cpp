// The menu client's social side, part two: the party strip in the footer, the party's
// changes turned into tray events, its notices, the invitation panel, the Steam hook with
// avatars and persona changes, and the social overlays (card and tray) on the stage.
#include <QPainter>
#include <algorithm>

#include "app_core/profile_store.h"
#include "data/game_config.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/kit/avatar_image.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_client.h"
#include "ui/menu/menu_notifications.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_social_card.h"
#include "ui/menu/menu_social_icon.h"
#include "ui/menu/server_probe.h"
#include "ui/kit/social_avatars.h"
#include "ui/menu/social_button.h"

namespace {

// Joins the party, the Steam callbacks and the stage overlays to the menu's widgets. set_party
// subscribes to the party's signals; a change goes to _on_party_changed, which compares the new
// rows with snapshot_, raises tray events, stores the rows and rebuilds the strip and the friends
// list. The strip is made afresh from the party's entries, or from a single local row when there
// is no party. Pictures arrive separately: _on_avatar stores them in SocialAvatars and patches the
// live widgets, which it finds by object name, so the names given while building must match the
// ones looked up there.
constexpr QColor WAITING_EDGE{0x9b, 0x80, 0x5b};
constexpr QColor JOINED_EDGE{0x61, 0x77, 0x7d};
constexpr QColor HOVER_EDGE{0xc3, 0xa6, 0x6e};
// Slots repeat every 38 + 4 = 42 units, so the third one (index 2) starts at x = 84.
constexpr double SLOT = 38, SLOT_GAP = 4;
constexpr int INVITATION_Z = 50;

// Dict objects are keyed by text, so the Steam id becomes a decimal string. Rows that share an id
// share a key, and the later one wins in the snapshot.
std::string id_key(const Dict& row) { return std::to_string(SocialAvatars::record_id(row)); }

// Slots are painted through a plain Control reference, so the hover state needs a cast. A control
// that is not a Button simply counts as unlit and keeps the waiting or joined edge.
void draw_slot(QPainter& painter, const Control& control, bool waiting) {
    const auto* button = dynamic_cast<const Button*>(&control);
    const bool lit = button && (button->state() == Button::State::Hover || button->state() == Button::State::Pressed);
    painter.setPen(QPen(lit ? HOVER_EDGE : (waiting ? WAITING_EDGE : JOINED_EDGE), 1));
    painter.setBrush(lit ? QColor(0x1e, 0x2e, 0x36) : QColor(0x0b, 0x15, 0x1b));
    // The half-unit inset centres the 1-unit pen inside the slot: on a 38-unit slot the outline
    // runs from 0.5 to 37.5, so no part of it falls outside.
    painter.drawRect(control.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

void MenuClient::_build_social_overlays() {
    card_ = new MenuSocialCard;
    stage()->add_child(card_);
    connect(card_, &MenuSocialCard::profile_requested, this, [this](const Dict& player) { _open_player(player); });
    connect(card_, &MenuSocialCard::action_requested, this,
            [this](const QString& action, const Dict& player) { profile_party_action(action, player); });
    tray_ = new MenuNotifications;
    stage()->add_child(tray_);
    // The tray spans the whole stage, at the size the stage has at this moment.
    tray_->set_rect(QRectF(QPointF(0, 0), stage()->size()));
    connect(tray_, &MenuNotifications::player_requested, this, [this](const Dict& player) { _open_player(player); });
    connect(tray_, &MenuNotifications::season_requested, this, [this] { open_update(0); });
    connect(tray_, &MenuNotifications::unread_changed, this, [this](int count) { _set_badge(count); });
    // The connection above only reports later changes, so the count the tray starts with is
    // applied by hand.
    _set_badge(tray_->unread_count());
    // The length is passed explicitly, so the conversion does not rely on a terminating zero after
    // the address.
    const QString address = QString::fromUtf8(GameConfig::MATCH_SERVER.data(), int(GameConfig::MATCH_SERVER.size()));
    probe_ = std::make_unique<ServerProbe>(address);

    // The server line and its panel are built but kept hidden: the latency reaches the player
    // through the performance overlay's ping line instead.
    MenuButton* server = MenuSkin::button(footer_, "○ Россия · — мс ⌄", QRectF(428, 940, 220, 26), {}, false, true);
    server_line_ = server;
    server->setObjectName("ServerAction");
    server->setVisible(false);
    Control* panel = MenuSkin::panel(footer_, QRectF(428, 800, 300, 130), QColor(0x0b, 0x17, 0x1f, 240), MenuSkin::EDGE);
    panel->setObjectName("ServerPanel");
    MenuSkin::label(panel, "БЛИЖАЙШИЙ СЕРВЕР", QRectF(18, 16, 264, 16), 11, MenuSkin::GOLD);
    MenuSkin::label(panel, "Россия", QRectF(18, 40, 264, 24), 18);
    MenuSkin::label(panel, address, QRectF(18, 72, 264, 18), 12, MenuSkin::MUTED);
    panel->setVisible(false);
    // The lambda holds a bare panel pointer; naming the panel as the context object makes Qt drop
    // the connection when the panel is destroyed.
    connect(server, &Button::pressed, panel, [panel] { panel->setVisible(!panel->isVisible()); });
}

// A negative latency means there is no measurement and gives the hollow dot with a dash, while 0
// counts as a real value. For example, 34 gives "● Россия · 34 мс ⌄" and -1 gives "○ Россия · — мс
// ⌄". The text is set only when it differs, so repeated calls with a steady latency leave the
// button alone.
void MenuClient::_update_server_line() {
    if (!server_line_) return;
    const int ms = server_latency_ms();
    const QString text = ms >= 0 ? QString("● Россия · %1 мс ⌄").arg(ms) : QString("○ Россия · — мс ⌄");
    if (server_line_->text() != text) server_line_->set_text(text);
}

// Only badge_ is tested, so badge_disc_ must exist whenever badge_ does. A count of zero still
// writes the text but hides the disc.
void MenuClient::_set_badge(int count) {
    if (!badge_) return;
    badge_->set_text(QString::number(count));
    badge_disc_->setVisible(count > 0);
}

// The card is closed first so that it does not stay open beside the tray. The tray is toggled for
// the button of the first entry in tools_, so that entry's position matters.
void MenuClient::_toggle_tray() {
    if (card_) card_->close();
    if (tray_) tray_->toggle_for(tools_[0].button);
}

// Without Steam this returns before touching steam_ or local_steam_id_, and no hooks are made.
// Otherwise the id is stored before the avatar is requested, because _on_avatar compares incoming
// ids with it to recognise the local player.
void MenuClient::_hook_steam() {
    if (!SteamIdentity::ensure() || !SteamIdentity::binding()) return;
    steam_ = SteamIdentity::binding();
    local_steam_id_ = steam_->get_steam_id();
    // These signals are given no context object, so the callbacks hold a QPointer that turns null
    // once the client is destroyed, instead of a bare this.
    QPointer<MenuClient> self(this);
    avatar_hook_ = steam_->avatar_loaded.connect([self](SteamId id, int side, const SteamBytes& rgba) {
        if (self) self->_on_avatar(id, side, rgba);
    });
    // The id of the changed person is ignored: the whole list is reloaded, and only then rebuilt,
    // so that the rows are made from the fresh data.
    persona_hook_ = steam_->persona_state_change.connect([self](SteamId) {
        if (!self) return;
        self->_reload_friends();
        self->_rebuild_friends();
    });
    // Requested after avatar_loaded is connected, so the reply has a receiver. The local picture
    // is asked for in the large size, while the strip asks for medium ones for other players.
    SteamIdentity::request_avatar(std::int64_t(local_steam_id_), SteamApi::AVATAR_LARGE);
}

// The handles are matched to their signals by position: changed, notice, invitation_received. This
// must stay the order in which set_party pushes them. The size check keeps the indexing valid when
// nothing was hooked.
void MenuClient::_unhook_party() {
    if (party_) {
        if (party_hooks_.size() == 3) {
            party_->changed.disconnect(party_hooks_[0]);
            party_->notice.disconnect(party_hooks_[1]);
            party_->invitation_received.disconnect(party_hooks_[2]);
        }
    }
    party_hooks_.clear();
}

// Accepts null, which leaves the local player alone in the strip. The old party is unhooked before
// party_ is overwritten, because _unhook_party disconnects through that pointer; the old party
// must therefore still exist at this point.
void MenuClient::set_party(SteamParty* party) {
    _unhook_party();
    party_ = party;
    if (party_) {
        QPointer<MenuClient> self(this);
        party_hooks_.push_back(party_->changed.connect([self](const Dict& rows) {
            if (self) self->_on_party_changed(rows);
        }));
        party_hooks_.push_back(party_->notice.connect([self](const std::string& message) {
            if (self) self->_on_party_notice(message);
        }));
        party_hooks_.push_back(party_->invitation_received.connect([self](SteamId lobby, const std::string& inviter) {
            if (self) self->_on_invitation(lobby, inviter);
        }));
    }
    _rebuild_party_strip();
    _rebuild_friends();
}

void MenuClient::_rebuild_party_strip() {
    if (!party_strip_ || !footer_) return;
    MenuSkin::clear(party_strip_);
    // The holder for the count and the leave button is created on the first rebuild and then kept;
    // later rebuilds only clear its children.
    if (!party_count_) {
        party_count_ = new Control;
        party_count_->setObjectName("PartyTools");
        party_count_->set_mouse_filter(MouseFilter::Pass);
        footer_->add_child(party_count_);
        party_count_->set_rect(QRectF(548, PARTY_TOP, 90, 26));
    }
    MenuSkin::clear(party_count_);
    // Without a party, one row with the same keys as a party entry stands for the local player, so
    // the code below needs no separate path.
    Dict rows = party_ ? party_->entries()
                       : Dict::array({Dict{{"id", local_steam_id_},
                                           {"name", ProfileStore::display_name},
                                           {"state", "joined"},
                                           {"self", true},
                                           {"leader", true}}});
    // A player without a party counts as leader, which enables the invite slot and gives the
    // crown.
    const bool leader = !party_ || party_->is_leader();
    // Only joined rows are counted, while invited ones still take a slot: two joined and one
    // invited give three slots and the number 2. With fewer than two joined the number is left out
    // and x stays 0, so the leave button moves to the left edge.
    int joined = 0;
    for (const Dict& row : rows)
        if (dict::get_string(row, "state") == "joined") ++joined;
    double x = 0;
    if (joined > 1) {
        MenuSocialIcon::add(party_count_, "users", QRectF(0, 4, 18, 18), QColor(0x9a, 0xa4, 0xaa));
        MenuSkin::label(party_count_, QString::number(joined), QRectF(21, 3, 20, 20), 13, MenuSkin::TEXT)->setObjectName("PartyCount");
        x = 44;
    }
    apply_play_rule();
    // Leaving is offered when there is anyone else in the rows, even a pending invitation, or when
    // the player is in a lobby led by someone else. A leader alone in a lobby gets no button.
    if (rows.size() > 1 || (party_ && party_->lobby_id() != 0 && !leader)) {
        auto* leave = new SocialButton;
        leave->setObjectName("LeaveParty");
        party_count_->add_child(leave);
        leave->set_rect(QRectF(x, 2, 22, 22));
        ImageRect* icon = MenuSocialIcon::add(leave, "leave", QRectF(2, 2, 18, 18), QColor(0x71, 0x87, 0x8b));
        connect(leave, &Control::mouse_entered, icon, [icon] { icon->set_self_modulate(QColor(0xd7, 0xb5, 0x93)); });
        connect(leave, &Control::mouse_exited, icon, [icon] { icon->set_self_modulate(QColor(0x71, 0x87, 0x8b)); });
        connect(leave, &Button::pressed, this, [this] {
            if (card_) card_->close();
            if (party_) party_->leave_party();
        });
    }
    // Invited rows count here too, because a pending invitation occupies a place.
    const bool full = int(rows.size()) >= GameConfig::MAX_PLAYERS;
    int index = 0;
    for (const Dict& row : rows) {
        const SteamId id = SocialAvatars::record_id(row);
        const bool own = dict::get_bool(row, "self");
        const bool waiting = dict::get_string(row, "state") != "joined";
        auto* slot = new SocialButton;
        slot->setObjectName(QString("PartyMember%1").arg(id));
        party_strip_->add_child(slot);
        slot->set_rect(QRectF(index * (SLOT + SLOT_GAP), 0, SLOT, SLOT));
        slot->set_painter([waiting](QPainter& painter, const Control& control) { draw_slot(painter, control, waiting); });
        // The local player's picture is looked up under the Steam id, because the party may know
        // that player by a different id, as _on_avatar also allows for.
        const QImage picture = SocialAvatars::get(own ? local_steam_id_ : id);
        // The bundled picture stands in only for the local player. Others without a picture get an
        // empty image with the "unknown" icon over it.
        ImageRect* avatar = MenuSkin::image(slot, own && picture.isNull() ? "assets/avatars/player.jpg" : "", QRectF(2, 2, 34, 34), true);
        avatar->setObjectName("PartyAvatar");
        // 153 of 255 is 60 % opacity, which sets an invited player apart from a joined one.
        if (waiting) avatar->set_modulate(QColor(255, 255, 255, 153));
        if (!picture.isNull()) {
            avatar->set_image(picture);
        } else if (!own) {
            MenuSocialIcon::add(slot, "unknown", QRectF(8, 8, 22, 22), QColor(0x8a, 0x97, 0x9e))->setObjectName("UnknownAvatar");
            // The reply comes later through _on_avatar, which finds this slot by its name, fills
            // it and hides the icon. Id 0 names nobody, so nothing is requested.
            if (id != 0) SteamIdentity::request_avatar(std::int64_t(id), SteamApi::AVATAR_MEDIUM);
        }
        if (!waiting) MenuSkin::line(slot, QRectF(2, 35, 34, 2), QColor(0x88, 0xa7, 0x84));
        const QColor edge = waiting ? WAITING_EDGE : (own ? QColor(0x7c, 0x6c, 0x4d) : QColor(0x4c, 0x60, 0x58));
        const QColor tone = waiting ? QColor(0xd4, 0xb6, 0x7a) : (own ? QColor(0xc7, 0xae, 0x7a) : QColor(0xa2, 0xbf, 0x96));
        auto* badge = new Control;
        badge->setObjectName("PartyBadge");
        badge->set_mouse_filter(MouseFilter::Ignore);
        slot->add_child(badge);
        // The badge reaches from 26 to 43 and so hangs 5 units over the slot's lower right corner.
        badge->set_rect(QRectF(26, 26, 17, 17));
        badge->set_painter([edge](QPainter& painter, const Control& control) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(edge, 1.2));
            painter.setBrush(QColor(0x0a, 0x13, 0x18));
            painter.drawEllipse(control.local_rect().adjusted(0.6, 0.6, -0.6, -0.6));
        });
        // The order of the tests matters: the local leader gets the crown before anything else is
        // considered. For another player only waiting or joined decides, even if that player leads
        // the party.
        const QString kind = own && leader ? "crown" : (waiting ? "clock" : "check");
        MenuSocialIcon::add(badge, kind, QRectF(3.5, 3.5, 10, 10), tone)->setObjectName("PartyBadgeIcon");
        // The handlers below outlive the loop and the local rows, so they keep their own copy.
        const Dict record = row;
        auto show_card = [this, slot, record, full] {
            // Leadership is read when the card opens, while full keeps its value from this
            // rebuild; a party change rebuilds the slots and so renews it.
            if (card_) card_->show_for(slot, _social_player(record), !party_ || party_->is_leader(), full);
        };
        auto hide_card = [this] {
            if (card_) card_->hide_later();
        };
        connect(slot, &Control::mouse_entered, this, show_card);
        connect(slot, &Control::mouse_exited, this, hide_card);
        // Keyboard focus opens and hides the card exactly as the mouse does.
        slot->on_focus_in = show_card;
        slot->on_focus_out = hide_card;
        connect(slot, &Button::pressed, this, [this, record] { _open_player(_social_player(record)); });
        ++index;
    }
    if (int(rows.size()) < GameConfig::MAX_PLAYERS) {
        auto* invite = new SocialButton;
        invite->setObjectName("InviteParty");
        party_strip_->add_child(invite);
        // After the loop index equals the number of rows, so the invite slot follows the last
        // player: with two rows it starts at x = 84.
        invite->set_rect(QRectF(index * (SLOT + SLOT_GAP), 0, SLOT, SLOT));
        invite->set_disabled(!leader);
        auto* outline = new InviteOutline;
        invite->add_child(outline);
        outline->set_rect(QRectF(0, 0, SLOT, SLOT));
        MenuSocialIcon::add(invite, "invite", QRectF(9, 9, 20, 20), QColor(0x82, 0x97, 0x9e));
        connect(invite, &Control::mouse_entered, outline, [outline] { outline->hovered = true; outline->update(); });
        connect(invite, &Control::mouse_exited, outline, [outline] { outline->hovered = false; outline->update(); });
        connect(invite, &Button::pressed, this, [this] { _invite_from_strip(); });
    }
}

// Sends no invitation itself; it takes the player to the friends list to choose someone. The
// groups are expanded before the rebuild so that the rebuilt list can show both open.
void MenuClient::_invite_from_strip() {
    show_view("home");
    if (friends_search_) friends_search_->grab_focus();
    set_group_expanded("online", true);
    set_group_expanded("ingame", true);
    _rebuild_friends();
}

void MenuClient::_on_party_changed(const Dict& rows) {
    // The card may belong to a slot that the rebuild below destroys, so it is closed first.
    if (card_) card_->close();
    Dict next = Dict::object();
    for (const Dict& row : rows) next[id_key(row)] = row;
    if (tray_) {
        for (const Dict& row : rows) {
            if (dict::get_bool(row, "self")) continue;
            const std::string state = dict::get_string(row, "state");
            // An event needs a change of state, not just a row: a player who is invited and later
            // joins gives one event for each step, while a repeated signal with unchanged rows
            // gives none.
            const std::string before = dict::get_string(dict::get_object(snapshot_, id_key(row)), "state");
            if (state == "invited" && before != "invited") {
                tray_->add_party_event("invited", _social_player(row));
            } else if (state == "joined" && before != "joined") {
                tray_->add_party_event("joined", _social_player(row));
            }
        }
        // Whoever was in the snapshot but is missing from the new rows has gone. The record
        // carries the last known state, so the tray can tell a withdrawn invitation from a
        // departed member.
        for (const auto& [key, last] : snapshot_.items()) {
            if (next.contains(key) || dict::get_bool(last, "self")) continue;
            Dict record = _social_player(last);
            record["state"] = dict::get_string(last, "state");
            tray_->add_party_event("removed", record);
        }
    }
    // Replaced only after both loops have compared against the old rows, and also when there is no
    // tray, so that the next change is measured from the current party.
    snapshot_ = std::move(next);
    _rebuild_party_strip();
    _rebuild_friends();
}

void MenuClient::_on_party_notice(const std::string& message) {
    const QString text = QString::fromStdString(message);
    // These notices are recognised by their literal wording, so a changed text at the sender would
    // start to appear in the tray.
    if (text == "Ты в группе." || text == "Ты больше не в группе." || text.startsWith("Приглашение отправлено:")) return;
    if (tray_) tray_->add_notice(text);
}

Control* MenuClient::invitation_panel() const { return invitation_; }

// Only the newest invitation is kept: an earlier panel is scheduled for deletion and its lobby is
// overwritten. The join button reads invitation_lobby_ when it is pressed, not when the panel is
// built.
void MenuClient::_on_invitation(SteamId lobby, const std::string& inviter) {
    if (invitation_) invitation_->queue_free();
    invitation_lobby_ = lobby;
    const QSizeF size(620, 240);
    const QSizeF stage_size = stage()->size();
    // Centred on the stage: on one of 1920 x 1080 the panel would start at (650, 420).
    auto* panel = MenuSkin::panel(stage(), QRectF(QPointF((stage_size.width() - size.width()) / 2, (stage_size.height() - size.height()) / 2), size),
                                  QColor(0x0c, 0x1b, 0x26), MenuSkin::GOLD);
    panel->setObjectName("PartyInvitation");
    panel->set_z_index(INVITATION_Z);
    panel->set_mouse_filter(MouseFilter::Stop);
    invitation_ = panel;
    MenuSkin::label(panel, "ПРИГЛАШЕНИЕ В ГРУППУ", QRectF(36, 30, 548, 18), 14, MenuSkin::GOLD);
    Label* text = MenuSkin::paragraph(panel, QString::fromStdString(inviter) + " зовёт тебя на арену", QRectF(36, 60, 548, 70), 25,
                                      MenuSkin::TEXT);
    text->set_wrap(true);
    text->setObjectName("PartyInvitationText");
    // The buttons only hide the panel, which stays allocated until the next invitation replaces
    // it. The guarded pointer covers a panel that has already been deleted.
    QPointer<Control> guard(panel);
    MenuSkin::button(panel, "Присоединиться", QRectF(36, 164, 260, 48), [this, guard] {
        if (party_) party_->join_party(invitation_lobby_);
        if (guard) guard->setVisible(false);
    }, true)->setObjectName("PartyInvitationJoin");
    MenuSkin::button(panel, "Отклонить", QRectF(324, 164, 260, 48), [guard] {
        if (guard) guard->setVisible(false);
    })->setObjectName("PartyInvitationDecline");
}

// Patches the widgets in place instead of rebuilding the strip, so an open card or a hovered slot
// is not disturbed by a late picture.
void MenuClient::_on_avatar(SteamId id, int side, const SteamBytes& rgba) {
    // Only a picture of exactly side x side RGBA pixels is used; anything else is dropped.
    const QImage picture = AvatarImage::from_rgba(side, rgba);
    if (picture.isNull() || id == 0) return;
    // Stored before the widgets are searched, so the picture is kept even if none of them shows
    // this player now, and the next rebuild finds it.
    SocialAvatars::put(id, picture);
    if (tray_) tray_->set_avatar(QString::number(id), picture);
    // A null holder is accepted because the player may have no slot or row at the moment. The
    // picture is captured by reference, which is valid because fill is used only during this call.
    auto fill = [&picture](Control* holder, const char* image_name) {
        if (!holder) return;
        if (auto* image = dynamic_cast<ImageRect*>(holder->find(image_name))) image->set_image(picture);
        if (Control* unknown = holder->find("UnknownAvatar")) unknown->setVisible(false);
    };
    fill(party_strip_ ? party_strip_->find(QString("PartyMember%1").arg(id)) : nullptr, "PartyAvatar");
    if (id == local_steam_id_) {
        fill(plate_, "PlateAvatar");
        // If the party knows the local player by another id, the slot is named after that id and
        // the lookup above misses it, so it is filled here.
        const SteamId own = party_ ? party_->local_id() : local_steam_id_;
        if (own != id && party_strip_) fill(party_strip_->find(QString("PartyMember%1").arg(own)), "PartyAvatar");
    }
    fill(friends_list_ ? friends_list_->find(QString("FriendRow_%1").arg(id)) : nullptr, "FriendAvatar");
}
