/*
 * Answers the duel with values that leave its sums as they were: the void hooks have empty bodies
 * and the bonus hooks return 0.0, which adds nothing. An override therefore replaces one answer
 * without the others having to change.
 */
#include "services/classic_hero_hooks.h"

void ClassicHeroHooks::open_spiny(CombatService&, Combatant&, Combatant&) {}

void ClassicHeroHooks::tick_character_ultimate(CombatService&, Combatant&, Combatant&, double) {}

double ClassicHeroHooks::spiny_warpath_bonus(CombatService&, Combatant&, double) {
    return 0.0;
}

double ClassicHeroHooks::soul_attack_bonus(CombatService&, Combatant&) {
    return 0.0;
}

double ClassicHeroHooks::spiny_warpath_as(CombatService&, const Combatant&, double) {
    return 0.0;
}

double ClassicHeroHooks::spiny_slow_pct(CombatService&, const Combatant&, double) {
    return 0.0;
}

void ClassicHeroHooks::cast_arc(CombatService&, Combatant&, Combatant&, double, double) {}

void ClassicHeroHooks::apply_fury_swipes(CombatService&, Combatant&, Combatant&) {}

void ClassicHeroHooks::after_fiend_attack(CombatService&, Combatant&, Combatant&) {}

void ClassicHeroHooks::note_zuus_mana(CombatService&, Combatant&, double) {}

// The result replaces the damage amount, so the neutral answer is the amount itself: 40 must come
// back as 40, where 0.0 would wipe out the hit.
double ClassicHeroHooks::mitigate_flesh_heap(CombatService&, Combatant&, double amount) {
    return amount;
}

void ClassicHeroHooks::note_quill(CombatService&, Combatant&, double) {}

void ClassicHeroHooks::on_poison_damage(CombatService&, Combatant&, Combatant&, double, double) {}

void ClassicHeroHooks::cast_wrath(CombatService&, Combatant&, Combatant&, double, std::string_view,
                                  double, bool) {}

void ClassicHeroHooks::cast_goo(CombatService&, Combatant&, Combatant&, double, bool) {}

void ClassicHeroHooks::cast_raze(CombatService&, Combatant&, Combatant&, std::string_view) {}

// Built at the first call and then shared; the class has no data members, so nothing carries over
// between users.
ClassicHeroHooks& ClassicHeroHooks::neutral() {
    static ClassicHeroHooks hooks;
    return hooks;
}
