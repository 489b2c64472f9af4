/*
 * Runs an editing loop over one working copy of a hero: a rebuild fills content_ with the controls
 * of the current tab, a stash reads them back into working_, and a save or delete goes to HeroDB.
 * Controls exist just for the current tab, so an action that rebuilds must stash first if the
 * edits are to survive. stored_id_ says which stored hero the copy belongs to, and deletion relies
 * on it. The constructor builds the lasting frame first, because a rebuild fills the selector,
 * tabs and content column made there.
 */
#include "ui/devtools/hero_editor_screen.h"

#include <algorithm>

#include "app_core/game_audio.h"
#include "data/game_config.h"
#include "data/hero_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/label.h"
#include "ui/devtools/editor_fields.h"
#include "ui/devtools/editor_frame.h"
#include "ui/devtools/editor_ids.h"
#include "ui/devtools/logic_picker.h"
#include "ui/kit/ui_kit.h"

namespace {

constexpr double PANEL_WIDTH = 1280;
constexpr double PANEL_HEIGHT = 1000;
constexpr const char* SAVE_FAILED = "Не удалось записать heroes_v2.json";

QString text(const std::string& s) { return QString::fromStdString(s); }

// Retired ids count as taken too, so a made id does not bring back one that HeroDB has put aside.
bool id_taken(const std::string& id) { return !HeroDB::get_hero(id).empty() || HeroDB::is_retired(id); }

}  // namespace

// Say stored is "on_x" and ids does not contain it: the field shows its first entry, yet "on_x" is
// returned while picked is false. Without that check, merely stashing the tab would replace the
// trigger with the first entry.
std::string HeroEditorScreen::TriggerChoice::value() const {
    const bool offered = std::find(ids.begin(), ids.end(), stored) != ids.end();
    // An id the choice cannot show stays as stored until the player picks another.
    if (!offered && !picked) return stored;
    // With no field, or a selection outside ids, the stored trigger is the answer as well.
    const int index = field ? field->selected() : -1;
    return index >= 0 && index < int(ids.size()) ? std::string(ids[std::size_t(index)]) : stored;
}

HeroEditorScreen::HeroEditorScreen(QGraphicsItem* parent) : EditorScreenSeam(parent) {
    setObjectName("hero_editor");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_meta(LogicPicker::HOST_MARK, true);
    _build_frame();
    // With an empty catalogue there is no first hero to open, so the editor starts on a new one;
    // _new_hero() does its own rebuild.
    const std::vector<std::string> ids = HeroDB::all_ids();
    if (ids.empty()) {
        _new_hero();
        return;
    }
    working_ = HeroDB::get_hero(ids.front());
    stored_id_ = ids.front();
    tab_ = Tab::IDENTITY;
    _rebuild();
}

// The id is left empty on purpose: _save() takes that as the sign to make one. The name is filled,
// so an untouched new hero passes the name check and would be saved as "h_новый_герой" if that id
// is free.
Dict HeroEditorScreen::_default_hero() {
    Dict hero = Dict::object();
    hero["id"] = "";
    hero["name"] = "Новый герой";
    hero["role"] = "";
    hero["archetype"] = "";
    hero["model"] = "";
    hero["styles"] = Dict::array({"sect_attack"});
    hero["icon"] = "sect_attack";
    hero["passive_icon"] = "sect_attack";
    hero["ultimate_icon"] = "sect_attack";
    hero["base"] = Dict{{"health", 1200},    {"healthRegen", 0},  {"mana", 100},         {"manaRegen", 10},
                        {"resource", "mana"}, {"damage", 20},      {"attackSpeed", 1.0},  {"critChance", 10},
                        {"critMultiplier", 150}, {"evasion", 10}, {"attackRange", 900}, {"moveSpeed", 300}};
    hero["passive"] = Dict{{"id", "passive"}, {"name", ""},     {"description", ""}, {"trigger", "on_attack"},
                           {"chance", 1.0},   {"interval", 0.0}, {"logics", Dict::array()}};
    hero["ultimate"] = Dict{{"id", "ultimate"}, {"name", ""},          {"description", ""},
                            {"manaCost", 100},  {"logics", Dict::array()}};
    hero["talents"] = Dict::array();
    hero["shards"] = Dict::array();
    return hero;
}

// Does not check that the number is unused; _add_talent() finds a free one before calling.
Dict HeroEditorScreen::_default_talent(int number) {
    return Dict{{"id", "talent_" + std::to_string(number)},
                {"name", ""},
                {"description", ""},
                {"required_level", 5},
                {"branch", "left"},
                {"class", ""},
                {"trigger", "stats"},
                {"chance", 1.0},
                {"interval", 0.0},
                {"logics", Dict::array()}};
}

Dict HeroEditorScreen::_default_shard(int number) {
    return Dict{{"id", "shard_" + std::to_string(number)},
                {"name", ""},
                {"description", ""},
                {"linked_ability", "ultimate"},
                {"max_level", GameConfig::SHARD_MAX_LEVEL},
                {"logics", Dict::array()}};
}

void HeroEditorScreen::_build_frame() {
    BoxContainer* column = EditorFrame::build(this, "hero_editor", QSizeF(PANEL_WIDTH, PANEL_HEIGHT));

    column->add_child(UiKit::label("РЕДАКТОР ГЕРОЕВ · DEV", 26, UiKit::GOLD));

    BoxContainer* bar = UiKit::hbox(10);
    column->add_child(bar);
    bar->add_child(EditorFields::caption("Герой:", 15));
    selector_ = EditorFields::choice(420);
    selector_->setObjectName("hero_editor_selector");
    bar->add_child(selector_);
    connect(selector_, &ComboField::item_selected, this, [this](int index) {
        // The entry's index is looked up in selector_ids_, which _refill_selector() fills in the
        // same order as the entries. The bounds check covers an index of -1 for no selection.
        if (index >= 0 && index < int(selector_ids_.size())) _load_selected(selector_ids_[std::size_t(index)]);
    });
    struct Action {
        const char* text;
        const char* name;
        bool primary;
        void (HeroEditorScreen::*run)();
    };
    // A new action needs just one more row here: its caption, object name, primary look and the
    // method its press runs.
    for (const Action& action : {Action{"НОВЫЙ", "hero_editor_new", false, &HeroEditorScreen::_new_hero},
                                 Action{"СОХРАНИТЬ", "hero_editor_save", true, &HeroEditorScreen::_save},
                                 Action{"УДАЛИТЬ", "hero_editor_delete", false, &HeroEditorScreen::_delete}}) {
        Button* button = UiKit::button(action.text, action.primary);
        button->setObjectName(action.name);
        button->set_custom_minimum_size(QSizeF(150, 38));
        bar->add_child(button);
        connect(button, &Button::pressed, this, action.run);
    }

    // The tab's index is cast straight to Tab, so TAB_LIST and the enum must keep the same order,
    // and tabs_ needs a slot for each name.
    EditorFrame::tabs(column, "hero_editor", TAB_LIST, tabs_, 160, 6, [this](int i) { _set_tab(Tab(i)); });

    // A rebuild clears this column alone; the bar, tabs, footer and status line around it stay,
    // and so a status message outlives the rebuild.
    content_ = UiKit::vbox(10);
    content_->setObjectName("hero_editor_content");
    column->add_child(content_);

    BoxContainer* footer = UiKit::hbox(10);
    column->add_child(footer);
    footer->add_child(UiKit::h_spacer());
    EditorFrame::close_button(this, footer, "hero_editor");

    status_ = EditorFrame::status_line(column, "hero_editor");
}

void HeroEditorScreen::_status(const QString& message, const QColor& colour) {
    status_->set_text(message);
    status_->set_colour(colour);
}

QString HeroEditorScreen::status_text() const { return status_->text(); }
QColor HeroEditorScreen::status_colour() const { return status_->style().color; }

// Keeps selector_ids_ and the shown entries in step, so the two must be refilled together. A
// working copy whose id is not stored matches nothing, and the selector then shows its first entry
// although another hero is being edited.
void HeroEditorScreen::_refill_selector() {
    selector_->clear_items();
    selector_ids_ = HeroDB::all_ids();
    int selected = 0;
    const std::string current = dict::get_string(working_, "id");
    for (std::size_t i = 0; i < selector_ids_.size(); ++i) {
        const std::string& id = selector_ids_[i];
        const std::string name = dict::get_string(HeroDB::get_hero(id), "name");
        // A hero without a name is listed by its id, so the entry is never blank.
        selector_->add_item(QString("%1 (%2)").arg(text(name.empty() ? id : name), text(id)));
        if (id == current) selected = int(i);
    }
    if (!selector_ids_.empty()) selector_->set_selected(selected);
}

void HeroEditorScreen::_restyle_tabs() { EditorFrame::restyle_tabs(tabs_, int(tab_), false); }

// These structs hold plain pointers into the content just cleared. Resetting them keeps a later
// stash from reading controls that are about to be freed.
void HeroEditorScreen::_forget_controls() {
    identity_ = IdentityControls{};
    ability_ = AbilityControls{};
    talents_.clear();
    shards_.clear();
}

// Makes the controls anew from working_ and does not stash, so whatever was typed but not stashed
// is lost. Callers that mean to keep the edits call _stash_current() first.
void HeroEditorScreen::_rebuild() {
    // While this is set _stash_current() returns at once, so a change reported by a half-built tab
    // cannot overwrite working_ with incomplete values.
    building_ = true;
    // Freed after the frame: a press inside the old content may be what asked for this.
    content_->clear();
    _forget_controls();
    _refill_selector();
    _restyle_tabs();
    switch (tab_) {
        case Tab::IDENTITY: _build_identity(content_); break;
        case Tab::PASSIVE: _build_ability(content_, true); break;
        case Tab::ULTIMATE: _build_ability(content_, false); break;
        case Tab::TALENTS: _build_talents(content_); break;
        case Tab::SHARDS: _build_shards(content_); break;
        case Tab::LOGICS: _build_logics(content_); break;
    }
    building_ = false;
}

// Reads back just the tab on show, as the others have no controls. It goes by tab_, so it must run
// before tab_ changes. The logics tab is a reference and has nothing to write.
void HeroEditorScreen::_stash_current() {
    if (working_.empty() || building_) return;
    switch (tab_) {
        case Tab::IDENTITY: _stash_identity(); break;
        case Tab::PASSIVE: _stash_ability(working_["passive"], true); break;
        case Tab::ULTIMATE: _stash_ability(working_["ultimate"], false); break;
        case Tab::TALENTS: _stash_talents(); break;
        case Tab::SHARDS: _stash_shards(); break;
        case Tab::LOGICS: break;
    }
}

void HeroEditorScreen::_set_tab(Tab tab) {
    // Stashing has to come before the assignment: with tab_ already changed, the stash would look
    // for the new tab's controls, which do not exist yet.
    _stash_current();
    tab_ = tab;
    _rebuild();
}

// Replaces the working copy whole without a stash, so unsaved edits to the previous hero are
// dropped. The tab stays as it was, which lets the same page be compared between heroes.
void HeroEditorScreen::_load_selected(const std::string& chosen) {
    // A copy: the id may be the selector's own, which the rebuild refills.
    const std::string id = chosen;
    if (id.empty()) return;
    const Dict& hero = HeroDB::get_hero(id);
    // An unknown id changes nothing: the working copy, the controls and the status line all stay.
    if (hero.empty()) return;
    working_ = hero;
    stored_id_ = id;
    _rebuild();
    _status(QString("Редактируется: %1 (%2)").arg(text(dict::get_string(hero, "name")), text(id)), UiKit::MUTED);
}

void HeroEditorScreen::_new_hero() {
    working_ = _default_hero();
    // An empty stored_id_ marks the hero as not stored, which makes _delete() refuse it.
    stored_id_.clear();
    tab_ = Tab::IDENTITY;
    _rebuild();
    _status("Новый герой. Заполните данные и нажмите СОХРАНИТЬ.", UiKit::GOLD);
}

// Stashes, checks the name, settles the id and only then writes, so a hero without a name never
// reaches HeroDB.
void HeroEditorScreen::_save() {
    _stash_current();
    // Trimmed for the check, so a name of spaces alone counts as empty.
    const std::string name = QString::fromStdString(dict::get_string(working_, "name")).trimmed().toStdString();
    if (name.empty()) {
        _status("У героя должно быть имя", UiKit::RED);
        return;
    }
    std::string id = QString::fromStdString(dict::get_string(working_, "id")).trimmed().toStdString();
    if (id.empty()) {
        // A made id never lands on a stored hero: that hero would be replaced unasked. An id
        // typed by hand is the player's choice and is used as it is.
        id = EditorIds::first_free(EditorIds::made_id("h_", name, ""), id_taken);
    }
    working_["id"] = id;
    const Dict stored = HeroDB::upsert(working_);
    // Read straight after the upsert, so that it tells of this write and not of a later one.
    const bool failed = HeroDB::last_save_failed();
    // The record HeroDB hands back becomes the working copy, so editing goes on from what the
    // catalogue returned.
    working_ = stored;
    stored_id_ = dict::get_string(stored, "id");
    GameAudio::play_ui();
    if (failed) {
        _status(SAVE_FAILED, UiKit::RED);
    } else {
        _status(QString("Сохранено: %1 (%2)").arg(text(dict::get_string(stored, "name")), text(stored_id_)),
                UiKit::GREEN);
    }
    // Brings the selector up to date with a hero that is new or has changed its name.
    _rebuild();
}

void HeroEditorScreen::_delete() {
    // Only the stored hero being edited: a new hero has nothing stored to delete, and the
    // selector's first entry is not it.
    if (stored_id_.empty() || HeroDB::get_hero(stored_id_).empty()) {
        _status("Новый герой ещё не сохранён: удалять нечего", UiKit::GOLD);
        return;
    }
    // Taken from stored_id_ and not from working_, whose id may have been retyped on the identity
    // tab since the hero was loaded.
    const std::string id = stored_id_;
    HeroDB::delete_hero(id);
    if (HeroDB::last_save_failed()) {
        _status(SAVE_FAILED, UiKit::RED);
    } else {
        _status("Удалён герой: " + text(id), UiKit::MUTED);
    }
    // The editor moves on to a blank hero, not to a neighbour in the list, so a second press of
    // delete removes nothing more. The tab on show is kept.
    working_ = _default_hero();
    stored_id_.clear();
    _rebuild();
}

void HeroEditorScreen::_add_talent() {
    // The rebuild below throws the controls away, so edits in the existing blocks are saved into
    // working_ first.
    _stash_current();
    Dict& talents = working_["talents"];
    // Covers a hero whose talents are missing or of another type, as push_back needs an array.
    if (!talents.is_array()) talents = Dict::array();
    // The count names it unless a talent already holds that id.
    int number = int(talents.size()) + 1;
    // After a removal the count alone may clash: with "talent_1" and "talent_3" left, the count
    // suggests 3, which is in use, so the new one becomes "talent_4".
    auto used = [&talents](const std::string& id) {
        return std::any_of(talents.begin(), talents.end(),
                           [&id](const Dict& t) { return dict::get_string(t, "id") == id; });
    };
    while (used("talent_" + std::to_string(number))) ++number;
    talents.push_back(_default_talent(number));
    _rebuild();
}

// The index is a position in the array, and removal shifts the later talents down by one. The
// rebuild is needed so that the remaining blocks match their new positions. An index past the end
// removes nothing.
void HeroEditorScreen::_remove_talent(std::size_t index) {
    _stash_current();
    Dict& talents = working_["talents"];
    if (talents.is_array() && index < talents.size()) talents.erase(index);
    _rebuild();
}

// Works as _add_talent() does, on the shards: the first one is "shard_1", and with just "shard_2"
// present the count gives 2, which is taken, so the next is "shard_3".
void HeroEditorScreen::_add_shard() {
    _stash_current();
    Dict& shards = working_["shards"];
    if (!shards.is_array()) shards = Dict::array();
    int number = int(shards.size()) + 1;
    auto used = [&shards](const std::string& id) {
        return std::any_of(shards.begin(), shards.end(),
                           [&id](const Dict& s) { return dict::get_string(s, "id") == id; });
    };
    while (used("shard_" + std::to_string(number))) ++number;
    shards.push_back(_default_shard(number));
    _rebuild();
}

void HeroEditorScreen::_remove_shard(std::size_t index) {
    // Edits in the other shards' blocks are kept by this stash; without it the rebuild would show
    // their last stashed values.
    _stash_current();
    Dict& shards = working_["shards"];
    if (shards.is_array() && index < shards.size()) shards.erase(index);
    _rebuild();
}
