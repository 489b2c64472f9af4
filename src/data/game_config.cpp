/*
 * Turns rarities, rounds, style counts and hero levels into the game's numbers by pure calculation
 * on constants and fixed tables, with no state of its own. Style lookups go through style_index,
 * whose position also selects the visual, and the damage to a player is assembled from a base, a
 * streak part and a level part under a cap for the round.
 */
#include "data/game_config.h"

#include <algorithm>

#include "data/s11_data.h"

int GameConfig::max_copies_for_rarity(std::string_view rarity) {
    if (rarity == "Rare") return MAX_COPIES_RARE;
    if (rarity == "Legendary") return MAX_COPIES_LEGENDARY;
    return MAX_COPIES_COMMON;
}

std::string GameConfig::rarity_color(std::string_view rarity) {
    if (rarity == "Rare") return "#4a78e0";
    if (rarity == "Legendary") return "#e6be48";
    return "#3a4a60";
}

bool GameConfig::is_creep_round(int round_number) {
    return round_number > 0 && round_number % CREEP_ROUND_INTERVAL == 0;
}

int GameConfig::creep_tier(int round_number) {
    return std::max(1, round_number / CREEP_ROUND_INTERVAL);
}

// Tier 1 has zero steps and gives exactly CREEP_BASE_HP. Later tiers grow in both factors, so
// health rises faster than linearly.
double GameConfig::creep_max_hp(int round_number) {
    const double steps = creep_tier(round_number) - 1;
    return (CREEP_BASE_HP + CREEP_HP_PER_TIER * steps) * (1.0 + CREEP_HP_TIER_GROWTH * steps);
}

int GameConfig::style_level_from_count(int count) {
    if (count >= 40) return 4;
    if (count >= 20) return 3;
    if (count >= 10) return 2;
    if (count >= 4) return 1;
    return 0;
}

// Uses the same limits as style_level_from_count, and the two must change together. A count of 12
// gives 20; from 40 on the answer stays 40, as there is no higher level.
int GameConfig::style_next_threshold(int count) {
    if (count < 4) return 4;
    if (count < 10) return 10;
    if (count < 20) return 20;
    return 40;
}

bool GameConfig::style_is_debuff(std::string_view style_id) {
    return std::find(STYLE_DEBUFFS.begin(), STYLE_DEBUFFS.end(), style_id) != STYLE_DEBUFFS.end();
}

double GameConfig::get_style_bonus_value(std::string_view style_id, std::string_view field,
                                         int level) {
    if (level <= 0) return 0.0;
    return S11Data::passive_value(style_id, field, level);
}

std::string GameConfig::style_name(std::string_view style_id) {
    return S11Data::style_name(std::string(style_id));
}

std::string GameConfig::normalize_style_id(std::string_view style_id) {
    for (const auto& [old_id, current] : STYLE_ALIASES) {
        if (old_id == style_id) return std::string(current);
    }
    return std::string(style_id);
}

const StyleVisual& GameConfig::style_visual(std::string_view style_id) {
    const int index = style_index(style_id);
    // An unknown style gets the first visual. STYLE_VISUALS must keep the order of STYLE_IDS.
    return STYLE_VISUALS[index < 0 ? 0 : index];
}

int GameConfig::style_index(std::string_view style_id) {
    for (std::size_t i = 0; i < STYLE_IDS.size(); ++i) {
        if (STYLE_IDS[i] == style_id) return static_cast<int>(i);
    }
    return -1;
}

// The last row that fits wins, so the rows must be in ascending order of round; a round before the
// first row gets the first cap.
int GameConfig::player_damage_round_cap(int round_number) {
    int cap = PLAYER_DAMAGE_ROUND_CAPS.front().cap;
    for (const auto& row : PLAYER_DAMAGE_ROUND_CAPS) {
        if (row.round <= round_number) cap = row.cap;
    }
    return cap;
}

int GameConfig::player_base_damage(int round_number) {
    // Python-style floor division: a negative round never occurs, but stays well defined.
    const int intervals = round_number >= 0
                              ? round_number / PLAYER_BASE_DAMAGE_ROUND_INTERVAL
                              : -((-round_number + PLAYER_BASE_DAMAGE_ROUND_INTERVAL - 1) /
                                  PLAYER_BASE_DAMAGE_ROUND_INTERVAL);
    return PLAYER_BASE_DAMAGE + intervals * PLAYER_BASE_DAMAGE_PER_INTERVAL;
}

int GameConfig::player_damage(int round_number, int winner_win_streak, int winner_level) {
    // The streak part is limited by itself before the sum, and the round's cap then limits the
    // total.
    const int streak =
        std::min(winner_win_streak * PLAYER_WIN_STREAK_DAMAGE, PLAYER_MAX_WIN_STREAK_DAMAGE);
    const int level =
        (winner_level / PLAYER_HERO_LEVEL_DAMAGE_INTERVAL) * PLAYER_HERO_LEVEL_DAMAGE;
    return std::min(player_base_damage(round_number) + streak + level,
                    player_damage_round_cap(round_number));
}
