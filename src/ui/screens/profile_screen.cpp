/*
 * Shows one player's career by turning the held record into a complete panel. Records enter
 * through set_player, which starts afresh on the history tab, or refresh_player, which keeps tab
 * and mode; both end in refresh_view, as do tab and mode changes and a refitted stage. Since each
 * build discards the old controls, what must outlive them is held in members: the name to focus,
 * the last height and the last tab index. The Steam avatar arrives separately and is put into the
 * standing panel without a rebuild.
 */
#include "ui/screens/profile_screen.h"

#include <QEasingCurve>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "net/steam_identity.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/avatar_image.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_career.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/menu_stage.h"
#include "ui/kit/social_avatars.h"

namespace {

constexpr double HEADER = 118.0;
constexpr double HISTORY_TAB = 218.0, HEROES_TAB = 130.0;

class BleedStage : public MenuStage {
  public:
    // The flag is set before setup() is called, so it is already in place when the stage is set
    // up.
    explicit BleedStage(QGraphicsItem* parent) : MenuStage(parent) {
        full_bleed = true;
        setup();
    }
};

// The full-window shade under the panel: it takes every click so that none reaches the lobby.
class Shade : public ColorRect {
  public:
    using ColorRect::ColorRect;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
};

// A missing key and a value that is not a string both read as an empty string, which callers
// replace with their own default.
QString text_of(const Dict& player, const char* key) {
    const Dict* value = dict::find(player, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

}  // namespace

ProfileScreen::ProfileScreen(QGraphicsItem* parent) : ProfileScreenSeam(parent) {
    setObjectName("profile");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);
    stage_ = new BleedStage(this);
    auto* shade = new Shade(QColor(3, 8, 12, 190));
    shade->setObjectName("ProfileShade");
    shade->set_mouse_filter(MouseFilter::Stop);
    stage_->add_window_layer(shade);
    // Without a Steam binding steam_ stays null and local_id_ stays 0, and the own picture can
    // come only from a record.
    if (SteamIdentity::ensure() && SteamIdentity::binding()) {
        steam_ = SteamIdentity::binding();
        local_id_ = steam_->get_steam_id();
        // The signal belongs to the Steam binding, which may outlive this screen, so the handler
        // checks a guarded pointer before it touches the screen.
        QPointer<ProfileScreen> self(this);
        avatar_hook_ = steam_->avatar_loaded.connect([self](SteamId id, int side, const SteamBytes& rgba) {
            if (self) self->_on_avatar(id, side, rgba);
        });
        // Requested after the handler is connected, so that an answer cannot arrive unheard.
        SteamIdentity::request_avatar(std::int64_t(local_id_), SteamApi::AVATAR_LARGE);
    }
    connect(stage_, &MenuStage::stage_fitted, this, [this](QSizeF) {
        // A fit reported before the first build is ignored; the constructor builds the panel
        // itself at its end.
        if (built_) refresh_view();
    });
    connect(this, &QGraphicsObject::visibleChanged, this, [this] {
        if (!isVisible()) return;
        // The close button is looked up when the deferred call runs, not now, because a rebuild in
        // between would have replaced the panel and its button.
        FrameClock::defer(this, [this] {
            if (Control* close = panel_ ? panel_->find("CareerClose") : nullptr) close->setFocus();
        });
    });
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) {
        // Returning false leaves the key to other handlers, so a hidden screen does not swallow
        // Escape.
        if (event.key() != Qt::Key_Escape || !is_visible_in_tree()) return false;
        emit back_pressed();
        return true;
    });
    _player = MenuCareer::self_player();
    refresh_view(true);
}

ProfileScreen::~ProfileScreen() {
    // The stored pointer is only compared until it proves to be the current binding; if the
    // binding has changed or gone, it is not dereferenced.
    if (steam_ && steam_ == SteamIdentity::binding()) steam_->avatar_loaded.disconnect(avatar_hook_);
}

// A record counts as another player's only when "self" is present, boolean and false. An empty
// record is therefore the own profile, which is what the screen holds before any player is set and
// after a record that is not an object.
bool ProfileScreen::_is_own(const Dict& player) const {
    const Dict* self = dict::find(player, "self");
    return !self || !self->is_boolean() || self->get<bool>();
}

// Keeps the last good picture: a self record without one does not erase what an earlier record or
// Steam delivered.
void ProfileScreen::_remember_picture(const Dict& player) {
    if (!dict::get_bool(player, "self")) return;
    const QImage picture = SocialAvatars::picture(player);
    if (!picture.isNull()) local_picture_ = picture;
}

void ProfileScreen::show_self() { set_player(MenuCareer::self_player()); }

// For opening a profile: the view goes back to the unfiltered history and focus is forced to the
// close button. For new data about the profile already on show use refresh_player, which leaves
// tab, mode and focus alone.
void ProfileScreen::set_player(const Dict& player) {
    _remember_picture(player);
    _player = player.is_object() ? player : Dict::object();
    tab = "history";
    _mode = "all";
    last_tab_index_ = 0;
    refresh_view(true);
}

void ProfileScreen::refresh_player(const Dict& player) {
    _remember_picture(player);
    _player = player.is_object() ? player : Dict::object();
    refresh_view();
}

void ProfileScreen::refresh() { refresh_view(); }

void ProfileScreen::_on_avatar(SteamId id, int side, const SteamBytes& rgba) {
    // Avatars of other users come through the same signal, and 0 means that the local id was never
    // obtained.
    if (id == 0 || id != local_id_) return;
    // Only a picture of exactly side x side RGBA pixels is used; anything else is dropped.
    const QImage picture = AvatarImage::from_rgba(side, rgba);
    if (picture.isNull()) return;
    // Stored even while another player is shown, so the next build of the own profile has it. The
    // name "CareerAvatar" must match the one given in refresh_view.
    local_picture_ = picture;
    if (_is_own(_player) && panel_)
        if (auto* avatar = dynamic_cast<ImageRect*>(panel_->find("CareerAvatar"))) avatar->set_image(picture);
}

// Grows by one row height per match or hero up to the cap. An own profile with 5 rows is 310 + 255
// = 565 high and reaches 820 at exactly 10 rows; another player's would need 388 + 459 = 847 for 9
// rows and is held at 820.
double ProfileScreen::panel_height(bool own, int rows) {
    const double base = own ? OWN_BASE : OTHER_BASE;
    return std::clamp(base + ROW_HEIGHT * rows, base, MAX_HEIGHT);
}

// "presence" wins over "status", and a record with neither reads as online. The four known codes
// are translated; other text is shown as it came.
QString ProfileScreen::presence_text(const Dict& player) {
    QString text = text_of(player, "presence");
    if (text.isEmpty()) text = text_of(player, "status");
    if (text.isEmpty()) text = "В сети";
    if (text == "online") return "В сети";
    if (text == "ingame") return "В Varnholt";
    if (text == "away") return "Отошёл";
    if (text == "offline") return "Не в сети";
    return text;
}

// Expects the text made by presence_text, not the raw code: "offline" itself matches neither test
// and would come out green, as does any free text.
QColor ProfileScreen::presence_colour(const QString& text) {
    if (text.contains("не в сети", Qt::CaseInsensitive)) return QColor(0x84, 0x8e, 0x94);
    if (text.contains("отош", Qt::CaseInsensitive)) return QColor(0xd9, 0xa4, 0x4a);
    return QColor(0x4b, 0xd2, 0x7a);
}

ProfileScreen::PartyButton ProfileScreen::party_button(const Dict& player) {
    const std::string state = dict::get_string(player, "state");
    PartyButton b;
    if (state == "invited" || state == "sending") {
        b = {"Отозвать приглашение", "cancel", false, true};
    } else if (state == "joined") {
        b = {"Исключить из группы", "remove", false, true};
    } else {
        b = {"Пригласить в группу    +", "invite", true, true};
    }
    // Replaces the enabled value set above. Cancelling and removing need an id and "can_manage";
    // inviting also needs an available player and room in the party. With a full party a joined
    // player can thus still be removed, while a new one cannot be invited.
    const bool has_id = SocialAvatars::record_id(player) != 0;
    b.enabled = has_id && dict::get_bool(player, "can_manage") &&
                (b.action != "invite" || (dict::get_bool(player, "available") && !dict::get_bool(player, "party_full")));
    return b;
}

void ProfileScreen::select_tab(const QString& next) {
    if (next != "history" && next != "heroes") return;
    tab = next;
    // Set before the rebuild, which reads it to animate the height and the pill and then clears
    // it. A mode change does not set it, so there the panel takes its new height at once.
    after_tab_press_ = true;
    refresh_view();
}

void ProfileScreen::set_mode(const QString& mode) {
    _mode = mode;
    refresh_view();
}

void ProfileScreen::refresh_view(bool focus_close) {
    built_ = true;
    // 1. The focused control inside the panel, by name.
    QString focused;
    if (panel_ && scene())
        if (QGraphicsItem* item = scene()->focusItem(); item && panel_->isAncestorOf(item))
            if (auto* control = dynamic_cast<Control*>(item->toGraphicsObject())) focused = control->objectName();

    // 2. An own profile always shows the current profile.
    Dict record = _player;
    const bool own = _is_own(record);
    // The stored _player is left as it is; only the local copy is swapped for the current own
    // record.
    if (own) record = MenuCareer::self_player();
    const QImage avatar = own ? local_picture_ : SocialAvatars::picture(record);

    // 3-4. Rows and size.
    const int rows = int(tab == "heroes" ? MenuCareer::hero_rows(MenuCareer::history(record)).size()
                                         : MenuCareer::history(record, _mode).size());
    Control* stage = stage_->stage();
    const QSizeF area = stage->size();
    // Leaves at least 32 units free on each side: a stage 1280 wide gives 1216, one 1920 wide
    // gives the full 1390.
    const double width = std::min(1390.0, area.width() - 64);
    const double height = panel_height(own, rows);
    if (panel_) panel_->queue_free();
    auto* panel = MenuSkin::panel(stage, QRectF((area.width() - width) / 2, (area.height() - height) / 2, width, height),
                                  QColor(0x0a, 0x16, 0x1e, 250), QColor(0x3f, 0x52, 0x5a));
    panel->setObjectName("CareerPanel");
    panel->set_mouse_filter(MouseFilter::Stop);
    panel->set_clip_contents(true);
    // From here on lookups by name go through the new panel, so equal names in the outgoing one do
    // no harm.
    panel_ = panel;

    // 5. After a tab press the height glides from the last one.
    if (tween_) tween_->kill();
    // The panel is first put at its old height, still centred, then size and position run together
    // on the same curve, which keeps its middle still. Going from 565 to 412, it starts at 565.
    // The children below are laid out for the final height, and clipping hides what does not fit
    // yet.
    if (after_tab_press_ && last_height_ > 0 && std::abs(last_height_ - height) > 1.0) {
        panel->set_rect(QRectF((area.width() - width) / 2, (area.height() - last_height_) / 2, width, last_height_));
        tween_ = FrameClock::create_tween(panel);
        tween_->property(panel, "size", QSizeF(width, height), TWEEN_SECONDS, QEasingCurve::OutCubic);
        tween_->parallel()->property(panel, "position", QPointF((area.width() - width) / 2, (area.height() - height) / 2),
                                     TWEEN_SECONDS, QEasingCurve::OutCubic);
    }
    last_height_ = height;

    // 6. Header.
    MenuSkin::gradient(panel, QRectF(1, 1, width - 2, HEADER - 1), {QColor(0x18, 0x2a, 0x34), QColor(0x0e, 0x1c, 0x25)});
    MenuSkin::line(panel, QRectF(0, HEADER, width, 1), QColor(0x3b, 0x50, 0x5b, 110));
    MenuCareer::medal(panel, QRectF(28, 26, 59, 65), record);
    const QRectF pic(104, 25, 67, 67);
    ImageRect* picture = nullptr;
    // An own profile without a picture gets the bundled image, so it has a "CareerAvatar" for
    // _on_avatar to update later. Another player without one gets a "?" under a different name.
    if (!avatar.isNull()) {
        picture = MenuSkin::image(panel, "", pic, true);
        picture->set_image(avatar);
    } else if (own) {
        picture = MenuSkin::image(panel, "assets/avatars/player.jpg", pic, true);
    } else {
        MenuSkin::panel(panel, pic, QColor(0x0c, 0x15, 0x1b), MenuSkin::EDGE)->set_mouse_filter(MouseFilter::Ignore);
        Label* mark = MenuSkin::label(panel, "?", pic, 30, QColor(0x7d, 0x88, 0x8e));
        mark->set_alignment(Qt::AlignCenter);
        mark->setObjectName("CareerUnknownAvatar");
    }
    if (picture) picture->setObjectName("CareerAvatar");
    MenuSkin::label(panel, "ПРОФИЛЬ ИГРОКА", QRectF(192, 28, 300, 14), 10, MenuSkin::GOLD);
    QString name = text_of(record, "name");
    if (name.isEmpty()) name = "Игрок";
    // The name ends clear of the tab tray; a long one is cut with "…" before it.
    const double tray_x = width - 60 - HISTORY_TAB - HEROES_TAB - 16;
    Label* title = MenuSkin::label(panel, name, QRectF(192, 44, tray_x - 16 - 192, 38), 28);
    title->set_style(MenuSkin::text_style(MenuSkin::font_weight(500), 28, MenuSkin::TEXT));
    // Runs after the style is set, since the place of the cut depends on the font.
    UiKit::elide(title);
    title->setObjectName("CareerName");
    const QString presence = presence_text(record);
    const QColor tone = presence_colour(presence);
    MenuSkin::line(panel, QRectF(192, 89, 7, 7), tone)->setObjectName("CareerPresenceDot");
    MenuSkin::label(panel, presence, QRectF(206, 84, 400, 18), 13, tone)->setObjectName("CareerPresence");

    // 8. Tabs in a rounded tray, the pill behind the active one.
    auto* tray = new Control;
    tray->setObjectName("CareerTabs");
    tray->set_mouse_filter(MouseFilter::Pass);
    panel->add_child(tray);
    tray->set_rect(QRectF(tray_x, 36, HISTORY_TAB + HEROES_TAB + 8, 46));
    tray->set_painter([](QPainter& painter, const Control& control) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x3b, 0x50, 0x5b, 150), 1));
        painter.setBrush(QColor(0x06, 0x0f, 0x14, 200));
        painter.drawRoundedRect(control.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 23, 23);
    });
    const int index = tab == "heroes" ? 1 : 0;
    const QRectF cells[] = {QRectF(4, 4, HISTORY_TAB, 38), QRectF(4 + HISTORY_TAB, 4, HEROES_TAB, 38)};
    auto* pill = new Control;
    pill->setObjectName("CareerTabPill");
    pill->set_mouse_filter(MouseFilter::Ignore);
    // Added before the tab buttons, so that it is painted beneath their captions.
    tray->add_child(pill);
    pill->set_painter([](QPainter& painter, const Control& control) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x8a, 0x76, 0x4c), 1));
        painter.setBrush(QColor(0x2c, 0x32, 0x2c));
        painter.drawRoundedRect(control.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 19, 19);
    });
    // The new pill starts in the cell of the previous tab and slides over. Pressing the tab that
    // is already active rebuilds without a slide.
    if (after_tab_press_ && index != last_tab_index_) {
        pill->set_rect(cells[last_tab_index_]);
        Tween* slide = FrameClock::create_tween(pill);
        slide->property(pill, "position", cells[index].topLeft(), TWEEN_SECONDS, QEasingCurve::OutCubic);
        slide->parallel()->property(pill, "size", cells[index].size(), TWEEN_SECONDS, QEasingCurve::OutCubic);
    } else {
        pill->set_rect(cells[index]);
    }
    last_tab_index_ = index;
    const char* captions[] = {"ИСТОРИЯ МАТЧЕЙ", "ГЕРОИ"};
    const char* names[] = {"CareerHistoryTab", "CareerHeroesTab"};
    const char* keys[] = {"history", "heroes"};
    for (int i = 0; i < 2; ++i) {
        MenuButton* b = MenuSkin::button(tray, captions[i], cells[i], [this, key = QString(keys[i])] {
            // Not inside the button's own press: the rebuild frees it.
            FrameClock::defer(this, [this, key] { select_tab(key); });
        }, false, true);
        b->setObjectName(names[i]);
        b->setFlag(QGraphicsItem::ItemIsFocusable, true);
        const QColor colour = i == index ? QColor(0xf0, 0xe4, 0xc4) : MenuSkin::MUTED;
        TextStyle s = MenuSkin::text_style(MenuSkin::semibold(), 12, colour);
        s.alignment = Qt::AlignCenter;
        b->set_text_style(s);
        b->set_text_colour(Button::State::Normal, colour);
        // An invisible focus surface: a focused tab draws no frame of its own over the pill.
        b->set_focus_surface(std::make_shared<const Surface>(MenuSkin::box(Qt::transparent, Qt::transparent, 0)));
    }

    // 9. Close.
    MenuButton* close = MenuSkin::button(panel, "×", QRectF(width - 54, 18, 38, 38), [this] { emit back_pressed(); }, false, true);
    close->setObjectName("CareerClose");
    close->setFlag(QGraphicsItem::ItemIsFocusable, true);

    // 10. The figures, the caption and the filter.
    MenuCareer::summary(panel, QRectF(27, HEADER + 6, width - 54, 70), record);
    MenuSkin::label(panel, tab == "heroes" ? "ГЕРОИ В ПОСЛЕДНИХ МАТЧАХ" : "ПОСЛЕДНИЕ МАТЧИ", QRectF(27, 216, 400, 18), 12,
                    MenuSkin::MUTED)
        ->setObjectName("CareerCaption");
    if (tab == "history") {
        MenuCareer::filter(panel, QPointF(width - 27 - 163, 208), _mode, [this](const QString& mode) {
            FrameClock::defer(this, [this, mode] { set_mode(mode); });
        })->setObjectName("CareerModeFilter");
    }

    // 11. The table.
    MenuCareer::table(panel, QRectF(27, 252, width - 54, height - (own ? 270 : 342)), record, _mode, tab == "heroes");

    // 12. The party button of another player.
    if (!own) {
        MenuSkin::line(panel, QRectF(0, height - 68, width, 68), QColor(0x08, 0x12, 0x18, 220));
        MenuSkin::line(panel, QRectF(0, height - 68, width, 1), QColor(0x3b, 0x50, 0x5b, 90));
        const PartyButton party = party_button(_player);
        MenuButton* action = MenuSkin::button(panel, party.caption, QRectF(width - 27 - 280, height - 56, 280, 44),
                                              [this, act = party.action] { emit party_action_requested(act, _player); },
                                              party.gold);
        action->setObjectName("CareerPartyAction");
        action->setFlag(QGraphicsItem::ItemIsFocusable, true);
        if (!party.gold) action->set_text_colour(Button::State::Normal, MenuSkin::MUTED);
        action->set_disabled(!party.enabled);
    }

    // 13. Focus, once the new panel stands: by name, so that a later rebuild in the same
    // frame still finds its own control.
    after_tab_press_ = false;
    // When neither branch applies, a request left by an earlier build in the same frame stays
    // pending.
    if (focus_close) {
        pending_focus_ = "CareerClose";
        pending_forced_ = true;
    } else if (!focused.isEmpty()) {
        pending_focus_ = focused;
    }
    // After set_player and refresh_player in one frame, two of these calls are queued. The first
    // takes the pending name, clears it and focuses "CareerClose" in the newest panel; the second
    // finds an empty name and returns. A forced request is honoured even while the screen is
    // hidden, a restored one is not.
    FrameClock::defer(this, [this] {
        const QString name = pending_focus_;
        const bool forced = pending_forced_;
        pending_focus_.clear();
        pending_forced_ = false;
        Control* target = panel_ && !name.isEmpty() ? panel_->find(name) : nullptr;
        if (!target || !(target->flags() & QGraphicsItem::ItemIsFocusable)) return;
        if (forced || is_visible_in_tree()) target->setFocus();
    });
}
