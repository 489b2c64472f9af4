// The menu client's social side, part one: the person records of the social surfaces, the
// friends list with its groups, search and add buttons, opening profiles, the party actions
// asked for by the card and the profile, and the server probe.
#include <algorithm>

#include "data/game_config.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_career.h"
#include "ui/menu/menu_client.h"
#include "ui/menu/menu_notifications.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_social_card.h"
#include "ui/menu/menu_social_icon.h"
#include "ui/kit/rank_popover.h"
#include "ui/menu/server_probe.h"
#include "ui/kit/social_avatars.h"
#include "ui/menu/social_button.h"

namespace {

// In a friend row, MEMBER and PENDING win over INGAME: a friend who is both in the game and in the
// party gets the party colour.
constexpr QColor MEMBER{0x8d, 0xa6, 0x84};
constexpr QColor PENDING{0xc3, 0xa5, 0x6c};
constexpr QColor INGAME{0x8d, 0xb1, 0x82};
constexpr QColor INVITE{0x82, 0x97, 0x9e};
constexpr QColor INVITE_LIT{0xe0, 0xc5, 0x8c};
constexpr QColor NAME_LIT{0xe1, 0xd3, 0xb7};

// key is matched against what group_of returns and also keys the user's open or closed choice.
// expanded is only the default, used until such a choice is stored.
struct Group {
    const char* key;
    const char* heading;
    bool expanded;
};
// The array order is the order on screen. A key that group_of can return but that is absent here
// would leave its friends out of the list, since rows are drawn only group by group.
constexpr std::array<Group, 4> GROUPS{{
    {"ingame", "В VARNHOLT", true},
    {"online", "В СЕТИ", true},
    {"away", "ОТОШЛИ", false},
    {"offline", "НЕ В СЕТИ", false},
}};

// A status outside the named ones, the empty string included, lands in "offline", while
// presence_text reports the same status as unknown.
QString group_of(const std::string& status) {
    if (status == "ingame") return "ingame";
    if (status == "online" || status == "search" || status == "other") return "online";
    if (status == "away") return "away";
    return "offline";
}

QString presence_text(const std::string& status) {
    if (status == "ingame") return "В Varnholt";
    if (status == "other") return "В другой игре";
    if (status == "online") return "В сети";
    if (status == "away") return "Отошёл";
    if (status == "search") return "В поиске";
    if (status == "offline") return "Не в сети";
    return "Статус неизвестен";
}

}  // namespace

// Builds the full record that cards and profiles work from, in layers: the source, fresher friend
// data, the own career if it is the local player, then picture and party state. The order matters:
// presence and "available" are derived from "status", so they come after the layers that may
// change it.
Dict MenuClient::_social_player(const Dict& source) const {
    Dict player = source.is_object() ? source : Dict::object();
    const SteamId id = SocialAvatars::record_id(source);
    if (id != 0) {
        // Only id, name and status are taken over, so the source's other fields survive. A key
        // that the friend row lacks leaves the source's value in place.
        for (const Dict& row : friends_) {
            if (SocialAvatars::record_id(row) != id) continue;
            for (const char* key : {"id", "name", "status"})
                if (const Dict* value = dict::find(row, key)) player[key] = *value;
        }
    }
    const SteamId local = party_ ? party_->local_id() : local_steam_id_;
    const Dict* own = dict::find(source, "self");
    // An explicit boolean "self" in the source decides; the ids are compared only without one. The
    // test against 0 keeps a record without an id from passing as the local player while the local
    // id is 0 too.
    const bool self = own && own->is_boolean() ? own->get<bool>() : id != 0 && id == local;
    player["self"] = self;
    if (self) {
        const Dict career = MenuCareer::self_player();
        // The career may carry any key, so self, id, status and presence are written after this
        // loop and cannot be overwritten by it.
        for (const auto& [key, value] : career.items()) player[key] = value;
        player["self"] = true;
        player["id"] = local;
        player["status"] = "ingame";
        player["presence"] = "В главном меню";
    } else {
        const Dict* status = dict::find(player, "status");
        player["presence"] = presence_text(status && status->is_string() ? status->get<std::string>() : "unknown").toStdString();
    }
    // "avatar" holds the id as decimal text, not a picture, and is present only while
    // SocialAvatars has that picture. A stale value copied from the source is erased.
    const SteamId picture_id = self ? local : id;
    if (SocialAvatars::has(picture_id)) player["avatar"] = std::to_string(picture_id);
    else player.erase("avatar");

    // An open invitation outranks membership, and one without a state reads as "invited". For
    // others with neither, old "state" and "leader" values are reset, so a record kept from an
    // earlier party does not still look joined.
    const Dict* pending = party_ && id != 0 ? party_->pending_invite(id) : nullptr;
    if (pending) {
        const std::string state = dict::get_string(*pending, "state");
        player["state"] = state.empty() ? "invited" : state;
    } else if (party_ && id != 0 && party_->is_member(id)) {
        player["state"] = "joined";
    } else if (!self) {
        player.erase("state");
        player["leader"] = false;
    }
    // Without a party object the player counts as able to manage and the party as not full.
    player["can_manage"] = !party_ || party_->is_leader();
    player["party_full"] = party_ && int(party_->entries().size()) >= GameConfig::MAX_PLAYERS;
    player["available"] = dict::get_string(player, "status", "offline") != "offline";
    return player;
}

// Takes the action words that MenuSocialCard::party_button hands out; a word outside these three
// does nothing. The id comes from the record, so the record must still carry it.
void MenuClient::profile_party_action(const QString& action, const Dict& player) {
    if (!party_) return;
    const SteamId id = SocialAvatars::record_id(player);
    if (action == "invite") {
        party_->invite_friend(id, dict::get_string(player, "name"));
    } else if (action == "cancel") {
        party_->cancel_invite(id);
    } else if (action == "remove") {
        party_->remove_member(id);
    }
}

// -1 means that there is no probe to ask, so callers must not treat it as a measured time.
int MenuClient::server_latency_ms() const { return probe_ ? probe_->latency_ms() : -1; }

void MenuClient::set_probe(std::unique_ptr<ServerProbe> probe) { probe_ = std::move(probe); }

// The own record leads to a signal without data. Another person's record is resolved again, so the
// profile opens with the party state of this moment rather than that of the caller's copy.
void MenuClient::_open_player(const Dict& record) {
    _close_social_overlays();
    if (dict::get_bool(record, "self")) {
        emit profile_pressed();
    } else {
        emit player_profile_pressed(_social_player(record));
    }
}

// A stored choice wins, then the default from GROUPS; a key found in neither counts as closed.
bool MenuClient::group_expanded(const QString& group) const {
    auto it = expanded_.find(group);
    if (it != expanded_.end()) return it->second;
    for (const Group& g : GROUPS)
        if (group == g.key) return g.expanded;
    return false;
}

// Only stores the choice; the list changes on screen with the next _rebuild_friends.
void MenuClient::set_group_expanded(const QString& group, bool expanded) { expanded_[group] = expanded; }

// Replaces the rows without redrawing, so _rebuild_friends has to follow for the list to show
// them. Pointers into the old rows must not be held across this call.
void MenuClient::_reload_friends() { friends_ = SteamIdentity::list_friends(); }

// Throws the whole content away and lays it out again from friends_, friends_query_, expanded_ and
// the party. y runs down the content as the top of the next heading or row.
void MenuClient::_rebuild_friends() {
    if (!friends_list_) return;
    MenuSkin::clear(friends_list_);
    const bool ready = SteamIdentity::ensure();
    // Counts each status other than "offline", so away friends are included, and ignores the
    // search: the hint does not change while the user types.
    int online = 0;
    for (const Dict& row : friends_)
        if (dict::get_string(row, "status", "offline") != "offline") ++online;
    if (friends_hint_)
        friends_hint_->set_text(ready ? QString("%1 в сети · %2 всего").arg(online).arg(friends_.size())
                                      : QString("Steam не подключён"));
    const double w = friends_list_->size().width() - 8;
    auto* content = new Control;
    content->setObjectName("FriendsContent");
    content->set_mouse_filter(MouseFilter::Pass);
    friends_list_->add_child(content);
    if (friends_.empty()) {
        Label* empty = MenuSkin::paragraph(content, ready ? "В Steam пока нет друзей." : "Запусти Steam, чтобы увидеть друзей.",
                                           QRectF(8, 12, w - 16, 44), 13, MenuSkin::MUTED);
        empty->set_wrap(true);
        empty->setObjectName("FriendsEmpty");
        content->set_custom_minimum_size(QSizeF(w, 60));
        return;
    }
    const bool leader = !party_ || party_->is_leader();
    const QString query = friends_query_;
    double y = 0;
    for (const Group& group : GROUPS) {
        // These point into friends_ and serve this pass only; whatever outlives it, such as the
        // press handlers, takes copies.
        std::vector<const Dict*> kept;
        for (const Dict& row : friends_) {
            if (group_of(dict::get_string(row, "status")) != group.key) continue;
            if (!query.isEmpty() && !QString::fromStdString(dict::get_string(row, "name")).contains(query, Qt::CaseInsensitive))
                continue;
            kept.push_back(&row);
        }
        // A group without matches gets no heading, and the number in a heading counts matches, not
        // the whole group.
        if (kept.empty()) continue;
        // A search opens each group it finds something in, without touching expanded_, so the
        // user's own choices are back once the query is empty.
        const bool open = group_expanded(group.key) || !query.isEmpty();
        const QString heading = QString("%1%2  %3").arg(open ? "▾ " : "▸ ", group.heading).arg(kept.size());
        MenuButton* toggle = MenuSkin::button(content, heading, QRectF(0, y, w, 30), [this, key = QString(group.key)] {
            set_group_expanded(key, !group_expanded(key));
            // Not inside the button's own press: the rebuild frees it.
            FrameClock::defer(this, [this] { _rebuild_friends(); });
        }, false, true);
        toggle->setObjectName(QString("FriendGroup_%1").arg(group.key));
        TextStyle style = MenuSkin::text_style(MenuSkin::font_weight(700, 1.0), 11, MenuSkin::MUTED);
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        toggle->set_text_style(style);
        toggle->set_text_colour(Button::State::Normal, MenuSkin::MUTED);
        toggle->setFlag(QGraphicsItem::ItemIsFocusable, true);
        y += 30;
        // A closed group still takes the 30 units of its heading.
        if (!open) continue;
        for (const Dict* row : kept) {
            const SteamId id = SocialAvatars::record_id(*row);
            const std::string status = dict::get_string(*row, "status", "offline");
            // An id of 0 stands for a record without a usable id and is never looked up in the
            // party.
            const bool member = party_ && id != 0 && party_->is_member(id);
            const bool pending = party_ && id != 0 && party_->pending_invite(id);
            const bool offline = status == "offline";
            auto* line = new Control;
            line->setObjectName(QString("FriendRow_%1").arg(id));
            line->set_mouse_filter(MouseFilter::Pass);
            content->add_child(line);
            line->set_rect(QRectF(0, y, w, 48));
            MenuSkin::line(line, QRectF(0, 47, w, 1), QColor(0x3b, 0x50, 0x5b, 60));

            auto* identity = new SocialButton;
            identity->setObjectName(QString("FriendIdentity_%1").arg(id));
            line->add_child(identity);
            // The identity button ends at w - 40 and the add button starts at w - 36, so the two
            // press areas do not overlap. The name runs from 50 to w - 46, inside the identity
            // button.
            identity->set_rect(QRectF(0, 0, w - 40, 48));
            ImageRect* avatar = MenuSkin::image(identity, "", QRectF(8, 8, 32, 32), true);
            avatar->setObjectName("FriendAvatar");
            // The row does not wait for a picture: it is built with the icon, a fetch is
            // requested, and the next rebuild looks again. Without an id there is nothing to
            // request.
            if (const QImage picture = SocialAvatars::get(id); !picture.isNull()) {
                avatar->set_image(picture);
            } else {
                MenuSocialIcon::add(identity, "unknown", QRectF(12, 12, 24, 24), QColor(0x8a, 0x97, 0x9e))
                    ->setObjectName("UnknownAvatar");
                if (id != 0) SteamIdentity::request_avatar(std::int64_t(id), SteamApi::AVATAR_MEDIUM);
            }
            Label* name = MenuSkin::label(identity, QString::fromStdString(dict::get_string(*row, "name")),
                                          QRectF(50, 8, w - 96, 18), 13, MenuSkin::TEXT);
            UiKit::elide(name);
            name->setObjectName("FriendName");
            QString second = presence_text(status);
            QColor tone = status == "ingame" ? INGAME : MenuSkin::MUTED;
            // Party state replaces both the presence text and its colour, and membership is tested
            // before an open invitation.
            if (member) {
                second = "В группе";
                tone = MEMBER;
            } else if (pending) {
                second = "Приглашение отправлено";
                tone = PENDING;
            }
            MenuSkin::label(identity, second, QRectF(50, 27, w - 96, 14), 10, tone)->setObjectName("FriendPresence");
            // The label is the context object, so Qt drops the connection when the label is
            // destroyed and the captured pointer is not used after that.
            connect(identity, &Control::mouse_entered, name, [name] { name->set_colour(NAME_LIT); });
            connect(identity, &Control::mouse_exited, name, [name] { name->set_colour(MenuSkin::TEXT); });
            // A copy, because friends_ may be replaced before the press. It is resolved at the
            // press, so changes in the party since the rebuild are taken in.
            const Dict record = *row;
            connect(identity, &Button::pressed, this, [this, record] { _open_player(_social_player(record)); });

            auto* add = new SocialButton;
            add->setObjectName(QString("FriendAdd_%1").arg(id));
            line->add_child(add);
            add->set_rect(QRectF(w - 36, 9.5, 29, 29));
            const QColor colour = member ? MEMBER : (pending ? PENDING : INVITE);
            ImageRect* icon = MenuSocialIcon::add(add, member ? "check" : (pending ? "clock" : "invite"), QRectF(4.5, 4.5, 20, 20), colour);
            icon->setObjectName("FriendAddIcon");
            // Fading goes through modulate and the colour through self_modulate, so the hover
            // handlers can recolour the icon without undoing the fade. 204 of 255 is 80 percent,
            // 51 is 20 percent; member or pending is tested before offline.
            icon->set_modulate(QColor(255, 255, 255, member || pending ? 204 : (offline ? 51 : 255)));
            const bool disabled = member || pending || offline || !leader;
            add->set_disabled(disabled);
            // A disabled button gets no hover handlers, so its icon keeps the colour of its state.
            if (!disabled) {
                connect(add, &Control::mouse_entered, icon, [icon] { icon->set_self_modulate(INVITE_LIT); });
                connect(add, &Control::mouse_exited, icon, [icon, colour] { icon->set_self_modulate(colour); });
            }
            const std::string friend_name = dict::get_string(*row, "name");
            connect(add, &Button::pressed, this, [this, id, friend_name] {
                // Checked at the press, because without a party the button can still be enabled:
                // leader is then true.
                if (party_) party_->invite_friend(id, friend_name);
            });
            y += 48;
        }
    }
    // The sum of all headings and rows gives the scroll height: one open group of three friends
    // and one closed group make 30 + 3 * 48 + 30 = 204.
    content->set_custom_minimum_size(QSizeF(w, y));
}
