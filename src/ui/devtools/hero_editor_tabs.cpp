// The hero editor's six tabs: building each from the working copy, and stashing its controls
// back into it.
#include <algorithm>
#include <cmath>

#include "data/game_config.h"
#include "data/hero_logic_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/grid_container.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/spin_field.h"
#include "ui/devtools/editor_fields.h"
#include "ui/devtools/editor_frame.h"
#include "ui/devtools/hero_editor_screen.h"
#include "ui/devtools/hero_logic_composer.h"
#include "ui/kit/ui_kit.h"

namespace {

// The length is converted from UTF-8 bytes, so Cyrillic captions and stored names survive the
// round trip through std::string.
QString text(const std::string& s) { return QString::fromStdString(s); }
// A string_view need not end in a null character, so its length is passed explicitly.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }
// Strips whitespace at both ends, so a field holding just spaces is stored as an empty string.
std::string trimmed(const LineEditField* field) { return field->text().trimmed().toStdString(); }

// One numeric base stat. The key names the entry in working_["base"], the field's object name and
// its slot in identity_.base; min, max and step bound the spin field, and fallback is shown when
// the stored hero lacks the key.
struct BaseField {
    const char* key;
    const char* caption;
    double min, max, step, fallback;
};
// The base stats in the order shown: four caption-field pairs a line, three lines.
constexpr BaseField BASE_FIELDS[] = {
    {"health", "Здоровье", 1, 100000, 10, 1200},
    {"healthRegen", "Реген HP/сек", 0, 1000, 0.5, 0},
    {"mana", "Мана/энергия", 0, 1000, 5, 100},
    {"manaRegen", "Реген ресурса", 0, 200, 0.5, 10},
    {"damage", "Урон", 0, 5000, 1, 20},
    {"attackSpeed", "Скорость атаки", 0.1, 5, 0.01, 1.0},
    {"critChance", "Шанс крита, %", 0, 100, 1, 10},
    {"critMultiplier", "Множитель крита, %", 100, 500, 5, 150},
    {"evasion", "Уклонение, %", 0, 100, 1, 10},
    {"attackRange", "Дальность", 100, 5000, 50, 900},
    {"moveSpeed", "Скорость бега", 50, 1000, 10, 300},
};
// Keys of the three icon styles in working_. The position here is also the position in
// identity_.icons, for building and stashing alike, and must match the order named in the caption
// of that line.
constexpr const char* ICON_KEYS[] = {"icon", "passive_icon", "ultimate_icon"};

// Appends an empty horizontal line to the column and returns it for the caller to fill; the column
// takes it as a child at once.
BoxContainer* line_of(BoxContainer* column) {
    BoxContainer* line = UiKit::hbox(10);
    column->add_child(line);
    return line;
}

// The fixed minimum width makes the fields of successive lines start at the same x.
Label* fixed_caption(const QString& caption, double width) {
    Label* label = EditorFields::caption(caption);
    label->set_custom_minimum_size(QSizeF(width, 0));
    return label;
}

// Lists the styles in STYLE_IDS order, so an item's index is also its index in that table;
// style_at depends on this. An id the table does not hold, the empty string included, leaves item
// 0 selected, and a later stash then reads back the first style.
ComboField* style_choice(const std::string& selected, double width = 260) {
    ComboField* field = EditorFields::choice(width);
    int index = 0;
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i) {
        field->add_item(text(GameConfig::style_name(GameConfig::STYLE_IDS[i])));
        if (GameConfig::STYLE_IDS[i] == selected) index = int(i);
    }
    field->set_selected(index);
    return field;
}

// Inverse of style_choice: turns the selected item back into a style id. The clamp maps an index
// outside the table to its nearest end, for example -1 to 0. It needs at least one entry in
// STYLE_IDS.
std::string style_at(const ComboField* field) {
    const int index = std::clamp(field->selected(), 0, int(GameConfig::STYLE_IDS.size()) - 1);
    return std::string(GameConfig::STYLE_IDS[std::size_t(index)]);
}

// Builds a trigger combo together with the ids behind its items. The ids are kept in the choice
// because leaving out "stats" shifts the items against HeroLogicDB::TRIGGERS, so an item index
// cannot be used on that table. The stored id is kept as well, even when it matches no item and
// item 0 is shown.
HeroEditorScreen::TriggerChoice trigger_choice(const std::string& stored, bool with_stats) {
    HeroEditorScreen::TriggerChoice choice;
    choice.field = EditorFields::choice(240);
    choice.stored = stored;
    int index = 0;
    for (const LogicTrigger& trigger : HeroLogicDB::TRIGGERS) {
        if (!with_stats && trigger.id == "stats") continue;
        // Taken before the push, the size of ids is the position this trigger is about to get in
        // the combo.
        if (trigger.id == stored) index = int(choice.ids.size());
        choice.ids.push_back(trigger.id);
        choice.field->add_item(text(HeroLogicDB::trigger_name(trigger.id)));
    }
    choice.field->set_selected(index);
    return choice;
}

// The padded frame around one talent, shard or catalogue entry. It has no parent yet; the caller
// puts it in the tree.
PanelContainer* block_panel() {
    return EditorFrame::block(8, QMarginsF(12, 10, 12, 10));
}

}  // namespace

// Adds a logic list editor for a passive, ultimate, talent or shard and fills it from the stored
// entries. Source and tiers have to be set before set_logics, because that call runs the
// composer's setup, which reads both.
LogicComposer* HeroEditorScreen::_composer(BoxContainer* column, const Dict& logics) {
    auto* composer = new LogicComposer;
    composer->source = "hero";
    composer->tiers = 5;
    column->add_child(composer);
    composer->set_logics(logics);
    // Connected after set_logics on purpose: that call emits changed, which would run
    // _stash_current while the tab is half built and the caller has not yet received the composer.
    // From here on, adding, removing or editing a logic row triggers a stash.
    connect(composer, &LogicComposer::changed, this, &HeroEditorScreen::_stash_current);
    return composer;
}

// Builds the identity tab and records its controls in identity_, from which _stash_identity reads
// them back. None of these controls is connected to a stash here, so an edit stays in the control
// until _stash_identity runs.
void HeroEditorScreen::_build_identity(BoxContainer* column) {
    // The key serves three purposes: the entry in working_, the suffix of the object name and the
    // key in identity_.lines.
    struct Line {
        const char* key;
        const char* caption;
        const char* placeholder;
    };
    for (const Line& l : {Line{"id", "Id:", "h_myhero"}, Line{"name", "Имя:", "Имя героя"},
                          Line{"role", "Роль:", "Роль (описание)"},
                          Line{"archetype", "Архетип:", "DAMAGE / TANK / SUPPORT…"}}) {
        BoxContainer* line = line_of(column);
        line->add_child(fixed_caption(l.caption, 260));
        LineEditField* field = EditorFields::line(l.placeholder, 420);
        field->setObjectName(QString("hero_%1").arg(l.key));
        EditorFields::show_text(field, text(dict::get_string(working_, l.key)));
        line->add_child(field);
        // _stash_identity walks this map and writes under the same keys, so a new text line needs
        // just another row in the table above.
        identity_.lines[l.key] = field;
    }

    // The first element of styles is the main emblem and the rest are secondary. An empty list or
    // a first element that is not a string gives an empty main id, for which style_choice shows
    // item 0.
    const Dict& styles = dict::get_array(working_, "styles");
    const std::string main = styles.empty() || !styles[0].is_string() ? "" : styles[0].get<std::string>();
    BoxContainer* main_line = line_of(column);
    main_line->add_child(fixed_caption("Главная эмблема:", 260));
    identity_.main_style = style_choice(main);
    identity_.main_style->setObjectName("hero_main_style");
    main_line->add_child(identity_.main_style);

    column->add_child(EditorFields::caption("Второстепенные эмблемы:"));
    auto* grid = new GridContainer(5);
    grid->set_separation(14, 4);
    column->add_child(grid);
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i) {
        const std::string id(GameConfig::STYLE_IDS[i]);
        CheckField* toggle = EditorFields::check(text(GameConfig::style_name(id)));
        toggle->setObjectName(QString("hero_secondary_%1").arg(i));
        toggle->set_custom_minimum_size(QSizeF(210, 26));
        // The main style is left unticked although the list contains it. With styles [x, y] the
        // main combo shows x, the toggle of y is ticked and the toggle of x is not.
        toggle->set_checked(id != main && std::find(styles.begin(), styles.end(), Dict(id)) != styles.end());
        grid->add_child(toggle);
        // Toggles are stored by position in STYLE_IDS; _stash_identity uses the same index to get
        // the id back.
        identity_.secondary[i] = toggle;
    }

    BoxContainer* icons = line_of(column);
    icons->add_child(fixed_caption("Иконки (портрет/пассивка/ульта):", 260));
    for (std::size_t i = 0; i < 3; ++i) {
        // A hero without the key starts with "sect_attack", and the next stash stores whatever the
        // combo shows.
        identity_.icons[i] = style_choice(dict::get_string(working_, ICON_KEYS[i], "sect_attack"), 220);
        identity_.icons[i]->setObjectName(QString("hero_%1").arg(ICON_KEYS[i]));
        icons->add_child(identity_.icons[i]);
    }

    const Dict& base = dict::get_object(working_, "base");
    BoxContainer* resource = line_of(column);
    resource->add_child(fixed_caption("Ресурс:", 260));
    identity_.resource = EditorFields::choice(220);
    identity_.resource->setObjectName("hero_resource");
    identity_.resource->add_item("Мана");
    identity_.resource->add_item("Энергия");
    // Item 0 is mana and item 1 is energy, the order _stash_identity assumes. A value other than
    // "energy", or none, shows mana.
    identity_.resource->set_selected(dict::get_string(base, "resource") == "energy" ? 1 : 0);
    resource->add_child(identity_.resource);

    column->add_child(UiKit::label("Базовые характеристики (модель у всех пока заглушка):", 14, UiKit::MUTED));
    // Eight columns hold four caption and field pairs. The controls must be added strictly in
    // pairs, since one extra control would shift the pairs after it.
    auto* stats = new GridContainer(8);
    stats->set_separation(8, 8);
    column->add_child(stats);
    for (const BaseField& f : BASE_FIELDS) {
        stats->add_child(fixed_caption(QString(f.caption) + ":", 170));
        // Base stats are stored in the units shown: a critChance of 10 stays 10. This differs from
        // the chance of abilities and talents, which is kept as a fraction and scaled for display.
        SpinField* field = EditorFields::number(f.min, f.max, f.step, dict::get_float(base, f.key, f.fallback), 120);
        field->setObjectName(QString("hero_base_%1").arg(f.key));
        stats->add_child(field);
        identity_.base[f.key] = field;
    }
}

// Writes the identity controls back into working_. Just the keys that have a control are
// overwritten, so other entries of the hero stay as they were. It needs the controls from
// _build_identity to be still alive.
void HeroEditorScreen::_stash_identity() {
    const std::string main = style_at(identity_.main_style);
    // The main style goes in first, because _build_identity takes element 0 as the main emblem.
    Dict styles = Dict::array({main});
    // Secondary styles follow in table order, not in the order they were stored. A ticked toggle
    // equal to the chosen main is skipped, so picking x as main with x and y ticked gives [x, y]
    // without a duplicate.
    for (std::size_t i = 0; i < GameConfig::STYLE_IDS.size(); ++i)
        if (identity_.secondary[i]->is_checked() && GameConfig::STYLE_IDS[i] != main)
            styles.push_back(std::string(GameConfig::STYLE_IDS[i]));
    working_["styles"] = std::move(styles);
    for (const auto& [key, field] : identity_.lines) working_[key] = trimmed(field);
    for (std::size_t i = 0; i < 3; ++i) working_[ICON_KEYS[i]] = style_at(identity_.icons[i]);
    // Indexing creates the entry if it is missing, and anything that is not an object is replaced
    // by an empty one. An existing object is updated in place, so stats without a field keep their
    // values.
    Dict& base = working_["base"];
    if (!base.is_object()) base = Dict::object();
    for (const auto& [key, field] : identity_.base) base[key] = field->value();
    base["resource"] = identity_.resource->selected() == 1 ? "energy" : "mana";
}

// Shared by the passive and the ultimate tab, both of which use the one ability_ struct. The
// trigger, chance and interval controls are created for a passive and the mana cost for an
// ultimate, so _stash_ability must be given the same passive flag as the build.
void HeroEditorScreen::_build_ability(BoxContainer* column, bool passive) {
    const Dict& ability = dict::get_object(working_, passive ? "passive" : "ultimate");
    column->add_child(UiKit::label("Способность собирается из логик. Для пассивки задаётся триггер и шанс.", 14,
                                   UiKit::MUTED));
    BoxContainer* name = line_of(column);
    name->add_child(fixed_caption("Название:", 260));
    ability_.name = EditorFields::line("Название", 420);
    ability_.name->setObjectName("ability_name");
    EditorFields::show_text(ability_.name, text(dict::get_string(ability, "name")));
    name->add_child(ability_.name);
    BoxContainer* description = line_of(column);
    description->add_child(fixed_caption("Описание:", 260));
    ability_.description = EditorFields::line("пусто = авто-описание", 700);
    ability_.description->setObjectName("ability_description");
    EditorFields::show_text(ability_.description, text(dict::get_string(ability, "description")));
    description->add_child(ability_.description);

    if (passive) {
        BoxContainer* trigger = line_of(column);
        trigger->add_child(fixed_caption("Срабатывание:", 260));
        // The "stats" trigger is not offered for a passive, while _build_talents does offer it.
        ability_.trigger = trigger_choice(dict::get_string(ability, "trigger", "on_attack"), false);
        ability_.trigger.field->setObjectName("ability_trigger");
        // The combo already has its initial selection when this is connected, so that selection
        // cannot set picked.
        connect(ability_.trigger.field, &ComboField::item_selected, this, [this] { ability_.trigger.picked = true; });
        trigger->add_child(ability_.trigger.field);
        BoxContainer* numbers = line_of(column);
        numbers->add_child(fixed_caption("Шанс, %", 260));
        // Chance is stored as a fraction from 0 to 1 and edited in percent: 0.25 shows as 25, and
        // a missing value shows as 100.
        ability_.chance = EditorFields::number(0, 100, 5, dict::get_float(ability, "chance", 1.0) * 100.0, 120);
        ability_.chance->setObjectName("ability_chance");
        numbers->add_child(ability_.chance);
        numbers->add_child(fixed_caption("Интервал (для периодики), сек", 260));
        ability_.interval = EditorFields::number(0, 30, 0.1, dict::get_float(ability, "interval", 0.0), 120);
        ability_.interval->setObjectName("ability_interval");
        numbers->add_child(ability_.interval);
    } else {
        BoxContainer* cost = line_of(column);
        cost->add_child(fixed_caption("Стоимость маны:", 260));
        ability_.mana_cost = EditorFields::number(0, 1000, 5, dict::get_float(ability, "manaCost", 100), 120);
        ability_.mana_cost->setObjectName("ability_mana_cost");
        cost->add_child(ability_.mana_cost);
    }
    column->add_child(UiKit::label("Логики:", 15, UiKit::GOLD));
    // Built last, when the other controls are in ability_, because a change in the composer
    // triggers a stash that reads them.
    ability_.composer = _composer(column, dict::get_array(ability, "logics"));
}

// Writes the ability tab into the given dictionary, which is modified in place: keys without a
// control are kept, and a value that is not an object is first replaced by an empty one. The
// passive flag selects which controls are read; those of the other kind were not created by the
// matching build.
void HeroEditorScreen::_stash_ability(Dict& ability, bool passive) {
    if (!ability.is_object()) ability = Dict::object();
    ability["name"] = trimmed(ability_.name);
    ability["description"] = trimmed(ability_.description);
    ability["logics"] = ability_.composer->get_logics();
    if (passive) {
        ability["trigger"] = ability_.trigger.value();
        // Back from percent to the stored fraction, 25 to 0.25, held within 0 and 1.
        ability["chance"] = std::clamp(ability_.chance->value() / 100.0, 0.0, 1.0);
        ability["interval"] = ability_.interval->value();
    } else {
        ability["manaCost"] = ability_.mana_cost->value();
    }
}

// Adds one panel per stored talent and appends its controls to talents_. Block i has to belong to
// list entry i, because _stash_talents merges the two by index; as this method just appends,
// talents_ must be empty when it starts.
void HeroEditorScreen::_build_talents(BoxContainer* column) {
    column->add_child(UiKit::label("Древо талантов: уровень, ветка и логики. Таланты со статами применяются всегда, "
                                   "с триггером — в бою.",
                                   14, UiKit::MUTED, 1100));
    const Dict& talents = dict::get_array(working_, "talents");
    for (std::size_t i = 0; i < talents.size(); ++i) {
        // An entry that is not an object still gets a block, filled with defaults, so that blocks
        // and list entries keep the same indices.
        const Dict& talent = talents[i].is_object() ? talents[i] : dict::empty_object();
        TalentBlock block;
        PanelContainer* panel = block_panel();
        panel->setObjectName(QString("talent_block_%1").arg(i));
        column->add_child(panel);
        BoxContainer* body = UiKit::vbox(6);
        panel->add_child(body);

        BoxContainer* head = line_of(body);
        head->add_child(EditorFields::caption("Название:"));
        block.name = EditorFields::line("Название таланта", 320);
        EditorFields::show_text(block.name, text(dict::get_string(talent, "name")));
        head->add_child(block.name);
        head->add_child(EditorFields::caption("Уровень:"));
        block.level = EditorFields::number(1, 30, 1, dict::get_float(talent, "required_level", 5), 90);
        head->add_child(block.level);
        block.branch = EditorFields::choice(140);
        block.branch->add_item("Левая");
        block.branch->add_item("Правая");
        block.branch->set_selected(dict::get_string(talent, "branch") == "right" ? 1 : 0);
        head->add_child(block.branch);
        head->add_child(UiKit::h_spacer());
        block.remove = UiKit::button("✕");
        block.remove->set_custom_minimum_size(QSizeF(40, 32));
        head->add_child(block.remove);
        // The index is captured by value when the block is built, so it names the right talent
        // only as long as blocks and list keep their order.
        connect(block.remove, &Button::pressed, this, [this, i] { _remove_talent(i); });

        block.description = EditorFields::line("Описание таланта", 900);
        EditorFields::show_text(block.description, text(dict::get_string(talent, "description")));
        body->add_child(block.description);

        BoxContainer* trigger = line_of(body);
        trigger->add_child(EditorFields::caption("Триггер:"));
        // Talents may use "stats", which is also the default for an entry without a trigger.
        block.trigger = trigger_choice(dict::get_string(talent, "trigger", "stats"), true);
        trigger->add_child(block.trigger.field);
        trigger->add_child(EditorFields::caption("Шанс, %"));
        block.chance = EditorFields::number(0, 100, 5, dict::get_float(talent, "chance", 1.0) * 100.0, 100);
        trigger->add_child(block.chance);
        trigger->add_child(EditorFields::caption("Интервал, сек"));
        block.interval = EditorFields::number(0, 30, 0.1, dict::get_float(talent, "interval", 0.0), 100);
        trigger->add_child(block.interval);

        block.composer = _composer(body, dict::get_array(talent, "logics"));
        // The block is copied into talents_ once its controls exist; the local one ends with this
        // iteration.
        talents_.push_back(block);
        const std::size_t at = talents_.size() - 1;
        // The flag must be set on the copy in talents_, so the lambda reaches it by index instead
        // of capturing the local block. The bounds check covers a selection arriving after
        // talents_ has shrunk.
        connect(block.trigger.field, &ComboField::item_selected, this, [this, at] {
            if (at < talents_.size()) talents_[at].trigger.picked = true;
        });
    }
    Button* add = UiKit::button("+ ДОБАВИТЬ ТАЛАНТ");
    add->setObjectName("hero_add_talent");
    add->set_custom_minimum_size(QSizeF(240, 38));
    column->add_child(add);
    connect(add, &Button::pressed, this, &HeroEditorScreen::_add_talent);
}

// Rebuilds the talent list from the blocks, in block order. The new list is assembled separately
// and replaces the stored one at the end, so stored entries beyond the last block are dropped.
void HeroEditorScreen::_stash_talents() {
    const Dict old = dict::get_array(working_, "talents");
    Dict talents = Dict::array();
    for (std::size_t i = 0; i < talents_.size(); ++i) {
        const TalentBlock& block = talents_[i];
        // Starting from the old entry preserves keys that have no control. With two stored talents
        // and three blocks, the third starts from an empty object.
        Dict talent = i < old.size() && old[i].is_object() ? old[i] : Dict::object();
        talent["name"] = trimmed(block.name);
        talent["description"] = trimmed(block.description);
        // The spin field yields a real number; rounding stores the level as an integer, 5.0 as 5.
        talent["required_level"] = int(std::lround(block.level->value()));
        talent["branch"] = block.branch->selected() == 1 ? "right" : "left";
        talent["trigger"] = block.trigger.value();
        talent["chance"] = std::clamp(block.chance->value() / 100.0, 0.0, 1.0);
        talent["interval"] = block.interval->value();
        talent["logics"] = block.composer->get_logics();
        talents.push_back(std::move(talent));
    }
    working_["talents"] = std::move(talents);
}

// Same scheme as _build_talents, with blocks appended to shards_ and paired with the stored list
// by index, so shards_ must be empty on entry. Shards have no trigger, chance or interval; they
// name the ability they belong to instead.
void HeroEditorScreen::_build_shards(BoxContainer* column) {
    column->add_child(UiKit::label("Шард усиливает связанную способность: логики добавляются поверх неё, тир = "
                                   "уровень шарда. Покупается в магазине боя.",
                                   14, UiKit::MUTED, 1100));
    const Dict& shards = dict::get_array(working_, "shards");
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const Dict& shard = shards[i].is_object() ? shards[i] : dict::empty_object();
        ShardBlock block;
        PanelContainer* panel = block_panel();
        panel->setObjectName(QString("shard_block_%1").arg(i));
        column->add_child(panel);
        BoxContainer* body = UiKit::vbox(6);
        panel->add_child(body);
        BoxContainer* head = line_of(body);
        head->add_child(EditorFields::caption("Название:"));
        block.name = EditorFields::line("Название шарда", 320);
        EditorFields::show_text(block.name, text(dict::get_string(shard, "name")));
        head->add_child(block.name);
        head->add_child(EditorFields::caption("Способность:"));
        block.ability = EditorFields::choice(170);
        block.ability->add_item("Ультимейт");
        block.ability->add_item("Пассивка");
        // Item 0 is the ultimate and item 1 the passive, as _stash_shards expects. A missing or
        // different value shows the ultimate.
        block.ability->set_selected(dict::get_string(shard, "linked_ability") == "passive" ? 1 : 0);
        head->add_child(block.ability);
        head->add_child(EditorFields::caption("Макс. ур.:"));
        // The level runs from 1 to SHARD_MAX_LEVEL, and a shard without a stored limit shows the
        // maximum.
        block.max_level = EditorFields::number(1, GameConfig::SHARD_MAX_LEVEL, 1,
                                               dict::get_float(shard, "max_level", GameConfig::SHARD_MAX_LEVEL), 80);
        head->add_child(block.max_level);
        head->add_child(UiKit::h_spacer());
        block.remove = UiKit::button("✕");
        block.remove->set_custom_minimum_size(QSizeF(40, 32));
        head->add_child(block.remove);
        connect(block.remove, &Button::pressed, this, [this, i] { _remove_shard(i); });
        block.description = EditorFields::line("Описание шарда", 900);
        EditorFields::show_text(block.description, text(dict::get_string(shard, "description")));
        body->add_child(block.description);
        block.composer = _composer(body, dict::get_array(shard, "logics"));
        shards_.push_back(block);
    }
    Button* add = UiKit::button("+ ДОБАВИТЬ ШАРД");
    add->setObjectName("hero_add_shard");
    add->set_custom_minimum_size(QSizeF(240, 38));
    column->add_child(add);
    connect(add, &Button::pressed, this, &HeroEditorScreen::_add_shard);
}

// Counterpart of _stash_talents for shards: old entries are merged by index to keep keys without a
// control, then the whole list is replaced once.
void HeroEditorScreen::_stash_shards() {
    const Dict old = dict::get_array(working_, "shards");
    Dict shards = Dict::array();
    for (std::size_t i = 0; i < shards_.size(); ++i) {
        const ShardBlock& block = shards_[i];
        Dict shard = i < old.size() && old[i].is_object() ? old[i] : Dict::object();
        shard["name"] = trimmed(block.name);
        shard["description"] = trimmed(block.description);
        shard["linked_ability"] = block.ability->selected() == 1 ? "passive" : "ultimate";
        shard["max_level"] = int(std::lround(block.max_level->value()));
        shard["logics"] = block.composer->get_logics();
        shards.push_back(std::move(shard));
    }
    working_["shards"] = std::move(shards);
}

// A read-only catalogue grouped by category. It keeps no controls in the members and so has no
// stash counterpart.
void HeroEditorScreen::_build_logics(BoxContainer* column) {
    column->add_child(UiKit::label("Все логики, доступные героям. Пассивки, ульты и таланты собираются из них.", 14,
                                   UiKit::MUTED));
    for (const LogicCategory& category : HeroLogicDB::CATEGORIES) {
        const auto logics = HeroLogicDB::by_category(category.id);
        // Skipped before the heading is added, so a category without logics leaves no bare title.
        if (logics.empty()) continue;
        column->add_child(UiKit::label("— " + text(category.name).toUpper() + " —", 16, UiKit::GOLD));
        for (const Dict& logic : logics) {
            EditorFrame::logic_entry(column, block_panel(), logic);
        }
    }
}
