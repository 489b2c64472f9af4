/*
 * Keeps a capped list of party events and notices with a set of read ids, and shows them in a
 * drop-down tray. A new event goes to the front of the list, is written to disk, reported through
 * unread_changed and drawn if the tray is open. The tray is not updated in place: a change while
 * it is open builds a whole new panel from the stored data. Opening an item marks it read and
 * closes the tray before a signal asks for the matching view. The season item is added when the
 * list is read out and is never stored with the events.
 */
#include "ui/menu/menu_notifications.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "core/config_file.h"
#include "core/paths.h"
#include "net/monotonic_clock.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/press_outside.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_social_icon.h"
#include "ui/kit/social_avatars.h"

namespace {

constexpr int KEY_ORDER = 175;
constexpr const char* SECTION = "notifications";
constexpr double HEAD = 57, GAP = 4, TOOLBAR = 42, FOOT = 16;
constexpr double EMPTY_LIST = 143, MAX_LIST = 590;
constexpr QColor PALE_GOLD{0xe6, 0xd2, 0xa0};

// The types that may enter events_, checked both for new events and for those read from disk.
// "season" is left out, so a file cannot add a second season item.
bool stored_type(const std::string& type) {
    return type == "invited" || type == "joined" || type == "removed" || type == "notice";
}

// Gives ids one text form: the number 42 and the string "42" both become "42", so they find the
// same picture in avatars_. A missing or null value becomes an empty string.
std::string as_text(const Dict* value) {
    if (!value || value->is_null()) return "";
    if (value->is_string()) return value->get<std::string>();
    return value->dump();
}

// Shared by item_height and the rows. Measuring with one style and drawing with another would make
// the row heights wrong for the wrapped text.
TextStyle item_style() {
    TextStyle style = MenuSkin::text_style(MenuSkin::font(), 14, MenuSkin::TEXT);
    style.wrap = true;
    return style;
}

}  // namespace

MenuNotifications::MenuNotifications(QGraphicsItem* parent, std::filesystem::path file)
    : Control(parent), file_(file.empty() ? Paths::user_file("notifications.cfg") : std::move(file)) {
    setObjectName("NotificationCenter");
    // This control spans the whole stage, so it must let the mouse through to the menu below; the
    // panel itself stops the mouse.
    set_mouse_filter(MouseFilter::Ignore);
    set_z_index(Z);
    wall_clock = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; };
    run_clock = [] { return monotonic::now_usec(); };
    _load();
    auto* outside = new PressOutside(this, [this] {
        if (is_open()) close();
    });
    // The opener counts as inside. Otherwise a press on it would first close the tray, and its own
    // toggle would then find the tray closed and open it again.
    outside->set_inside([this] {
        std::vector<QRectF> inside;
        if (panel_) inside.push_back(panel_->sceneBoundingRect());
        if (opener_) inside.push_back(opener_->sceneBoundingRect());
        return inside;
    });
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) {
        // Esc is claimed only when it really closes a tray in view; otherwise false leaves the key
        // to others. Closing by key also hands the focus back to the opener.
        if (event.key() != Qt::Key_Escape || !is_open() || !is_visible_in_tree()) return false;
        close(true);
        return true;
    });
    // A tray left open while the menu goes out of view closes.
    FrameClock::on_frame(this, [this](double) {
        if (open_ && !is_visible_in_tree()) close();
    });
}

void MenuNotifications::_load() {
    ConfigFile config;
    // A file that is absent or does not load leaves both the events and the read ids empty.
    if (config.load(file_) != ConfigFile::LoadStatus::Ok) return;
    const std::string text = config.get_string(SECTION, "events").value_or("[]");
    const Dict parsed = dict::parse_untrusted(text, 32);
    if (parsed.is_array()) {
        for (const Dict& event : parsed) {
            // The cap counts accepted events, so skipped entries do not use up places. The file is
            // in newest-first order, so stopping here drops the oldest.
            if (int(events_.size()) >= MAX_EVENTS) break;
            if (!event.is_object()) continue;
            const Dict* created = dict::find(event, "created");
            const Dict* player = dict::find(event, "player");
            // The pointer and type checks must come before get<double>(). Notices need a player
            // object too, since add_notice stores its message through one.
            if (!stored_type(dict::get_string(event, "type")) || !created || !created->is_number() ||
                created->get<double>() <= 0 || !player || !player->is_object())
                continue;
            events_.push_back(event);
        }
    }
    if (const Dict* read = config.value(SECTION, "read"); read && read->is_array())
        for (const Dict& id : *read)
            if (id.is_string()) read_.insert(id.get<std::string>());
}

// Writes the whole state anew at each call. Events go in as one JSON text, which _load parses
// back, while the read ids are stored as an array value; the two methods must agree on both forms.
void MenuNotifications::_save() const {
    ConfigFile config;
    config.set_value(SECTION, "events", events_.dump());
    Dict read = Dict::array();
    for (const std::string& id : read_) read.push_back(id);
    config.set_value(SECTION, "read", read);
    // A failed write keeps the events for this run; the file codec has said why.
    config.save(file_);
}

// Its fixed id lets the read mark survive restarts through read_. The ready-made "date" is shown
// in place of "created", so the 0 is never formatted as a day.
Dict MenuNotifications::season_item() {
    return Dict{{"id", SEASON_ID},
                {"type", "season"},
                {"text", "Рейтинговый сезон «Восхождение»"},
                {"date", "СЕЗОН 1"},
                {"created", 0}};
}

Dict MenuNotifications::all_events() const {
    Dict all = events_;
    all.push_back(season_item());
    return all;
}

// The season item counts as well: with no events and nothing read the result is 1, not 0.
int MenuNotifications::unread_count() const {
    int count = 0;
    for (const Dict& item : all_events())
        if (!is_read(dict::get_string(item, "id"))) ++count;
    return count;
}

// Copies a reduced record of the player into the event, so that the row and a later
// player_requested work from stored data. Unknown types are dropped before anything changes.
void MenuNotifications::add_party_event(const QString& type, const Dict& player) {
    const std::string kind = type.toStdString();
    if (!stored_type(kind)) return;
    Dict person = Dict::object();
    person["id"] = as_text(dict::find(player, "id"));
    std::string name = dict::get_string(player, "name");
    if (name.empty()) name = dict::get_string(player, "nickname");
    if (name.empty()) name = "Игрок";
    person["name"] = name;
    person["state"] = as_text(dict::find(player, "state"));
    person["presence"] = as_text(dict::find(player, "presence"));
    // Absent fields stay absent, and nested objects are left out of the saved record.
    for (const char* key : {"rating", "rank", "level", "status", "online", "game"})
        if (const Dict* value = dict::find(player, key); value && !value->is_object()) person[key] = *value;
    const std::string id_text = person["id"].get<std::string>();
    // Pictures live in memory for this run and are not saved. After a restart a stored event shows
    // the placeholder icon until a picture for its id arrives.
    if (const QImage picture = SocialAvatars::picture(player); !picture.isNull())
        avatars_[QString::fromStdString(id_text)] = picture;

    const QString n = QString::fromStdString(name);
    QString text;
    if (kind == "invited") {
        text = "Приглашение отправлено: " + n;
    } else if (kind == "joined") {
        text = n + " присоединился к группе";
    } else if (kind == "removed") {
        // "removed" covers two cases, told apart by the player's state: "invited" or "sending"
        // means the invitation was withdrawn, and anything else means the player had been in the
        // group.
        const std::string state = person["state"].get<std::string>();
        text = state == "invited" || state == "sending" ? "Приглашение отменено: " + n : n + " покинул группу";
    } else {
        text = n;
    }
    // The clock part separates repeated events of one player: "party:joined:42:1500000" and
    // "party:joined:42:9000000" are read and opened independently.
    Dict event{{"id", "party:" + kind + ":" + id_text + ":" + std::to_string(run_clock())},
               {"type", kind},
               {"text", text.toStdString()},
               {"player", person},
               {"created", wall_clock()}};
    // Inserting at the front keeps the newest first, which the trimming relies on: with 39 stored,
    // the new one makes 40 and the last, oldest one goes.
    events_.insert(events_.begin(), std::move(event));
    while (int(events_.size()) > MAX_EVENTS) events_.erase(events_.end() - 1);
    _save();
    emit unread_changed(unread_count());
    _redraw_if_open();
}

// The message travels as the "name", which the notice branch uses unchanged as the item's text. A
// blank message is refused here, since an empty name would be replaced by the default player name.
void MenuNotifications::add_notice(const QString& message) {
    if (message.trimmed().isEmpty()) return;
    add_party_event("notice", Dict{{"name", message.toStdString()}});
}

void MenuNotifications::set_avatar(const QString& id, const QImage& texture) {
    // A null image is ignored, so a picture already held for the id stays.
    if (texture.isNull()) return;
    avatars_[id] = texture;
    _redraw_if_open();
}

// open_ turns false as soon as closing starts, while the panel is still fading. A toggle during
// the fade therefore opens the tray again.
bool MenuNotifications::is_open() const { return panel_ && open_ && panel_->isVisible(); }

void MenuNotifications::toggle_for(Control* anchor) {
    if (is_open()) {
        close();
        return;
    }
    opener_ = anchor;
    // The anchor's rectangle is mapped into this control's coordinates, in which the panel is
    // placed. Without an anchor the empty rectangle puts the opener's edges at 0.
    toggle_at(anchor ? mapRectFromItem(anchor, anchor->local_rect()) : QRectF());
}

void MenuNotifications::toggle_at(const QRectF& rect) {
    if (is_open()) {
        close();
        return;
    }
    opener_rect_ = rect;
    // Each opening starts with the full list, whatever filter was chosen before.
    filter_ = "all";
    open_ = true;
    _build_panel();
    const QPointF place = panel_->position();
    panel_->set_modulate(QColor(255, 255, 255, 0));
    panel_->set_position(place - QPointF(0, 8));
    if (tween_) tween_->kill();
    tween_ = FrameClock::create_tween(panel_);
    tween_->property(panel_, "modulate", QColor(255, 255, 255, 255), 0.16);
    tween_->parallel()->property(panel_, "position", place, 0.18, QEasingCurve::InOutSine);
}

// Fades the panel out and hides it afterwards; the panel object stays until the next build
// replaces it. Calling this again during the fade does not restart the animation.
void MenuNotifications::close(bool restore_focus) {
    if (!panel_) return;
    const bool was_open = open_;
    open_ = false;
    if (restore_focus && opener_ && (opener_->flags() & QGraphicsItem::ItemIsFocusable)) opener_->setFocus();
    if (!was_open) return;
    Control* panel = panel_;
    if (tween_) tween_->kill();
    tween_ = FrameClock::create_tween(panel);
    tween_->property(panel, "modulate", QColor(255, 255, 255, 0), 0.12);
    tween_->parallel()->property(panel, "position", panel->position() - QPointF(0, 8), 0.12, QEasingCurve::InOutSine);
    tween_->callback([this, panel] {
        // If the tray was reopened meanwhile, panel_ is a newer panel or open_ is true, and this
        // late callback must not hide anything.
        if (panel == panel_ && !open_) panel->setVisible(false);
    });
}

void MenuNotifications::mark_all_read() {
    // Covers the season item and items hidden by the filter, which is why 0 can be sent without
    // counting.
    for (const Dict& item : all_events()) read_.insert(dict::get_string(item, "id"));
    _save();
    emit unread_changed(0);
    _redraw_if_open();
}

void MenuNotifications::set_filter(const QString& filter) {
    // Any value other than "unread" falls back to "all", so filter_ holds one of two values.
    filter_ = filter == "unread" ? filter : QString("all");
    _redraw_if_open();
}

void MenuNotifications::open_item(const std::string& id) {
    Dict item;
    for (const Dict& candidate : all_events())
        if (dict::get_string(candidate, "id") == id) item = candidate;
    // An unknown id leaves item null and ends here, before the read set, the file or the tray is
    // touched.
    if (item.is_null()) return;
    read_.insert(id);
    _save();
    emit unread_changed(unread_count());
    // The item is a copy, so its type and player remain usable below after the tray starts
    // closing. A notice leads nowhere: it is just marked read.
    close();
    const std::string type = dict::get_string(item, "type");
    if (type == "season") {
        emit season_requested();
    } else if (type != "notice") {
        emit player_requested(dict::get_object(item, "player"));
    }
}

void MenuNotifications::_redraw_if_open() {
    // A closed tray needs no work, because toggle_at builds it afresh from the current data.
    if (is_open()) _build_panel();
}

Dict MenuNotifications::_listed() const {
    Dict listed = Dict::array();
    for (const Dict& item : all_events())
        if (filter_ != "unread" || !is_read(dict::get_string(item, "id"))) listed.push_back(item);
    return listed;
}

QString MenuNotifications::date_text(double created) {
    // 10800 seconds are three hours, added by hand and formatted as UTC so that the computer's
    // time zone has no effect. A creation time of 21:00 UTC or later shows the next day.
    const auto shifted = QDateTime::fromSecsSinceEpoch(std::int64_t(std::floor(created)) + 10800, Qt::UTC);
    return shifted.toString("dd.MM.yyyy");
}

double MenuNotifications::item_height(const QString& text) {
    const TextStyle style = item_style();
    // At least one line is counted, so empty text still has a valid height. One line measuring 20
    // gives 20 + 4 + 43 = 67, raised to 73; three lines measuring 60 give 60 + 12 + 43 = 115.
    const int lines = std::max<int>(1, int(TextPainter::lines(text, style, TEXT_WIDTH).size()));
    const double wrapped = TextPainter::measure(text, style, TEXT_WIDTH).height();
    return std::max(73.0, wrapped + 4.0 * lines + 43.0);
}

void MenuNotifications::_build_panel() {
    QPointF keep;
    const bool had = panel_ != nullptr;
    if (panel_) {
        keep = panel_->position();
        // The old panel may hold the very button whose press is being handled, since the filter
        // and mark-all buttons lead here.
        panel_->queue_free();
    }
    const Dict listed = _listed();
    double list_h = 0;
    std::vector<double> heights;
    for (const Dict& item : listed) {
        heights.push_back(item_height(QString::fromStdString(dict::get_string(item, "text"))));
        list_h += heights.back();
    }
    if (listed.empty()) list_h = EMPTY_LIST;
    const QSizeF area = size();
    const double space = std::max(180.0, area.height() - opener_rect_.bottom() - 14);
    // The list takes its full height unless 590 or the room below the opener is less. With 326
    // units of space it gets at most 326 - 173 = 153, and the panel is then 119 + 153 = 272 high.
    const double visible = std::max(0.0, std::min({list_h, MAX_LIST, space - 131 - 42}));
    const double height = HEAD + GAP + TOOLBAR + visible + FOOT;
    // Aligns the panel's right edge with the opener's, 12 units or more from the sides. In a 1920
    // wide area an opener ending at 1910 asks for 1534 and gets 1532. The inner max keeps the
    // upper bound from falling below 12, which std::clamp requires.
    const double left = std::clamp(opener_rect_.right() - WIDTH, 12.0, std::max(12.0, area.width() - WIDTH - 12));

    auto* panel = MenuSkin::panel(this, QRectF(left, opener_rect_.bottom() + 1, WIDTH, height), QColor(0x0a, 0x15, 0x1c, 250),
                                  QColor(0x3f, 0x52, 0x5a));
    panel_ = panel;
    panel->setObjectName("NotificationsTray");
    panel->set_mouse_filter(MouseFilter::Stop);
    if (had && open_ && !(tween_ && tween_->is_running())) panel->set_position(keep);
    MenuSkin::line(panel, QRectF(1, 1, WIDTH - 2, 1), QColor(0x6a, 0x7e, 0x86, 160));

    Label* heading = MenuSkin::label(panel, "УВЕДОМЛЕНИЯ", QRectF(0, 18, WIDTH, 22), 15, MenuSkin::TEXT);
    TextStyle hs = MenuSkin::text_style(MenuSkin::font_weight(500, 2.0), 15, MenuSkin::TEXT);
    hs.alignment = Qt::AlignHCenter | Qt::AlignTop;
    heading->set_style(hs);
    MenuButton* cross = MenuSkin::button(panel, "×", QRectF(WIDTH - 46, 10, 36, 36), [this] { close(true); }, false, true);
    cross->setObjectName("NotificationsClose");

    const double bar = HEAD + GAP;
    auto tool = [&](const QString& text, const QRectF& rect, const QString& name, bool active, std::function<void()> action) {
        MenuButton* b = MenuSkin::button(panel, text, rect, std::move(action), false, !active);
        TextStyle s = MenuSkin::text_style(MenuSkin::font(), 10, active ? PALE_GOLD : MenuSkin::MUTED);
        s.alignment = Qt::AlignCenter;
        b->set_text_style(s);
        b->set_text_colour(Button::State::Normal, active ? PALE_GOLD : MenuSkin::MUTED);
        if (active) b->set_surface(Button::State::Normal, std::make_shared<const Surface>(MenuSkin::box(QColor(0x2a, 0x36, 0x3a), QColor(0x4a, 0x5a, 0x5a))));
        b->setFlag(QGraphicsItem::ItemIsFocusable, true);
        b->setObjectName(name);
        return b;
    };
    tool("Все", QRectF(16, bar + 6, 54, 28), "NotificationsAll", filter_ == "all", [this] { set_filter("all"); });
    tool("Непрочитанные", QRectF(74, bar + 6, 118, 28), "NotificationsUnread", filter_ == "unread",
         [this] { set_filter("unread"); });
    MenuButton* all_read = tool("Прочитать все", QRectF(WIDTH - 16 - 112, bar + 6, 112, 28), "NotificationsMarkAll", false,
                                [this] { mark_all_read(); });
    // Uses the count over the whole list, not the filtered one, so the button has the same state
    // under both filters.
    all_read->set_disabled(unread_count() == 0);

    ScrollContainer* list = MenuSkin::scroll(panel, QRectF(16, HEAD + GAP + TOOLBAR, 344, visible));
    list->setObjectName("NotificationsList");
    list->set_scroll_enabled(false, true);
    auto* content = new Control;
    content->set_mouse_filter(MouseFilter::Pass);
    list->add_child(content);
    // The content has the full list height while the container shows only the visible part; the
    // difference is what scrolls.
    content->set_custom_minimum_size(QSizeF(344, list_h));
    if (listed.empty()) {
        const bool unread = filter_ == "unread";
        MenuSkin::glyph(content, "bell", QRectF(344 / 2.0 - 16, 22, 32, 32), MenuSkin::MUTED);
        Label* title = MenuSkin::label(content, unread ? "Всё прочитано" : "Пока тихо", QRectF(0, 66, 344, 22), 15);
        title->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        title->setObjectName("NotificationsEmptyTitle");
        Label* note = MenuSkin::label(content, unread ? "Новых уведомлений нет." : "События игры и приглашения появятся здесь.",
                                      QRectF(0, 94, 344, 18), 11, MenuSkin::MUTED);
        note->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    double y = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        const Dict& item = listed[i];
        const std::string id = dict::get_string(item, "id");
        const std::string type = dict::get_string(item, "type");
        const bool unread = !is_read(id);
        const double h = heights[i];
        // The id is captured by value because listed is gone once this method returns. heights
        // runs parallel to listed, so both are read with the same index.
        MenuButton* row = MenuSkin::button(content, "", QRectF(0, y, 344, h), [this, id] { open_item(id); }, false, true);
        row->setObjectName(QString("NotificationItem_%1").arg(i));
        row->setFlag(QGraphicsItem::ItemIsFocusable, true);
        const QColor fill = unread ? QColor(0x16, 0x24, 0x2c) : QColor(0x0c, 0x17, 0x1e);
        row->set_surface(Button::State::Normal, std::make_shared<const Surface>(MenuSkin::box(fill, Qt::transparent, 0)));
        row->set_surface(Button::State::Hover,
                         std::make_shared<const Surface>(MenuSkin::box(MenuSkin::lighten(fill, 0.08), Qt::transparent, 0)));
        if (unread) MenuSkin::line(row, QRectF(0, 0, 3, h), MenuSkin::GOLD)->setObjectName("NotificationUnreadBar");
        MenuSkin::line(row, QRectF(0, h - 1, 344, 1), QColor(3, 8, 11, 220));
        const QRectF pic(14, (h - 32) / 2, 32, 32);
        if (type == "season") {
            MenuSkin::image(row, "", pic)->set_image(MenuSkin::rank_emblem("Бронза"));
        } else if (type == "notice") {
            MenuSkin::glyph(row, "bell", pic, MenuSkin::GOLD);
        } else {
            // Looks up the same text id under which add_party_event filed the picture.
            const QString person = QString::fromStdString(dict::get_string(dict::get_object(item, "player"), "id"));
            auto it = avatars_.find(person);
            if (it != avatars_.end()) {
                MenuSkin::image(row, "", pic, true)->set_image(it->second);
            } else {
                MenuSocialIcon::add(row, "unknown", pic.adjusted(3, 3, -3, -3));
            }
        }
        const QString text = QString::fromStdString(dict::get_string(item, "text"));
        Label* label = MenuSkin::label(row, text, QRectF(60, 12, TEXT_WIDTH, h - 40), 14, unread ? MenuSkin::TEXT : MenuSkin::MUTED);
        // Starts from the measured style and changes only the colour, which does not affect
        // wrapping.
        label->set_style([&] {
            TextStyle s = item_style();
            s.color = unread ? QColor(0xee, 0xe6, 0xd6) : MenuSkin::MUTED;
            return s;
        }());
        label->setObjectName("NotificationText");
        const std::string date = dict::get_string(item, "date");
        const QString when = date.empty() ? date_text(dict::get_float(item, "created")) : QString::fromStdString(date);
        MenuSkin::label(row, when, QRectF(60, h - 24, 160, 14), 10, MenuSkin::MUTED)->setObjectName("NotificationDate");
        // The arrow marks items whose opening leads to another view, matching the signals sent by
        // open_item.
        if (type != "notice") MenuSkin::label(row, "↗", QRectF(344 - 28, h - 28, 18, 18), 13, MenuSkin::GOLD)->setObjectName("NotificationArrow");
        y += h;
    }
}
