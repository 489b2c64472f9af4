#pragma once
// ClassicHeroHooks: the fixed points at which the duel asks the classic roster heroes'
// mechanics (butcher, zuus, nevermore, ursa, spinyback) to act. This base class is the
// answer of a fighter whose data carries none of their parameters: every hook does nothing
// or hands the amount back, so a duel of generic heroes runs unchanged and the mechanics
// plug in by overriding, without touching the loop. Owned by whoever made it; the simulator
// keeps a pointer for its whole life.

#include <string_view>

class CombatService;
struct Combatant;

class ClassicHeroHooks {
  public:
    virtual ~ClassicHeroHooks() = default;

    // Duel start, for each fighter, left first.
    virtual void open_spiny(CombatService& service, Combatant& unit, Combatant& foe);
    // Every tick, for each fighter, before the viper and batch ticks.
    virtual void tick_character_ultimate(CombatService& service, Combatant& source,
                                         Combatant& target, double elapsed);
    // Flat damage added to a basic attack.
    virtual double spiny_warpath_bonus(CombatService& service, Combatant& unit, double elapsed);
    virtual double soul_attack_bonus(CombatService& service, Combatant& unit);
    // Attack-speed points.
    virtual double spiny_warpath_as(CombatService& service, const Combatant& unit, double elapsed);
    virtual double spiny_slow_pct(CombatService& service, const Combatant& unit, double elapsed);
    // After a basic attack's "on_attack": an arc of `fraction` of the attack.
    virtual void cast_arc(CombatService& service, Combatant& attacker, Combatant& defender,
                          double elapsed, double fraction);
    // After a basic attack that found the defender alive.
    virtual void apply_fury_swipes(CombatService& service, Combatant& attacker,
                                   Combatant& defender);
    virtual void after_fiend_attack(CombatService& service, Combatant& attacker,
                                    Combatant& defender);
    // Told of every mana gain, the part cut by the cap included.
    virtual void note_zuus_mana(CombatService& service, Combatant& unit, double amount);
    // Damage pipeline: the amount after the flesh heap; told of the health a hit removed.
    virtual double mitigate_flesh_heap(CombatService& service, Combatant& target, double amount);
    virtual void note_quill(CombatService& service, Combatant& target, double dealt);
    // Poison removed health from `target`; `source` is its foe.
    virtual void on_poison_damage(CombatService& service, Combatant& source, Combatant& target,
                                  double dealt, double elapsed);
    // Ultimate logics "wrath", "nasal_goo" and "shadowraze".
    virtual void cast_wrath(CombatService& service, Combatant& source, Combatant& target,
                            double elapsed, std::string_view key, double stun, bool announce);
    virtual void cast_goo(CombatService& service, Combatant& source, Combatant& target,
                          double elapsed, bool from_ultimate);
    virtual void cast_raze(CombatService& service, Combatant& source, Combatant& target,
                           std::string_view key);

    static ClassicHeroHooks& neutral();
};
