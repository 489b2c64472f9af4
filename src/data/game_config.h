#pragma once
// GameConfig: every tuning number of a match, the table of the thirteen card styles and the
// small rule functions built on them. A class of static members: the constants never change;
// the few process-wide values below them start with their defaults and are changed only by
// the shell's staged launches and the card editor's debug toggle.

#include <array>
#include <string>
#include <string_view>
#include <utility>

struct StyleVisual {
    std::string_view id;
    std::string_view icon;   // one symbol shown before the style's name
    std::string_view color;  // hex RGB, "#rrggbb"
    std::string_view asset;  // base name of the style's icon images
};

struct DamageRoundCap {
    int round;
    int cap;
};

class GameConfig {
public:
    static constexpr int MAX_PLAYERS = 8;
    static constexpr int STARTING_LIVES = 50;
    static constexpr int STARTING_GOLD = 300;
    static constexpr int START_REFRESH_COINS = 100;
    static constexpr int GOLD_PER_ROUND = 250;
    static constexpr int INTEREST_GOLD_CAP = 1000;
    static constexpr int WIN_GOLD = 50;
    static constexpr int WIN_STREAK_GOLD = 25;
    static constexpr int MAX_WIN_STREAK_GOLD = 150;
    static constexpr int LOSS_GOLD_PER_LOST_HEALTH = 20;
    static constexpr int LOSS_STREAK_GOLD = 20;
    static constexpr int MAX_LOSS_STREAK_GOLD = 100;
    static constexpr int REROLL_COST = 20;
    static constexpr int RANDOM_ABILITY_COST = 100;
    static constexpr int SHOP_SLOTS = 3;
    static constexpr int MAX_CARD_COPIES = 5;
    static constexpr int MAX_COPIES_COMMON = 5;
    static constexpr int MAX_COPIES_RARE = 3;
    static constexpr int MAX_COPIES_LEGENDARY = 1;
    static constexpr int SHARD_BASE_COST = 150;
    static constexpr int SHARD_COST_PER_LEVEL = 75;
    static constexpr int SHARD_MAX_LEVEL = 5;
    static constexpr double CANCEL_MATCH_BAN_SECONDS = 120.0;
    static constexpr double LEAVE_MATCH_BAN_SECONDS = 300.0;
    static constexpr int HERO_HEALTH_PER_LEVEL = 150;
    static constexpr bool BOTS_ENABLED = true;
    static constexpr std::string_view BOT_NAME_PREFIX = "Bot";
    static constexpr std::string_view MATCH_SERVER = "127.0.0.1:7777";

    // Lives lost by the loser of a duel.
    static constexpr int PLAYER_BASE_DAMAGE = 2;
    static constexpr int PLAYER_BASE_DAMAGE_ROUND_INTERVAL = 10;
    static constexpr int PLAYER_BASE_DAMAGE_PER_INTERVAL = 1;
    static constexpr int PLAYER_WIN_STREAK_DAMAGE = 1;
    static constexpr int PLAYER_MAX_WIN_STREAK_DAMAGE = 4;
    static constexpr int PLAYER_HERO_LEVEL_DAMAGE_INTERVAL = 5;
    static constexpr int PLAYER_HERO_LEVEL_DAMAGE = 1;
    static constexpr std::array<DamageRoundCap, 5> PLAYER_DAMAGE_ROUND_CAPS{
        {{1, 6}, {10, 8}, {15, 10}, {20, 12}, {25, 50}}};

    // Creeps.
    static constexpr int CREEP_ROUND_INTERVAL = 5;
    static constexpr double CREEP_BASE_HP = 300.0;
    static constexpr double CREEP_HP_PER_TIER = 260.0;
    static constexpr double CREEP_HP_TIER_GROWTH = 0.05;

    // Style levels and the shop's rarities.
    static constexpr std::array<std::pair<std::string_view, int>, 4> LEVEL_THRESHOLDS{
        {{"Level1", 4}, {"Level2", 10}, {"Level3", 20}, {"Level4", 40}}};
    static constexpr int RARE_AT_STYLE_LEVEL = 2;
    static constexpr int LEGENDARY_AT_STYLE_LEVEL = 3;
    static constexpr double RARE_CHANCE_PER_STYLE = 0.035;
    static constexpr double LEGENDARY_CHANCE_PER_STYLE = 0.015;
    static constexpr double MAX_RARE_CHANCE = 0.35;
    static constexpr double MAX_LEGENDARY_CHANCE = 0.12;

    // The duel.
    static constexpr double COMBAT_TICK_RATE = 20.0;
    static constexpr double COMBAT_SNAPSHOT_SECONDS = 0.5;
    static constexpr double ATTACK_SPEED_SCALE = 0.55;
    static constexpr double BASE_CRIT_MULTIPLIER = 150.0;
    static constexpr double BASE_EVASION_DAMAGE_REDUCTION = 60.0;
    static constexpr double POISON_BASE_TICK_SECONDS = 1.0;
    static constexpr double DECAY_RATE = 0.3;
    static constexpr double CHAOS_THRESHOLD = 100.0;
    static constexpr double CHAOS_BASE_DAMAGE = 60.0;
    static constexpr double WARD_BASE_HEALTH = 100.0;
    static constexpr double WARD_HP_PER_COPY = 30.0;
    static constexpr double WARD_BASE_ATTACK = 20.0;
    static constexpr double WARD_ATTACK_PER_COPY = 6.0;
    static constexpr double WARD_DAMAGE_SHARE_PERCENT = 50.0;
    static constexpr double WARD_ATTACK_INTERVAL = 1.5;
    static constexpr double MANA_CAP = 100.0;
    static constexpr double MANA_REGEN_DEFAULT = 10.0;

    // Process-wide values that the shell's staged launches and the card editor change.
    static inline double HERO_SELECT_SECONDS = 30.0;
    static inline double PREPARATION_SECONDS = 3.0;
    static inline double SHOP_SECONDS = 30.0;
    static inline double ROUND_RESULT_SECONDS = 4.0;
    static inline double COMBAT_MAX_SECONDS = 50.0;
    static inline double PRE_FIGHT_SECONDS = 2.5;
    static inline double POST_COMBAT_SECONDS = 3.0;
    static inline double PLAYBACK_FRAME_SECONDS = COMBAT_SNAPSHOT_SECONDS;
    static inline bool CARD_DEBUG_LOGS = false;

    // The thirteen styles in their fixed order; the order is part of the rules.
    static constexpr std::array<std::string_view, 13> STYLE_IDS{
        "sect_attack", "sect_evade",  "sect_crit",   "sect_health", "sect_regen",
        "sect_ulti",   "sect_poison", "sect_ice",    "sect_shield", "sect_injury",
        "sect_wisp",   "sect_fury",   "sect_chaos"};
    static constexpr std::array<StyleVisual, 13> STYLE_VISUALS{{
        {"sect_attack", "⚔", "#da5846", "skill_swordsman"},
        {"sect_evade", "✦", "#8fd0ff", "skill_wild"},
        {"sect_crit", "◆", "#e6be48", "skill_assassin"},
        {"sect_health", "✚", "#e05a5a", "skill_brawny"},
        {"sect_regen", "+", "#4bd2a0", "skill_healer"},
        {"sect_ulti", "✦", "#8f5ce8", "skill_mage"},
        {"sect_poison", "☠", "#5cd260", "skill_poisoner"},
        {"sect_ice", "❄", "#6ed2ff", "skill_ice"},
        {"sect_shield", "⬡", "#7096f0", "skill_warrior"},
        {"sect_injury", "✖", "#e08a4b", "skill_beast"},
        {"sect_wisp", "◈", "#4bc4d2", "skill_void"},
        {"sect_fury", "▲", "#ff7a3a", "skill_fury"},
        {"sect_chaos", "☯", "#b06ee8", "sect_chaos"},
    }};
    static constexpr std::array<std::string_view, 2> STYLE_DEBUFFS{"sect_poison", "sect_injury"};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> STYLE_ALIASES{{
        {"sect_vulnerability", "sect_injury"},
        {"sect_ultimate", "sect_ulti"},
        {"sect_frost", "sect_ice"},
        {"sect_ward", "sect_wisp"},
        {"sect_none", ""},
        {"sect_sect_none", ""},
    }};

    static int max_copies_for_rarity(std::string_view rarity);
    static std::string rarity_color(std::string_view rarity);
    static bool is_creep_round(int round_number);
    static int creep_tier(int round_number);
    static double creep_max_hp(int round_number);
    static int style_level_from_count(int count);
    static int style_next_threshold(int count);
    static bool style_is_debuff(std::string_view style_id);
    static double get_style_bonus_value(std::string_view style_id, std::string_view field,
                                        int level);
    static std::string style_name(std::string_view style_id);
    static std::string normalize_style_id(std::string_view style_id);
    // The style's visual, or the sect_attack entry for an unknown id.
    static const StyleVisual& style_visual(std::string_view style_id);
    // Position of the id in STYLE_IDS, or -1.
    static int style_index(std::string_view style_id);

    // The cap on lives lost in a round: the last row whose round is not above it.
    static int player_damage_round_cap(int round_number);
    // Lives a loser loses in a round to a winner with this win streak and hero level.
    static int player_damage(int round_number, int winner_win_streak, int winner_level);
    // The same when there is no winner record (nothing added to the base).
    static int player_base_damage(int round_number);
};
