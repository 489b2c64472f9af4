#pragma once
// TrainingScreen: the form that sets up a solo match against bots, built once by the shell as
// the screen "training" and kept for the whole run (nothing in the game opens it). A centred
// card of the older widget kit holds number fields for bots, starting round, lives and gold,
// the rule check boxes, the bot difficulty, thirteen style switches, an optional preset hero
// and the grants; "СТАРТ" emits the options record, "Назад" asks for the lobby. The values
// stay as the player left them; nothing is saved.

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "ui/kit/screen_seams.h"

class BoxContainer;
class Button;
class CheckField;
class ComboField;
class GridContainer;
class SpinField;

class TrainingScreen : public TrainingScreenSeam {
    Q_OBJECT
  public:
    explicit TrainingScreen(QGraphicsItem* parent = nullptr);

    // The record "СТАРТ" sends, gathered from the fields now.
    Dict options() const;
    void _start_pressed();

    SpinField* bots_field() const { return bots_; }
    SpinField* gold_field() const { return gold_; }
    SpinField* cards_field() const { return cards_; }
    CheckField* infinite_field() const { return infinite_; }
    CheckField* manual_field() const { return manual_; }
    CheckField* preset_field() const { return preset_; }
    ComboField* difficulty_field() const { return difficulty_; }
    ComboField* hero_field() const { return hero_; }
    Button* style_switch(int index) const { return styles_[std::size_t(index)]; }
    // The ids of the hero entries, read once when the form was built.
    const std::vector<std::string>& hero_ids() const { return hero_ids_; }

  private:
    SpinField* _number(GridContainer* grid, const QString& caption, int low, int high, int value,
                       const QString& name);
    CheckField* _check(BoxContainer* column, const QString& caption, const QString& name);

    SpinField* bots_ = nullptr;
    SpinField* round_ = nullptr;
    SpinField* lives_ = nullptr;
    SpinField* gold_ = nullptr;
    SpinField* cards_ = nullptr;
    SpinField* style_level_ = nullptr;
    SpinField* talents_ = nullptr;
    CheckField* infinite_ = nullptr;
    CheckField* reroll_ = nullptr;
    CheckField* manual_ = nullptr;
    CheckField* preset_ = nullptr;
    ComboField* difficulty_ = nullptr;
    ComboField* hero_ = nullptr;
    std::array<Button*, 13> styles_{};
    std::vector<std::string> hero_ids_;
};
