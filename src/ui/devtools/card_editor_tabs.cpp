// The card editor's list of every card and its reference of the card logics.

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/logic_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/panel_container.h"
#include "ui/devtools/card_editor_screen.h"
#include "ui/devtools/editor_fields.h"
#include "ui/devtools/editor_frame.h"
#include "ui/kit/ui_kit.h"

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

PanelContainer* entry_panel() {
    return EditorFrame::block(6, QMarginsF(10, 6, 10, 6));
}

}  // namespace

// Makes only the search field and an empty box. The rows come from _refresh_list, which runs when
// the tab is opened, on typing in the search, and after a save or delete.
void CardEditorScreen::_build_list(BoxContainer* column) {
    BoxContainer* search = UiKit::hbox(10);
    column->add_child(search);
    search->add_child(EditorFields::caption("Поиск:"));
    search_ = EditorFields::line("имя/id карты…", 420);
    search_->setObjectName("editor_search");
    search->add_child(search_);
    connect(search_, &LineEditField::text_changed, this, [this] { _refresh_list(); });
    list_box_ = UiKit::vbox(4);
    list_box_->setObjectName("editor_list");
    column->add_child(list_box_);
}

// Throws away all rows and builds them again, keeping listed_ in the same order as the rows on
// screen.
void CardEditorScreen::_refresh_list() {
    for (Control* child : list_box_->child_controls()) child->queue_free();
    listed_.clear();
    // Trimmed and in lower case, as are the name and id it is compared with below, so case does
    // not matter. A filter of spaces becomes empty and lets every card through.
    const QString filter = search_->text().trimmed().toLower();
    const std::vector<std::string> ids = CardDB::all_ids();
    list_built_ = true;
    // Counts the whole catalogue and not the matches: with 40 cards and 3 found the tab still says
    // 40.
    tabs_[std::size_t(Mode::LIST)]->set_text(QString("СПИСОК (%1)").arg(ids.size()));
    if (ids.empty()) {
        list_box_->add_child(UiKit::label("Пул пуст. Создайте карту на вкладке СОЗДАТЬ.", 14, UiKit::MUTED));
        return;
    }
    for (const std::string& id : ids) {
        const Dict& card = CardDB::get_card(id);
        if (card.empty()) continue;
        // A card stays if either its name or its id contains the filter.
        if (!filter.isEmpty() && !text(dict::get_string(card, "name")).toLower().contains(filter) &&
            !text(id).toLower().contains(filter))
            continue;
        list_box_->add_child(_list_row(card));
        listed_.push_back(id);
    }
    // An empty catalogue has already returned above, so here cards exist but none got a row.
    if (listed_.empty()) list_box_->add_child(UiKit::label("Ничего не найдено.", 14, UiKit::MUTED));
}

Control* CardEditorScreen::_list_row(const Dict& card) {
    // A copy, because the button handlers below capture it and run long after the card reference
    // passed in has ended.
    const std::string id = dict::get_string(card, "id");
    PanelContainer* panel = entry_panel();
    panel->setObjectName(QString("editor_card_%1").arg(text(id)));
    BoxContainer* row = UiKit::hbox(10);
    panel->add_child(row);
    // A record with any other mode, or none, gets the trigger badge.
    const bool stats = dict::get_string(card, "mode") == CardDB::MODE_STATS;
    Label* badge = UiKit::label(stats ? "ПАССИВ" : "ТРИГГЕР", 12, stats ? UiKit::BLUE : UiKit::GOLD);
    badge->set_custom_minimum_size(QSizeF(80, 0));
    badge->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->add_child(badge);
    Label* line = UiKit::label(QString("%1 · %2 · %3 · %4 зол.")
                                   .arg(text(dict::get_string(card, "name")), text(dict::get_string(card, "rarity")),
                                        text(GameConfig::style_name(dict::get_string(card, "sect"))))
                                   .arg(dict::get_int(card, "cost")),
                               14, UiKit::TEXT);
    // The style is copied, changed and set back as a whole, which keeps the font size and colour
    // given above. The ellipsis lets a long line be cut to the width left by the badge and
    // buttons.
    TextStyle style = line->style();
    style.ellipsis = true;
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    line->set_style(style);
    line->set_h_expand(true);
    line->set_mouse_filter(MouseFilter::Pass);
    line->set_tooltip_text(text(dict::get_string(card, "description")));
    row->add_child(line);
    Button* edit = UiKit::button("ИЗМЕНИТЬ");
    edit->setObjectName("editor_card_edit");
    edit->set_custom_minimum_size(QSizeF(130, 34));
    row->add_child(edit);
    // The order matters: _set_tab clears the status line, so the message has to come last. Loading
    // first means the tab opens with the form already filled.
    connect(edit, &Button::pressed, this, [this, id] {
        _load_into_form(id);
        _set_tab(Mode::CREATE);
        _status("Правка: " + text(id), UiKit::GOLD);
    });
    Button* remove = UiKit::button("УДАЛИТЬ");
    remove->setObjectName("editor_card_delete");
    remove->set_custom_minimum_size(QSizeF(120, 34));
    row->add_child(remove);
    connect(remove, &Button::pressed, this, [this, id] { _delete_card(id); });
    return panel;
}

void CardEditorScreen::_delete_card(const std::string& card_id) {
    // Name and id are put into text before the deletion, since the record may no longer be found
    // afterwards.
    const Dict card = CardDB::get_card(card_id);
    const QString named = QString("%1 (%2)").arg(text(dict::get_string(card, "name")), text(card_id));
    // Membership in the user's cards decides, not whether the id exists: a built-in id passes this
    // check once a user card is stored under it.
    if (!CardDB::custom_cards().contains(card_id)) {
        // Built-in cards live in the program; only a user card of that id could go.
        _status("Встроенную карту нельзя удалить: " + named, UiKit::GOLD);
    } else {
        CardDB::delete_custom(card_id);
        if (CardDB::last_save_failed()) {
            _status("Не удалось записать cards.json", UiKit::RED);
        } else {
            _status("Удалена: " + named, UiKit::MUTED);
        }
    }
    // Runs on each path and last. It releases the row whose button was pressed, and card_id refers
    // to the copy held by that row's handler, so nothing here may use card_id after it.
    _refresh_list();
}

// Filled once while the screen is built and not refreshed later, unlike the card list. Entries
// follow the order of CATEGORIES, then that of by_category.
void CardEditorScreen::_build_logics(BoxContainer* column) {
    column->add_child(UiKit::label("Все боевые логики, из которых собираются карты. Пассивные работают всегда, "
                                   "триггерные — по событию.",
                                   14, UiKit::MUTED, 1100));
    for (const LogicCategory& category : LogicDB::CATEGORIES) {
        const auto logics = LogicDB::by_category(category.id);
        // A category without logics gets no heading, so no title stands over an empty section.
        if (logics.empty()) continue;
        column->add_child(UiKit::label(
            "— " + QString::fromUtf8(category.name.data(), int(category.name.size())).toUpper() + " —", 16,
            UiKit::GOLD));
        for (const Dict& logic : logics) {
            BoxContainer* head = EditorFrame::logic_entry(column, entry_panel(), logic);
            // The spacer takes the free width and pushes the mode mark to the far end of the
            // entry's head line.
            head->add_child(UiKit::h_spacer());
            const bool stats = dict::get_string(logic, "mode") == CardDB::MODE_STATS;
            head->add_child(UiKit::label(stats ? "ПАССИВНАЯ" : "ТРИГГЕРНАЯ", 12, UiKit::BLUE));
        }
    }
}
