// S11BatchCombat, value hooks and passive events: how the batch heroes bend the duel's
// attack, mana, shield and healing pipelines, each hero's reactions to duel events and the
// hero operations those reactions share with the ultimates.
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "services/combat_service.h"
#include "services/s11_batch_combat.h"
#include "services/s11_batch_fields.h"

using s11f::F;

// --- value hooks ---------------------------------------------------------------------------

double S11BatchCombat::elapsed_damage_boost(Combatant& unit) {
    // Each entry in oddsBoosts is an end time pushed by overwhelming_odds, so boosts add up
    // instead of refreshing one another. With damage_pct 10 and three live entries the result is
    // 30.
    if (!s11f::is(unit, s11f::LegionCommander)) return 0.0;
    return talent(unit, "1", "damage_pct") *
           s11f::live_count(unit.fields.oddsBoosts, unit.combatElapsed);
}

// The checks run in order and the first match returns, so sources are not summed. Drow Ranger
// needs the target's frost to be at or above ice_limit, while Phantom Assassin scales with the
// focus stacks her on_crit reaction stores.
double S11BatchCombat::accuracy(Combatant& source, Combatant& target) {
    const int hero = s11f::hero(source);
    if (hero == s11f::DrowRanger && chosen(source, "7") &&
        target.frostStacks >= talent(source, "7", "ice_limit"))
        return talent(source, "7", "chance");
    if (hero == s11f::PhantomAssassin)
        return s11f::live_count(source.fields.focus, source.combatElapsed) *
               talent(source, "2", "attack_rate");
    if (hero == s11f::Jugg && s11f::flag(source, F::s11OmnislashActive))
        return talent(source, "10", "hit_pct");
    return 0.0;
}

double S11BatchCombat::mana_regen_bonus(const Combatant& unit, double elapsed) {
    double bonus = CombatHooks::mana_regen_bonus(unit, elapsed);
    // The window is shared with speed(), which uses the same steal_pct against a base of 30
    // instead of 3. A steal_pct of 50 gives 1.5 here and 15 points there.
    if (is_batch(unit) && s11f::is(unit, s11f::FacelessVoid) && elapsed < s11f::num(unit, F::s11LockStealUntil))
        bonus += 3.0 * talent(unit, "9", "steal_pct") / 100.0;
    return bonus;
}

double S11BatchCombat::shield_gain(Combatant& unit, double amount, double elapsed) {
    if (!s11f::is(unit, s11f::LegionCommander)) return amount;
    // The stored flat bonus joins the amount before the multiplier, so the press window scales it
    // as well. A gain of 100 with a stored bonus of 20 and bonus_pct 50 becomes 180, not 170.
    double gained = amount + dict::get_float(unit.s11Progress, "legionShieldBonus");
    if (elapsed < s11f::num(unit, F::s11PressUntil))
        gained *= 1.0 + talent(unit, "5", "bonus_pct") / 100.0;
    return gained;
}

// Returns the whole healing amount with the extra included, not the extra alone, so adding the
// result to the original amount would count it twice. An amount of zero or less yields 0.
double S11BatchCombat::healing_bonus(Combatant& unit, Combatant& foe, double amount) {
    if (amount <= 0.0) return 0.0;
    if (is_batch(unit) && s11f::is(unit, s11f::Bloodseeker) && chosen(unit, "3") && &foe != &unit) {
        // Lost health counts in full steps: a foe at 65 of 100 has lost 35 percent, and with
        // health_loss 10 that is 3 steps, each worth reply_extra. The divisors are kept at 1 or
        // more to rule out division by zero.
        const double lost = 100.0 * (1.0 - foe.hp / std::max(1.0, foe.maxHp));
        amount += std::floor(lost / std::max(1.0, talent(unit, "3", "health_loss"))) *
                  talent(unit, "3", "reply_extra");
    }
    return amount;
}

// Tests the same shard value that powershot() uses as its experience factor, so the two conditions
// need to stay alike.
bool S11BatchCombat::replaces_attack(Combatant& unit) {
    return s11f::is(unit, s11f::Windrunner) && shard_value(unit, "exp_factor") > 0.0;
}

double S11BatchCombat::powershot(CombatService& service, Combatant& source, Combatant& target,
                                 double elapsed, std::string_view key) {
    // Evasion is turned into damage: the unit's own evasionChance plus whatever evasion() gives at
    // this moment, live windrun stacks included. More wind charges therefore mean harder shots.
    double damage = u(source, "base_damage") +
                    (source.evasionChance + evasion(source, elapsed)) * u(source, "evade_factor");
    const double exp_factor = shard_value(source, "exp_factor");
    // The key does more than label the damage. The sect attack experience is added just for the
    // shard's shot, so the shots fired on evasion under windrunner_talent_5 leave it out.
    if (key == "windrunner_shard" && exp_factor > 0.0)
        damage += dict::get_float(source.styleXp, "sect_attack") * exp_factor;
    return deal(service, source, target, damage, "magic", key);
}

void S11BatchCombat::after_basic_attack(CombatService& service, Combatant& source,
                                        Combatant& target, double dealt, bool critical,
                                        double elapsed) {
    // The two heals below are independent and can both follow one hit, each taken from the damage
    // dealt. With 200 dealt, 15 percent from the talent and 10 percent from the shard restore 30
    // and 20 under separate keys.
    if (!s11f::is(source, s11f::Jugg)) return;
    if (critical && chosen(source, "2"))
        service._heal(source, dealt * talent(source, "2", "skill_steal_health") / 100.0, target,
                      elapsed, "jugg_talent_2");
    if (s11f::flag(source, F::s11SwiftActive))
        service._heal(source, dealt * shard_value(source, "steal_hp_pct") / 100.0, target, elapsed,
                      "jugg_shard");
}

void S11BatchCombat::fury_gained(CombatService& service, Combatant& source, Combatant& target,
                                 double amount, double elapsed) {
    (void)service;
    (void)target;
    if (s11f::is(source, s11f::Huskar) && chosen(source, "5")) {
        // Gained fury is banked until it pays for spears, and one large gain can light several.
        // With a threshold of 10, a bank of 25 gives two spears and carries 5 over.
        double stored = s11f::add(source, F::s11SpearFury, amount);
        // The floor of 1 keeps the loop finite: a zero threshold would subtract nothing and spin
        // forever.
        const double threshold = std::max(1.0, talent(source, "5", "fury"));
        while (stored >= threshold) {
            stored -= threshold;
            // The reduced bank is stored before each spear, so the field already holds the right
            // remainder while burning_spear runs.
            s11f::set(source, F::s11SpearFury, stored);
            burning_spear(source, elapsed);
        }
    }
    // Fury has to exceed fury_need, since reaching it exactly does nothing. The flag is set along
    // with the window, so later gains cannot restart the cloak while the flag stands.
    if (s11f::is(source, s11f::Lina) && shard_value(source, "fury_need") > 0.0 &&
        !s11f::flag(source, F::s11CloakTriggered) &&
        fury(source) > shard_value(source, "fury_need")) {
        s11f::set(source, F::s11CloakTriggered, true);
        s11f::set(source, F::s11FlameCloakUntil, elapsed + shard_value(source, "duration"));
    }
}

// --- reactions to duel events --------------------------------------------------------------

namespace {

// The events a batch hero's reactions (S11BatchCombat::_hero_events, kept in step with it)
// answer besides the opening one: any other event changes nothing for that hero.
bool reacts(int hero, std::string_view ev) {
    // A reaction added to _hero_events must be listed here too, or event() drops it before it gets
    // there.
    switch (hero) {
        case s11f::Axe:
        case s11f::Antimage:
        case s11f::DrowRanger:
        case s11f::TrollWarlord:
        case s11f::FacelessVoid:
        case s11f::Huskar:
        case s11f::OmniKnight:
            return ev == "on_attack";
        case s11f::Jugg:
            return ev == "on_crit";
        case s11f::PhantomAssassin:
            return ev == "on_crit" || ev == "on_attack";
        case s11f::Windrunner:
            return ev == "s11_dealt" || ev == "on_evade";
        case s11f::Lina:
            return ev == "on_fury";
        case s11f::LegionCommander:
            return ev == "on_shield" || ev == "on_hit";
        case s11f::Bloodseeker:
            return ev == "on_attack" || ev == "on_hit";
        case s11f::Riki:
            return ev == "on_evade";
        // Lich lands here although he does react: his one reaction is to on_battle_start, which
        // event() lets through without asking this function.
        default:
            return false;
    }
}

}  // namespace

// Gatekeeper for all reactions: it drops events for units that are dead, broken or not concerned,
// blocks an event from re-entering itself, applies the opening bonuses and then hands over to
// _hero_events.
void S11BatchCombat::event(CombatService& service, Combatant& source, Combatant& target,
                           std::string_view event_name, double elapsed) {
    // While s11BrokenUntil lies ahead the hero's reactions are silent, the opening event included.
    // Phantom Assassin's first-knife shard sets that field on her target.
    if (!_has(source) || !alive(source) || elapsed < s11f::num(source, F::s11BrokenUntil)) return;
    // An event the hero does not react to would only enter and leave the running list.
    if (event_name != "on_battle_start" && !reacts(s11f::hero(source), event_name)) return;
    // The list belongs to the source and stops recursion by name: a reaction that raises its own
    // event again returns at once, while a differently named event raised inside it still runs.
    std::vector<std::string>& running = source.fields.activeEvents;
    if (std::find(running.begin(), running.end(), event_name) != running.end()) return;
    running.emplace_back(event_name);
    // The bonuses below are added with +=, so a second opening event would stack them without this
    // flag. The call to _hero_events further down is not covered by the flag.
    if (event_name == "on_battle_start" && !s11f::flag(source, F::s11Initialized)) {
        s11f::set(source, F::s11Initialized, true);
        const int hero = s11f::hero(source);
        if (hero == s11f::Axe) {
            const double permanent =
                chosen(source, "4") ? dict::get_float(source.s11Progress, "axeShield") : 0.0;
            // The stored shield is both remembered as the permanent part and added to the current
            // shield, on top of what the unit already has.
            source.s11PermanentShield = permanent;
            source.shield += permanent;
        } else if (hero == s11f::Jugg) {
            source.bonusCritChance += talent(source, "3", "crit_chance");
        } else if (hero == s11f::LegionCommander) {
            source.bonusCritChance += talent(source, "2", "crit_chance");
        } else if (hero == s11f::PhantomAssassin) {
            source.bonusCritChance += talent(source, "1", "crit_chance");
        }
    }
    _hero_events(service, source, target, event_name, elapsed);
    // The entry is looked up afresh because nested events push to the same vector, and a push can
    // reallocate it and invalidate an iterator taken earlier. Leaving the entry in place would
    // block this event for good.
    const auto mine = std::find(running.begin(), running.end(), event_name);
    if (mine != running.end()) running.erase(mine);
}

// Picks the hero first and the event second, so one call runs at most one hero's branch. Most of
// the work is passed to the hero operations below, to cast() or to effect().
void S11BatchCombat::_hero_events(CombatService& service, Combatant& source, Combatant& target,
                                  std::string_view ev, double elapsed) {
    const int hero = s11f::hero(source);
    if (hero == s11f::Axe) {
        if (ev == "on_attack" && chosen(source, "3"))
            trigger_helix(service, source, target, elapsed);
    } else if (hero == s11f::Jugg) {
        if (ev == "on_crit") {
            // At least one strike lands on a crit, even when count converts to 0.
            const int strikes = std::max(1, num::to_int(p(source, "count")));
            for (int i = 0; i < strikes; ++i)
                blade_fury(service, source, target, elapsed, "jugg_talent");
            // One roll per crit, after the strikes and whatever their number, decides whether a
            // lasting blade fury starts as well.
            if (roll(service, talent(source, "4", "chance")))
                effect(source, "blade_fury", elapsed, u(source, "duration"), u(source, "interval"));
        } else if (ev == "on_battle_start" && chosen(source, "10")) {
            // The duration is derived from the slash count at one interval of 0.1 s each, so a
            // count of 8 gives an effect of 0.8 s.
            effect(source, "omnislash", elapsed, talent(source, "10", "count") * 0.1, 0.1);
        }
    } else if (hero == s11f::Antimage) {
        if (ev == "on_attack")
            deny_mana(service, source, target,
                      p(source, "mana_reduce") + talent(source, "2", "add_mana"), elapsed);
    } else if (hero == s11f::DrowRanger) {
        if (ev == "on_attack")
            frost_arrow(service, source, target, elapsed, 1.0, "drow_ranger_talent");
    } else if (hero == s11f::PhantomAssassin) {
        if (ev == "on_crit") {
            // Stores the landed-attack counter at the time of the crit, so that the on_attack
            // branch below can tell a critical attack from an ordinary one.
            s11f::set(source, F::s11LastCriticalAttack, source.attacksLanded);
            const double until = elapsed + p(source, "duration");
            // Each crit adds a focus stack with its own end time, limited to max_stack. The stacks
            // feed accuracy, attack_bonus and crit_multiplier, which count the live ones.
            s11f::push_capped(source.fields.focus, until, num::to_int(p(source, "max_stack")));
            s11f::note_stack_end(source.fields, until);
            const int crits = s11f::bump(source, F::s11CritCount);
            const int every = num::to_int(talent(source, "3", "crit_count"));
            // With crit_count 3 the tempo window opens on crits 3, 6 and 9. The test on every
            // comes first because a modulo by zero is undefined, and a value of 0 turns the talent
            // off.
            if (every > 0 && crits % every == 0)
                s11f::set(source, F::s11TempoUntil,
                          elapsed + talent(source, "3", "attackspeed_duration"));
            if (roll(service, talent(source, "5", "fan_chance")))
                fan_of_knives(service, source, target);
            const int knives = num::to_int(shard_value(source, "count"));
            // The flag is raised before the knives fly, so a crit that arose from them could not
            // start the volley again. Afterwards the target's own reactions are muted through
            // event() for the shard's duration.
            if (knives > 0 && !s11f::flag(source, F::s11FirstKnife)) {
                s11f::set(source, F::s11FirstKnife, true);
                for (int i = 0; i < knives; ++i) fan_of_knives(service, source, target);
                s11f::set(target, F::s11BrokenUntil, elapsed + shard_value(source, "duration"));
            }
        } else if (ev == "on_attack" && chosen(source, "4")) {
            // The default of -1 stands for no crit so far and differs from a real counter, so
            // attacks before the first crit count as non-critical. Equal values mean a crit was
            // recorded at this same counter, and the attack is skipped.
            const int last = source.fields.count(F::s11LastCriticalAttack, -1);
            if (last != source.attacksLanded) {
                const int non_crits = s11f::bump(source, F::s11NonCrits);
                const int every = std::max(1, num::to_int(talent(source, "4", "bonus_count")));
                if (non_crits % every == 0) cast(service, source, target, elapsed);
            }
        }
    } else if (hero == s11f::Windrunner) {
        if (ev == "s11_dealt" || ev == "on_evade") {
            // Both events can grant a wind charge. An evasion then makes a second, separate roll
            // for the talent's shots, so one dodge can bring both, either or neither.
            if (roll(service, p(source, "chance"))) wind_charge(source, elapsed, 1);
            if (ev == "on_evade" && roll(service, talent(source, "5", "talent_shot_chance"))) {
                const int shots = num::to_int(talent(source, "5", "talent_shot_count"));
                for (int i = 0; i < shots; ++i)
                    powershot(service, source, target, elapsed, "windrunner_talent_5");
            }
        }
    } else if (hero == s11f::Lina) {
        if (ev == "on_fury" && roll(service, p(source, "chance"))) {
            // Kept as a lambda so that the second strike reads fury again: if fury has changed
            // since the first one, the light strike uses the new value.
            const auto strike = [&] {
                return p(source, "damage") + fury(source) * p(source, "fury_extra_pct") / 100.0;
            };
            deal(service, source, target, strike(), "magic", "lina_talent");
            service._gain_mana(source, talent(source, "2", "mana_regen"));
            const int dragons = s11f::bump(source, F::s11DragonCount);
            const int every = num::to_int(talent(source, "6", "count"));
            // With count 4, dragons 4, 8 and 12 bring the extra strike and the stun. A count of 0
            // switches this off and avoids a modulo by zero.
            if (every > 0 && dragons % every == 0) {
                deal(service, source, target, strike(), "magic", "lina_light_strike");
                service._apply_control(target, "stun", talent(source, "6", "stun_duration"),
                                       elapsed);
            }
        }
    } else if (hero == s11f::Lich) {
        if (ev == "on_battle_start") frost_shield(service, source, target, elapsed);
    } else if (hero == s11f::TrollWarlord) {
        if (ev == "on_attack") {
            // Fervor climbs by one per attack to a ceiling of 7, and speed() turns it into attack
            // speed. Once it stands at 7 this block is skipped, so the rewards for reaching it are
            // not granted again on every attack.
            const int fervor = s11f::count(source, F::s11Fervor);
            if (elapsed >= s11f::num(source, F::s11FervorUntil) && fervor < 7) {
                s11f::set(source, F::s11Fervor, fervor + 1);
                if (fervor + 1 == 7) {
                    s11f::set(source, F::s11FervorUntil,
                              elapsed + 2.0 + talent(source, "7", "duration"));
                    // Reaching the seventh step sets the source's permanent fury outright but adds
                    // to the target's permanent frost, so frost already recorded there is kept.
                    source.s11PermanentFury = shard_value(source, "fury");
                    target.s11PermanentFrost += shard_value(source, "ice");
                }
            }
            if (roll(service, p(source, "chance"))) troll_stance(service, source, target, elapsed);
        }
    } else if (hero == s11f::FacelessVoid) {
        // The roll comes last in the condition, so attacks barred by s11NoExtra do not use up a
        // random draw.
        if (ev == "on_attack" && !s11f::flag(source, F::s11NoExtra) &&
            roll(service, p(source, "chance"))) {
            lock(service, source, target, p(source, "duration"), elapsed);
            effect(source, "time_lock", elapsed, 0.4, 0.4);
        }
    } else if (hero == s11f::LegionCommander) {
        if (ev == "on_shield" && roll(service, p(source, "chance")))
            overwhelming_odds(service, source, target, elapsed);
        // Two limits hold the counterattack back: _bonus_swing keeps a bonus swing from setting
        // off another, and s11CounterAt holds the earliest time of the next one. That time is set
        // before the swing, so it already applies while the swing resolves.
        if (ev == "on_hit" && shard_value(source, "shield") > 0.0 && !service._bonus_swing &&
            elapsed >= s11f::num(source, F::s11CounterAt)) {
            s11f::set(source, F::s11CounterAt, elapsed + shard_value(source, "base_duration"));
            const double base = source.damage;
            // The shield lends its strength for a single swing: a shield of 200 at 25 percent adds
            // 50 damage. The saved value is put back afterwards, or every counter would raise the
            // damage for good.
            source.damage += source.shield * shard_value(source, "shield") / 100.0;
            service._bonus_swing = true;
            service._attack(source, target, elapsed);
            service._bonus_swing = false;
            source.damage = base;
        }
    } else if (hero == s11f::Bloodseeker) {
        if (ev == "on_battle_start" && chosen(source, "5")) cast(service, source, target, elapsed);
        // Based on the target's maximum health, not its current health, so the damage per attack
        // does not fade as the target weakens.
        if (ev == "on_attack" && elapsed < s11f::num(source, F::s11RageUntil))
            deal(service, source, target, target.maxHp * u(source, "damage_pudg") / 100.0, "pure",
                 "bloodseeker_ult");
        if (ev == "on_hit" && chosen(source, "6")) {
            const int hits = s11f::bump(source, F::s11RuptureHits);
            if (hits % std::max(1, num::to_int(talent(source, "6", "count"))) == 0)
                rupture(service, source, target);
        }
    } else if (hero == s11f::Huskar) {
        if (ev == "on_attack" && elapsed < s11f::num(source, F::s11SpearUntil))
            burning_spear(source, elapsed);
    } else if (hero == s11f::OmniKnight) {
        // The last argument selects the heal-only form of purification(), which leaves the
        // counters for the next full cast untouched.
        if (ev == "on_attack" && roll(service, shard_value(source, "chance")))
            purification(service, source, target, elapsed, true);
    } else if (hero == s11f::Riki) {
        if (ev == "on_evade") {
            effect(source, "tricks", elapsed, p(source, "duration"), u(source, "interval"));
            cleanse(source, talent(source, "8", "debuff_reduce") / 100.0);
        }
    }
}

// --- hero operations -----------------------------------------------------------------------

void S11BatchCombat::trigger_helix(CombatService& service, Combatant& source, Combatant& target,
                                   double elapsed) {
    // Calls are counted and every n-th one spins: with count 3 the first two just raise the
    // counter and the third deals damage. A call with either side dead is not counted.
    if (!alive(source) || !alive(target)) return;
    const int n = std::max(1, num::to_int(p(source, "count")));
    const int spins = s11f::bump(source, F::s11HelixCount);
    if (spins < n) return;
    // Subtracting n instead of clearing keeps any surplus, which matters if count becomes smaller
    // between two calls.
    s11f::set(source, F::s11HelixCount, spins - n);
    deal(service, source, target,
         p(source, "damage") + source.shield * p(source, "damage_pct") / 100.0, "physical",
         "axe_talent");
    if (chosen(source, "5")) {
        const double amount = talent(source, "5", "attack_reduce");
        const double duration = talent(source, "5", "duration");
        // The same amount is applied with opposite signs and for the same duration, so the source
        // gains what the target loses.
        attack_modifier(source, amount, duration, elapsed);
        attack_modifier(target, -amount, duration, elapsed);
    }
    if (chosen(source, "10") && roll(service, talent(source, "10", "chance")))
        cast(service, source, target, elapsed);
}

void S11BatchCombat::blade_fury(CombatService& service, Combatant& source, Combatant& target,
                                double elapsed, std::string_view key) {
    (void)elapsed;
    deal(service, source, target,
         u(source, "damage") + source.damage * talent(source, "3", "attack_bonus_pct") / 100.0,
         "physical", key);
    cleanse(source, u(source, "reduce_pct") / 100.0);
    // One counter drives two separate rewards. With times 5 and trigger 10, strike 5 heals, while
    // strike 10 both heals and starts the swift slashes. Either setting at 0 disables its part.
    const int strikes = s11f::bump(source, F::s11FuryHits);
    const int every = num::to_int(talent(source, "12", "times"));
    if (every > 0 && strikes % every == 0)
        service._heal(source, talent(source, "12", "regen"), target, source.combatElapsed,
                      "jugg_talent_12");
    const int trigger = num::to_int(shard_value(source, "trigger"));
    if (trigger > 0 && strikes % trigger == 0) {
        const int slashes = num::to_int(shard_value(source, "steal_hp_cnt"));
        if (slashes > 0) effect(source, "swift_slash", source.combatElapsed, slashes * 0.1, 0.1);
    }
}

void S11BatchCombat::frost_arrow(CombatService& service, Combatant& source, Combatant& target,
                                 double elapsed, double scale, std::string_view key) {
    // One factor scales both the damage and the frost. At scale 1 with effect_pct 20 it is 1.2, so
    // 50 damage plus 25 percent of 40 frost stacks gives 60 times 1.2, or 72.
    const double m = scale * (1.0 + talent(source, "4", "effect_pct") / 100.0);
    deal(service, source, target,
         (p(source, "damage") + target.frostStacks * talent(source, "5", "damage_pct") / 100.0) * m,
         "physical", key);
    // Applied after the damage has been worked out, so an arrow's own frost strengthens later
    // arrows and not itself.
    service._apply_frost(source, target, p(source, "ice") * m, elapsed, key);
}

void S11BatchCombat::wind_charge(Combatant& source, double elapsed, int count) {
    if (count <= 0) return;
    const double until = elapsed + p(source, "duration");
    // All charges of one call share the same end time, and the number kept is limited by
    // max_stacks. evasion() counts the live ones.
    s11f::push_capped(source.fields.windrun, until, num::to_int(p(source, "max_stacks")), count);
    s11f::note_stack_end(source.fields, until);
}

// Returns the mana really taken, which is less than asked for when the target runs low. A negative
// amount counts as zero, and if nothing is removed the source gains nothing and no damage follows.
double S11BatchCombat::deny_mana(CombatService& service, Combatant& source, Combatant& target,
                                 double amount, double elapsed) {
    (void)elapsed;
    const double before = target.mana;
    target.mana = std::max(0.0, target.mana - std::max(amount, 0.0));
    const double removed = before - target.mana;
    if (removed <= 0.0) return 0.0;
    // The running total also feeds the attack speed talent in speed().
    s11f::add(source, F::s11ManaDenied, removed);
    // The refund grows with the source's mana regeneration up to a limit. With custom_mana_bonus
    // 10, regeneration 3 and mana_base_pct 1.5 the bonus is 20 percent, so 30 removed mana returns
    // 36, cut off at maxMana.
    const double bonus = std::min(p(source, "custom_mana_bonus_limit"),
                                  p(source, "custom_mana_bonus") * source.manaRegenPerSecond /
                                      std::max(0.01, p(source, "mana_base_pct")));
    const double cap = source.maxMana;
    source.mana = std::min(cap, source.mana + removed * (1.0 + bonus / 100.0));
    if (chosen(source, "11"))
        deal(service, source, target, removed * talent(source, "11", "damage_base"), "magic",
             "antimage_talent");
    return removed;
}

void S11BatchCombat::purification(CombatService& service, Combatant& source, Combatant& target,
                                  double elapsed, bool heal_only) {
    // Every reduce points of removed debuffs are worth regen extra healing, counted proportionally
    // and not in whole steps: 25 removed with reduce 10 and regen 4 adds 10.
    const double additional = s11f::num(source, F::s11RemovedDebuffs) /
                              std::max(1.0, p(source, "reduce")) * p(source, "regen");
    // The heal-only form reads the removed-debuff total without clearing it, so the same total
    // still counts for the next full purification.
    if (heal_only) {
        service._heal(source, p(source, "base_regen") + additional, target, elapsed,
                      "omni_knight_shard");
        return;
    }
    service._heal(
        source,
        p(source, "base_regen") + additional +
            s11f::num(source, F::s11HealingSinceHammer) * talent(source, "1", "regen_pct") / 100.0,
        target, elapsed, "omni_knight_talent");
    s11f::set(source, F::s11RemovedDebuffs, 0.0);
    cleanse(source, talent(source, "8", "value") / 100.0);
    const double f = talent(source, "11", "return") / 100.0;
    if (f > 0.0) {
        // Looked up after the cleanse, so whatever it records by type is included. A kind with no
        // entry counts as 0 and is not sent back.
        const auto removed = [&](std::string_view kind) {
            for (const auto& [name, amount] : source.fields.removedByType)
                if (name == kind) return amount;
            return 0.0;
        };
        // All three amounts are read before the first one is applied, so a reaction to returned
        // frost cannot alter the other two.
        const double frost = removed("frostStacks");
        const double poison = removed("poisonStacks");
        const double injury = removed("vulnerability");
        if (frost > 0.0)
            service._apply_frost(source, target, f * frost, elapsed, "omni_knight_talent_11");
        if (poison > 0.0)
            service._apply_poison(source, target, f * poison, elapsed, "omni_knight_talent_11");
        if (injury > 0.0)
            service._apply_vulnerability(source, target, f * injury, "omni_knight_talent_11");
    }
    // Cleared a second time so that anything added during the cleanse or the returns above does
    // not count toward the next heal. The per-type list is emptied with it, or the same debuffs
    // would be returned again.
    s11f::set(source, F::s11RemovedDebuffs, 0.0);
    source.fields.removedByType.clear();
}

void S11BatchCombat::overwhelming_odds(CombatService& service, Combatant& source, Combatant& target,
                                       double elapsed) {
    deal(service, source, target, p(source, "damage") + source.shield * p(source, "factor"),
         "physical", "legion_commander_talent");
    const int odds = s11f::bump(source, F::s11OddsCount);
    const int every = num::to_int(talent(source, "1", "count"));
    if (every > 0 && odds % every == 0) {
        const double until = elapsed + talent(source, "1", "duration");
        // Unlike the focus and windrun stacks, these are pushed without a cap.
        // elapsed_damage_boost() counts the live entries.
        source.fields.oddsBoosts.push_back(until);
        s11f::note_stack_end(source.fields, until);
    }
}

void S11BatchCombat::frost_shield(CombatService& service, Combatant& source, Combatant& target,
                                  double elapsed) {
    const double previous = s11f::num(source, F::s11FrostShieldUntil);
    // A new shield is appended to the time still left. At 10 s with the old one ending at 12 s and
    // a duration of 4 it lasts until 16 s, whereas one that ended at 8 s gives 14 s.
    const double until = std::max(elapsed, previous) + p(source, "duration");
    s11f::set(source, F::s11FrostShieldUntil, until);
    // Stacks grow while the shield is still up and start again at 1 once it has lapsed. This must
    // use the previous end time, since the field has already been overwritten.
    const int stacks = previous > elapsed ? s11f::count(source, F::s11FrostShieldStacks) + 1 : 1;
    s11f::set(source, F::s11FrostShieldStacks, stacks);
    bool found = false;
    // A running effect just gets its end moved, which avoids a second effect of the same name
    // ticking beside it.
    for (BatchEffect& running : source.fields.effects) {
        if (running.name != "frost_shield") continue;
        running.until = until;
        found = true;
    }
    if (!found) effect(source, "frost_shield", elapsed, p(source, "duration"), p(source, "tick"));
    service._emit_visual_event(source, target, "Shield", elapsed, {{"name", "FROST SHIELD"}});
}

void S11BatchCombat::burning_spear(Combatant& source, double elapsed) {
    // The strength is worked out when the spear is lit and handed to the effect: base 20, 10
    // percent of 50 fury and 2 percent of 1000 maximum health give 45.
    const double amount = u(source, "base_damage") + fury(source) * u(source, "fury_pct") / 100.0 +
                          source.maxHp * talent(source, "1", "health") / 100.0;
    effect(source, "burning_spear", elapsed, u(source, "duration"), u(source, "interval"), amount);
}
