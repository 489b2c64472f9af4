/*
 * Presents one person's record as a floating card and turns its buttons into signals; it changes
 * nothing in the party itself. Showing stores a copy of the record, rebuilds the contents from it,
 * places the card and only then makes it visible. What the party line and button say is worked out
 * by static functions from their arguments alone. Showing, closing, entering and leaving all raise
 * one shared counter, and a delayed hide acts only if the counter has not moved since it was
 * started.
 */
#include "ui/menu/menu_social_card.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/press_outside.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_social_icon.h"
#include "ui/kit/social_avatars.h"

namespace {

constexpr int KEY_ORDER = 170;
constexpr QColor GREEN{0x8d, 0xb1, 0x82};
constexpr QColor PENDING{0xd4, 0xb6, 0x7a};
constexpr QColor QUIET{0x82, 0x97, 0x9e};
constexpr QColor RULE{0x3b, 0x50, 0x5b, 90};

// The fallback covers a missing key and a value that is not a string; an empty string is returned
// as it is.
QString text_of(const Dict& player, const char* key, const char* fallback) {
    const Dict* value = dict::find(player, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString(fallback);
}

bool pending(const Dict& player) {
    const std::string state = dict::get_string(player, "state");
    return state == "sending" || state == "invited";
}

// Whoever already takes up a place: joined, or with an invitation under way.
bool included(const Dict& player) { return pending(player) || dict::get_string(player, "state") == "joined"; }

}  // namespace

// Shadow and gradient are made once here and survive each rebuild; the rest of the contents
// belongs to _rebuild. The card starts hidden.
MenuSocialCard::MenuSocialCard(QGraphicsItem* parent)
    : MenuPanel(MenuSkin::box(QColor(0x0b, 0x17, 0x1f, 248), QColor(0x4a, 0x5a, 0x5a)), parent) {
    setObjectName("MenuSocialCard");
    set_size(SIZE);
    set_z_index(Z);
    set_mouse_filter(MouseFilter::Stop);
    set_meta("suppress_hover_tooltips", true);
    // The soft shadow, 24 units wide and 10 down, drawn behind the panel.
    shadow_ = new Control;
    shadow_->setObjectName("CardShadow");
    shadow_->set_mouse_filter(MouseFilter::Ignore);
    shadow_->setFlag(QGraphicsItem::ItemStacksBehindParent, true);
    add_child(shadow_);
    // 14 units above and 34 below the card: the 24-unit spread moved down by 10.
    shadow_->set_rect(QRectF(-24, -14, SIZE.width() + 48, SIZE.height() + 48));
    shadow_->set_painter([](QPainter& painter, const Control& control) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // Takes the spread off again, which leaves the card's own size, 10 units lower.
        const QRectF core = control.local_rect().adjusted(24, 24, -24, -24);
        for (int i = 24; i > 0; i -= 2) {
            // The fade is squared, so the rings darken quickly towards the card: alpha is 0 at i =
            // 24, 17 at i = 12 and 58 at i = 2.
            const double fade = 1.0 - i / 24.0;
            painter.setPen(QPen(QColor(0, 0, 0, int(70 * fade * fade)), 2.0));
            painter.drawRoundedRect(core.adjusted(-i, -i, i, i), i, i);
        }
    });
    gradient_ = MenuSkin::gradient(this, QRectF(QPointF(1, 1), SIZE - QSizeF(2, 2)),
                                   {QColor(0x16, 0x28, 0x32, 240), QColor(0x0a, 0x15, 0x1c, 240)});
    gradient_->setObjectName("CardGradient");
    setVisible(false);
    // Raising the counter is enough to void a hide that is already waiting.
    connect(this, &Control::mouse_entered, this, [this] { ++counter_; });
    connect(this, &Control::mouse_exited, this, [this] { hide_later(); });
    outside_ = new PressOutside(this, [this] {
        if (is_open()) close();
    });
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) {
        // Escape is claimed only while the card is open; otherwise false is returned and the key
        // is not used here.
        if (event.key() != Qt::Key_Escape || !is_open()) return false;
        close();
        return true;
    });
}

QPointF MenuSocialCard::placement(const QRectF& anchor, QSizeF parent) {
    // The inner max keeps the upper bound from falling below 12 in a narrow parent, since
    // std::clamp is undefined with crossed bounds. In a parent 1280 wide, an anchor at 1100 gives
    // 1280 - 300 - 12 = 968.
    const double x = std::clamp(anchor.left(), 12.0, std::max(12.0, parent.width() - SIZE.width() - 12));
    // Above the anchor if there is room, otherwise below, pulled up to stay 12 from the parent's
    // lower edge. An anchor top of 600 gives 600 - 10 - 269 = 321. A top of 290 just passes the
    // test and gives 11, which the next step raises to 12.
    double y = anchor.top() > SIZE.height() + 20 ? anchor.top() - 10 - SIZE.height()
                                                 : std::min(anchor.bottom() + 10, parent.height() - SIZE.height() - 12);
    y = std::max(12.0, y);
    return {x, y};
}

// The own record is tested before any state, so it never reads as invited. "leader" counts only
// together with "self"; another member who leads gets the plain joined line.
MenuSocialCard::PartyLine MenuSocialCard::party_line(const Dict& player) {
    const bool local = dict::get_bool(player, "self");
    const std::string state = dict::get_string(player, "state");
    if (local && dict::get_bool(player, "leader")) return {"crown", "Лидер группы", "Вы"};
    if (local) return {"check", "Вы", "Вы"};
    if (state == "sending") return {"clock", "Приглашение отправляется", "Игрок ещё не присоединился"};
    if (state == "invited") return {"clock", "Приглашение отправлено", "Игрок ещё не присоединился"};
    if (state == "joined") return {"check", "В вашей группе", "Присоединился к группе"};
    return {"check", "Друг", text_of(player, "presence", "")};
}

MenuSocialCard::PartyButton MenuSocialCard::party_button(const Dict& player, bool can_manage, bool full) {
    PartyButton b;
    // Must come before included(), which is true for pending players too and would offer removal
    // instead of withdrawal.
    if (pending(player)) {
        b = {"Отозвать", "cancel", true};
    } else if (included(player)) {
        b = {"Исключить", "remove", true};
    } else {
        b = {"Пригласить", "invite", true};
    }
    const std::string status = dict::get_string(player, "status", "offline");
    // Replaces the true set above. Cancelling and removing need only the right to manage, so they
    // work in a full party and for offline players; inviting also needs a free place and a player
    // who is not offline.
    b.enabled = can_manage && (included(player) || (!full && status != "offline"));
    return b;
}

// The flags are used for this build only and not kept, so a change in the party shows after
// another call. With a null anchor the card keeps its last position.
void MenuSocialCard::show_for(Control* anchor, const Dict& player, bool can_manage, bool full) {
    ++counter_;
    anchor_ = anchor;
    player_ = player.is_object() ? player : Dict::object();
    _rebuild(can_manage, full);
    if (auto* parent = dynamic_cast<Control*>(parentItem()); parent && anchor) {
        // placement works in the parent's coordinates, so the anchor's own rectangle is mapped
        // there first.
        const QRectF rect = parent->mapRectFromItem(anchor, anchor->local_rect());
        set_position(placement(rect, parent->size()));
    }
    outside_->set_also_inside(anchor);
    setVisible(true);
}

void MenuSocialCard::hide_later() {
    // Each call takes a new number. If leaving sets 5 and the pointer returns, the counter is 6,
    // and the timer that remembers 5 does nothing.
    const int mine = ++counter_;
    FrameClock::after(HIDE_DELAY, this, [this, mine] {
        if (counter_ != mine || !scene()) return;
        // Walks up from the focused item; if the card is among its ancestors, keyboard use is
        // going on and the card stays. No new timer is started then.
        for (QGraphicsItem* focus = scene()->focusItem(); focus; focus = focus->parentItem())
            if (focus == this) return;
        close();
    });
}

// Record and anchor are left in place, so player() still returns the last person after closing.
void MenuSocialCard::close() {
    ++counter_;
    setVisible(false);
}

void MenuSocialCard::_rebuild(bool can_manage, bool full) {
    // The two children from the constructor are spared; another permanent child would have to be
    // excepted here as well.
    for (Control* child : child_controls())
        if (child != gradient_ && child != shadow_) child->queue_free();
    const bool local = dict::get_bool(player_, "self");
    const double w = SIZE.width();

    // Three steps: the loaded picture, for the local player the bundled one, for others a framed
    // "unknown" icon.
    const QImage avatar = SocialAvatars::picture(player_);
    if (!avatar.isNull()) {
        MenuSkin::image(this, "", QRectF(18, 18, 49, 49), true)->set_image(avatar);
    } else if (local) {
        MenuSkin::image(this, "assets/avatars/player.jpg", QRectF(18, 18, 49, 49), true);
    } else {
        MenuSkin::panel(this, QRectF(18, 18, 49, 49), QColor(0x10, 0x1d, 0x25), MenuSkin::EDGE)
            ->set_mouse_filter(MouseFilter::Ignore);
        MenuSocialIcon::add(this, "unknown", QRectF(28, 28, 29, 29), QColor(0x8a, 0x97, 0x9e));
    }
    Label* name = MenuSkin::label(this, text_of(player_, "name", "Игрок Steam"), QRectF(80, 18, w - 98, 44), 17);
    UiKit::elide(name, 2);
    name->setObjectName("SocialCardName");
    const bool ingame = dict::get_string(player_, "status") == "ingame";
    const QColor presence_colour = ingame ? GREEN : QUIET;
    MenuSkin::line(this, QRectF(80, 73, 6, 6), presence_colour);
    MenuSkin::label(this, text_of(player_, "presence", "Статус неизвестен"), QRectF(92, 68, w - 110, 16), 10,
                    presence_colour)
        ->setObjectName("SocialCardPresence");
    MenuSkin::line(this, QRectF(18, 92, w - 36, 1), RULE);

    const PartyLine line = party_line(player_);
    // The local player is excluded to match party_line, which ignores the state for the own
    // record.
    const QColor tone = pending(player_) && !local ? PENDING : GREEN;
    MenuSocialIcon::add(this, line.icon, QRectF(18, 104, 22, 22), tone)->setObjectName("SocialCardPartyIcon");
    MenuSkin::label(this, line.relation, QRectF(50, 102, w - 68, 18), 12, tone)->setObjectName("SocialCardRelation");
    MenuSkin::label(this, line.note, QRectF(50, 121, w - 68, 14), 10, MenuSkin::MUTED)->setObjectName("SocialCardNote");
    MenuSkin::line(this, QRectF(18, 146, w - 36, 1), RULE);

    // The rating decides whether rank data is shown at all: a record with a rank but no rating
    // still gets the unpublished line. The level is added only if present.
    if (dict::has(player_, "rating")) {
        const QString rank = text_of(player_, "rank", "Бронза");
        MenuSkin::image(this, "", QRectF(18, 156, 36, 42))->set_image(MenuSkin::rank_emblem(rank));
        MenuSkin::label(this, rank, QRectF(64, 158, w - 82, 18), 13)->setObjectName("SocialCardRank");
        QString rating = QString("%1 рейтинга").arg(dict::get_int(player_, "rating"));
        if (dict::has(player_, "level")) rating += QString(" · уровень %1").arg(dict::get_int(player_, "level"));
        MenuSkin::label(this, rating, QRectF(64, 178, w - 82, 16), 10, MenuSkin::MUTED)->setObjectName("SocialCardRating");
    } else {
        MenuSocialIcon::add(this, "unknown", QRectF(22, 162, 28, 28), QUIET);
        MenuSkin::label(this, "Ранг не опубликован", QRectF(64, 168, w - 82, 16), 12, MenuSkin::MUTED)
            ->setObjectName("SocialCardRank");
    }

    auto style = [](MenuButton* b, const QColor& colour) {
        TextStyle s = MenuSkin::text_style(MenuSkin::font(), 11, colour);
        s.alignment = Qt::AlignCenter;
        b->set_text_style(s);
        b->set_text_colour(Button::State::Normal, colour);
        b->set_text_colour(Button::State::Disabled, MenuSkin::darken(colour, 0.45));
        MenuSkin::polish_button(b, QColor(0x1c, 0x2e, 0x38), QColor(0x10, 0x1e, 0x26), MenuSkin::EDGE, 8);
        b->setFlag(QGraphicsItem::ItemIsFocusable, true);
    };
    // (300 - 36 - 8) / 2 = 128: the buttons cover 18 to 146 and 154 to 282, with equal margins.
    // Without a second button the profile takes the full 264.
    const double half = (w - 36 - 8) / 2;
    MenuButton* profile = MenuSkin::button(this, "Профиль   ↗", QRectF(18, 215, local ? w - 36 : half, 36), [this] {
        // The signal passes a reference, and a receiver may show the card again and so replace
        // player_; the copy keeps the record unchanged until all receivers are done.
        const Dict copy = player_;
        close();
        emit profile_requested(copy);
    });
    profile->setObjectName("SocialCardProfile");
    style(profile, MenuSkin::TEXT);
    // There is no party action on oneself, so the card ends with the profile button.
    if (local) return;
    const PartyButton party = party_button(player_, can_manage, full);
    // The action word is captured by value because party is gone by the time of the press.
    MenuButton* action = MenuSkin::button(this, party.caption, QRectF(18 + half + 8, 215, half, 36), [this, act = party.action] {
        const Dict copy = player_;
        close();
        emit action_requested(act, copy);
    });
    action->setObjectName("SocialCardAction");
    style(action, party.action == "remove" ? QColor(0xc4, 0x8a, 0x72) : QColor(0xe0, 0xc5, 0x8c));
    action->set_disabled(!party.enabled);
}
