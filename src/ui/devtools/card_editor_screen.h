#pragma once
// CardEditorScreen: the in-game card editor of the developer tools, built once by the shell as
// the screen "editor" and kept for the whole run (it keeps its tab, form, rows and search
// while hidden). Three tabs on one scrolling panel: СОЗДАТЬ builds a card from card logics
// (one LogicRow per logic, five tiers each) and saves it to the user's cards through CardDB;
// СПИСОК lists every card with search, load into the form and delete; ЛОГИКИ shows the card
// logic catalogue. The footer switches the combat's card debug log (process-wide, not saved)
// and "Закрыть" emits closed; one status line reports every action.

#include <QColor>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"
#include "ui/kit/screen_seams.h"

class BoxContainer;
class Button;
class CheckField;
class ComboField;
class Label;
class LineEditField;
class LogicPicker;
class LogicRow;
class SpinField;

class CardEditorScreen : public EditorScreenSeam {
    Q_OBJECT
  public:
    enum class Mode { CREATE, LIST, LOGICS };
    static constexpr std::array<std::string_view, 3> RARITIES{"Common", "Rare", "Legendary"};

    explicit CardEditorScreen(QGraphicsItem* parent = nullptr);
    ~CardEditorScreen() override;

    Mode tab() const { return tab_; }
    void _set_tab(Mode mode);
    // "СОХРАНИТЬ В ПУЛ".
    void _save_card();
    // "ИЗМЕНИТЬ" and "УДАЛИТЬ" of a list row.
    void _load_into_form(const std::string& card_id);
    void _delete_card(const std::string& card_id);
    // "Отмена правки".
    void _cancel_edit();
    void _refresh_list();
    // "+ ДОБАВИТЬ ЛОГИКУ".
    void _open_picker();
    // The record a save hands to the catalogue, gathered from the form now.
    Dict _record(const std::string& id) const;

    const std::string& editing_id() const { return editing_id_; }
    QString status_text() const;
    QColor status_colour() const;
    Button* tab_button(Mode mode) const { return tabs_[std::size_t(mode)]; }
    LineEditField* name_field() const { return name_; }
    SpinField* cost_field() const { return cost_; }
    CheckField* secondary_field(int index) const { return secondary_[std::size_t(index)]; }
    ComboField* mode_field() const { return mode_; }
    ComboField* trigger_field() const { return trigger_; }
    SpinField* interval_field() const { return interval_; }
    LineEditField* search_field() const { return search_; }
    CheckField* debug_field() const { return debug_; }
    Control* trigger_line() const { return trigger_line_; }
    Control* chance_line() const { return chance_line_; }
    const std::vector<LogicRow*>& logic_rows() const { return rows_; }
    LogicPicker* picker() const { return picker_; }
    // The ids of the list's rows in order, as last built.
    const std::vector<std::string>& listed_ids() const { return listed_; }

  private:
    void _build_frame();
    void _build_create(BoxContainer* column);
    void _build_list(BoxContainer* column);
    void _build_logics(BoxContainer* column);
    void _apply_trigger_visibility();
    void _restyle_tabs();
    void _status(const QString& text, const QColor& colour);
    std::string _mode() const;
    void _add_row(const std::string& logic_id, const Dict& stored);
    void _remove_row(LogicRow* row);
    void _clear_rows();
    Control* _list_row(const Dict& card);

    Mode tab_ = Mode::CREATE;
    std::string editing_id_;
    bool list_built_ = false;
    std::array<Button*, 3> tabs_{};
    std::array<Control*, 3> pages_{};
    Label* status_ = nullptr;
    Label* edit_line_ = nullptr;
    LineEditField* name_ = nullptr;
    ComboField* rarity_ = nullptr;
    SpinField* cost_ = nullptr;
    ComboField* sect_ = nullptr;
    std::array<CheckField*, 13> secondary_{};
    ComboField* mode_ = nullptr;
    ComboField* trigger_ = nullptr;
    SpinField* chance_ = nullptr;
    SpinField* interval_ = nullptr;
    LineEditField* description_ = nullptr;
    Control* trigger_line_ = nullptr;
    Control* chance_line_ = nullptr;
    Button* add_logic_ = nullptr;
    BoxContainer* rows_box_ = nullptr;
    std::vector<LogicRow*> rows_;
    LogicPicker* picker_ = nullptr;
    LineEditField* search_ = nullptr;
    BoxContainer* list_box_ = nullptr;
    std::vector<std::string> listed_;
    CheckField* debug_ = nullptr;
};
