// The play drawer's two overlays: the custom lobby's settings, which change nothing before
// "Сохранить", and the lobby's room with eight seats from the Steam party.
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <array>

#include "app_core/profile_store.h"
#include "net/steam_party.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/spin_field.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/menu_stage.h"
#include "ui/screens/play_popup.h"
#include "ui/screens/play_popup_parts.h"

namespace {

// The rows of the settings overlay sit at fixed offsets made for this width: fields run from 360
// to 926 and the two columns span 34..472 and 488..926, leaving 34 on each side. Only the cross,
// the rules and the footer buttons follow the constant, so a new width means moving the rows by
// hand.
constexpr QSizeF SETTINGS_SIZE{960.0, 790.0};
constexpr QSizeF ROOM_SIZE{820.0, 540.0};
constexpr QColor BOX{0x0f, 0x1d, 0x26};
constexpr QColor BOX_EDGE{0x24, 0x37, 0x42};

// Shared by the overlay's check boxes, so that they look the same; the sheet tells checked from
// unchecked by the indicator's fill and border alone.
QString check_sheet() {
    return "QCheckBox { color: #d5dedc; spacing: 10px; background: transparent; }"
           "QCheckBox::indicator { width: 16px; height: 16px; border: 1px solid #56707c; "
           "border-radius: 3px; background: #0a1720; }"
           "QCheckBox::indicator:checked { border: 1px solid #ccb57e; background: #ccb57e; }";
}

// The rectangle is in the parent's coordinates, so callers that pass a box give offsets inside
// that box. The returned pointer is what _save_lobby later reads the state from.
CheckField* check(Control* parent, const QString& text, const QRectF& rect, bool checked) {
    auto* field = new CheckField(text);
    field->set_style_sheet(check_sheet());
    field->check_box()->setFont(MenuSkin::at_px(MenuSkin::font(), 15));
    field->set_checked(checked);
    parent->add_child(field);
    field->set_rect(rect);
    return field;
}

Label* caption(Control* parent, const QString& text, const QRectF& rect) {
    Label* label = MenuSkin::label(parent, text, rect, 15, MenuSkin::TEXT);
    label->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The title takes 14..32 from the top, which is why callers start their first row at 44. Children
// added to the returned panel are placed relative to it.
Control* box(Control* parent, const QString& title, const QRectF& rect) {
    auto* panel = MenuSkin::panel(parent, rect, BOX, BOX_EDGE);
    panel->set_mouse_filter(Control::MouseFilter::Pass);
    MenuSkin::label(panel, title, QRectF(18, 14, rect.width() - 36, 18), 13, MenuSkin::GOLD);
    return panel;
}

// `width` is the width of the panel that holds the button: the 44-unit square starts 68 before the
// right edge, so 24 stay free. For the 820-wide room it covers 752..796.
MenuButton* cross(Control* parent, double width, std::function<void()> action) {
    MenuButton* close = MenuSkin::button(parent, "×", QRectF(width - 68, 22, 44, 44), std::move(action), false, true);
    // Edits the button's present style and sets it back, so that only the size of the glyph
    // changes.
    TextStyle style = close->text_style();
    style.pixel_size = 30;
    close->set_text_style(style);
    return close;
}

}  // namespace

// Makes a layer over the whole stage and a centred panel inside it. The layer is returned and the
// panel comes back through `panel`; callers keep both, but free only the layer, since the panel is
// its child. Needs stage_ to exist.
Control* PlayPopup::_overlay(const QString& name, const QColor& tone, QSizeF panel_size, Control** panel) {
    auto* layer = new play_popup::PressArea({});
    layer->setObjectName(name);
    // The tone is captured by value because the painter runs long after this call, when the
    // caller's temporary colour is gone.
    layer->set_painter([tone](QPainter& painter, const Control& control) { painter.fillRect(control.local_rect(), tone); });
    layer->set_z_index(50);
    stage_->stage()->add_child(layer);
    layer->set_rect(QRectF(QPointF(0, 0), logical_));
    // Centres the panel in the logical size: at 1920x1080 the 960x790 settings panel starts at
    // (480, 145).
    auto* inner = MenuSkin::panel(layer, QRectF(QPointF((logical_.width() - panel_size.width()) / 2.0,
                                                         (logical_.height() - panel_size.height()) / 2.0),
                                                 panel_size),
                                  QColor(0x0c, 0x19, 0x22), QColor(0x33, 0x47, 0x52));
    inner->set_mouse_filter(MouseFilter::Stop);
    *panel = inner;
    return layer;
}

// Runs from buttons inside the overlay itself, so the layer is queued for deletion rather than
// deleted under the running handler. Clearing settings_ at once makes a second call a no-op and
// lets a new overlay be built straight away. The field pointers are not cleared: they may be used
// only while settings_ is set.
void PlayPopup::_close_settings() {
    if (!settings_) return;
    settings_->queue_free();
    settings_ = nullptr;
    settings_panel_ = nullptr;
}

// Same order as for the settings: queue the layer, then forget both pointers, so a repeated call
// does nothing.
void PlayPopup::_close_room() {
    if (!room_) return;
    room_->queue_free();
    room_ = nullptr;
    room_panel_ = nullptr;
}

void PlayPopup::_drop_overlays() {
    _close_settings();
    _close_room();
}

// --- lobby settings ----------------------------------------------------------------------------

void PlayPopup::_open_lobby_settings() {
    // Keeps at most one settings overlay. Reopening drops unsaved edits, because the new fields
    // are filled from the stored choices.
    _close_settings();
    settings_ = _overlay("LobbySettingsOverlay", QColor(3, 8, 12, 224), SETTINGS_SIZE, &settings_panel_);
    Control* panel = settings_panel_;
    const double w = SETTINGS_SIZE.width();

    MenuSkin::label(panel, "СВОЯ АРЕНА", QRectF(34, 28, 300, 18), 13, MenuSkin::GOLD);
    MenuSkin::label(panel, "Настройки лобби", QRectF(32, 48, 500, 40), 30, MenuSkin::TEXT, true);
    cross(panel, w, [this] { _close_settings(); })->setObjectName("LobbySettingsClose");
    MenuSkin::line(panel, QRectF(0, 100, w, 1), MenuSkin::EDGE);

    MenuSkin::label(panel, "ОСНОВНЫЕ НАСТРОЙКИ", QRectF(34, 120, 400, 18), 13, MenuSkin::MUTED);
    caption(panel, "Название лобби", QRectF(34, 150, 300, 40));
    // The empty last argument, here and in the lists below, means no change handler: edits stay in
    // the controls until _save_lobby reads them.
    name_field_ = MenuSkin::search(panel, "Название лобби", QRectF(360, 150, 566, 40), {});
    name_field_->setObjectName("LobbyNameField");
    name_field_->set_text(lobby_name);
    name_field_->set_max_length(48);
    caption(panel, "Формат игры", QRectF(34, 198, 300, 40));
    // The order of the entries is a contract with _save_lobby, which takes index 1 as "turbo" and
    // anything else as "casual".
    format_field_ = MenuSkin::option(panel, {"Обычная", "Turbo"}, QRectF(360, 198, 566, 40), format == "turbo" ? 1 : 0, {});
    format_field_->setObjectName("LobbyFormatField");
    caption(panel, "Доступ", QRectF(34, 246, 300, 40));
    // `access` is itself the index in this list, so reordering the entries would change the
    // meaning of the stored value.
    access_field_ = MenuSkin::option(panel, {"Только друзья Steam", "По приглашению"}, QRectF(360, 246, 566, 40), access, {});
    access_field_->setObjectName("LobbyAccessField");
    MenuSkin::paragraph(panel, "Приглашения и состав игроков синхронизируются через Steam-группу.",
                        QRectF(34, 296, 892, 22));

    MenuSkin::label(panel, "РАСШИРЕННЫЕ НАСТРОЙКИ", QRectF(34, 340, 400, 18), 13, MenuSkin::MUTED);
    Control* match = box(panel, "МАТЧ", QRectF(34, 370, 438, 142));
    caption(match, "Стартовое золото", QRectF(18, 44, 190, 40));
    gold_field_ = new SpinField;
    gold_field_->setObjectName("LobbyGoldField");
    gold_field_->set_decimals(0);
    // The range goes before the value: a Qt double spin box clamps to its current range, which
    // ends at 99.99 by default, so a starting gold of 300 set first would be cut.
    gold_field_->set_range(0, 9999);
    gold_field_->set_step(1);
    gold_field_->set_value(starting_gold);
    gold_field_->set_style_sheet("QDoubleSpinBox { background: #0a1720; border: 1px solid #3b505b; color: #d5dedc; "
                                 "padding: 0px 8px; }");
    gold_field_->spin_box()->setFont(MenuSkin::at_px(MenuSkin::font(), 15));
    match->add_child(gold_field_);
    gold_field_->set_rect(QRectF(214, 44, 206, 40));
    caption(match, "Стили матча", QRectF(18, 90, 190, 40));
    styles_field_ = MenuSkin::option(match, {"8 случайных стилей", "Все 13 стилей"}, QRectF(214, 90, 206, 40),
                                     all_styles ? 1 : 0, {});
    styles_field_->setObjectName("LobbyStylesField");

    Control* bots = box(panel, "БОТЫ", QRectF(34, 524, 438, 142));
    bots_field_ = check(bots, "Боты в свободных слотах", QRectF(18, 44, 400, 40), fill_bots);
    bots_field_->setObjectName("LobbyBotsField");
    caption(bots, "Сложность", QRectF(18, 90, 190, 40));
    // Turns the stored word into a list index, with any unknown word falling to 1, "normal". The
    // `levels` table in _save_lobby is the reverse and must keep the same order.
    const int level = difficulty == "easy" ? 0 : difficulty == "hard" ? 2 : 1;
    difficulty_field_ = MenuSkin::option(bots, {"Лёгкие", "Обычные", "Сложные"}, QRectF(214, 90, 206, 40), level, {});
    difficulty_field_->setObjectName("LobbyDifficultyField");

    // As tall as the two boxes on the left with their 12-unit gap (142 + 12 + 142 = 296), so both
    // columns end at 666.
    Control* rules = box(panel, "ПРАВИЛА", QRectF(488, 370, 438, 296));
    manual_field_ = check(rules, "Ручной запуск раундов", QRectF(18, 44, 400, 40), manual_rounds);
    manual_field_->setObjectName("LobbyManualField");
    reroll_field_ = check(rules, "Бесплатный реролл", QRectF(18, 90, 400, 40), free_reroll);
    reroll_field_->setObjectName("LobbyRerollField");
    infinite_field_ = check(rules, "Бесконечное золото", QRectF(18, 136, 400, 40), infinite_gold);
    infinite_field_->setObjectName("LobbyInfiniteField");

    MenuSkin::line(panel, QRectF(0, SETTINGS_SIZE.height() - 96, w, 1), MenuSkin::EDGE);
    MenuButton* save = MenuSkin::button(panel, "Сохранить", QRectF(w - 34 - 190, SETTINGS_SIZE.height() - 74, 190, 50),
                                        [this] { _save_lobby(); }, true);
    save->setObjectName("LobbySave");
    MenuButton* cancel = MenuSkin::button(panel, "Отмена", QRectF(w - 34 - 190 - 16 - 160, SETTINGS_SIZE.height() - 74, 160, 50),
                                          [this] { _close_settings(); });
    cancel->setObjectName("LobbyCancel");
}

// Copies the controls into the drawer's choices. Without an open overlay it returns early, since
// the field pointers mean nothing then.
void PlayPopup::_save_lobby() {
    if (!settings_) return;
    // A name made only of spaces becomes empty after trimming and is replaced by the default one.
    const QString name = name_field_->text().trimmed();
    lobby_name = name.isEmpty() ? _default_lobby_name() : name;
    format = format_field_->selected() == 1 ? "turbo" : "casual";
    // Rounds to the nearest whole number before clamping, so 299.6 gives 300 instead of being cut
    // to 299.
    starting_gold = std::clamp(int(std::lround(gold_field_->value())), 0, 9999);
    all_styles = styles_field_->selected() == 1;
    manual_rounds = manual_field_->is_checked();
    free_reroll = reroll_field_->is_checked();
    infinite_gold = infinite_field_->is_checked();
    fill_bots = bots_field_->is_checked();
    static const char* const levels[] = {"easy", "normal", "hard"};
    // The clamp keeps the index inside the table: a list with nothing selected (-1) would give
    // "easy".
    difficulty = levels[std::clamp(difficulty_field_->selected(), 0, 2)];
    access = std::clamp(access_field_->selected(), 0, 1);
    // Closing comes after the last field is read, and the category is selected after that, when
    // the choices already hold their new values.
    _close_settings();
    _select("Лобби");
}

// --- room --------------------------------------------------------------------------------------

void PlayPopup::_show_room() {
    // Seats and labels show the values of this moment; calling again replaces the overlay with one
    // built from the current ones.
    _close_room();
    room_ = _overlay("RoomOverlay", QColor(3, 8, 12, 217), ROOM_SIZE, &room_panel_);
    Control* panel = room_panel_;
    const double w = ROOM_SIZE.width();

    MenuSkin::label(panel, "ЛОББИ", QRectF(34, 28, 300, 18), 13, MenuSkin::GOLD);
    // Ends at 732, short of the cross at 752; longer names are elided.
    Label* room_name = MenuSkin::label(panel, lobby_name, QRectF(32, 48, w - 120, 44), 32, MenuSkin::TEXT, true);
    UiKit::elide(room_name);
    room_name->setObjectName("RoomName");
    cross(panel, w, [this] { _close_room(); })->setObjectName("RoomClose");
    MenuSkin::label(panel, QString("%1 · %2 золота · %3")
                               .arg(format == "turbo" ? "Turbo" : "Обычная")
                               .arg(starting_gold)
                               .arg(all_styles ? "13 стилей" : "8 случайных стилей"),
                    QRectF(34, 98, w - 68, 20), 15, MenuSkin::MUTED)
        ->setObjectName("RoomSummary");

    // The people: the party's entries, or the local player alone.
    Dict people = Dict::array();
    if (party) {
        people = party->entries();
    } else {
        // Uses the same keys as the party's entries, so the seat loop needs no special case: the
        // lone player counts as joined and is shown as "Хост".
        people.push_back(Dict{{"name", ProfileStore::display_name}, {"state", "joined"}, {"self", true}});
    }
    // People who are invited but have not joined take a seat below, yet do not count towards the
    // two players needed to start.
    int joined = 0;
    for (const Dict& person : people)
        if (dict::get_string(person, "state") == "joined") ++joined;

    const double seat_w = (w - 68 - 16) / 2.0;
    for (int i = 0; i < 8; ++i) {
        // Fills row by row, two seats across. Each seat is (820 - 68 - 16) / 2 = 368 wide, so i =
        // 5 lands in the right column of the third row, at (418, 278).
        const QRectF rect(34 + (i % 2) * (seat_w + 16), 138 + (i / 2) * 70, seat_w, 60);
        auto* seat = MenuSkin::panel(panel, rect, BOX, BOX_EDGE);
        seat->setObjectName(QString("Seat_%1").arg(i));
        MenuSkin::label(seat, QString("%1").arg(i + 1, 2, 10, QChar('0')), QRectF(16, 0, 40, 60), 20, MenuSkin::MUTED)
            ->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        QString name;
        QString status;
        // People come first, in their given order, and bots or free places take the rest. Entries
        // past the eighth get no seat.
        if (i < int(people.size())) {
            const Dict& person = people[std::size_t(i)];
            name = QString::fromStdString(dict::get_string(person, "name"));
            // The invited state is tested first, so it wins over the `self` mark.
            if (dict::get_string(person, "state") != "joined") status = "Приглашён";
            else if (dict::get_bool(person, "self")) status = "Хост";
            else status = "В группе";
        } else if (fill_bots) {
            // The number follows the seat, not the count of bots: with three people the first bot
            // is "Бот 4".
            name = QString("Бот %1").arg(i + 1);
            status = "Бот";
        } else {
            name = "Свободное место";
            status = "Ожидание";
        }
        Label* who = MenuSkin::label(seat, name, QRectF(62, 0, seat_w - 62 - 110, 60), 17,
                                     i < int(people.size()) ? MenuSkin::TEXT : MenuSkin::MUTED);
        who->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        UiKit::elide(who);
        who->setObjectName(QString("SeatName_%1").arg(i));
        Label* state = MenuSkin::label(seat, status, QRectF(seat_w - 120, 0, 104, 60), 14, MenuSkin::GOLD);
        state->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        state->setObjectName(QString("SeatStatus_%1").arg(i));
    }

    const double foot = ROOM_SIZE.height() - 96;
    MenuSkin::line(panel, QRectF(0, foot - 12, w, 1), MenuSkin::EDGE);
    MenuButton* invite = MenuSkin::button(panel, "Пригласить друзей", QRectF(34, foot + 8, 240, 50), [this] {
        // The party is looked up at the press, not when the room is built; without one the button
        // does nothing.
        if (party) party->open_invite_overlay();
    });
    invite->setObjectName("RoomInvite");
    MenuButton* start = MenuSkin::button(panel, "Начать матч   →", QRectF(w - 34 - 240, foot + 8, 240, 50),
                                         [this] { emit local_match_requested(_options()); }, true);
    start->setObjectName("RoomStart");
    const bool not_leader = party && !party->is_leader();
    // A player alone can start with bots on, but with bots off `joined` is 1 and the button is
    // disabled. With no party at all the leader test never blocks.
    const bool too_few = !fill_bots && joined < 2;
    start->set_text_colour(Button::State::Disabled, QColor(0x7a, 0x70, 0x58));
    start->set_disabled(not_leader || too_few);
    // Only the lack of players is explained; a member who is not the leader gets a disabled button
    // with no tooltip.
    start->set_tooltip_text(too_few ? "Нужны два игрока или боты" : "");
    MenuSkin::label(panel, "Рейтинг не меняется", QRectF(290, foot + 8, 250, 50), 14, MenuSkin::MUTED)
        ->set_alignment(Qt::AlignCenter);
}
