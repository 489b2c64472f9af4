// S11BatchCombat, ultimates and timed effects: each batch hero's ultimate, the answer to the
// foe's cast, the strikes that ultimates and talents share, and the per-tick ticker that runs
// the periodic passives and fires every timed effect the module has started.
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "services/combat_service.h"
#include "services/s11_batch_combat.h"
#include "services/s11_batch_fields.h"

using s11f::F;

namespace {

// Each effect's due time grows by repeated addition, which rounds: 0.1 added three times gives
// 0.30000000000000004, just above 0.3. Without this slack the last firing of such a series would
// miss its end time.
constexpr double EPSILON = 0.00001;

}  // namespace

// Some ultimates act at once, others start a named effect that _tick_effects later hands to
// _fire_effect. The name must match a branch there, since an unmatched name does nothing. Most
// parameters are read again at each firing, not frozen here.
void S11BatchCombat::cast(CombatService& service, Combatant& source, Combatant& target,
                          double elapsed) {
    const int hero = s11f::hero(source);
    if (hero == s11f::Axe) {
        effect(source, "axe_call", elapsed, 0.35, 0.35);
    } else if (hero == s11f::Jugg) {
        effect(source, "blade_fury", elapsed, u(source, "duration"), u(source, "interval"));
    } else if (hero == s11f::Antimage) {
        deal(service, source, target, u(source, "magic_damage"), "magic", "antimage_ult");
        service._apply_control(target, "stun", u(source, "stun_duration"), elapsed);
    } else if (hero == s11f::DrowRanger) {
        // The waves share the duration evenly: 4 waves plus 1 from the talent over 2 seconds give
        // a step of 0.4. The damage factor is fixed at the cast and carried as the effect's scale,
        // so bonuses of 30 and 20 make 1.5 for every arrow.
        const double waves = u(source, "wave") + talent(source, "2", "bonus_count");
        const double duration = u(source, "duration");
        effect(source, "multishot", elapsed, duration, duration / std::max(1.0, waves),
               1.0 + (u(source, "damage") + talent(source, "1", "bonus_pct")) / 100.0);
        // Without the shard this is 0 and the foe gets neither penalty. With it, the evasion
        // penalty lasts exactly as long as the silence.
        const double silence = shard_value(source, "duration");
        if (silence > 0.0) {
            service._apply_control(target, "silence", silence, elapsed);
            s11f::set(target, F::s11EvasionDebuffUntil, elapsed + silence);
            s11f::set(target, F::s11EvasionDebuff, shard_value(source, "evasion_reduce"));
        }
    } else if (hero == s11f::PhantomAssassin) {
        s11f::set(source, F::s11StrikeUntil, elapsed + u(source, "duration"));
        s11f::set(source, F::s11StrikeCrits, num::to_int(u(source, "count")));
    } else if (hero == s11f::Windrunner) {
        // Counted before wind_charge adds the talent's stacks, so those cannot raise this cast's
        // own shot count. With 4 base shots, 6 stacks held and a threshold of 3, the cast has 4 +
        // 2 = 6 shots.
        const int held = s11f::live_count(source.fields.windrun, elapsed);
        const int shots = num::to_int(u(source, "base_shot") + talent(source, "2", "bonus_shot")) +
                          num::to_int(held / std::max(1.0, u(source, "bonus_threshold")));
        wind_charge(source, elapsed, num::to_int(talent(source, "4", "bonus_windrunner_stacks")));
        powershot(service, source, target, elapsed, "windrunner_ult");
        // The first shot has already been fired above, so the effect spans only the rest: 6 shots
        // leave five steps of 0.1, or 0.5 seconds.
        if (shots > 1) effect(source, "powershot", elapsed, (shots - 1) * 0.1, 0.1);
    } else if (hero == s11f::Lina) {
        effect(source, "fiery_soul", elapsed, u(source, "duration"), u(source, "interval"));
        // The strike works out its damage when it fires, so Fury gained between the cast and that
        // moment counts towards it.
        effect(source, "laguna_blade", elapsed, 0.45, 0.45);
    } else if (hero == s11f::Lich) {
        chain_frost(service, source, target, elapsed, false);
        const double per_ice = talent(source, "6", "per_ice");
        if (per_ice > 0.0) {
            // Read after the first strike, so the ice that strike applied can pay for bounces. At
            // 23 stacks and 10 per bounce, floor(2.3) gives 2 bounces over one second; the check
            // on per_ice also keeps the division from meeting zero.
            const int bounces = static_cast<int>(std::floor(target.frostStacks / per_ice));
            if (bounces > 0) effect(source, "chain_frost", elapsed, bounces * 0.5, 0.5);
        }
    } else if (hero == s11f::OmniKnight) {
        // Healing gathered since the last hammer becomes damage: 100 base with 200 stored at 50
        // percent deals 200.
        const double stored = s11f::num(source, F::s11HealingSinceHammer);
        const double dealt = deal(service, source, target,
                                  u(source, "damage") + stored * u(source, "damage_bonus") / 100.0,
                                  "pure", "omni_knight_ult");
        // Without the talent the kept share is 0 and the store empties. It is written before the
        // heal below, so anything that heal adds to the store is not overwritten.
        s11f::set(source, F::s11HealingSinceHammer,
                  stored * talent(source, "2", "keep_pct") / 100.0);
        service._heal(source, dealt * talent(source, "5", "heal_pct") / 100.0, target, elapsed,
                      "omni_knight_talent_5");
    } else if (hero == s11f::Huskar) {
        s11f::set(source, F::s11SpearUntil, elapsed + u(source, "buff_duration"));
    } else if (hero == s11f::FacelessVoid) {
        const double duration = u(source, "duration");
        // A cast during a running window extends it from its current end, not from now: at 10
        // seconds, with the window open until 12 and a duration of 4, it ends at 16.
        s11f::set(source, F::s11ChronoUntil,
                  std::max(elapsed, s11f::num(source, F::s11ChronoUntil)) + duration);
        lock(service, source, target, duration, elapsed);
        if (roll(service, talent(source, "8", "chance")))
            service._apply_control(target, "stun", talent(source, "8", "stun_duration"), elapsed);
        if (shard_value(source, "damage_per") > 0.0)
            effect(source, "chrono_echo", elapsed, duration, shard_value(source, "interval"));
        if (chosen(source, "5")) {
            // At 20 seconds with a recall of 5, hits taken from second 15 onward are summed, the
            // boundary included. The whole history is then cleared, so no hit can be healed back
            // twice.
            const double since = elapsed - talent(source, "5", "recall_duration");
            double recalled = 0.0;
            for (const TakenHit& hit : source.fields.damageHistory)
                if (hit.time >= since) recalled += hit.damage;
            service._heal(source, recalled, target, elapsed, "faceless_void_talent_5");
            source.fields.damageHistory.clear();
        }
    } else if (hero == s11f::TrollWarlord) {
        deal(service, source, target, u(source, "damage"), "magic", "troll_warlord_ult");
        // Each stance feeds on the other resource: melee gains Fury raised by the foe's ice,
        // ranged applies ice raised by the hero's own Fury. With a base of 10, 40 stacks and 50
        // percent, the gain is 30.
        const double base = u(source, "base_buff"), pct = u(source, "buff_pct");
        if (source.s11TrollMelee)
            service._apply_fury(source, base + target.frostStacks * pct / 100.0, &target,
                                "troll_warlord_ult");
        else
            service._apply_frost(source, target, base + fury(source) * pct / 100.0, elapsed,
                                 "troll_warlord_ult");
    } else if (hero == s11f::Bloodseeker) {
        // Must be read before the end time is overwritten below. A cast during a running rage adds
        // a stack, while a cast after it has lapsed starts again at 1.
        const bool raging = elapsed < s11f::num(source, F::s11RageUntil);
        s11f::set(source, F::s11RageStacks, raging ? s11f::count(source, F::s11RageStacks) + 1 : 1);
        const double duration = chosen(source, "5") ? 50.0 : u(source, "ult_duration");
        s11f::set(source, F::s11RageUntil, elapsed + duration);
        effect(source, "bloodrage", elapsed, duration, u(source, "interval"));
    } else if (hero == s11f::LegionCommander) {
        const double duration = u(source, "duration");
        s11f::set(source, F::s11PressUntil, elapsed + duration);
        // The floor of 0.05 matters when the talent takes off more than the interval holds: 0.5
        // less 0.6 would be negative, and the loop in _tick_effects needs a positive step to move
        // past the present.
        effect(source, "press_attack", elapsed, duration,
               std::max(0.05, u(source, "interval") - talent(source, "5", "cooldown_reduce")));
    } else if (hero == s11f::Riki) {
        effect(source, "tricks", elapsed, u(source, "duration"), u(source, "interval"));
        cleanse(source, talent(source, "8", "debuff_reduce") / 100.0);
    }
    if (hero == s11f::Antimage && chosen(source, "7")) {
        // Only whole steps count: 57 percent ultimate power at 10 per step gives 5 steps, and with
        // an attack bonus of 4 that is 20 attack.
        const double steps = std::floor(source.ultimatePowerPercent /
                                        std::max(1.0, talent(source, "7", "ulti_pct")));
        attack_modifier(source, steps * talent(source, "7", "attack_bonus"),
                        talent(source, "7", "duration"), elapsed);
    }
}

// Here source is the hero who answers and target is the foe whose cast set this off.
void S11BatchCombat::enemy_cast(CombatService& service, Combatant& source, Combatant& target,
                                double) {
    if (s11f::is(source, s11f::Bloodseeker) && chosen(source, "6"))
        rupture(service, source, target);
}

// --- shared strikes ------------------------------------------------------------------------

void S11BatchCombat::rupture(CombatService& service, Combatant& source, Combatant& target) {
    deal(service, source, target, target.maxHp * u(source, "damage_pudg") / 100.0, "pure",
         "bloodseeker_rupture");
}

// The damage is settled before the new ice lands, so a strike's own ice only strengthens later
// ones. A secondary strike against 30 stacks at a factor of 50 adds 15 damage.
void S11BatchCombat::chain_frost(CombatService& service, Combatant& source, Combatant& target,
                                 double elapsed, bool secondary) {
    double amount = u(source, "base_damage");
    if (secondary) amount += target.frostStacks * talent(source, "2", "bonus_ice_factor") / 100.0;
    deal(service, source, target, amount, "magic", "lich_ult");
    service._apply_frost(source, target, u(source, "ice"), elapsed, "lich_ult");
}

// In both stances the resource is granted first, so the damage that follows already counts it. In
// melee, 50 Fury after the grant gives 25 + 10 = 35 damage.
void S11BatchCombat::troll_stance(CombatService& service, Combatant& source, Combatant& target,
                                  double elapsed) {
    if (source.s11TrollMelee) {
        service._apply_fury(source, 20.0, &target, "troll_warlord_talent");
        deal(service, source, target, 25.0 + fury(source) * 0.2, "physical",
             "troll_warlord_talent_melee");
        // The flag stays up for the length of the extra attack. If that attack leads back here,
        // the check fails and no further attack starts, which keeps the two from calling each
        // other without end.
        if (chosen(source, "5") && !s11f::flag(source, F::s11NoExtra)) {
            s11f::set(source, F::s11NoExtra, true);
            service._attack(source, target, elapsed);
            s11f::set(source, F::s11NoExtra, false);
        }
        return;
    }
    service._apply_frost(source, target, p(source, "ice"), elapsed, "troll_warlord_talent");
    deal(service, source, target,
         p(source, "base_damage") + target.frostStacks * p(source, "buff_damage") / 100.0, "magic",
         "troll_warlord_talent");
}

void S11BatchCombat::fan_of_knives(CombatService& service, Combatant& source, Combatant& target) {
    deal(service, source, target, (source.critChance + source.bonusCritChance) * 2.2, "physical",
         "phantom_assassin_knives");
}

// The shield comes whatever the foe's health; the strike needs health at or below the threshold.
// Against 300 of 1000 health with a threshold of 30, a base of 100 and 20 percent of missing
// health, it deals 100 + 140 = 240.
void S11BatchCombat::axe_call(CombatService& service, Combatant& source, Combatant& target,
                              double elapsed) {
    service._apply_shield(source, target, u(source, "shield_base"), elapsed, "axe_ult");
    if (target.hp <= target.maxHp * u(source, "threshold") / 100.0) {
        deal(service, source, target,
             u(source, "base_damage") +
                 (target.maxHp - target.hp) * u(source, "health_damage") / 100.0,
             "pure", "axe_ult");
        // Counted only when this strike leaves the foe dead.
        if (!alive(target))
            source.s11Progress["axeExecutions"] =
                dict::get_int(source.s11Progress, "axeExecutions") + 1;
    }
}

// --- the ticker ----------------------------------------------------------------------------

void S11BatchCombat::tick(CombatService& service, Combatant& source, Combatant& target,
                          double elapsed) {
    if (!_has(source) || !alive(source)) return;
    if (!source.foe) source.foe = &target;
    // Expired stacks go first, so the mechanics and effects below do not work with them.
    s11f::drop_expired_stacks(source.fields, elapsed);
    const int hero = s11f::hero(source);
    // A hero's branch in _tick_hero runs only if its bit is set here, so a new timed hero needs
    // both. The hero >= 0 test below comes first because shifting by a negative number is
    // undefined.
    constexpr unsigned TIMED = (1u << s11f::TrollWarlord) | (1u << s11f::OmniKnight) |
                               (1u << s11f::Bloodseeker) | (1u << s11f::LegionCommander) |
                               (1u << s11f::Antimage) | (1u << s11f::Huskar);
    if (hero >= 0 && ((TIMED >> hero) & 1u)) _tick_hero(service, source, target, elapsed, hero);
    if (!source.fields.effects.empty()) _tick_effects(service, source, target, elapsed);
}

void S11BatchCombat::_tick_hero(CombatService& service, Combatant& source, Combatant& target,
                                double elapsed, int hero) {
    // A periodic passive: due first one interval into the fight, then one interval after the
    // tick of its last firing.
    const auto due = [&](F field, double interval, double floor) {
        // An unset field reads as the interval itself, which gives the first due time.
        const double at = source.fields.num(field, interval);
        if (elapsed < at) return false;
        // Asking also re-arms the timer, so cheaper conditions must stand before this call and a
        // failing condition after it still uses up the turn. With an interval of 3, a tick at 3.1
        // sets the next time to 6.1, not 6.0.
        s11f::set(source, field, elapsed + std::max(floor, interval));
        return true;
    };
    // Only a count of 7 lapses here. The count drops to 0, so the shard's ice is taken back from
    // the foe once, and the floor at 0 keeps the foe's frost from going negative.
    if (hero == s11f::TrollWarlord && s11f::count(source, F::s11Fervor) == 7 &&
        elapsed >= s11f::num(source, F::s11FervorUntil)) {
        s11f::set(source, F::s11Fervor, 0);
        source.s11PermanentFury = 0.0;
        target.s11PermanentFrost =
            std::max(0.0, target.s11PermanentFrost - shard_value(source, "ice"));
    }
    if (hero == s11f::OmniKnight && due(F::s11NextPurification, p(source, "interval"), 0.05))
        purification(service, source, target, elapsed);
    if (hero == s11f::Bloodseeker && due(F::s11NextBloodbath, p(source, "interval"), 0.05)) {
        // The talent adds the rupture share several times within one hit: 40 base plus 2 percent
        // of 1000 health, three times, deals 100. Without the talent that part is 0.
        deal(service, source, target,
             p(source, "damage") +
                 target.maxHp * u(source, "damage_pudg") / 100.0 * talent(source, "4", "count"),
             "pure", "bloodseeker_talent");
        if (roll(service, p(source, "silent_chance")))
            service._apply_control(target, "silence", p(source, "silent_duration"), elapsed);
    }
    if (hero == s11f::LegionCommander && chosen(source, "6") &&
        due(F::s11NextOdds, talent(source, "6", "interval"), -1e300))
        overwhelming_odds(service, source, target, elapsed);
    if (hero == s11f::Antimage) {
        const double interval = shard_value(source, "interval");
        // The timer is re-armed before the foe's last cast is looked at. With an interval of 8 and
        // a foe who cast at second 5, the check at 8 finds only 3 seconds and forces nothing until
        // about second 16.
        if (interval > 0.0 && due(F::s11ForceEnemyCastAt, interval, 0.0) &&
            elapsed - target.s11LastCastTime >= interval) {
            // The roles are swapped: the foe is the caster and this hero its target. The cast
            // count and time are recorded by hand so that the next check sees this cast.
            service._cast_character_ultimate(target, source, elapsed);
            target.ultCasts += 1;
            target.s11LastCastTime = elapsed;
        }
    }
    if (hero == s11f::Huskar) {
        const double missing = 100.0 * (1.0 - source.hp / std::max(1.0, source.maxHp));
        const int stacks = num::to_int(missing / std::max(1.0, p(source, "threshold")));
        // Assigned afresh each tick rather than added, so healing takes the bonus away again. At
        // half health with a threshold of 10 there are 5 stacks; a trigger of 2 and 10 Fury each
        // give 20.
        source.s11PermanentFury =
            std::floor(stacks / std::max(1.0, p(source, "fury_trigger"))) * p(source, "fury");
        source.s11FuryGainBonus =
            std::floor(stacks / std::max(1.0, p(source, "fury_stack_trigger"))) *
            p(source, "fury_stack");
        const int previous = s11f::count(source, F::s11BloodStacks);
        s11f::set(source, F::s11BloodStacks, stacks);
        // Only a rise pays out, so going from 3 to 5 stacks grants the talent's Fury twice. Stacks
        // lost to healing and then regained pay again.
        if (stacks > previous)
            service._apply_fury(source, (stacks - previous) * talent(source, "7", "fury_count"),
                                &target, "huskar_talent");
    }
}

void S11BatchCombat::_tick_effects(CombatService& service, Combatant& source, Combatant& target,
                                   double elapsed) {
    std::vector<BatchEffect>& effects = source.fields.effects;
    if (effects.empty()) return;
    // By index, re-reading the list each time: a firing may append effects (visited in this
    // same pass) or stretch the until of one already there.
    for (size_t i = 0; i < effects.size(); ++i) {
        // One long tick catches up on all firings it has passed: due at 1.0 with a step of 0.1, a
        // tick at 1.25 fires three times, each with the tick's own time. A death stops the rest.
        while (true) {
            BatchEffect& running = effects[i];
            const double next = running.next;
            if (next > elapsed + EPSILON || next > running.until + EPSILON || !alive(source) ||
                !alive(target))
                break;
            // Everything needed from the entry is taken, and its due time moved on, before the
            // firing. An appended effect may reallocate the list and leave the reference dangling.
            running.next = next + running.interval;
            const std::string name = running.name;
            const double scale = running.scale;
            _fire_effect(service, source, target, name, scale, elapsed);
        }
    }
    const bool both = alive(source) && alive(target);
    effects.erase(std::remove_if(effects.begin(), effects.end(),
                                 [&](const BatchEffect& running) {
                                     // Once either fighter is dead every effect is dropped,
                                     // finished or not.
                                     return !(both && running.next <= running.until + EPSILON);
                                 }),
                  effects.end());
}

// What scale means depends on the effect: a damage factor for multishot, the damage itself for
// burning_spear, and the amount to take back for riki_injury_expiry.
void S11BatchCombat::_fire_effect(CombatService& service, Combatant& source, Combatant& target,
                                  const std::string& name, double scale, double elapsed) {
    if (name == "axe_call") {
        axe_call(service, source, target, elapsed);
    } else if (name == "blade_fury") {
        blade_fury(service, source, target, elapsed, "jugg_ult");
    } else if (name == "omnislash" || name == "swift_slash") {
        s11f::set(source, name == "omnislash" ? F::s11OmnislashActive : F::s11SwiftActive, true);
        service._attack(source, target, elapsed);
        s11f::set(source, F::s11OmnislashActive, false);
        s11f::set(source, F::s11SwiftActive, false);
    } else if (name == "frost_shield") {
        const double bonus_ice = talent(source, "1", "bonus_ice");
        if (bonus_ice > 0.0)
            service._apply_frost(source, target, bonus_ice, elapsed, "lich_talent");
        const int stacks = source.fields.count(F::s11FrostShieldStacks, 1);
        deal(service, source, target,
             p(source, "damage") * stacks +
                 target.frostStacks * talent(source, "3", "bonus_ice_factor") / 100.0,
             "magic", "lich_talent");
        if (roll(service, talent(source, "4", "mana_chance")))
            service._gain_mana(source, talent(source, "4", "mana_restore"));
    } else if (name == "chain_frost") {
        chain_frost(service, source, target, elapsed, true);
    } else if (name == "time_lock") {
        // One factor raises both the magic hit and the attack: with 20 percent, 60 damage and 10
        // temporary attack, the attack is made with 84.
        const double s = 1.0 + talent(source, "7", "bonus_pct") / 100.0;
        deal(service, source, target, p(source, "damage") * s, "magic", "faceless_void_talent");
        if (roll(service, talent(source, "8", "chance")))
            service._apply_control(target, "stun", talent(source, "8", "stun_duration"), elapsed);
        s11f::set(source, F::s11NoExtra, true);
        service._attack(source, target, elapsed,
                        (source.damage + service._active_temp_attack(source, elapsed)) * s);
        s11f::set(source, F::s11NoExtra, false);
    } else if (name == "chrono_echo") {
        const double stored = s11f::num(source, F::s11ChronoDamage);
        // Emptied before the echo strikes, so damage stored during that strike waits for the next
        // echo instead of being wiped.
        s11f::set(source, F::s11ChronoDamage, 0.0);
        deal(service, source, target, stored * shard_value(source, "damage_per") / 100.0, "magic",
             "faceless_void_shard");
    } else if (name == "fiery_soul") {
        service._apply_fury(source, u(source, "fury_per_tick"), &target, "lina_ult");
    } else if (name == "laguna_blade") {
        // The talent does two things: it changes the damage kind and adds to the Fury share. With
        // 100 Fury, 200 base and shares of 50 and 20, the hit is 270.
        const bool pure = chosen(source, "5");
        deal(service, source, target,
             u(source, "damage") +
                 fury(source) *
                     (u(source, "fury_extra_pct") + talent(source, "5", "bonus_fury_pct")) / 100.0,
             pure ? "pure" : "magic", "lina_ult");
    } else if (name == "powershot") {
        powershot(service, source, target, elapsed, "windrunner_ult");
    } else if (name == "multishot") {
        frost_arrow(service, source, target, elapsed, scale, "drow_ranger_ult");
    } else if (name == "burning_spear") {
        deal(service, source, target, scale, "magic", "huskar_ult");
    } else if (name == "press_attack") {
        service._apply_shield(source, target, u(source, "shield"), elapsed, "legion_commander_ult");
    } else if (name == "tricks") {
        const double injury = u(source, "injury_bonus");
        deal(service, source, target,
             u(source, "damage") + source.evasionChance * talent(source, "9", "evasion_factor"),
             "physical", "riki_ult");
        // Applied after the strike, so a strike gains nothing from its own injury.
        service._apply_vulnerability(source, target, injury, "riki_ult");
        // Rounded down to whole points: an injury of 15 at 25 percent gives 3, and a result below
        // 1 adds nothing. The same amount travels as the scale of the expiry effect, which
        // subtracts it later.
        const double permanent = std::floor(injury * talent(source, "12", "value") / 100.0);
        if (permanent > 0.0) {
            target.permanentVulnerability += permanent;
            const double duration = talent(source, "12", "duration");
            effect(source, "riki_injury_expiry", elapsed, duration, duration, permanent);
        }
    } else if (name == "riki_injury_expiry") {
        target.permanentVulnerability = std::max(0.0, target.permanentVulnerability - scale);
    } else if (name == "bloodrage") {
        // Health is taken directly, not through deal, and stops at 1, so the drain cannot kill its
        // owner: at 20 health a cost of 30 leaves 1.
        source.hp = std::max(1.0, source.hp - source.maxHp * u(source, "health_pct") / 100.0);
    }
}
