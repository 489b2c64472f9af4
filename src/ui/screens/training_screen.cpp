/*
 * Builds a settings form once, in the constructor, and turns its current state into one options
 * record. The constructor keeps pointers to the input fields as it creates them, with _number and
 * _check making the repeated kinds, and options() later reads those same fields. Pressing start
 * plays the interface sound and emits start_requested with that record; back plays the sound and
 * emits back_pressed. Two lists are tied by index and must stay in step: styles_ with
 * GameConfig::STYLE_IDS, and hero_ids_ with the hero combo entries.
 */
#include "ui/screens/training_screen.h"

#include <algorithm>
#include <cmath>

#include "app_core/game_audio.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/center_container.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/grid_container.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/spin_field.h"
#include "ui/kit/ui_kit.h"
#include "ui/screens/screen_card.h"
#include "ui_base/ui_fonts.h"

namespace {

constexpr int STYLE_COLUMNS = 3;

// Searches the visuals table for the id. A match without an icon does not end the search, and if
// nothing usable turns up the result is "?", so the button still shows a mark before the style
// name. The icon is a string view, hence the explicit byte length: a view need not end in a null.
QString style_icon(std::string_view id) {
    for (const StyleVisual& visual : GameConfig::STYLE_VISUALS)
        if (visual.id == id && !visual.icon.empty())
            return QString::fromUtf8(visual.icon.data(), int(visual.icon.size()));
    return "?";
}

// One sheet covers the spin, combo and check fields, so the form's inputs share a look. %1 is the
// fill, %2 the border, %3 the text and %4 the checked mark. list_sheet is joined on after arg()
// has run, so a percent sign in it would not be taken for a placeholder.
QString field_sheet() {
    return QString("QDoubleSpinBox, QComboBox { background: %1; border: 1px solid %2; border-radius: 6px; color: %3; "
                   "padding: 2px 8px; }"
                   "QCheckBox { color: %3; spacing: 10px; background: transparent; }"
                   "QCheckBox::indicator { width: 16px; height: 16px; border: 1px solid %2; border-radius: 4px; "
                   "background: %1; }"
                   "QCheckBox::indicator:checked { border: 1px solid %4; background: %4; }")
               .arg(UiKit::PANEL2.name(), UiKit::BORDER.name(), UiKit::TEXT.name(), UiKit::GOLD.name()) +
           UiKit::list_sheet(UiKit::theme().list);
}

Label* caption(const QString& text) {
    Label* label = UiKit::label(text, 15, UiKit::TEXT);
    label->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->set_h_expand(true);
    return label;
}

}  // namespace

// Children are added in the order they appear on the card, so moving a block here moves it on
// screen. The field pointers have to be set before options() can run, since it reads them without
// null checks.
TrainingScreen::TrainingScreen(QGraphicsItem* parent) : TrainingScreenSeam(parent) {
    setObjectName("training");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);

    ScreenCard::dim(this, "training", 0.4f, MouseFilter::Pass);

    auto* scroll = new ScrollContainer;
    scroll->setObjectName("training_scroll");
    scroll->set_full_rect();
    scroll->set_scroll_enabled(false, true);
    add_child(scroll);
    auto* centre = new CenterContainer;
    centre->set_mouse_filter(MouseFilter::Ignore);
    centre->set_h_expand(true);
    centre->set_v_expand(true);
    scroll->add_child(centre);

    BoxContainer* column = ScreenCard::card(centre, "training", QSizeF(640, 620));

    Label* title = UiKit::label("ТРЕНИРОВКА", 26, UiKit::TEXT);
    title->setObjectName("training_title");
    column->add_child(title);
    column->add_child(UiKit::label("Соло против ботов. Наград нет, выход в меню в любой момент.", 14, UiKit::MUTED, 584));

    auto* numbers = new GridContainer(2);
    numbers->set_separation(16, 8);
    column->add_child(numbers);
    // Each _number call adds a caption and then a field, filling one row of the two-column grid.
    // The arguments after the caption are low, high and starting value: bots run from 1 to 7 and
    // start at 7.
    bots_ = _number(numbers, "Ботов (1..7)", 1, 7, 7, "training_bots");
    round_ = _number(numbers, "Старт с раунда", 1, 60, 1, "training_round");
    lives_ = _number(numbers, "Стартовые жизни", 1, 99, GameConfig::STARTING_LIVES, "training_lives");
    gold_ = _number(numbers, "Стартовое золото", 0, 99999, GameConfig::STARTING_GOLD, "training_gold");

    infinite_ = _check(column, "Бесконечное золото", "training_infinite");
    reroll_ = _check(column, "Бесплатный реролл магазина", "training_reroll");
    manual_ = _check(column, "Следующий раунд вручную (кнопка в шопе)", "training_manual");

    auto* choices = new GridContainer(2);
    choices->set_separation(16, 8);
    column->add_child(choices);
    choices->add_child(caption("Сложность ботов"));
    difficulty_ = new ComboField;
    difficulty_->setObjectName("training_difficulty");
    difficulty_->set_style_sheet(field_sheet());
    difficulty_->combo()->setFont(UiFonts::font(15));
    // The order of these entries is the meaning of the choice: options() maps index 0, 1, 2 to
    // "easy", "normal", "hard". Index 1 is selected below, so an untouched form sends "normal".
    // Reordering the texts means reordering that table as well.
    for (const char* entry : {"Легко (боты +0 золота)", "Норма (боты +150 золота)", "Сложно (боты +400 золота)"})
        difficulty_->add_item(entry);
    difficulty_->set_selected(1);
    difficulty_->set_custom_minimum_size(QSizeF(280, 36));
    choices->add_child(difficulty_);

    column->add_child(UiKit::label("Активные стили (8 или все 13)", 16, UiKit::GOLD));
    auto* styles = new GridContainer(STYLE_COLUMNS);
    styles->setObjectName("training_styles");
    styles->set_separation(8, 8);
    column->add_child(styles);
    // Switch i belongs to STYLE_IDS[i], and options() relies on that pairing to turn pressed
    // switches back into ids. styles_ has 13 slots, so the id table must have exactly 13 entries.
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i) {
        const std::string_view id = GameConfig::STYLE_IDS[i];
        const QString name = QString::fromStdString(GameConfig::style_name(id));
        Button* toggle = UiKit::button(style_icon(id) + "  " + name);
        toggle->setObjectName(QString("training_style_%1").arg(i));
        toggle->set_toggle_mode(true);
        toggle->set_tooltip_text(name);
        toggle->set_h_expand(true);
        styles->add_child(toggle);
        styles_[i] = toggle;
    }
    Button* all = UiKit::button("Все 13 стилей");
    all->setObjectName("training_all_styles");
    column->add_child(all);
    // Only switches styles on; a second press changes nothing. The record is the same as with no
    // switch on, because options() sends the full list in both cases.
    connect(all, &Button::pressed, this, [this] {
        for (Button* toggle : styles_) toggle->set_pressed(true);
    });

    preset_ = _check(column, "Задать героя (пропустить драфт)", "training_preset");
    auto* grants = new GridContainer(2);
    grants->set_separation(16, 8);
    column->add_child(grants);
    grants->add_child(caption("Герой"));
    hero_ = new ComboField;
    hero_->setObjectName("training_hero");
    hero_->set_style_sheet(field_sheet());
    hero_->combo()->setFont(UiFonts::font(15));
    hero_->set_custom_minimum_size(QSizeF(280, 36));
    // An entry and its id are appended together, so combo index n is hero_ids_[n]. A hero with an
    // empty name is listed under its id. Skipping an entry in only one of the two lists would make
    // options() send the wrong hero.
    for (const std::string& id : GladiatorDB::all_ids()) {
        const std::string name = dict::get_string(GladiatorDB::get_gladiator(id), "name");
        hero_->add_item(QString::fromStdString(name.empty() ? id : name));
        hero_ids_.push_back(id);
    }
    // With no heroes there is nothing to select, and options() then leaves presetHero empty even
    // when the preset box is ticked.
    if (!hero_ids_.empty()) hero_->set_selected(0);
    grants->add_child(hero_);
    cards_ = _number(grants, "Выдать способностей", 0, 50, 0, "training_cards");
    style_level_ = _number(grants, "Выдать уровни стилей (все активные)", 0, 4, 0, "training_style_level");
    talents_ = _number(grants, "Выдать уровней героя (таланты)", 0, 30, 0, "training_talents");

    column->add_child(UiKit::v_spacer());
    BoxContainer* row = UiKit::hbox(10);
    column->add_child(row);
    Button* start = UiKit::button("СТАРТ", true);
    start->setObjectName("training_start");
    start->set_h_expand(true);
    row->add_child(start);
    Button* back = UiKit::button("Назад");
    back->setObjectName("training_back");
    back->set_custom_minimum_size(QSizeF(160, 40));
    row->add_child(back);
    // Passing this as the context object drops the connection when the screen is destroyed, so the
    // captured pointer cannot outlive it.
    connect(start, &Button::pressed, this, [this] { _start_pressed(); });
    connect(back, &Button::pressed, this, [this] {
        GameAudio::play_ui();
        emit back_pressed();
    });
}

// Adds two cells, caption then field, so the grid must have two columns and be at the start of a
// row when this is called.
SpinField* TrainingScreen::_number(GridContainer* grid, const QString& text, int low, int high, int value,
                                   const QString& name) {
    grid->add_child(caption(text));
    auto* field = new SpinField;
    field->setObjectName(name);
    field->set_style_sheet(field_sheet());
    field->spin_box()->setFont(UiFonts::font(15));
    field->set_decimals(0);
    field->set_step(1);
    // The range goes in before the value: a QDoubleSpinBox clamps a new value to the range in
    // force at that moment, so a large starting value could be cut to the old maximum.
    field->set_range(low, high);
    field->set_value(value);
    field->set_custom_minimum_size(QSizeF(280, 36));
    grid->add_child(field);
    return field;
}

// Takes one slot in the column, since the check field carries its own text and needs no caption.
CheckField* TrainingScreen::_check(BoxContainer* column, const QString& text, const QString& name) {
    auto* field = new CheckField(text);
    field->setObjectName(name);
    field->set_style_sheet(field_sheet());
    field->check_box()->setFont(UiFonts::font(15));
    field->set_custom_minimum_size(QSizeF(0, 30));
    column->add_child(field);
    return field;
}

Dict TrainingScreen::options() const {
    // The fields hold doubles although they show whole numbers. Rounding rather than truncating
    // keeps a value such as 6.9999 at 7 instead of 6.
    const auto whole = [](const SpinField* field) { return int(std::lround(field->value())); };
    static const char* const levels[] = {"easy", "normal", "hard"};
    // The clamp keeps the table lookup in bounds: an index of -1 gives "easy", and anything above
    // 2 gives "hard".
    const std::string level = levels[std::clamp(difficulty_->selected(), 0, 2)];

    // None on and all on both mean every style; otherwise the chosen ones in table order.
    Dict chosen = Dict::array();
    Dict all = Dict::array();
    for (std::size_t i = 0; i < styles_.size(); ++i) {
        const std::string id(GameConfig::STYLE_IDS[i]);
        all.push_back(id);
        if (styles_[i]->is_pressed()) chosen.push_back(id);
    }
    // With 8 switches on, chosen holds 8 ids and is sent as it is. With 0 or 13 on, the full list
    // is sent, so activeStyles is not empty just because the player picked nothing.
    const bool every = chosen.empty() || chosen.size() == styles_.size();

    // The id kept with the chosen entry: heroes added or removed since the form was built
    // must not shift the choice onto another hero.
    std::string hero;
    // An empty hero means no preset. The emptiness test also guards the clamp, whose upper bound
    // would be -1 for an empty list, below its lower bound of 0.
    if (preset_->is_checked() && !hero_ids_.empty())
        hero = hero_ids_[std::size_t(std::clamp(hero_->selected(), 0, int(hero_ids_.size()) - 1))];

    Dict record = Dict::object();
    record["training"] = true;
    record["botCount"] = whole(bots_);
    record["difficulty"] = level;
    // The same level is written under two keys; change both together.
    record["botDifficulty"] = level;
    record["startRound"] = whole(round_);
    record["startLives"] = whole(lives_);
    record["startingGold"] = whole(gold_);
    record["infiniteGold"] = infinite_->is_checked();
    record["activeStyles"] = every ? all : chosen;
    record["presetHero"] = hero;
    // The three grants are sent whether or not the preset box is ticked.
    record["grantCards"] = whole(cards_);
    record["grantStyleLevel"] = whole(style_level_);
    record["grantTalentLevels"] = whole(talents_);
    record["freeReroll"] = reroll_->is_checked();
    record["manualNext"] = manual_->is_checked();
    return record;
}

// The record is gathered at the moment of the press, so the latest edits are in it.
void TrainingScreen::_start_pressed() {
    GameAudio::play_ui();
    emit start_requested(options());
}
