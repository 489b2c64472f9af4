#pragma once
// HudData: read-only questions the match HUD asks of the match records (phase names, the
// roster order, who fights whom, a fighter's style stacks) and the text rules that turn
// catalogue descriptions into display text (placeholders, formula explanations, highlighted
// status words and numbers). Static functions without state; none of them changes its input,
// and a missing key reads as the default its comment names. The shell asks can_shop of every
// match state; the in-match HUD uses the rest.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/dict.h"

class HudData {
public:
    // Style id -> the combat side's field of that style's running stacks or points.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> STACK_FIELDS{{
        {"sect_poison", "poisonStacks"},
        {"sect_ice", "frostStacks"},
        {"sect_shield", "shield"},
        {"sect_injury", "vulnerability"},
        {"sect_fury", "furyStacks"},
        {"sect_chaos", "chaosPoints"},
    }};

    // The glossary of status words: term, explanation.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> TERMS{{
        {"Ярость",
         "Увеличивает скорость атаки и регенерацию маны. Значение обновляется по боевому снимку."},
        {"Яд",
         "Накопленные стаки наносят периодический урон. После срабатывания часть стаков затухает."},
        {"Щит", "Снижает входящий урон. При срабатывании теряет часть накопленных стаков."},
        {"Уязвимость",
         "Увеличивает получаемый урон. При срабатывании часть стаков расходуется."},
        {"Мороз", "Накопленный эффект влияет на скорость атаки противника."},
        {"Хаос",
         "При достижении порога накопленных очков срабатывает дополнительный эффект Хаоса."},
    }};

    // What a ghost opponent's id adds to the id of the player it copies.
    static constexpr std::string_view GHOST_SUFFIX = "$clone";

    // "Бой" for "Combat", "Подготовка" for every other phase.
    static std::string phase_name(std::string_view phase);
    // True for "Preparation" and "Shop".
    static bool can_shop(std::string_view phase);

    // The players, survivors first, then by more lives, then by the lower seat.
    static Dict sorted_players(const Dict& players);
    // The state's own record of that player id (the ghost suffix ignored), or nullptr.
    static const Dict* find_player(const Dict& state, std::string_view player_id);
    // The player's record; for a ghost id a copy under the ghost id whose name ends in
    // " (копия)"; an empty record for an unknown id.
    static Dict player(const Dict& state, std::string_view player_id);
    // The other side of the first pairing that holds the id, or "".
    static std::string opponent_id(const Dict& state, std::string_view player_id);
    // {"left", "right"} of the first pairing that holds the id, or {}.
    static Dict pair_side_ids(const Dict& state, std::string_view player_id);

    // The hero's recommended style: its first style that is not empty once normalised.
    static std::string recommend(const std::string& hero_id);
    // The same rule over a hero record.
    static std::string recommended_style(const Dict& hero);

    // The side's stacks or points of the style; 0 without a row or a field.
    static double stack(const Dict& side, std::string_view style_id);
    // A combat side made from a player state, so a fighter shows before any combat frame.
    static Dict side_from_player(const Dict& p);

    // The description with every %key% placeholder replaced by its value at the level.
    static std::string formatted(std::string_view description, const Dict& values, int level = 1);
    static std::string ability_description(const Dict& ability, int copies = 1);
    // A plain-text explanation of a card's or ability's numbers at that many copies.
    static std::string formula(const Dict& card, int copies = 1);
    // The text as rich-text markup with status words and numbers in gold.
    static std::string highlighted(std::string_view value);

    // A number as the HUD prints it: "8" for an integer, "8.0" or "2.5" for a real.
    static std::string number_text(const Dict& value);
};
