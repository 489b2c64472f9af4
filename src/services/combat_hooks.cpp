/*
 * Supplies the neutral answers: amounts pass through, bonuses are zero and most acting hooks do
 * nothing. A few still touch the fighter, because effects stored on it count whichever module put
 * them there: removed debuffs are tallied, damage clears a flag, and speed, mana regeneration and
 * evasion read stored values. An override of one of these loses that behaviour unless it calls the
 * base version.
 */
#include "services/combat_hooks.h"

#include "services/combatant.h"

bool CombatHooks::mana_gain(CombatService&, Combatant&, double) {
    return false;
}

// The comparison turns negative amounts into zero, and NaN as well.
double CombatHooks::mitigate(Combatant&, double amount, std::string_view, CombatService&) {
    return amount > 0.0 ? amount : 0.0;
}

// Keeps a grand total and one entry per key: removing 3 of one key, 2 of the same and 1 of another
// leaves a total of 6 and entries of 5 and 1.
void CombatHooks::note_removed(Combatant& unit, std::string_view key, double amount) {
    if (amount <= 0.0) return;
    MechanicFields& fields = unit.fields;
    fields.set(MechanicField::s11RemovedDebuffs,
               fields.num(MechanicField::s11RemovedDebuffs) + amount);
    for (auto& [kind, removed] : fields.removedByType) {
        if (kind != key) continue;
        removed += amount;
        return;
    }
    // First removal under this key; the view is copied into an owned string because the entry
    // outlives the call.
    fields.removedByType.emplace_back(std::string(key), amount);
}

Dict CombatHooks::source_meta(std::string_view) {
    return Dict::object();
}

void CombatHooks::note_damage(CombatService&, Combatant&, Combatant& target, std::string_view,
                              double, std::string_view) {
    // Cleared on every call, even when the amount is zero.
    target.s11WardDeathPending = false;
}

void CombatHooks::note_heal(Combatant&, double) {}

double CombatHooks::healing_bonus(Combatant&, Combatant&, double amount) {
    return amount > 0.0 ? amount : 0.0;
}

// Unlike healing_bonus, this lets a negative amount through unchanged.
double CombatHooks::shield_gain(Combatant&, double amount, double) {
    return amount;
}

void CombatHooks::frost_applied(CombatService&, Combatant&, Combatant&, double, double) {}

bool CombatHooks::has(const Combatant&) {
    return false;
}

void CombatHooks::fury_gained(CombatService&, Combatant&, Combatant&, double, double) {}

void CombatHooks::event(CombatService&, Combatant&, Combatant&, std::string_view, double) {}

void CombatHooks::enemy_cast(CombatService&, Combatant&, Combatant&, double) {}

// With 50 fury stacks and 200 permanent ones, the curve rises from 25 to 75, giving 50 points; a
// running lock takes off 30, leaving 20.
double CombatHooks::speed(const Combatant& unit, double elapsed) {
    return base_speed(unit, elapsed);
}

double CombatHooks::mana_regen_bonus(const Combatant& unit, double elapsed) {
    return base_mana_regen_bonus(unit, elapsed);
}

void CombatHooks::tick(CombatService&, Combatant&, Combatant&, double) {}

double CombatHooks::attack_bonus(Combatant&) {
    return 0.0;
}

double CombatHooks::elapsed_damage_boost(Combatant&) {
    return 0.0;
}

bool CombatHooks::force_crit(Combatant&, double) {
    return false;
}

double CombatHooks::crit_multiplier(Combatant&, double) {
    return 0.0;
}

double CombatHooks::evasion(const Combatant& unit, double elapsed) {
    // The debuff has ended once elapsed equals its end time; until then a stored 20 is answered as
    // -20.
    if (elapsed < unit.fields.num(MechanicField::s11EvasionDebuffUntil))
        return -unit.fields.num(MechanicField::s11EvasionDebuff);
    return 0.0;
}

double CombatHooks::accuracy(Combatant&, Combatant&) {
    return 0.0;
}

bool CombatHooks::replaces_attack(Combatant&) {
    return false;
}

double CombatHooks::powershot(CombatService&, Combatant&, Combatant&, double, std::string_view) {
    return 0.0;
}

void CombatHooks::after_basic_attack(CombatService&, Combatant&, Combatant&, double, bool, double) {
}

double CombatHooks::shard(Combatant&, std::string_view, double fallback) {
    return fallback;
}

void CombatHooks::cast(CombatService&, Combatant&, Combatant&, double) {}

void CombatHooks::apply(CombatService&, Combatant&, Combatant&, std::string_view, const Dict&,
                        double, std::string_view, int) {}

unsigned CombatHooks::acting_hooks(const Combatant&) {
    return AllTickHooks;
}

// One mutable instance is shared by every user, possibly across threads, so this class must stay
// free of data members.
CombatHooks& CombatHooks::neutral() {
    static CombatHooks hooks;
    return hooks;
}
