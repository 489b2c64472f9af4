// S11BatchCombat, stat and damage hooks: attack speed, evasion, attack damage, critical hits,
// damage reduction and mana conversion as the duel asks for them, and the heroes' answers to
// the healing, damage and frost the duel reports.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/number_text.h"
#include "services/combat_service.h"
#include "services/s11_batch_combat.h"
#include "services/s11_batch_fields.h"

using s11f::F;

namespace {

// Used by note_damage when the caller names no damage kind. A new physical key has to be added
// here, or such damage is treated as magic.
bool physical_key(std::string_view key) {
    static constexpr std::string_view KEYS[] = {
        "basic_attack",    "ward",     "axe_talent",
        "jugg_talent",     "jugg_ult", "drow_ranger_talent",
        "drow_ranger_ult", "riki_ult", "legion_commander_talent"};
    return std::find(std::begin(KEYS), std::end(KEYS), key) != std::end(KEYS);
}

// Turns a percentage into a fraction between 0 and 1, so the 1 - x factors in mitigate() cannot go
// negative and turn damage into healing: 150 becomes 1, not 1.5.
double clamp_pct(double value) {
    return std::clamp(value, 0.0, 100.0) / 100.0;
}

}  // namespace

double S11BatchCombat::speed(const Combatant& unit, double elapsed) {
    double points = CombatHooks::base_speed(unit, elapsed);
    if (!is_batch(unit)) return points;
    const int hero = s11f::hero(unit);
    if (hero == s11f::Axe) {
        // Read on every tick: within a duel the talent gives the same value for as long as
        // the ultimate power it may be scaled by stays the same.
        DuelLookups& lookups = unit.lookups;
        // The stored value is used just while the lookups are active; otherwise the talent is read
        // directly. The lookups can be written although the unit is const, so a read of the speed
        // may refresh them.
        if (!lookups.active) return points + talent(unit, "3", "attackspeed");
        // Comparing the bit pattern detects any change of the power exactly, and even a NaN
        // matches itself, so it would not force a new lookup on every tick.
        const auto power = std::bit_cast<uint64_t>(unit.ultimatePowerPercent);
        if (!lookups.batchSpeedKnown || lookups.batchSpeedPower != power) {
            lookups.batchSpeed = talent(unit, "3", "attackspeed");
            lookups.batchSpeedPower = power;
            lookups.batchSpeedKnown = true;
        }
        return points + lookups.batchSpeed;
    }
    // Windows that overlap add up in the branches below: a strike and a tempo window open together
    // grant both bonuses.
    if (hero == s11f::PhantomAssassin) {
        if (elapsed < s11f::num(unit, F::s11StrikeUntil)) points += u(unit, "attack_speed");
        if (elapsed < s11f::num(unit, F::s11TempoUntil)) points += talent(unit, "3", "attackspeed");
    } else if (hero == s11f::FacelessVoid) {
        if (elapsed < s11f::num(unit, F::s11ChronoUntil)) points += u(unit, "attackspeed");
        if (elapsed < s11f::num(unit, F::s11LockStealUntil))
            points += 30.0 * talent(unit, "9", "steal_pct") / 100.0;
    } else if (hero == s11f::TrollWarlord) {
        // Each fervor step is worth 6 points plus the talent's value, so the full 7 steps with a
        // talent value of 2 give 56.
        points += s11f::count(unit, F::s11Fervor) * (6.0 + talent(unit, "7", "attackspeed"));
    } else if (hero == s11f::Bloodseeker) {
        if (elapsed < s11f::num(unit, F::s11RageUntil)) {
            const int stacks =
                unit.fields.count(F::s11RageStacks, 1);
            // Rage counts as one stack when no stack number has been stored, so an open window
            // grants at least the basic bonus by default.
            points += u(unit, "attack_speed") * stacks;
        }
        if (chosen(unit, "3") && unit.foe) {
            const Combatant& foe = *unit.foe;
            // Uses the same whole steps of lost foe health as healing_bonus(): 35 percent lost at
            // health_loss 10 is 3 steps, and the remaining 5 percent adds nothing.
            points += std::floor((100.0 - 100.0 * foe.hp / std::max(1.0, foe.maxHp)) /
                                 std::max(1.0, talent(unit, "3", "health_loss"))) *
                      talent(unit, "3", "attack_speed");
        }
    } else if (hero == s11f::Antimage) {
        if (chosen(unit, "8"))
            points += std::min(talent(unit, "8", "limit"), s11f::num(unit, F::s11ManaDenied));
    } else if (hero == s11f::Huskar) {
        points += s11f::count(unit, F::s11BloodStacks) * shard_value(unit, "attackspeed");
    }
    return points;
}

double S11BatchCombat::evasion(const Combatant& unit, double elapsed) {
    double points = CombatHooks::evasion(unit, elapsed);
    if (s11f::is(unit, s11f::Windrunner))
        points += s11f::live_count(unit.fields.windrun, elapsed) * p(unit, "evasion") +
                  talent(unit, "1", "bonus_evasion");
    return points;
}

double S11BatchCombat::attack_bonus(Combatant& unit) {
    // Takes the time from combatElapsed because no time is passed in. Phantom Assassin's own and
    // bonus crit chance are summed and converted into attack, so the opening crit bonus from
    // event() raises this as well.
    if (s11f::is(unit, s11f::PhantomAssassin))
        return s11f::live_count(unit.fields.focus, unit.combatElapsed) * p(unit, "buff_attack") +
               (unit.critChance + unit.bonusCritChance) * talent(unit, "6", "attack_crit_damage");
    if (s11f::is(unit, s11f::Riki))
        return dict::get_float(unit.styleXp, "sect_injury") * shard_value(unit, "damage");
    return 0.0;
}

double S11BatchCombat::crit_multiplier(Combatant& unit, double elapsed) {
    if (!s11f::is(unit, s11f::PhantomAssassin)) return 0.0;
    double points = s11f::live_count(unit.fields.focus, elapsed) * p(unit, "buff_crit_damage");
    if (elapsed < s11f::num(unit, F::s11StrikeUntil)) points += u(unit, "crit_damage");
    return points;
}

// A true result uses up one of the stored charges, so asking twice for the same attack would waste
// one. Charges left when the strike window closes no longer count.
bool S11BatchCombat::force_crit(Combatant& unit, double elapsed) {
    if (!s11f::is(unit, s11f::PhantomAssassin)) return false;
    const int charges = s11f::count(unit, F::s11StrikeCrits);
    if (elapsed >= s11f::num(unit, F::s11StrikeUntil) || charges <= 0) return false;
    s11f::set(unit, F::s11StrikeCrits, charges - 1);
    return true;
}

// Order matters: the immunity roll can cancel the hit outright before any percentage is applied. A
// unit that fails _has takes the amount unchanged.
double S11BatchCombat::mitigate(Combatant& unit, double amount, std::string_view kind,
                                CombatService& service) {
    if (amount <= 0.0) return 0.0;
    if (!_has(unit)) return amount;
    const int hero = s11f::hero(unit);
    const double now = unit.combatElapsed;
    if (hero == s11f::FacelessVoid && roll(service, talent(unit, "4", "immune_chance"))) return 0.0;
    if (hero == s11f::Lich && now < s11f::num(unit, F::s11FrostShieldUntil))
        amount *= 1.0 - clamp_pct(p(unit, "damage_reduce"));
    // Blood stacks add up before clamping: 4 stacks at 5 percent each turn 100 damage into 80, and
    // a sum of 100 percent or more leaves 0.
    if (hero == s11f::Huskar)
        amount *=
            1.0 - clamp_pct(s11f::count(unit, F::s11BloodStacks) * talent(unit, "3", "reduce"));
    if (hero == s11f::Axe && kind == "physical")
        amount *= 1.0 - clamp_pct(dict::get_int(unit.s11Progress, "axeExecutions") *
                                  shard_value(unit, "damage_reduce"));
    if (hero == s11f::Antimage) {
        // Invincibility stops every kind of damage, while the talent's percentage is limited to
        // magic. note_damage() opens this window.
        if (now < s11f::num(unit, F::s11InvincibleUntil)) return 0.0;
        if (kind == "magic") amount *= 1.0 - clamp_pct(talent(unit, "10", "magic_reduce"));
    }
    return amount;
}

// Builds the total that the full form of purification() turns into extra healing.
void S11BatchCombat::note_heal(Combatant& unit, double healed) {
    if (is_batch(unit) && s11f::is(unit, s11f::OmniKnight)) s11f::add(unit, F::s11HealingSinceHammer, healed);
}

// Returns true when Antimage's conversion takes charge of the gain: a gain of 20 at
// mana_reduce_pct 50 becomes a denial of 10 against the foe. Without a foe it returns false.
bool S11BatchCombat::mana_gain(CombatService& service, Combatant& unit, double amount) {
    if (!is_batch(unit) || !s11f::is(unit, s11f::Antimage) || !_has(unit)) return false;
    if (!unit.foe) return false;
    Combatant& foe = *unit.foe;
    // Against another Antimage the gain is reported as handled although no mana is denied.
    if (s11f::is(foe, s11f::Antimage)) return true;
    deny_mana(service, unit, foe, amount * p(unit, "mana_reduce_pct") / 100.0, unit.combatElapsed);
    return true;
}

void S11BatchCombat::note_damage(CombatService& service, Combatant& source, Combatant& target,
                                 std::string_view key, double amount, std::string_view kind) {
    // Checked before the amount, so a ward's death is dealt with even when the damage is zero. The
    // flag is cleared first and for every source, so one death cannot heal twice.
    if (target.s11WardDeathPending) {
        target.s11WardDeathPending = false;
        const double pct =
            s11f::is(source, s11f::Bloodseeker) ? shard_value(source, "regen_health_pct") : 0.0;
        if (pct > 0.0)
            service._heal(source, target.wardMaxHp * pct / 100.0, target, source.combatElapsed,
                          "bloodseeker_shard");
    }
    if (amount <= 0.0) return;
    // Every reaction below belongs to a batch hero on one side or the other.
    if (!is_batch(source) && !is_batch(target)) return;
    const double time = source.combatElapsed;
    // A kind given by the caller wins over the key. Keys missing from the physical list count as
    // magic, which steers the Axe and Troll Warlord reactions below.
    const std::string_view k = !kind.empty() ? kind : physical_key(key) ? "physical" : "magic";
    if (s11f::is(target, s11f::FacelessVoid)) {
        // The recall window is the 2 s up to the latest hit.
        std::vector<TakenHit>& hits = target.fields.damageHistory;
        // With a hit at 10 s, entries before 8 s are dropped and one at exactly 8 s stays. Pruning
        // on each hit keeps the list short.
        hits.erase(std::remove_if(hits.begin(), hits.end(),
                                  [&](const TakenHit& hit) { return !(hit.time >= time - 2.0); }),
                   hits.end());
        hits.push_back({time, amount});
    }
    if (s11f::is(target, s11f::Antimage) && chosen(target, "10")) {
        const double taken = s11f::add(target, F::s11DamageSinceInvincible, amount);
        // The damage has to exceed the share of maximum health: with 1000 health and 20 percent, a
        // total of 200 does nothing and 201 triggers. The total then restarts at 0, without
        // carrying the excess.
        if (taken > target.maxHp * talent(target, "10", "health_reduce") / 100.0) {
            s11f::set(target, F::s11DamageSinceInvincible, 0.0);
            s11f::set(target, F::s11InvincibleUntil,
                      time + talent(target, "10", "invincible_duration"));
        }
    }
    if (s11f::is(target, s11f::Huskar) && chosen(target, "6")) {
        // Works like the fury bank in fury_gained(), with the remainder carried over. At 1000
        // health and 10 percent, a total of 250 lights two spears and leaves 50.
        double stored = s11f::add(target, F::s11SpearDamage, amount);
        const double threshold =
            std::max(1.0, target.maxHp * talent(target, "6", "health") / 100.0);
        while (stored >= threshold) {
            stored -= threshold;
            s11f::set(target, F::s11SpearDamage, stored);
            burning_spear(target, target.combatElapsed);
        }
    }
    if (s11f::is(target, s11f::Axe) && (k == "physical" || chosen(target, "7")) &&
        !s11f::flag(target, F::s11ReactingDamage)) {
        // The roles swap here: the damaged Axe becomes the source of the helix. The flag keeps
        // damage that comes back to him during the spin from advancing the count again.
        s11f::set(target, F::s11ReactingDamage, true);
        trigger_helix(service, target, source, target.combatElapsed);
        s11f::set(target, F::s11ReactingDamage, false);
    }
    if (s11f::is(source, s11f::Windrunner)) event(service, source, target, "s11_dealt", time);
    // Collects just the talent's own damage while the chrono window is open; other keys do not
    // count toward the total.
    if (s11f::is(source, s11f::FacelessVoid) && key == "faceless_void_talent" &&
        time < s11f::num(source, F::s11ChronoUntil))
        s11f::add(source, F::s11ChronoDamage, amount);
    if (s11f::is(source, s11f::TrollWarlord) && !s11f::flag(source, F::s11TrollDamageGuard)) {
        // The follow-up damage and stances below are dealt by the same source, so without this
        // guard each of them could set off further ones.
        s11f::set(source, F::s11TrollDamageGuard, true);
        if (k == "physical" && chosen(source, "3")) {
            deal(service, source, target,
                 talent(source, "3", "base") +
                     fury(source) * talent(source, "3", "buff_pct") / 100.0,
                 "pure", "troll_warlord_talent_3");
        } else if (k == "magic") {
            if (chosen(source, "4"))
                deal(service, source, target,
                     talent(source, "4", "base") +
                         target.frostStacks * talent(source, "4", "buff_pct") / 100.0,
                     "pure", "troll_warlord_talent_4");
            // Damage under the stance's own key is left out, so a stance cannot roll for another
            // one. The roll is separate from talent 4, and both may follow one magic hit.
            if (key != "troll_warlord_talent" && roll(service, talent(source, "6", "chance")))
                troll_stance(service, source, target, time);
        }
        s11f::set(source, F::s11TrollDamageGuard, false);
    }
}

void S11BatchCombat::frost_applied(CombatService& service, Combatant& source, Combatant& target,
                                   double amount, double elapsed) {
    if (amount <= 0.0) return;
    if (s11f::is(source, s11f::DrowRanger) && chosen(source, "3")) {
        // Counts applications and not their size: with interval_ice 5, every fifth application
        // casts the ultimate, however little frost it brought.
        const int applications = s11f::bump(source, F::s11IceApplications);
        if (applications % std::max(1, num::to_int(talent(source, "3", "interval_ice"))) == 0)
            cast(service, source, target, elapsed);
    }
    if (s11f::is(source, s11f::Lich)) {
        // Here the amount matters: with a threshold of 50, a bank of 120 raises two shields and
        // carries 20. Because frost_shield() extends a running shield, the second adds a further
        // duration and stack.
        double stored = s11f::add(source, F::s11FrostApplied, amount);
        const double threshold = std::max(1.0, p(source, "ice"));
        while (stored >= threshold) {
            stored -= threshold;
            s11f::set(source, F::s11FrostApplied, stored);
            frost_shield(service, source, target, elapsed);
        }
    }
}
