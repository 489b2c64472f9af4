/*
 * Builds the card form and turns it into a catalogue record and back. The constructor makes the
 * frame, pages, status line and picker first, then opens the create tab, which already needs them.
 * A logic chosen in the picker becomes a row in rows_; a save gathers the fields and rows through
 * _record and hands the result to CardDB, while loading a card fills the same fields from its
 * record. editing_id_ links the two directions: empty means the next save makes a new card,
 * otherwise the save goes to that id. Choice fields are read by index, so their items must stay in
 * the order of the id tables.
 */
#include "ui/devtools/card_editor_screen.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app_core/game_audio.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "data/logic_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/grid_container.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/spin_field.h"
#include "ui/devtools/editor_fields.h"
#include "ui/devtools/editor_frame.h"
#include "ui/devtools/editor_ids.h"
#include "ui/devtools/logic_picker.h"
#include "ui/devtools/logic_row.h"
#include "ui/kit/ui_kit.h"

namespace {

constexpr double PANEL_WIDTH = 1240;
constexpr double PANEL_HEIGHT = 1000;
// Shared by the form lines and the logic caption, so the controls to their right begin at the same
// x.
constexpr double CAPTION_WIDTH = 300;
constexpr double DIMMED_ALPHA = 0.45;
constexpr const char* SAVE_FAILED = "Не удалось записать cards.json";

QString text(const std::string& s) { return QString::fromStdString(s); }
// A string_view need not end in a zero byte, so its length is passed along with the pointer.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// A form line: a caption of fixed width and its control.
BoxContainer* form_line(BoxContainer* column, const QString& caption, Control* control) {
    BoxContainer* line = UiKit::hbox(10);
    column->add_child(line);
    Label* label = EditorFields::caption(caption);
    label->set_custom_minimum_size(QSizeF(CAPTION_WIDTH, 0));
    line->add_child(label);
    line->add_child(control);
    return line;
}

}  // namespace

// _build_frame has to finish before _set_tab: the latter writes to status_, shows and hides pages_
// and reaches the trigger controls, and those pointers are null until the frame is built.
CardEditorScreen::CardEditorScreen(QGraphicsItem* parent) : EditorScreenSeam(parent) {
    setObjectName("editor");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_meta(LogicPicker::HOST_MARK, true);
    _build_frame();
    _set_tab(Mode::CREATE);
}

CardEditorScreen::~CardEditorScreen() = default;

void CardEditorScreen::_build_frame() {
    BoxContainer* column = EditorFrame::build(this, "editor", QSizeF(PANEL_WIDTH, PANEL_HEIGHT));

    Label* title = UiKit::label("ЭДИТОР КАРТ · DEV", 26, UiKit::GOLD);
    title->setObjectName("editor_title");
    column->add_child(title);

    // The position of a name is cast straight to Mode, so this order must match the enum. The same
    // index picks the page: 1 is Mode::LIST and pages_[1].
    const char* names[] = {"СОЗДАТЬ", "СПИСОК", "ЛОГИКИ"};
    EditorFrame::tabs(column, "editor", names, tabs_, 200, 8, [this](int i) { _set_tab(Mode(i)); });

    for (int i = 0; i < 3; ++i) {
        BoxContainer* page = UiKit::vbox(10);
        page->setObjectName(QString("editor_page_%1").arg(i));
        column->add_child(page);
        pages_[std::size_t(i)] = page;
    }
    // The casts are sound because each page was made by UiKit::vbox in the loop above; pages_
    // stores them as plain Control pointers.
    _build_create(static_cast<BoxContainer*>(pages_[0]));
    _build_list(static_cast<BoxContainer*>(pages_[1]));
    _build_logics(static_cast<BoxContainer*>(pages_[2]));

    BoxContainer* footer = UiKit::hbox(10);
    column->add_child(footer);
    debug_ = EditorFields::check("Дебаг-лог карточек в бою");
    debug_->setObjectName("editor_debug_log");
    // The box takes the flag's current value before the handler is connected, so building the
    // screen does not write the flag.
    debug_->set_checked(GameConfig::CARD_DEBUG_LOGS);
    footer->add_child(debug_);
    connect(debug_, &CheckField::toggled, this, [](bool on) { GameConfig::CARD_DEBUG_LOGS = on; });
    footer->add_child(UiKit::h_spacer());
    EditorFrame::close_button(this, footer, "editor");

    status_ = EditorFrame::status_line(column, "editor");

    picker_ = new LogicPicker;
    // A fresh row gets an empty object for its stored values, whereas _load_into_form passes the
    // values kept in the card.
    connect(picker_, &LogicPicker::chosen, this, [this](const std::string& id) {
        _add_row(id, Dict::object());
        _status("Добавлена логика: " + text(LogicDB::logic_name(id)), UiKit::GOLD);
    });
}

void CardEditorScreen::_build_create(BoxContainer* column) {
    // Names the card being edited and is empty for a new one. The minimum height holds its place
    // while empty, so the form below does not shift when a card is loaded.
    edit_line_ = UiKit::label("", 16, UiKit::GOLD);
    edit_line_->setObjectName("editor_edit_line");
    edit_line_->set_alignment(Qt::AlignHCenter | Qt::AlignVCenter);
    edit_line_->set_custom_minimum_size(QSizeF(0, 22));
    column->add_child(edit_line_);

    name_ = EditorFields::line({}, 420);
    name_->setObjectName("editor_name");
    form_line(column, "Название:", name_);

    rarity_ = EditorFields::choice(220);
    rarity_->setObjectName("editor_rarity");
    for (std::string_view rarity : RARITIES) rarity_->add_item(text(rarity));
    rarity_->set_selected(0);
    form_line(column, "Редкость:", rarity_);

    cost_ = EditorFields::number(0, 1000, 10, 100, 140);
    cost_->setObjectName("editor_cost");
    form_line(column, "Цена зол.:", cost_);

    sect_ = EditorFields::choice(320);
    sect_->setObjectName("editor_sect");
    // Items are added in STYLE_IDS order because _record and _load_into_form translate between the
    // selected index and the id by position alone; the item text is only for display.
    for (std::string_view id : GameConfig::STYLE_IDS) sect_->add_item(text(GameConfig::style_name(id)));
    sect_->set_selected(0);
    form_line(column, "Главная эмблема:", sect_);

    column->add_child(EditorFields::caption("Второстепенные эмблемы (дают очки стиля):"));
    auto* styles = new GridContainer(5);
    styles->set_separation(14, 4);
    column->add_child(styles);
    // secondary_[i] belongs to STYLE_IDS[i]. The array in the header has 13 slots and is indexed
    // without a bounds check, so it must grow with the id table.
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i) {
        CheckField* toggle = EditorFields::check(text(GameConfig::style_name(GameConfig::STYLE_IDS[i])));
        toggle->setObjectName(QString("editor_secondary_%1").arg(i));
        toggle->set_custom_minimum_size(QSizeF(210, 26));
        styles->add_child(toggle);
        secondary_[i] = toggle;
    }

    mode_ = EditorFields::choice(320);
    mode_->setObjectName("editor_mode");
    mode_->add_item("Триггерная (событие)");
    mode_->add_item("Пассивная (статы/защита)");
    // The first choice is made before the handler below is connected. At this point status_ and
    // trigger_line_ are still null, and the handler uses both.
    mode_->set_selected(0);
    form_line(column, "Режим:", mode_);
    connect(mode_, &ComboField::item_selected, this, [this] {
        // A card holds logics of its own mode only.
        _clear_rows();
        _status("", UiKit::MUTED);
        _apply_trigger_visibility();
    });

    trigger_ = EditorFields::choice(320);
    trigger_->setObjectName("editor_trigger");
    trigger_->set_tooltip_text("Событие, по которому сработает карта");
    // The items follow the order of TRIGGERS, which the visibility check, _record and
    // _load_into_form all rely on when they use the selected index.
    for (const LogicTrigger& trigger : LogicDB::TRIGGERS)
        trigger_->add_item(text(LogicDB::trigger_name(trigger.id)));
    trigger_->set_selected(0);
    trigger_line_ = form_line(column, "Срабатывание:", trigger_);
    connect(trigger_, &ComboField::item_selected, this, [this] { _apply_trigger_visibility(); });

    chance_ = EditorFields::number(0, 100, 5, 100, 120);
    chance_->setObjectName("editor_chance");
    chance_->set_tooltip_text("100% = срабатывает всегда");
    // Chance and interval share one line, so hiding chance_line_ for a passive card removes both
    // at once.
    auto* chance_line = static_cast<BoxContainer*>(form_line(column, "Шанс срабатывания, %", chance_));
    Label* interval_caption = EditorFields::caption("Интервал, сек");
    interval_caption->set_custom_minimum_size(QSizeF(140, 0));
    chance_line->add_child(UiKit::h_spacer());
    chance_line->add_child(interval_caption);
    interval_ = EditorFields::number(0, 30, 0.1, 1.0, 120);
    interval_->setObjectName("editor_interval");
    interval_->set_tooltip_text("Только для триггера «Периодически»");
    chance_line->add_child(interval_);
    chance_line->add_child(UiKit::h_spacer());
    chance_line_ = chance_line;

    BoxContainer* logic_head = UiKit::hbox(10);
    column->add_child(logic_head);
    Label* logic_caption = EditorFields::caption("Логики карты:");
    logic_caption->set_custom_minimum_size(QSizeF(CAPTION_WIDTH, 0));
    logic_head->add_child(logic_caption);
    add_logic_ = UiKit::button("+ ДОБАВИТЬ ЛОГИКУ");
    add_logic_->setObjectName("editor_add_logic");
    add_logic_->set_custom_minimum_size(QSizeF(220, 36));
    logic_head->add_child(add_logic_);
    connect(add_logic_, &Button::pressed, this, &CardEditorScreen::_open_picker);
    Label* hint = UiKit::label("Значения задаются по тирам (5 уровней). Сложи несколько логик в одну карту.", 12,
                               UiKit::MUTED);
    hint->set_wrap(true);
    hint->set_h_expand(true);
    logic_head->add_child(hint);
    rows_box_ = UiKit::vbox(6);
    rows_box_->setObjectName("editor_logic_rows");
    column->add_child(rows_box_);

    description_ = EditorFields::line("пустое = авто-описание из логик", 640);
    description_->setObjectName("editor_description");
    form_line(column, "Описание:", description_);

    BoxContainer* actions = UiKit::hbox(10);
    column->add_child(actions);
    Button* save = UiKit::button("СОХРАНИТЬ В ПУЛ", true);
    save->setObjectName("editor_save");
    save->set_custom_minimum_size(QSizeF(260, 42));
    actions->add_child(save);
    connect(save, &Button::pressed, this, &CardEditorScreen::_save_card);
    Button* cancel = UiKit::button("Отмена правки");
    cancel->setObjectName("editor_cancel_edit");
    cancel->set_custom_minimum_size(QSizeF(200, 42));
    actions->add_child(cancel);
    connect(cancel, &Button::pressed, this, &CardEditorScreen::_cancel_edit);
}

// Shows one page and hides the others. It clears the status line, so a caller that wants its
// message to stay must set it after this call. The list is rebuilt on each entry to its tab and
// thus shows the catalogue as it is then.
void CardEditorScreen::_set_tab(Mode mode) {
    tab_ = mode;
    _status("", UiKit::MUTED);
    for (int i = 0; i < 3; ++i) pages_[std::size_t(i)]->setVisible(Mode(i) == mode);
    _restyle_tabs();
    if (mode == Mode::LIST) _refresh_list();
    _apply_trigger_visibility();
}

void CardEditorScreen::_restyle_tabs() { EditorFrame::restyle_tabs(tabs_, int(tab_), true); }

// Brings the trigger controls in line with the chosen mode and trigger. It runs on a tab change,
// on a choice in either field and at the end of a load.
void CardEditorScreen::_apply_trigger_visibility() {
    const bool stats = _mode() == CardDB::MODE_STATS;
    trigger_line_->setVisible(!stats);
    chance_line_->setVisible(!stats);
    // The index is checked first because a field without a selection gives a negative one, which
    // would turn into a huge array index.
    const bool periodic = trigger_->selected() >= 0 &&
                          LogicDB::TRIGGERS[std::size_t(trigger_->selected())].id == "periodic";
    // The interval stays visible and keeps its number when another trigger is chosen; it just
    // cannot be edited. Dimming sets the alpha to int(255 * 0.45), that is 114.
    interval_->spin_box()->setReadOnly(!periodic);
    interval_->set_modulate(QColor(255, 255, 255, periodic ? 255 : int(255 * DIMMED_ALPHA)));
}

// Index 1 is the passive item. Any other index, including a missing selection, counts as the
// trigger mode.
std::string CardEditorScreen::_mode() const {
    return std::string(mode_->selected() == 1 ? CardDB::MODE_STATS : CardDB::MODE_TRIGGER);
}

void CardEditorScreen::_status(const QString& message, const QColor& colour) {
    status_->set_text(message);
    status_->set_colour(colour);
}

QString CardEditorScreen::status_text() const { return status_->text(); }
QColor CardEditorScreen::status_colour() const { return status_->style().color; }

// Offers the logics of the current mode that have no row yet, so adding through the picker does
// not put one logic on a card twice. A loaded card may still bring repeated logics, and the set
// folds them into one entry.
void CardEditorScreen::_open_picker() {
    std::set<std::string> present;
    for (const LogicRow* row : rows_) present.insert(row->logic_id());
    std::vector<LogicPicker::Item> items;
    for (const Dict& definition : LogicDB::by_mode(_mode())) {
        const std::string id = dict::get_string(definition, "id");
        if (present.count(id)) continue;
        items.push_back({text(LogicDB::logic_name(id) + " — " +
                              LogicDB::category_name(LogicDB::category_of(id))),
                         text(LogicDB::logic_description(id)), id});
    }
    if (items.empty()) {
        _status("Для этого режима больше нечего добавлять", UiKit::MUTED);
        return;
    }
    picker_->set_items(std::move(items));
    picker_->open_below(add_logic_);
}

void CardEditorScreen::_add_row(const std::string& logic_id, const Dict& stored) {
    // An id that LogicDB does not know gets no row. As _record reads rows_ only, a card loaded
    // with such an entry is saved without it.
    if (!LogicDB::exists(logic_id)) return;
    LogicRow::Options options;
    options.tiers = CardDB::MAX_TIERS;
    options.default_max = 999;
    options.tier_hint = true;
    auto* row = new LogicRow(LogicSource{false}, logic_id, stored, options);
    rows_box_->add_child(row);
    rows_.push_back(row);
    // The row is the sender of this connection, so the captured pointer cannot outlive it: the
    // connection ends when the row is destroyed.
    connect(row, &LogicRow::remove_pressed, this, [this, row] { _remove_row(row); });
}

void CardEditorScreen::_remove_row(LogicRow* row) {
    // The pressed row itself: two rows of one logic may hold different values.
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    if (it == rows_.end()) return;
    // The pointer leaves rows_ before the row is released, so a later save or picker does not read
    // a row that is going away. The row is released through queue_free and not deleted here,
    // because this runs inside its own remove_pressed signal.
    rows_.erase(it);
    row->queue_free();
}

void CardEditorScreen::_clear_rows() {
    for (LogicRow* row : rows_) row->queue_free();
    rows_.clear();
}

// Gathers a full record without changing the form. Fields hidden by the mode are written too, so a
// passive card also carries a chance and an interval.
Dict CardEditorScreen::_record(const std::string& id) const {
    Dict logics = Dict::array();
    for (const LogicRow* row : rows_) logics.push_back(Dict{{"logic", row->logic_id()}, {"values", row->values()}});
    // A missing selection is raised to index 0, here and for the trigger and rarity below, so the
    // table lookups stay in range.
    const std::string sect(GameConfig::STYLE_IDS[std::size_t(std::max(sect_->selected(), 0))]);
    Dict secondary = Dict::array();
    // The main emblem is left out even when its box is ticked, so one id does not appear in both
    // sect and secondarySects.
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i)
        if (secondary_[i]->is_checked() && GameConfig::STYLE_IDS[i] != sect)
            secondary.push_back(std::string(GameConfig::STYLE_IDS[i]));
    const std::string mode = _mode();
    // A passive card has no event, so its trigger repeats the mode's own value and the choice in
    // the hidden field is ignored.
    const std::string trigger =
        mode == CardDB::MODE_STATS
            ? std::string(CardDB::MODE_STATS)
            : std::string(LogicDB::TRIGGERS[std::size_t(std::max(trigger_->selected(), 0))].id);
    std::string description = description_->text().trimmed().toStdString();
    // Whitespace alone counts as empty after the trim. This must come before logics is moved into
    // the card below. The record holds the generated text itself, with no mark that it was
    // generated.
    if (description.empty()) description = LogicDB::describe_logics(logics);

    Dict card = Dict::object();
    card["id"] = id;
    card["name"] = name_->text().trimmed().toStdString();
    card["description"] = description;
    card["cost"] = int(std::lround(cost_->value()));
    card["rarity"] = std::string(RARITIES[std::size_t(std::max(rarity_->selected(), 0))]);
    card["sect"] = sect;
    card["secondarySects"] = std::move(secondary);
    card["mode"] = mode;
    card["trigger"] = trigger;
    // The form works in percent and the record in fractions: 35 is stored as 0.35, and
    // _load_into_form multiplies it back to 35.
    card["chance"] = std::clamp(chance_->value() / 100.0, 0.0, 1.0);
    card["interval"] = interval_->value();
    card["logics"] = std::move(logics);
    return card;
}

// Checks the name and the rows first; a refusal returns early and leaves the form and editing_id_
// as they were.
void CardEditorScreen::_save_card() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        _status("Название обязательно", UiKit::RED);
        return;
    }
    if (rows_.empty()) {
        _status("Добавьте хотя бы одну логику", UiKit::RED);
        return;
    }
    // A loaded card keeps its id, even if its name has changed, so the save updates that card.
    // This also holds for a built-in card, whose id is then passed to upsert_custom.
    std::string id = editing_id_;
    if (id.empty()) {
        // A new card never takes the id of a card that exists: it would replace (or shadow)
        // that card without a word.
        id = EditorIds::first_free(EditorIds::made_id("c_", name.toStdString(), "card"),
                                   [](const std::string& candidate) {
                                       return !CardDB::get_card(candidate).empty();
                                   });
    }
    // The message below takes name and id from the record that upsert_custom returns, not from the
    // form.
    const Dict stored = CardDB::upsert_custom(_record(id));
    GameAudio::play_ui();
    if (CardDB::last_save_failed()) {
        _status(SAVE_FAILED, UiKit::RED);
    } else {
        _status(QString("Сохранено: %1 (%2)")
                    .arg(text(dict::get_string(stored, "name")), text(dict::get_string(stored, "id"))),
                UiKit::GREEN);
    }
    // Ends the edit, so the next save makes a new card. Name and rows are emptied, while rarity,
    // cost, emblems, mode and trigger stay as a starting point for it.
    editing_id_.clear();
    edit_line_->set_text("");
    name_->set_text("");
    _clear_rows();
    // Needed even though the list page is hidden now, because it also updates the card count in
    // the tab's caption.
    _refresh_list();
}

// Drops only the link to the loaded card. The fields and rows keep their contents, so saving
// afterwards creates a new card from them.
void CardEditorScreen::_cancel_edit() {
    editing_id_.clear();
    edit_line_->set_text("");
    _status("Правка отменена", UiKit::MUTED);
}

// Fills the form from the catalogue and makes card_id the target of the next save. An unknown id
// changes nothing, not even an edit in progress.
void CardEditorScreen::_load_into_form(const std::string& card_id) {
    const Dict card = CardDB::get_card(card_id);
    if (card.empty()) return;
    editing_id_ = card_id;
    EditorFields::show_text(name_, text(dict::get_string(card, "name")));
    cost_->set_value(dict::get_float(card, "cost", 100));
    EditorFields::show_text(description_, text(dict::get_string(card, "description")));
    // Selects the item whose position matches the id, so "Legendary" as the third rarity gives
    // index 2. Without a match the field keeps its previous choice.
    auto select = [](ComboField* field, auto&& ids, const std::string& id) {
        int index = 0;
        for (std::string_view candidate : ids) {
            if (candidate == id) {
                field->set_selected(index);
                return;
            }
            ++index;
        }
    };
    select(rarity_, RARITIES, dict::get_string(card, "rarity", "Common"));
    select(sect_, GameConfig::STYLE_IDS, dict::get_string(card, "sect", "sect_attack"));
    std::vector<std::string_view> triggers;
    for (const LogicTrigger& trigger : LogicDB::TRIGGERS) triggers.push_back(trigger.id);
    select(trigger_, triggers, dict::get_string(card, "trigger", "on_attack"));
    const Dict& secondary = dict::get_array(card, "secondarySects");
    // Each box is set either way, so ticks left from a previously shown card are removed.
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i) {
        const Dict id = std::string(GameConfig::STYLE_IDS[i]);
        secondary_[i]->set_checked(std::find(secondary.begin(), secondary.end(), id) != secondary.end());
    }
    mode_->set_selected(dict::get_string(card, "mode") == CardDB::MODE_STATS ? 1 : 0);
    chance_->set_value(std::clamp(dict::get_float(card, "chance", 1.0) * 100.0, 0.0, 100.0));
    interval_->set_value(dict::get_float(card, "interval", 0.0));
    edit_line_->set_text(QString("ПРАВКА: %1 (%2)").arg(text(dict::get_string(card, "name")), text(card_id)));
    // Rows are filled after mode_ is set, because the handler of a mode choice clears them. Rows
    // of the form's previous content go first, or they would be saved into this card.
    _clear_rows();
    for (const Dict& entry : dict::get_array(card, "logics"))
        _add_row(dict::get_string(entry, "logic"), dict::get_object(entry, "values"));
    _apply_trigger_visibility();
}
