#pragma once
// HeroEditorScreen: the in-game hero editor of the developer tools, built once by the shell as
// the screen "hero_editor" and kept for the whole run. It edits one working copy of a hero
// (a deep copy of a stored hero, or a new hero) on six tabs: identity and base stats, the
// passive, the ultimate, talents, shards (abilities built with LogicComposer) and a reference
// of every hero logic. Controls reach the working copy when the tab is stashed (on a tab
// press, add, remove, composer change and save); the hero catalogue changes only through
// "СОХРАНИТЬ" and "УДАЛИТЬ" (HeroDB). Keys the editor does not show travel with the working
// copy. The working copy, tab and controls stay while the screen is hidden.

#include <QColor>
#include <QString>
#include <array>
#include <map>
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
class LogicComposer;
class SpinField;

class HeroEditorScreen : public EditorScreenSeam {
    Q_OBJECT
  public:
    enum class Tab { IDENTITY, PASSIVE, ULTIMATE, TALENTS, SHARDS, LOGICS };
    static constexpr std::array<const char*, 6> TAB_LIST{"ОСНОВНОЕ", "ПАССИВКА", "УЛЬТА",
                                                         "ТАЛАНТЫ",  "ШАРДЫ",    "ЛОГИКИ"};

    // A choice of trigger that remembers the stored trigger: a stored id the choice does not
    // offer is shown as the first entry but written back unchanged unless the player picks.
    struct TriggerChoice {
        ComboField* field = nullptr;
        std::vector<std::string_view> ids;
        std::string stored;
        bool picked = false;
        std::string value() const;
    };
    struct IdentityControls {
        std::map<std::string, LineEditField*> lines;  // id, name, role, archetype
        ComboField* main_style = nullptr;
        std::array<CheckField*, 13> secondary{};
        std::array<ComboField*, 3> icons{};  // icon, passive_icon, ultimate_icon
        ComboField* resource = nullptr;
        std::map<std::string, SpinField*> base;
    };
    struct AbilityControls {
        LineEditField* name = nullptr;
        LineEditField* description = nullptr;
        TriggerChoice trigger;               // passive only
        SpinField* chance = nullptr;         // passive only
        SpinField* interval = nullptr;       // passive only
        SpinField* mana_cost = nullptr;      // ultimate only
        LogicComposer* composer = nullptr;
    };
    struct TalentBlock {
        LineEditField* name = nullptr;
        LineEditField* description = nullptr;
        SpinField* level = nullptr;
        ComboField* branch = nullptr;
        TriggerChoice trigger;
        SpinField* chance = nullptr;
        SpinField* interval = nullptr;
        LogicComposer* composer = nullptr;
        Button* remove = nullptr;
    };
    struct ShardBlock {
        LineEditField* name = nullptr;
        LineEditField* description = nullptr;
        ComboField* ability = nullptr;
        SpinField* max_level = nullptr;
        LogicComposer* composer = nullptr;
        Button* remove = nullptr;
    };

    explicit HeroEditorScreen(QGraphicsItem* parent = nullptr);

    static Dict _default_hero();
    // The new talent or shard once `number` names it ("talent_%d", "shard_%d").
    static Dict _default_talent(int number);
    static Dict _default_shard(int number);

    Tab tab() const { return tab_; }
    const Dict& working() const { return working_; }
    void _set_tab(Tab tab);
    void _rebuild();
    void _stash_current();
    void _load_selected(const std::string& id);
    void _new_hero();
    void _save();
    void _delete();
    void _add_talent();
    void _remove_talent(std::size_t index);
    void _add_shard();
    void _remove_shard(std::size_t index);

    QString status_text() const;
    QColor status_colour() const;
    ComboField* selector() const { return selector_; }
    const std::vector<std::string>& selector_ids() const { return selector_ids_; }
    Button* tab_button(Tab tab) const { return tabs_[std::size_t(tab)]; }
    const IdentityControls& identity() const { return identity_; }
    const AbilityControls& ability() const { return ability_; }
    const std::vector<TalentBlock>& talent_blocks() const { return talents_; }

  private:
    void _build_frame();
    void _status(const QString& text, const QColor& colour);
    void _refill_selector();
    void _restyle_tabs();
    void _forget_controls();
    void _build_identity(BoxContainer* column);
    void _build_ability(BoxContainer* column, bool passive);
    void _build_talents(BoxContainer* column);
    void _build_shards(BoxContainer* column);
    void _build_logics(BoxContainer* column);
    LogicComposer* _composer(BoxContainer* column, const Dict& logics);
    void _stash_identity();
    void _stash_ability(Dict& ability, bool passive);
    void _stash_talents();
    void _stash_shards();

    Dict working_;
    // The stored hero the working copy was loaded from or saved as; empty for a new hero.
    std::string stored_id_;
    Tab tab_ = Tab::IDENTITY;
    bool building_ = false;
    std::array<Button*, 6> tabs_{};
    ComboField* selector_ = nullptr;
    std::vector<std::string> selector_ids_;
    BoxContainer* content_ = nullptr;
    Label* status_ = nullptr;
    IdentityControls identity_;
    AbilityControls ability_;
    std::vector<TalentBlock> talents_;
    std::vector<ShardBlock> shards_;
};
