/*
 * Turns the passives, ultimates, talents and shards of the classic heroes into damage, poison,
 * healing and bonuses when the duel calls its hooks. Timers, counters and stacks live in each
 * combatant's fields, while the limits on quill chains live in the service, because such a chain
 * runs through both fighters. The tick hook works from the service's tick values; several of the
 * hit hooks first ask whether the fighter is inert and then read one cached set of hit values.
 * Direct damage goes through one helper, and since a hit can set off further hooks, the order in
 * which counters are written around it matters.
 */
#include "services/classic_hero_mechanics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

using F = MechanicField;

// Working values of the mechanics, kept in the combatant's typed fields; a value never
// written reads as the fallback.
double field(const Combatant& unit, F key, double fallback = 0.0) {
    // The fallback matters for timers: a due time that was never written reads as the first due
    // time the caller passes, not as 0.
    return unit.fields.num(key, fallback);
}

void set_field(Combatant& unit, F key, double value) {
    unit.fields.set(key, value);
}

bool flag(const Combatant& unit, F key) {
    return unit.fields.flag(key);
}

int whole(double value) {
    // Counts come out of the data as doubles; rounding makes 2.9999 a 3, where a plain cast would
    // give 2.
    return num::round_to_int(value);
}

// Lookups of the fighter's own hero data: passive and ultimate at the ability tier.
double passive(const Combatant& unit, std::string_view logic, std::string_view track) {
    // The false selects the hero's passive; ultimate() below differs only in passing true.
    return CombatService::_hero_track(unit, false, logic, track,
                                      CombatService::_ability_tier(unit));
}

double ultimate(const Combatant& unit, std::string_view logic, std::string_view track) {
    return CombatService::_hero_track(unit, true, logic, track,
                                      CombatService::_ability_tier(unit));
}

double talent(const CombatService& service, const Combatant& unit, std::string_view logic,
              std::string_view track) {
    return service._selected_talent_track(unit, logic, track);
}

// Magical damage through the whole pipeline, booked under `key`; the health it removed.
double strike(CombatService& service, Combatant& source, Combatant& target, double amount,
              std::string_view key) {
    // What gets booked is the health the pipeline says was removed, not the amount asked for, so
    // mitigation shows up in the records and in any healing based on the result.
    const double dealt = service._apply_damage(target, amount, true);
    service._record_damage(source, target, key, dealt);
    return dealt;
}

}  // namespace

// Decides whether the hit hooks can be skipped for this fighter and stores the answer as 1 or 0 in
// its lookups. Without active lookups it stores nothing and returns false, so the hooks then run
// in full.
bool ClassicHeroMechanics::resolve_hits_inert(const Combatant& unit) {
    DuelLookups& lookups = unit.lookups;
    if (!lookups.active) return false;
    // What the hooks read: a passive track is 0 unless the passive names its logic, a talent
    // track 0 unless a selected talent names it.
    static constexpr std::string_view PASSIVE[] = {"warpath", "fury_swipes", "quill_spray",
                                                   "flesh_heap"};
    // Only logics that can have an effect on their own belong here. fury_swipes_bonus,
    // quill_threshold and warpath_bonus are absent because their hooks return on a zero passive
    // before using them, while flesh_heap_bonus is present because it is added to the passive and
    // can work without it. A new hit hook behind hits_inert needs its logic in one of these lists,
    // or it will be skipped.
    static constexpr std::string_view TALENT[] = {"raze_attack_stack", "raze_on_attack",
                                                  "flesh_heap_guard",  "flesh_heap_bonus",
                                                  "spell_lifesteal",   "rot_sustain"};
    bool inert = true;
    for (const Dict& entry : dict::get_array(unit.heroPassive, "logics"))
        if (std::find(std::begin(PASSIVE), std::end(PASSIVE), dict::text_view(entry, "logic")) !=
            std::end(PASSIVE))
            inert = false;
    if (!unit.talentIds.empty())
        for (const std::string& logic : lookups.talentLogics)
            if (std::find(std::begin(TALENT), std::end(TALENT), logic) != std::end(TALENT))
                inert = false;
    lookups.classicHitsInert = inert ? 1 : 0;
    return inert;
}

// Fills the fighter's cached hit values once per duel and returns a reference into its lookups. A
// talent or tier changed after the first ask goes unseen while the cache is marked known.
const ClassicHitValues& ClassicHeroMechanics::hit_values(const CombatService& service,
                                                         const Combatant& unit) {
    DuelLookups& lookups = unit.lookups;
    if (lookups.classicHitValuesKnown) return lookups.classicHitValues;
    ClassicHitValues& v = lookups.classicHitValues;
    // Passive and talent are summed before any test for zero, so a rate of 5 and a bonus of 2 give
    // 7, and a talent alone can switch the effect on.
    v.fleshRate = passive(unit, "flesh_heap", "pct") + talent(service, unit, "flesh_heap_bonus", "pct");
    v.fleshCap = passive(unit, "flesh_heap", "cap") + talent(service, unit, "flesh_heap_bonus", "cap");
    v.fleshGuard = talent(service, unit, "flesh_heap_guard", "pct");
    v.spellLifestealMin = talent(service, unit, "spell_lifesteal", "min");
    v.spellLifestealMax = talent(service, unit, "spell_lifesteal", "max");
    v.rotSustain = talent(service, unit, "rot_sustain", "heal");
    v.quillThreshold = passive(unit, "quill_spray", "threshold");
    v.quillReduce = talent(service, unit, "quill_threshold", "reduce");
    v.razeAttackStack = talent(service, unit, "raze_attack_stack", "damage_stack");
    v.razeEvery = talent(service, unit, "raze_on_attack", "attack_threshold");
    v.swipeStacks = passive(unit, "fury_swipes", "stacks");
    v.swipeBonus = talent(service, unit, "fury_swipes_bonus", "stacks");
    v.swipePermanent = talent(service, unit, "fury_permanent", "enabled");
    v.swipeDoubled = service._shard_track(unit, "ursa_shard", "fury_shard", "count");
    v.warpathAttack = passive(unit, "warpath", "attack");
    v.warpathBonus = talent(service, unit, "warpath_bonus", "attack");
    // Outside a duel the values are read afresh at every ask.
    lookups.classicHitValuesKnown = lookups.active;
    return v;
}

// One shared object, built at the first call. The methods below keep their working values in the
// combatants and the service, which is what lets several fighters use it.
ClassicHeroMechanics& ClassicHeroMechanics::standard() {
    static ClassicHeroMechanics mechanics;
    return mechanics;
}

// --- the per-tick ticker -----------------------------------------------------------------

void ClassicHeroMechanics::tick_character_ultimate(CombatService& service, Combatant& source,
                                                   Combatant& target, double elapsed) {
    // The empowered-attack window closes by time; one without attack speed closes only when
    // its attacks are used up.
    if (source.ultimateAttackSpeedPct > 0.0 && elapsed >= source.ultActiveUntil) {
        // The end time is exclusive: with ultActiveUntil at 6.0, a tick at 6.0 already closes the
        // window. Clearing the speed also keeps this block from running again until a new window
        // sets it.
        source.ultimateAttackSpeedPct = 0.0;
        source.ultimateAttacksLeft = 0;
        source.ursaKeepVulnerability = false;
        source.ursaBonusDamage = 0.0;
    }
    // Called without a test, because it must also reset the tempo to 0 for a fighter that lacks
    // the values.
    tick_ursa(service, source, target);
    // Each of these first asks the values below and returns at once without them.
    const TickValues& values = service._tick_values(source);
    // The tests here are the exact opposites of the early returns in the functions they guard,
    // written as negations so that odd values such as NaN take the same path as in the callee.
    // Change a guard and its callee together.
    if (!(source.rotPct <= 0.0)) tick_rot(service, source, target, elapsed);
    if (values.pudgeShardLevel > 0) tick_butcher_shard(service, source, target, elapsed);
    if (values.arcThreshold > 0.0 || !(values.nimbusInterval <= 0.0))
        tick_zuus(service, source, target, elapsed);
    if (!(values.requiemDamage <= 0.0)) tick_requiem(service, source, target, elapsed);
    // The goo slows on this fighter that ran out no longer count; drop them.
    std::vector<SpinySlow>& slows = source.fields.spinySlows;
    // An entry ending exactly now is dropped, which matches the test in spiny_slow_pct; the
    // cleanup keeps the list short and does not change the sum.
    slows.erase(std::remove_if(slows.begin(), slows.end(),
                               [&](const SpinySlow& slow) { return !(elapsed < slow.until); }),
                slows.end());
}

// --- butcher -----------------------------------------------------------------------------

void ClassicHeroMechanics::tick_rot(CombatService& service, Combatant& caster, Combatant& target,
                                    double elapsed) {
    if (caster.rotPct <= 0.0 || elapsed >= caster.rotUntil || elapsed < caster.rotNextAt) return;
    // The next pulse counts from this tick, not from the time it was due: due at 1.0 but ticked at
    // 1.03 with the 0.5 fallback, it comes at 1.53. Without the fallback an interval of 0 would
    // pulse on every tick.
    caster.rotNextAt = elapsed + (caster.rotInterval > 0.0 ? caster.rotInterval : 0.5);
    // Stacks follow the caster's current maximum health, so 2000 at 3 percent gives 60, and growth
    // from the flesh heap makes later pulses stronger.
    const double stacks = caster.maxHp * caster.rotPct / 100.0;
    if (stacks > 0.0) service._apply_poison(caster, target, stacks, elapsed, caster.rotKey);
}

void ClassicHeroMechanics::tick_butcher_shard(CombatService& service, Combatant& caster,
                                              Combatant& target, double elapsed) {
    if (service._tick_values(caster).pudgeShardLevel <= 0) return;
    // The fallback puts the first pulse one second into the duel instead of at its start.
    if (elapsed < field(caster, F::butcherShardAt, 1.0)) return;
    set_field(caster, F::butcherShardAt, elapsed + 1.0);
    const double amount = service._shard_track(caster, "pudge_shard", "poison", "value");
    if (amount <= 0.0) return;
    service._apply_poison(caster, target, amount, elapsed, "pudge_shard");
    // The caster takes the same stacks as the target, provided it still has health.
    if (caster.has_health()) service._apply_poison(caster, caster, amount, elapsed, "pudge_shard");
}

// Poison damage feeds three separate effects of the fighter behind it: permanent health growth, a
// heal that rises with missing health, and a flat heal while its rot holds. Growth comes first, so
// the heal already sees the new maximum.
void ClassicHeroMechanics::on_poison_damage(CombatService& service, Combatant& source,
                                            Combatant& target, double dealt, double elapsed) {
    if (hits_inert(source)) return;
    const ClassicHitValues& values = hit_values(service, source);
    const double rate = values.fleshRate;
    const double cap = values.fleshCap;
    if (rate > 0.0 && cap > 0.0) {
        const double bonus = field(source, F::pudgeBonusHp);
        // The gain stops at the cap: with a cap of 300, 290 already gained, and 400 dealt at 5
        // percent, the 20 earned is cut to 10. The inner maximum keeps a bonus above the cap from
        // turning into a loss.
        const double gain = std::min(std::max(0.0, cap - bonus), dealt * rate / 100.0);
        if (gain > 0.0) {
            set_field(source, F::pudgeBonusHp, bonus + gain);
            // Maximum and current health rise by the same amount, so growing never leaves the
            // fighter with more health missing.
            source.maxHp += gain;
            source.hp += gain;
        }
    }
    const double lo = values.spellLifestealMin;
    const double hi = values.spellLifestealMax;
    if (lo > 0.0 || hi > 0.0) {
        // Slides the heal from lo at full health towards hi near death. With lo 10, hi 30 and 500
        // of 2000 health, 0.75 is missing, the rate is 25 percent and 80 dealt heals 20. The floor
        // of 1.0 avoids dividing by zero.
        const double missing = std::clamp(1.0 - source.hp / std::max(1.0, source.maxHp), 0.0, 1.0);
        service._heal(source, dealt * (lo + (hi - lo) * missing) / 100.0, target, elapsed,
                      "pudge_talent_2");
    }
    const double sustain = values.rotSustain;
    // An empty rotKey means there is no rot to look for. The heal is a flat amount per call, given
    // only while the target still holds stacks under that key, and the break keeps it to one heal.
    if (sustain > 0.0 && !source.rotKey.empty()) {
        for (const PoisonSource& record : target.poisonSourcesOrder) {
            if (record.key != source.rotKey || record.stacks <= 0.0) continue;
            service._heal(source, sustain, target, elapsed, "pudge_talent_6");
            break;
        }
    }
}

double ClassicHeroMechanics::mitigate_flesh_heap(CombatService& service, Combatant& target,
                                                 double amount) {
    if (amount <= 0.0 || hits_inert(target)) return amount;
    const double per_hundred = hit_values(service, target).fleshGuard;
    if (per_hundred <= 0.0) return amount;
    // Every 100 health gained from the heap cuts per_hundred percent: 400 gained at 5 gives a cut
    // of 0.2, so 50 damage becomes 40. The clamp lets at least a tenth through however large the
    // heap grows.
    const double cut =
        std::clamp(field(target, F::pudgeBonusHp) / 100.0 * per_hundred / 100.0, 0.0, 0.9);
    return amount * (1.0 - cut);
}

// --- zuus --------------------------------------------------------------------------------

double ClassicHeroMechanics::zuus_power(const Combatant& unit) {
    // Turns percent into a factor, 25 into 1.25. Arc, burst and wrath use it; the shard's share of
    // health in cast_arc does not.
    return 1.0 + unit.ultimatePowerPercent / 100.0;
}

void ClassicHeroMechanics::note_zuus_mana(CombatService& service, Combatant& unit, double amount) {
    // Banking is gated by the tier 1 threshold, whereas tick_zuus spends the bank against
    // arcThreshold.
    if (service._tick_values(unit).arcThresholdTier1 <= 0.0) return;
    set_field(unit, F::zuusManaAccum, field(unit, F::zuusManaAccum) + amount);
}

void ClassicHeroMechanics::tick_zuus(CombatService& service, Combatant& caster, Combatant& target,
                                     double elapsed) {
    const TickValues& values = service._tick_values(caster);
    const double threshold = values.arcThreshold;
    if (threshold > 0.0) {
        double stored = field(caster, F::zuusManaAccum);
        // Spends the bank in whole arcs: 250 stored at a threshold of 100 casts two and keeps 50.
        // The cap per tick ends a loop in which arcs keep paying for new arcs; what is left waits
        // for the next tick.
        for (int arcs = 0; stored >= threshold && target.has_health() && arcs < MAX_ARCS_PER_TICK;
             ++arcs) {
            stored -= threshold;
            // Written back before the cast, so mana gained during the arc is added to the reduced
            // balance. Writing it afterwards would overwrite that gain.
            set_field(caster, F::zuusManaAccum, stored);
            cast_arc(service, caster, target, elapsed, 1.0);
            // An arc may set off effects that give mana again.
            stored = field(caster, F::zuusManaAccum);
        }
    }
    const double interval = values.nimbusInterval;
    if (interval <= 0.0 || !target.has_health()) return;
    // With the interval as fallback the first strike comes after one full interval; at 8 seconds
    // that is 8.0, not 0.
    if (elapsed < field(caster, F::zuusNimbusAt, interval)) return;
    set_field(caster, F::zuusNimbusAt, elapsed + interval);
    cast_wrath(service, caster, target, elapsed, "zuus_talent_5",
               talent(service, caster, "nimbus", "stun"), true);
}

// Deals one arc, then lets the arc counter trigger the shard hit, the burst and the amplifier. The
// scale touches only the arc's own damage; a weaker arc from a basic attack counts as a full one
// for the counter.
void ClassicHeroMechanics::cast_arc(CombatService& service, Combatant& caster, Combatant& target,
                                    double elapsed, double scale) {
    if (!target.has_health() || scale <= 0.0) return;
    const double power = zuus_power(caster);
    const double amount = (passive(caster, "arc_lightning", "damage") +
                           talent(service, caster, "arc_bonus", "value")) *
                          scale * power;
    // Taken before the arc lands, so the shard's share is of the health the target had then: 5
    // percent of 1000 is 50, even if the arc has just removed 100.
    const double hp_before = target.hp;
    if (amount > 0.0) strike(service, caster, target, amount, "zuus_talent");
    // The count is of arcs before this one, so with first at 3 the shard hit comes with counts 0,
    // 1 and 2, the first three arcs.
    const int count = static_cast<int>(field(caster, F::zuusArcCount));
    const int first = whole(service._shard_track(caster, "zuus_shard", "arc_shard", "count"));
    const double share = service._shard_track(caster, "zuus_shard", "arc_shard", "health_pct");
    if (share > 0.0 && count < first && target.has_health())
        strike(service, caster, target, hp_before * share / 100.0, "zuus_shard");
    const int cast = count + 1;
    set_field(caster, F::zuusArcCount, cast);
    const int burst_every = whole(talent(service, caster, "arc_burst", "count"));
    // With burst_every at 4 the burst comes on arcs 4, 8 and so on. The test for a positive count
    // must stay in front, since a remainder by zero is undefined.
    if (burst_every > 0 && cast % burst_every == 0 && target.has_health()) {
        const double burst = talent(service, caster, "arc_burst", "damage") * power;
        if (burst > 0.0) strike(service, caster, target, burst, "zuus_talent_4");
        service._apply_control(target, "stun", talent(service, caster, "arc_burst", "stun"),
                               elapsed);
    }
    // Each full set of arcs adds one charge up to max_stacks; with a count of 3, the ninth arc
    // brings the third charge. wrath_damage reads the charges and does not use them up.
    const int amp_every = whole(talent(service, caster, "arc_amp", "count"));
    if (amp_every > 0 && cast % amp_every == 0)
        set_field(caster, F::zuusUltAmp,
                  std::min(talent(service, caster, "arc_amp", "max_stacks"),
                           field(caster, F::zuusUltAmp) + 1.0));
}

// The talent's flat value is added first, then the charges and the ultimate power multiply: 300
// plus 50, with 4 charges at 5 percent and 10 percent power, is 350 * 1.2 * 1.1 = 462.
double ClassicHeroMechanics::wrath_damage(CombatService& service, const Combatant& caster) {
    return (ultimate(caster, "wrath", "damage") + talent(service, caster, "wrath_bonus", "value")) *
           (1.0 +
            field(caster, F::zuusUltAmp) * talent(service, caster, "arc_amp", "bonus") / 100.0) *
           zuus_power(caster);
}

// Shared by callers that differ in booking key, stun and announcement; tick_zuus uses it for its
// timed strike. A target without health gets nothing, not even the event.
void ClassicHeroMechanics::cast_wrath(CombatService& service, Combatant& source, Combatant& target,
                                      double elapsed, std::string_view key, double stun,
                                      bool announce) {
    if (!target.has_health()) return;
    const double amount = wrath_damage(service, source);
    if (amount > 0.0) strike(service, source, target, amount, key);
    if (stun > 0.0) service._apply_control(target, "stun", stun, elapsed);
    if (announce) service._emit_visual_event(source, target, "Cast", elapsed, {{"name", "Nimbus"}});
}

// --- nevermore ---------------------------------------------------------------------------

double ClassicHeroMechanics::soul_attack_bonus(CombatService& service, Combatant& unit) {
    // Only a shortcut that spares the lookups. Otherwise each soul brings the passive's value plus
    // the talent's: 20 souls at 2 and 1 give 60.
    if (unit.souls == 0.0) return 0.0;
    return unit.souls * (passive(unit, "necromastery", "attack") +
                         talent(service, unit, "soul_attack_speed", "attack_stack"));
}

void ClassicHeroMechanics::cast_raze(CombatService& service, Combatant& source, Combatant& target,
                                     std::string_view key) {
    // The base damage of the ultimate is the gate, so the talents that cast razes from attacks or
    // from the requiem do nothing for a fighter without it.
    const double base_damage = ultimate(source, "shadowraze", "base_damage");
    if (!target.has_health() || base_damage <= 0.0) return;
    const double base =
        base_damage + source.souls * talent(service, source, "raze_soul_base", "base_damage");
    const double per = ultimate(source, "shadowraze", "damage_stack") +
                       talent(service, source, "raze_combo", "stack_damage");
    // For example, base 120 with 3 earlier razes at 15 each and 5 gained from attacks is 170, and
    // 20 percent ultimate power makes it 204.
    const double amount =
        (base + field(source, F::razeStacks) * per + field(source, F::razeAttackBonus)) *
        (1.0 + source.ultimatePowerPercent / 100.0);
    strike(service, source, target, amount, key);
    // Raised after the strike, so a raze is boosted only by those before it. The count is kept on
    // the caster, not on the target.
    set_field(source, F::razeStacks, field(source, F::razeStacks) + 1.0);
}

void ClassicHeroMechanics::after_fiend_attack(CombatService& service, Combatant& attacker,
                                              Combatant& defender) {
    if (hits_inert(attacker)) return;
    const ClassicHitValues& values = hit_values(service, attacker);
    const double gain = values.razeAttackStack;
    // Comes before the raze below, so a raze set off by this attack already includes its gain.
    if (gain > 0.0)
        set_field(attacker, F::razeAttackBonus, field(attacker, F::razeAttackBonus) + gain);
    const int every = whole(values.razeEvery);
    if (every <= 0) return;
    // The current attack is counted in: with every at 4, the fourth and eighth attacks cast a
    // raze.
    const int count = static_cast<int>(field(attacker, F::razeAttackCount)) + 1;
    set_field(attacker, F::razeAttackCount, count);
    if (count % every == 0) cast_raze(service, attacker, defender, "nevermore_talent_3");
}

void ClassicHeroMechanics::tick_requiem(CombatService& service, Combatant& caster,
                                        Combatant& target, double elapsed) {
    const double damage = service._tick_values(caster).requiemDamage;
    if (damage <= 0.0 || flag(caster, F::requiemUsed) || !caster.has_health()) return;
    // The higher threshold wins, so a passive at 30 and a talent at 40 fire at 40 percent, which
    // is 400 of 1000 health. Exactly 400 is enough.
    const double threshold = std::max(passive(caster, "necromastery", "threshold"),
                                      talent(service, caster, "requiem_raze", "health_pct"));
    if (caster.hp > threshold / 100.0 * std::max(1.0, caster.maxHp)) return;
    // Marked as used before any damage, so nothing the strike sets off can start it again. It is
    // also spent when the target has already lost its health.
    set_field(caster, F::requiemUsed, 1.0);
    if (!target.has_health()) return;
    const double amount =
        damage * (1.0 + caster.souls * passive(caster, "necromastery", "amp_per_stack") / 100.0);
    service._emit_visual_event(caster, target, "Cast", elapsed, {{"name", "Requiem of Souls"}});
    strike(service, caster, target, amount, "nevermore_talent");
    const int razes = whole(talent(service, caster, "requiem_raze", "count"));
    // cast_raze tests the target's health itself, so the loop needs no check. Each raze that lands
    // adds a stack, making the next one stronger.
    for (int i = 0; i < razes; ++i) cast_raze(service, caster, target, "nevermore_talent_9");
}

// --- ursa --------------------------------------------------------------------------------

void ClassicHeroMechanics::apply_fury_swipes(CombatService& service, Combatant& attacker,
                                             Combatant& defender) {
    if (hits_inert(attacker)) return;
    const ClassicHitValues& values = hit_values(service, attacker);
    // Only the passive opens the way; the talent's bonus is added after the test and does nothing
    // without it.
    double stacks = values.swipeStacks;
    if (stacks <= 0.0) return;
    stacks += values.swipeBonus;
    const int doubled = whole(values.swipeDoubled);
    const bool permanent = values.swipePermanent > 0.0;
    const int swipes = static_cast<int>(field(attacker, F::ursaSwipeCount));
    // Doubling covers the bonus too: 3 stacks plus 1 become 8. With doubled at 5, it applies while
    // 0 to 4 swipes came before, which is the first five attacks.
    if (doubled > 0 && swipes < doubled) stacks *= 2.0;
    set_field(attacker, F::ursaSwipeCount, swipes + 1);
    service._apply_vulnerability(attacker, defender, stacks, "ursa_talent");
    if (permanent) defender.permanentVulnerability += stacks;
}

void ClassicHeroMechanics::tick_ursa(CombatService& service, Combatant& caster, Combatant& target) {
    const TickValues& values = service._tick_values(caster);
    const double per = values.tempoAttackSpeed;
    const double every = values.tempoStacks;
    if (per <= 0.0 || every <= 0.0) {
        caster.ursaTempoPct = 0.0;
        return;
    }
    // Only full steps count: vulnerability of 12 and 5 with every at 5 gives floor(3.4) = 3 steps,
    // at 4 each 12 percent. It is worked out afresh on each call, so it falls again when the
    // vulnerability does.
    caster.ursaTempoPct =
        std::floor((target.vulnerability + target.permanentVulnerability) / every) * per;
}

// --- spinyback ---------------------------------------------------------------------------

int ClassicHeroMechanics::spiny_warpath_count(Combatant& unit, double elapsed) {
    // Each entry is the end time of one stack. Counting also removes the stacks that ran out, so
    // the unit changes here.
    std::vector<double>& stacks = unit.fields.spinyWarpath;
    stacks.erase(std::remove_if(stacks.begin(), stacks.end(),
                                [&](double until) { return !(elapsed < until); }),
                 stacks.end());
    return static_cast<int>(stacks.size());
}

double ClassicHeroMechanics::spiny_warpath_bonus(CombatService& service, Combatant& unit,
                                                 double elapsed) {
    if (hits_inert(unit)) return 0.0;
    const ClassicHitValues& values = hit_values(service, unit);
    const double per = values.warpathAttack;
    if (per <= 0.0) return 0.0;
    // Each running stack is worth the passive's attack plus the talent's, so 3 stacks at 4 and 2
    // add 18.
    return spiny_warpath_count(unit, elapsed) * (per + values.warpathBonus);
}

double ClassicHeroMechanics::spiny_warpath_as(CombatService& service, const Combatant& unit,
                                              double elapsed) {
    const std::vector<double>& stacks = unit.fields.spinyWarpath;
    if (stacks.empty()) return 0.0;
    const double per = talent(service, unit, "warpath_bonus", "attack_speed");
    if (per == 0.0) return 0.0;
    // The unit is const here, so stacks that ran out are passed over instead of removed, by the
    // same time test as in spiny_warpath_count.
    const auto running = std::count_if(stacks.begin(), stacks.end(),
                                       [&](double until) { return elapsed < until; });
    return static_cast<double>(running) * per;
}

// Slows from several goos add up, each with its own end, and no upper limit is applied here.
double ClassicHeroMechanics::spiny_slow_pct(CombatService&, const Combatant& unit, double elapsed) {
    double total = 0.0;
    for (const SpinySlow& slow : unit.fields.spinySlows)
        if (elapsed < slow.until) total += slow.pct;
    return total;
}

void ClassicHeroMechanics::spiny_add_warpath(Combatant& unit, double elapsed) {
    const double duration = passive(unit, "warpath", "duration");
    // The cap is cut down to a whole number, so 5.9 allows 5 stacks.
    const int cap = static_cast<int>(std::trunc(passive(unit, "warpath", "max_stack")));
    if (duration <= 0.0 || cap <= 0) return;
    // Called for its cleanup, not its count: stacks that ran out must go first, or they would fill
    // the cap and push out a running one.
    spiny_warpath_count(unit, elapsed);
    std::vector<double>& stacks = unit.fields.spinyWarpath;
    // At the cap, the stack closest to its end makes room: with a cap of 3, ends at 4, 6 and 7,
    // and a new stack at 3 lasting 5 seconds, the 4 goes and 8 comes in.
    if (static_cast<int>(stacks.size()) >= cap) {
        size_t earliest = 0;
        for (size_t i = 1; i < stacks.size(); ++i)
            if (stacks[i] < stacks[earliest]) earliest = i;
        stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(earliest));
    }
    stacks.push_back(elapsed + duration);
}

void ClassicHeroMechanics::cast_goo(CombatService& service, Combatant& source, Combatant& target,
                                    double elapsed, bool from_ultimate) {
    double injury = ultimate(source, "nasal_goo", "injury");
    double slow = ultimate(source, "nasal_goo", "slow");
    const double duration = ultimate(source, "nasal_goo", "duration");
    // Without injury and slow the cast ends here, so it brings no warpath stack and no quill
    // either.
    if (injury <= 0.0 && slow <= 0.0) return;
    const double amp = 1.0 + talent(service, source, "goo_power", "bonus_pct") / 100.0;
    // The percentage lifts only the ultimate's own injury, then the power lifts both parts: 10 *
    // 1.5 + 2 is 17, and 20 percent power makes it 20.4. The slow gets the first factor but not
    // the power.
    injury = (injury * amp + talent(service, source, "goo_power", "injury")) *
             (1.0 + source.ultimatePowerPercent / 100.0);
    slow *= amp;
    if (injury > 0.0) {
        // Straight onto the permanent part: no style bonus, no deny roll, no event.
        target.permanentVulnerability += injury;
        service._record_style_application(target, source, "sect_injury", "bristleback_ult", injury);
    }
    if (slow > 0.0 && duration > 0.0)
        target.fields.spinySlows.push_back({slow, elapsed + duration});
    // A goo from another cause, such as the opening, earns no warpath stack.
    if (from_ultimate) spiny_add_warpath(source, elapsed);
    if (talent(service, source, "quill_on_goo", "enabled") > 0.0)
        release_quill(service, source, &target, elapsed);
}

void ClassicHeroMechanics::release_quill(CombatService& service, Combatant& source,
                                         Combatant* target, double elapsed) {
    if (!target || !target->has_health()) return;
    const double damage = passive(source, "quill_spray", "damage");
    if (damage <= 0.0) return;
    int shots = 1;
    const double need = talent(service, source, "quill_extra", "sect_level");
    const double chance = talent(service, source, "quill_extra", "chance");
    if (need > 0.0 && chance > 0.0 && source.styleLevels.is_object()) {
        for (const auto& [style, level] : source.styleLevels.items()) {
            // The small margin lets a level of 2.9995 pass for 3. Each style that qualifies draws
            // one number from the service's generator, so altering this test shifts the draws that
            // follow.
            if (dict::as_float(level) + 0.001 < need) continue;
            // Every qualifying style rolls on its own: three styles at a chance of 25 give between
            // one and four shots.
            if (service._rng.next_number() * 100.0 < chance) shots += 1;
        }
    }
    // A spray outside any chain (goo, the opening volley) starts a budget of its own.
    if (service._quill_depth == 0) service._quill_shots = 0;
    const double lifesteal = talent(service, source, "ability_lifesteal", "heal_pct");
    for (int shot = 0; shot < shots && target->has_health(); ++shot) {
        // A chain of sprays between two spinybacks is held to one budget, whatever its shape.
        if (service._quill_shots >= MAX_QUILL_SHOTS_PER_CHAIN) return;
        // Counted before the strike, because the damage can make the foe spray back and end up in
        // this function again; the inner call must already see this shot.
        service._quill_shots += 1;
        const double dealt = strike(service, source, *target, damage, "bristleback_quill");
        // Health is asked again here, since a spray coming back during the strike may have
        // finished the source.
        if (lifesteal > 0.0 && dealt > 0.0 && source.has_health())
            service._heal(source, dealt * lifesteal / 100.0, *target, elapsed,
                          "bristleback_talent_2");
    }
}

void ClassicHeroMechanics::note_quill(CombatService& service, Combatant& unit, double dealt) {
    // At the depth limit the hit is ignored altogether; its damage does not count towards a later
    // spray.
    if (dealt <= 0.0 || service._quill_depth >= MAX_QUILL_DEPTH || hits_inert(unit)) return;
    const ClassicHitValues& values = hit_values(service, unit);
    double threshold = values.quillThreshold;
    if (threshold <= 0.0) return;
    // Talents can lower the threshold to 1 percent at the least, which keeps the gate from
    // reaching zero.
    threshold = std::max(1.0, threshold - values.quillReduce);
    if (service._quill_depth == 0) service._quill_shots = 0;
    double loss = field(unit, F::spinyLoss) + dealt;
    // With 2000 maximum health and a threshold of 15 percent the gate is 300, so a loss of 700
    // pays for two sprays, if the limit per hit allows them, and leaves 100. The floor of 1.0
    // ensures that every pass lowers the loss.
    const double gate = std::max(1.0, unit.maxHp * threshold / 100.0);
    for (int sprays = 0;
         loss >= gate && sprays < MAX_SPRAYS_PER_HIT && unit.foe && unit.foe->has_health();
         ++sprays) {
        loss -= gate;
        // A depth above zero tells nested calls that a chain is running, so they do not reset the
        // shot budget. The two lines must stay paired: leaving between them would keep the depth
        // raised for later hits.
        service._quill_depth += 1;
        release_quill(service, unit, unit.foe, unit.combatElapsed);
        service._quill_depth -= 1;
    }
    // This hit's remainder carries over; health lost to sprays coming back while it ran
    // does not, which keeps a chain between two spinybacks short.
    set_field(unit, F::spinyLoss, loss);
}

void ClassicHeroMechanics::open_spiny(CombatService& service, Combatant& unit, Combatant& foe) {
    if (flag(unit, F::spinyOpened)) return;
    set_field(unit, F::spinyOpened, 1.0);
    // Set before the shard test because note_quill needs the foe for every spinyback, with the
    // shard or without; while it is null no spray is released.
    unit.foe = &foe;
    if (service._shard_track(unit, "bristleback_shard", "opening_volley", "enabled") <= 0.0) return;
    // With the quill_on_goo talent this goo already releases a spray, so the opening can bring
    // two. It passes false and therefore gives no warpath stack.
    cast_goo(service, unit, foe, 0.0, false);
    release_quill(service, unit, &foe, 0.0);
}
