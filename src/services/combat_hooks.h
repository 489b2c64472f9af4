#pragma once
// CombatHooks: the contract between the duel simulator and a hero mechanics module (the
// batch heroes' module and viper's). The simulator calls every hook at a fixed point of each
// duel for every fighter; this base class gives the answer for a fighter that is none of the
// module's heroes, so a module overrides only what its heroes change and the loop never
// learns which heroes exist. Hooks that act receive the simulator and may call back into it.
// Modules hold no duel state; the simulator keeps pointers to them for its whole life.

#include <string_view>

#include "core/dict.h"
#include "services/combatant.h"

class CombatService;

class CombatHooks {
  public:
    virtual ~CombatHooks() = default;

    // True when the module took a mana gain over (no mana is added then).
    virtual bool mana_gain(CombatService& service, Combatant& unit, double amount);
    // The amount that goes on through the damage pipeline; kind "magic", "physical", "pure".
    virtual double mitigate(Combatant& unit, double amount, std::string_view kind,
                            CombatService& service);
    // Stacks of a debuff field removed by decay; kept on every fighter.
    virtual void note_removed(Combatant& unit, std::string_view key, double amount);
    // Display row {name, icon, color, styleId} of a source key, or an empty object.
    virtual Dict source_meta(std::string_view key);
    virtual void note_damage(CombatService& service, Combatant& source, Combatant& target,
                             std::string_view key, double amount, std::string_view kind);
    virtual void note_heal(Combatant& unit, double healed);
    virtual double healing_bonus(Combatant& unit, Combatant& foe, double amount);
    virtual double shield_gain(Combatant& unit, double amount, double elapsed);
    virtual void frost_applied(CombatService& service, Combatant& source, Combatant& target,
                               double amount, double elapsed);
    virtual bool has(const Combatant& unit);
    virtual void fury_gained(CombatService& service, Combatant& source, Combatant& target,
                             double amount, double elapsed);
    virtual void event(CombatService& service, Combatant& source, Combatant& target,
                       std::string_view event_name, double elapsed);
    virtual void enemy_cast(CombatService& service, Combatant& source, Combatant& target,
                            double elapsed);
    virtual double speed(const Combatant& unit, double elapsed);
    virtual double mana_regen_bonus(const Combatant& unit, double elapsed);
    virtual void tick(CombatService& service, Combatant& source, Combatant& target, double elapsed);
    virtual double attack_bonus(Combatant& unit);
    virtual double elapsed_damage_boost(Combatant& unit);
    virtual bool force_crit(Combatant& unit, double elapsed);
    virtual double crit_multiplier(Combatant& unit, double elapsed);
    virtual double evasion(const Combatant& unit, double elapsed);
    virtual double accuracy(Combatant& source, Combatant& target);
    virtual bool replaces_attack(Combatant& unit);
    virtual double powershot(CombatService& service, Combatant& source, Combatant& target,
                             double elapsed, std::string_view key);
    virtual void after_basic_attack(CombatService& service, Combatant& source, Combatant& target,
                                    double dealt, bool critical, double elapsed);
    virtual double shard(Combatant& unit, std::string_view key, double fallback = 0.0);
    // The batch ultimate (logic "s11_batch_ultimate").
    virtual void cast(CombatService& service, Combatant& source, Combatant& target, double elapsed);
    // Viper's own logics, with the interpreter's arguments unchanged.
    virtual void apply(CombatService& service, Combatant& source, Combatant& target,
                       std::string_view logic_id, const Dict& values, double elapsed,
                       std::string_view key, int tier);

    // The hooks below that the duel asks on every tick or event, as bits of acting_hooks.
    enum TickHook : unsigned {
        ManaGain = 1u << 0,
        ManaRegenBonus = 1u << 1,
        Speed = 1u << 2,
        HealingBonus = 1u << 3,  // of a positive amount
        NoteHeal = 1u << 4,
        Tick = 1u << 5,
        Event = 1u << 6,
        // attack_bonus, elapsed_damage_boost, force_crit, crit_multiplier, accuracy,
        // replaces_attack and after_basic_attack of the attacker, evasion of the defender,
        // note_damage of either side and the batch heroes' module's mitigate of the fighter hit.
        Hits = 1u << 7,
        AllTickHooks = (1u << 8) - 1,
    };
    // Which of those hooks may answer `unit` (their fighter or source) otherwise than this
    // base class does, for a whole duel. Asked once when a duel opens, after the fighter's
    // lookups: the duel skips the others for that fighter (they run on every tick). A module
    // that overrides any of them keeps this default, all of them.
    virtual unsigned acting_hooks(const Combatant& unit);

    // This base class's answers of speed and mana_regen_bonus, for the duel to ask without a
    // call where the module does not act on the fighter.
    static double base_speed(const Combatant& unit, double elapsed) {
        double points = 0.0;
        // A lock is put on by the batch heroes but slows any fighter.
        if (elapsed < unit.lockUntil) points -= 30.0;
        // Permanent fury and frost lift the duel's curve to the total stacks.
        const double fury = unit.furyStacks, frost = unit.frostStacks;
        if (unit.s11PermanentFury > 0.0)
            points += stack_curve(fury + unit.s11PermanentFury) - stack_curve(fury);
        if (unit.s11PermanentFrost > 0.0)
            points -= stack_curve(frost + unit.s11PermanentFrost) - stack_curve(frost);
        return points;
    }
    static double base_mana_regen_bonus(const Combatant& unit, double elapsed) {
        return elapsed < unit.lockUntil ? -3.0 : 0.0;
    }
    // The fury and frost attack-speed curve of the duel: 150 x S / (S + 250) points.
    static double stack_curve(double stacks) { return 150.0 * stacks / (stacks + 250.0); }

    // The module that knows no hero; the default of every CombatService.
    static CombatHooks& neutral();
};
