#pragma once
// VhChampionCards: the champion cards of the arena HUD, the viewer's at the bottom right and,
// during Combat, the enemy's at the bottom left: portrait, name, style, the four stat pills
// (attack speed live from the combat frame), level, talents and the two ability slots. The
// cards are built once and refilled in place; a refill returns at once when the slice of the
// state and frame they show (see update) equals the one they last showed. Their tooltips,
// the talent button and the stance switch go through the HUD. Owned by VhMatchHud.

#include <array>
#include <string>

#include "core/dict.h"

class Button;
class Control;
class Label;
class VhMatchHud;
class VhPanel;

class VhChampionCards {
public:
    // The widgets of one champion card kept for updating.
    struct Card {
        VhPanel* panel = nullptr;
        Control* portrait = nullptr;
        Label* name = nullptr;
        Control* style_icon = nullptr;
        std::array<Label*, 4> values{};
        std::array<Control*, 4> pills{};
        Control* level_badge = nullptr;
        Label* level = nullptr;
        Button* talent = nullptr;
        Label* talent_count = nullptr;
        Button* passive = nullptr;
        Button* ultimate = nullptr;
        Label* stance = nullptr;
        bool own = false;
        bool switchable = false;
        std::string style;
        // What the ability infos were last composed from (hero and stance).
        std::string ability_key;
    };

    explicit VhChampionCards(VhMatchHud& hud) : hud_(hud) {}

    void build(Control* layer);
    // The viewer's card, and in Combat its opponent's, for a state and its newest frame; the
    // human decides whether the own card's stance can be switched.
    void update(const Dict& state, const std::string& viewer, const Dict& frame, const std::string& human);

    const Card& own() const { return own_; }
    const Card& enemy() const { return enemy_; }

private:
    void _build_card(Control* layer, Card& card, bool own);
    // player: the resolved record (empty for none).
    void _apply_card(Card& card, const Dict& player, const std::string& phase, const std::string& human);
    void _paint_live_speed(Card& card, const Dict& frame, const std::string& player_id);

    VhMatchHud& hud_;
    Card own_;
    Card enemy_;
    // What the cards last showed: viewer, human, phase, the enemy's id, each card's record cut
    // to the fields a card reads, and each card's side of the frame cut to its attack speeds.
    Dict input_;
};
