#pragma once
// S11BatchCombat: the combat mechanics of the fifteen batch heroes. Every number they use is
// read by key from data/s11_batch15/parameters.json (loaded once per process), and all of
// their duel state lives in the two fighters' records under keys beginning with "s11"; what a
// hero carries from round to round is its BatchProgress record (`s11Progress` of the player
// state). The duel reaches the module through the CombatHooks seam (one shared instance,
// `instance()`), and the player-state service and the match engine call the progress
// operations outside duels. No instance state: the parameter cache is the only thing kept.
//
// Notation used through the module: p/u read a hero's passive/ultimate parameter, talent(N)
// a value of its talent with suffix N (0 unless chosen), shard a value of its shard at the
// shard level (0 without it). Chance tests draw one number from the duel's generator each
// time they are reached, also at chance 0, so their order is part of the rules.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dict.h"
#include "services/combat_hooks.h"
#include "services/combatant.h"

class S11BatchCombat : public CombatHooks {
  public:
    static constexpr std::array<std::string_view, 15> IDS{
        "axe",           "jugg",          "antimage",    "drow_ranger",      "phantom_assassin",
        "windrunner",    "lina",          "lich",        "omni_knight",      "huskar",
        "faceless_void", "troll_warlord", "bloodseeker", "legion_commander", "riki"};
    static constexpr std::string_view PARAMETERS = "data/s11_batch15/parameters.json";

    // The module the duel is wired to.
    static S11BatchCombat& instance();
    // The two logic definitions the hero-logic catalogue merges.
    static const Dict& LOGICS();

    // --- lookups -----------------------------------------------------------------------------
    // The "heroes" object of the parameters file. Read once: a missing, empty or invalid file
    // gives one console warning and an empty table, so every lookup then answers 0.
    static const Dict& data();
    static std::string id(const Combatant& unit);
    static bool is_batch_id(std::string_view hero_id);
    // Whether the fighter is one of the batch heroes, remembered for the duel: the hooks the
    // duel asks every tick answer the plain value at once for every other hero.
    static bool is_batch(const Combatant& unit) {
        const DuelLookups& lookups = unit.lookups;
        if (lookups.active && lookups.batchHero != -2) return lookups.batchHero >= 0;
        return _resolve_batch(unit);
    }
    // A duel never changes the chosen talents: each answer is kept for it, and the kept
    // answer is read here without a call (the suffixes are written out at the callers).
    static bool chosen(const Combatant& unit, std::string_view suffix) {
        const DuelLookups& lookups = unit.lookups;
        if (lookups.active) {
            const int n = suffix_number(suffix);
            const uint32_t bit = n >= 0 ? 1u << n : 0u;
            if (bit && (lookups.batchChosenKnown & bit)) return (lookups.batchChosen & bit) != 0;
        }
        return _find_chosen(unit, suffix);
    }
    // The number a talent suffix spells, written as the talent ids write it ("7", "10"), below
    // 32; -1 for any other text.
    static constexpr int suffix_number(std::string_view suffix) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (suffix.size() == 1 && digit(suffix[0])) return suffix[0] - '0';
        if (suffix.size() == 2 && suffix[0] >= '1' && suffix[0] <= '9' && digit(suffix[1])) {
            const int n = (suffix[0] - '0') * 10 + (suffix[1] - '0');
            return n < 32 ? n : -1;
        }
        return -1;
    }
    // chosen's first answer for a suffix in a duel (or any answer outside one), kept.
    static bool _find_chosen(const Combatant& unit, std::string_view suffix);
    static double parameter(const Combatant& unit, std::string_view role, std::string_view key,
                            double fallback = 0.0);
    static double p(const Combatant& unit, std::string_view key);
    static double u(const Combatant& unit, std::string_view key);
    static double talent(const Combatant& unit, std::string_view suffix, std::string_view key,
                         double fallback = 0.0);
    static double shard_value(const Combatant& unit, std::string_view key, double fallback = 0.0);
    // What a parameter or talent value reads, resolved once per duel; the value it gives now.
    static BatchValue _resolve_parameter(const Combatant& unit, std::string_view role,
                                         std::string_view key);
    static BatchValue _resolve_talent(const Combatant& unit, std::string_view suffix,
                                      std::string_view key);
    static double _evaluate(const Combatant& unit, const BatchValue& plan, double fallback);
    static double fury(const Combatant& unit) { return unit.furyStacks + unit.s11PermanentFury; }
    static bool alive(const Combatant& unit) { return unit.hp > 0.0; }
    static bool roll(CombatService& service, double chance);

    // --- outside duels -----------------------------------------------------------------------
    static void prepare_state(Dict& state);
    // Whether prepare_state may change that state; false leaves it as it is.
    static bool prepares(const Dict& state);
    static void merge_combat_progress(Dict& state, const Dict& incoming);
    static void round_progress(Dict& state, std::string_view outcome);

    // --- shared operations -------------------------------------------------------------------
    double deal(CombatService& service, Combatant& source, Combatant& target, double amount,
                std::string_view kind, std::string_view key);
    static void effect(Combatant& unit, std::string_view name, double elapsed, double duration,
                       double interval, double scale = 1.0);
    double cleanse(Combatant& unit, double fraction);
    static void attack_modifier(Combatant& unit, double amount, double duration, double elapsed);
    static void lock(CombatService& service, Combatant& source, Combatant& target, double duration,
                     double elapsed);

    // --- hero operations ---------------------------------------------------------------------
    void trigger_helix(CombatService& service, Combatant& source, Combatant& target,
                       double elapsed);
    void blade_fury(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                    std::string_view key);
    void frost_arrow(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                     double scale, std::string_view key);
    static void wind_charge(Combatant& source, double elapsed, int count);
    double deny_mana(CombatService& service, Combatant& source, Combatant& target, double amount,
                     double elapsed);
    void purification(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                      bool heal_only = false);
    void overwhelming_odds(CombatService& service, Combatant& source, Combatant& target,
                           double elapsed);
    void frost_shield(CombatService& service, Combatant& source, Combatant& target, double elapsed);
    static void burning_spear(Combatant& source, double elapsed);
    void rupture(CombatService& service, Combatant& source, Combatant& target);
    void chain_frost(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                     bool secondary);
    void troll_stance(CombatService& service, Combatant& source, Combatant& target, double elapsed);
    void fan_of_knives(CombatService& service, Combatant& source, Combatant& target);
    void axe_call(CombatService& service, Combatant& source, Combatant& target, double elapsed);

    // --- duel hooks --------------------------------------------------------------------------
    bool mana_gain(CombatService& service, Combatant& unit, double amount) override;
    double mitigate(Combatant& unit, double amount, std::string_view kind,
                    CombatService& service) override;
    void note_removed(Combatant& unit, std::string_view key, double amount) override;
    Dict source_meta(std::string_view key) override;
    void note_damage(CombatService& service, Combatant& source, Combatant& target,
                     std::string_view key, double amount, std::string_view kind) override;
    void note_heal(Combatant& unit, double healed) override;
    double healing_bonus(Combatant& unit, Combatant& foe, double amount) override;
    double shield_gain(Combatant& unit, double amount, double elapsed) override;
    void frost_applied(CombatService& service, Combatant& source, Combatant& target, double amount,
                       double elapsed) override;
    bool has(const Combatant& unit) override;
    // Only the batch heroes, and of them only those whose mechanics bend each hook.
    unsigned acting_hooks(const Combatant& unit) override;
    void fury_gained(CombatService& service, Combatant& source, Combatant& target, double amount,
                     double elapsed) override;
    void event(CombatService& service, Combatant& source, Combatant& target,
               std::string_view event_name, double elapsed) override;
    void enemy_cast(CombatService& service, Combatant& source, Combatant& target,
                    double elapsed) override;
    double speed(const Combatant& unit, double elapsed) override;
    double mana_regen_bonus(const Combatant& unit, double elapsed) override;
    void tick(CombatService& service, Combatant& source, Combatant& target,
              double elapsed) override;
    double attack_bonus(Combatant& unit) override;
    double elapsed_damage_boost(Combatant& unit) override;
    bool force_crit(Combatant& unit, double elapsed) override;
    double crit_multiplier(Combatant& unit, double elapsed) override;
    double evasion(const Combatant& unit, double elapsed) override;
    double accuracy(Combatant& source, Combatant& target) override;
    bool replaces_attack(Combatant& unit) override;
    double powershot(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                     std::string_view key) override;
    void after_basic_attack(CombatService& service, Combatant& source, Combatant& target,
                            double dealt, bool critical, double elapsed) override;
    double shard(Combatant& unit, std::string_view key, double fallback = 0.0) override;
    void cast(CombatService& service, Combatant& source, Combatant& target,
              double elapsed) override;

    // Forget the cached parameters; the next lookup reads the file again.
    static void reset_for_tests();

  private:
    static bool _resolve_batch(const Combatant& unit);
    // Whether the fighter carries the batch heroes' passive, remembered for the duel.
    static bool _has(const Combatant& unit) {
        const DuelLookups& lookups = unit.lookups;
        if (lookups.active && lookups.batchPassive >= 0) return lookups.batchPassive == 1;
        return _resolve_has(unit);
    }
    static bool _resolve_has(const Combatant& unit);
    void _hero_events(CombatService& service, Combatant& source, Combatant& target,
                      std::string_view event_name, double elapsed);
    void _fire_effect(CombatService& service, Combatant& source, Combatant& target,
                      const std::string& name, double scale, double elapsed);
    void _tick_effects(CombatService& service, Combatant& source, Combatant& target,
                       double elapsed);
    // The timed mechanics of the heroes that have any (troll, omniknight, bloodseeker, legion
    // commander, antimage, huskar), on each tick of theirs. Kept out of the ticker, which
    // every batch hero runs on every tick and most of them for its checks alone.
    [[gnu::noinline]] void _tick_hero(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                    int hero);
};
