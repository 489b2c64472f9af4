// CombatService, acting side: the duel loop and its end, the creep duel, hero abilities,
// the ultimate cast, hero damage over time and the basic attack.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/hero_combat_timing.h"
#include "data/game_config.h"
#include "services/classic_hero_hooks.h"
#include "services/classic_hero_mechanics.h"
#include "services/combat_catalog.h"
#include "services/combat_hooks.h"
#include "services/combat_presentation.h"
#include "services/combat_service.h"

namespace {

// Two tie-break values count as equal within a relative tolerance of the right one's.
bool nearly_equal(double left, double right) {
    if (left == right) return true;
    return std::abs(left - right) < std::max(0.00001, 0.00001 * std::abs(right));
}

// True when the left fighter wins a duel that ended with both alive or both fallen.
bool left_wins_tie(const Combatant& left, const Combatant& right) {
    const double left_values[3] = {left.hp / std::max(left.maxHp, 1.0), left.hp, left.maxHp};
    const double right_values[3] = {right.hp / std::max(right.maxHp, 1.0), right.hp, right.maxHp};
    for (int i = 0; i < 3; ++i)
        if (!nearly_equal(left_values[i], right_values[i])) return left_values[i] > right_values[i];
    return left.slot <= right.slot;
}

}  // namespace

// Only the duel loop asks it, on every tick for each fighter: taken in there.
inline void CombatService::_tick_character_ultimate(Combatant& source, Combatant& target,
                                                    double elapsed, const TickValues& values) {
    if (!_classic_standard || !ClassicHeroMechanics::tick_idle(source, elapsed, values))
        _classic->tick_character_ultimate(*this, source, target, elapsed);
    // The standard viper module has nothing to tick before the fighter's first toxin.
    if (!_viper_standard || source.viperToxinsOpen) _viper->tick(*this, source, target, elapsed);
    if (source.lookups.batchHooks & CombatHooks::Tick) _batch->tick(*this, source, target, elapsed);
}

// --- per-tick rates --------------------------------------------------------------------
// Here, with the duel loop: the loop takes in the forms below, everything else calls the
// members of the same names without "_in".

inline void CombatService::_gain_mana_in(Combatant& unit, double amount,
                                         const TickValues& values) {
    if (amount <= 0.0) return;
    if ((unit.lookups.batchHooks & CombatHooks::ManaGain) && _batch->mana_gain(*this, unit, amount))
        return;
    unit.mana = std::min(unit.maxMana, unit.mana + amount);
    // The standard module keeps count only for a fighter with the arc lightning passive.
    if (!_classic_standard || !(values.arcThresholdTier1 <= 0.0))
        _classic->note_zuus_mana(*this, unit, amount);
}

inline double CombatService::stack_points(double stacks) {
    return 150.0 * stacks / (stacks + 250.0);
}

inline double CombatService::rate_of(double attack_speed, double bonus) {
    return attack_speed * GameConfig::ATTACK_SPEED_SCALE * (1.0 + bonus / 100.0);
}

inline double CombatService::interval_of(double rate, double reduce) {
    return std::max(0.05, 1.0 / std::max(rate, 0.1) - reduce);
}

inline double CombatService::_attack_speed_in(const Combatant& unit, double elapsed,
                                              const TickValues& values) {
    const double bonus = _attack_bonus_in(unit, elapsed, values, stack_points(unit.furyStacks),
                                          stack_points(unit.frostStacks));
    return rate_of(unit.attackSpeed, bonus);
}

inline double CombatService::_attack_bonus_in(const Combatant& unit, double elapsed,
                                              const TickValues& values, double fury_points,
                                              double frost_points) {
    double bonus = fury_points;
    bonus -= frost_points;
    bonus += unit.bonusAttackSpeedPct + unit.ultimateAttackSpeedPct + unit.ursaTempoPct;
    bonus += (unit.lookups.batchHooks & CombatHooks::Speed)
                 ? _batch->speed(unit, elapsed)
                 : CombatHooks::base_speed(unit, elapsed);
    // The standard module answers 0 at once without warpath stacks or goo slows.
    const double warpath = _classic_standard && unit.fields.spinyWarpath.empty()
                               ? 0.0
                               : _classic->spiny_warpath_as(*this, unit, elapsed);
    const double goo = _classic_standard && unit.fields.spinySlows.empty()
                           ? 0.0
                           : _classic->spiny_slow_pct(*this, unit, elapsed);
    bonus += warpath - goo;
    if (elapsed < unit.viperStrikeUntil) bonus -= unit.viperAttackSlow;
    bonus += values.arcOnAttackSpeed;
    if (unit.souls != 0.0) bonus += unit.souls * values.soulAttackSpeed;
    if (elapsed < unit.slowUntil) bonus -= unit.slowPct;
    return bonus;
}

inline double CombatService::_attack_interval_in(const Combatant& unit, double elapsed,
                                                 const TickValues& values) {
    return interval_of(_attack_speed_in(unit, elapsed, values), unit.attackIntervalReduce);
}

namespace {

// Bit for bit: the same inputs give the same result, whatever they are.
bool same_bits(double left, double right) {
    return std::bit_cast<uint64_t>(left) == std::bit_cast<uint64_t>(right);
}

}  // namespace

// Made with the values of no stacks and no bonus, so every value it holds is what its own
// inputs give from the start.
CombatService::IntervalMemo::IntervalMemo(const Combatant& unit)
    : fury(0.0),
      frost(0.0),
      furyPoints(stack_points(fury)),
      frostPoints(stack_points(frost)),
      bonus(0.0),
      speed(unit.attackSpeed),
      reduce(unit.attackIntervalReduce),
      interval(interval_of(rate_of(speed, bonus), reduce)) {}

inline double CombatService::_attack_interval_in(const Combatant& unit, double elapsed,
                                                 const TickValues& values, IntervalMemo& memo) {
    const double fury = unit.furyStacks, frost = unit.frostStacks;
    if (!same_bits(fury, memo.fury)) {
        memo.fury = fury;
        memo.furyPoints = stack_points(fury);
    }
    if (!same_bits(frost, memo.frost)) {
        memo.frost = frost;
        memo.frostPoints = stack_points(frost);
    }
    const double bonus = _attack_bonus_in(unit, elapsed, values, memo.furyPoints, memo.frostPoints);
    if (!same_bits(bonus, memo.bonus) || !same_bits(unit.attackSpeed, memo.speed) ||
        !same_bits(unit.attackIntervalReduce, memo.reduce)) {
        memo.bonus = bonus;
        memo.speed = unit.attackSpeed;
        memo.reduce = unit.attackIntervalReduce;
        memo.interval = interval_of(rate_of(unit.attackSpeed, bonus), unit.attackIntervalReduce);
    }
    return memo.interval;
}

inline double CombatService::_mana_regen_in(const Combatant& unit, double elapsed) {
    const double bonus = (unit.lookups.batchHooks & CombatHooks::ManaRegenBonus)
                             ? _batch->mana_regen_bonus(unit, elapsed)
                             : CombatHooks::base_mana_regen_bonus(unit, elapsed);
    double regen = std::max(0.0, unit.manaRegenPerSecond + bonus);
    if (elapsed < unit.manaRegenDebuffUntil)
        regen *= std::max(0.0, 1.0 - unit.manaRegenDebuffPct / 100.0);
    if (elapsed < unit.viperStrikeUntil) regen = std::max(0.0, regen - unit.viperBaseManaCut);
    return regen;
}

inline void CombatService::_regenerate(Combatant& target, double amount, Combatant& opponent,
                                       double elapsed) {
    StatBlock& block = target.healingStats;
    // No regeneration at all (a creep's): the standard module hands back 0, so the denial
    // chance draws as it would and the health is only held to its maximum.
    if (_batch_standard && amount <= 0.0) {
        if (_roll_percent(_passive_total(opponent, PassiveTotal::HealDenyChance))) return;
        target.hp = std::min(target.maxHp, target.hp + 0.0);
        return;
    }
    // The fighter's module hands the amount back, no denial chance draws, the row is known:
    // the health and the row are all that change.
    if ((target.lookups.batchHooks & (CombatHooks::HealingBonus | CombatHooks::NoteHeal)) ||
        !(amount > 0.0) || block.regenRow < 0 ||
        !(_passive_total(opponent, PassiveTotal::HealDenyChance) <= 0.0)) {
        _heal(target, amount, opponent, elapsed, "regen");
        return;
    }
    const double before = target.hp;
    target.hp = std::min(target.maxHp, target.hp + amount);
    const double healed = std::max(0.0, target.hp - before);
    if (healed <= 0.0) return;
    StatRow& row = block.rows[static_cast<size_t>(block.regenRow)];
    block.serialized_fresh = false;
    row.count += 1;
    row.amount += healed;
}

void CombatService::_gain_mana(Combatant& unit, double amount) {
    _gain_mana_in(unit, amount, _tick_values(unit));
}

double CombatService::_effective_attack_speed(const Combatant& unit, double elapsed) {
    return _attack_speed_in(unit, elapsed, _tick_values(unit));
}

double CombatService::_attack_interval(const Combatant& unit, double elapsed) {
    return _attack_interval_in(unit, elapsed, _tick_values(unit));
}

double CombatService::_effective_mana_regen(const Combatant& unit, double elapsed) {
    return _mana_regen_in(unit, elapsed);
}

Dict CombatService::simulate_duel(int round, const Dict& left_build, const Dict& right_build) {
    // The whole record needs the presentation, whatever the typed records keep.
    const bool kept = _keep_presentation;
    _keep_presentation = true;
    Dict result = simulate_duel_record(round, left_build, right_build).to_dict();
    _keep_presentation = kept;
    return result;
}

DuelRecord CombatService::simulate_duel_record(int round, const Dict& left_build,
                                               const Dict& right_build) {
    _attack_events.clear();
    // The cues leave with the record: room for as many as the longest duel so far had saves
    // regrowing (each growth moves every cue made before).
    _attack_events.reserve(_last_attack_count);
    _presentation_dirty = false;

    Combatant left = _catalog->combatant(left_build);
    Combatant right = _catalog->combatant(right_build);
    for (Combatant* fighter : {&left, &right}) {
        const Dict& build = fighter == &left ? left_build : right_build;
        // Both builds outlive the duel: the shown stats are read where they are.
        fighter->hudStats.lend(dict::get_object(build, "stats"));
        fighter->hudLevel = dict::get_int(build, "level", 1);
    }
    left.foe = &right;
    right.foe = &left;
    _open_lookups(left);
    _open_lookups(right);
    _classic->open_spiny(*this, left, right);
    _classic->open_spiny(*this, right, left);
    for (auto [fighter, foe] : {std::pair{&left, &right}, std::pair{&right, &left}}) {
        const double chaos = _get_style_bonus_value(*fighter, "sect_chaos", "chaos_prebattle");
        if (chaos > 0.0) _add_chaos(*fighter, *foe, chaos, "sect_chaos");
    }
    _apply_opening_debuffs(left, right);
    _apply_opening_debuffs(right, left);
    left.combatElapsed = 0.0;
    right.combatElapsed = 0.0;
    _trigger_ability_cards(left, right, DuelEvent::BattleStart, "on_battle_start", 0.0);
    _trigger_ability_cards(right, left, DuelEvent::BattleStart, "on_battle_start", 0.0);

    DuelRecord record;
    record.bare = !_keep_presentation;
    std::vector<DuelState>& states = record.states;
    states = DuelRecord::state_buffer();
    _capture(states, round, 0.0, left, right);
    double next_snapshot = 0.0;
    double next_decay = 1.0;
    double left_timer = 0.0, right_timer = 0.0;
    double t = 0.0;
    const double step = 1.0 / GameConfig::COMBAT_TICK_RATE;
    // Fixed for the duel: whether each fighter has timed hero abilities, and the values every
    // tick asks of it (kept in its lookups once read).
    const bool left_hero_ticks = _hero_ticks(left), right_hero_ticks = _hero_ticks(right);
    const TickValues& left_values = _tick_values(left);
    const TickValues& right_values = _tick_values(right);
    // The hero, the ultimate's cost and the mana bar stay as they are for the duel: a fighter
    // without a hero or without a positive cost never casts, and one short of the cost
    // returns at once (_try_cast_ultimate's first checks).
    const auto ultimate_cost = [this](const Combatant& fighter, bool& casts) {
        const double cost = fighter.lookups.ultimateCost <= 0.0 ? fighter.maxMana
                                                                : fighter.lookups.ultimateCost;
        casts = !_hero_of(fighter).empty() && !(cost <= 0.0);
        return cost;
    };
    IntervalMemo left_interval(left), right_interval(right);
    bool left_casts = false, right_casts = false;
    const double left_cost = ultimate_cost(left, left_casts);
    const double right_cost = ultimate_cost(right, right_casts);

    // Sums of the tick length, compared with >= and never rounded: the tick on which a due
    // time is met follows from the running sums themselves.
    while (left.has_health() && right.has_health() && t < GameConfig::COMBAT_MAX_SECONDS) {
        left.combatElapsed = t;
        right.combatElapsed = t;
        // The checks in front of the calls below are the first thing each of them asks.
        if (left.tranceAsBonus > 0.0) _expire_trance_speed(left, t);
        if (right.tranceAsBonus > 0.0) _expire_trance_speed(right, t);
        if (left.soulUsed) _expire_soul(left, t);
        if (right.soulUsed) _expire_soul(right, t);
        if (!left.has_health() || !right.has_health()) break;
        left_timer += step;
        right_timer += step;
        _gain_mana_in(left, _mana_regen_in(left, t) * step, left_values);
        _gain_mana_in(right, _mana_regen_in(right, t) * step, right_values);
        _regenerate(left, left.regenPerSecond * step, right, t);
        _regenerate(right, right.regenPerSecond * step, left, t);
        if (_poison_due(left, t)) _tick_poison(left, right, t);
        if (_poison_due(right, t)) _tick_poison(right, left, t);
        if (t >= next_decay) {
            _decay_stacks(left);
            _decay_stacks(right);
            next_decay += 1.0;
        }
        if (!left.has_health() || !right.has_health()) break;
        // Mana first: a fighter is short of it on nearly every tick (both checks only read).
        if (left_casts && !(left.mana < left_cost) && _can_cast(left, t))
            _try_cast_ultimate(left, right, t);
        if (right.has_health() && right_casts && !(right.mana < right_cost) && _can_cast(right, t))
            _try_cast_ultimate(right, left, t);
        if (_card_effects_due(left, t, left_hero_ticks)) _tick_card_effects(left, right, t);
        if (right.has_health() && _card_effects_due(right, t, right_hero_ticks))
            _tick_card_effects(right, left, t);
        if (left_hero_ticks) _tick_hero_abilities(left, right, t);
        if (right_hero_ticks) _tick_hero_abilities(right, left, t);
        _tick_character_ultimate(left, right, t, left_values);
        _tick_character_ultimate(right, left, t, right_values);
        if (!(left.wardHp <= 0.0)) _tick_ward(left, right, t);
        if (!(right.wardHp <= 0.0)) _tick_ward(right, left, t);
        // The interval is a reading of the fighter's state, handed on to the attack.
        if (const double interval = _attack_interval_in(left, t, left_values, left_interval);
            left_timer >= interval) {
            left_timer = 0.0;
            if (_can_attack(left, t)) _attack(left, right, t, -1.0, interval);
        }
        if (right.has_health()) {
            if (const double interval = _attack_interval_in(right, t, right_values, right_interval);
                right_timer >= interval) {
                right_timer = 0.0;
                if (_can_attack(right, t)) _attack(right, left, t, -1.0, interval);
            }
        }
        const bool cadence = t >= next_snapshot;
        if (_presentation_dirty || cadence) {
            if (cadence) record.snapshots.push_back(states.size());
            _capture(states, round, t, left, right);
        }
        _presentation_dirty = false;
        if (cadence) next_snapshot += GameConfig::COMBAT_SNAPSHOT_SECONDS;
        t += step;
    }

    record.snapshots.push_back(states.size());
    _capture(states, round, t, left, right);

    bool left_won;
    if (!left.has_health() && right.has_health())
        left_won = false;
    else if (!right.has_health() && left.has_health())
        left_won = true;
    else
        left_won = left_wins_tie(left, right);

    record.leftId = dict::get_string(left_build, "id", left.playerId);
    record.rightId = dict::get_string(right_build, "id", right.playerId);
    record.winnerId = left_won ? record.leftId : record.rightId;
    record.loserId = left_won ? record.rightId : record.leftId;
    record.s11Progress[left.playerId] = left.s11Progress;
    record.s11Progress[right.playerId] = right.s11Progress;
    // The fighters are done: every recorded state shares their final event lists.
    const auto left_events = std::make_shared<const VisualEventList>(std::move(left.visualEvents));
    const auto right_events = std::make_shared<const VisualEventList>(std::move(right.visualEvents));
    std::vector<CombatPresentation::CueTime> cue_times;
    cue_times.reserve(_attack_events.size());
    for (const AttackCue& cue : _attack_events) cue_times.push_back({cue.time, cue.windup});
    std::vector<double> times;
    times.reserve(states.size());
    for (DuelState& state : states) {
        state.left.visualEvents = left_events.get();
        state.right.visualEvents = right_events.get();
        times.push_back(state.elapsed);
    }
    record.kept = {left_events, right_events};
    _keep_records(record, left);
    _keep_records(record, right);
    _last_attack_count = std::max(_last_attack_count, _attack_events.size());
    record.attacks = std::move(_attack_events);
    _attack_events.clear();
    record.timeline = CombatPresentation::moments(times, cue_times);
    return record;
}

Dict CombatService::simulate_creep_duel(int round, const Dict& player_build,
                                        const Dict& creep_build) {
    const bool kept = _keep_presentation;
    _keep_presentation = true;
    Dict result = simulate_creep_duel_record(round, player_build, creep_build).to_dict();
    _keep_presentation = kept;
    return result;
}

DuelRecord CombatService::simulate_creep_duel_record(int round, const Dict& player_build,
                                                     const Dict& creep_build) {
    DuelRecord record = simulate_duel_record(round, player_build, creep_build);
    const std::string creep_id = dict::get_string(creep_build, "id");
    bool creep_alive = false;
    if (!record.snapshots.empty()) {
        const DuelState& last = record.states[record.snapshots.back()];
        for (const SideState* side : {&last.left, &last.right})
            if (side->constants->playerId == creep_id) creep_alive = side->hp > 0.0;
    }
    const std::string player_id = dict::get_string(player_build, "id");
    record.creep = true;
    record.winnerId = creep_alive ? creep_id : player_id;
    record.loserId = creep_alive ? player_id : creep_id;
    return record;
}

// --- hero abilities ----------------------------------------------------------------------

const HeroStep* CombatService::_hero_steps(const Combatant& unit, const Dict& logics,
                                           size_t& count) {
    DuelLookups& lookups = unit.lookups;
    for (const HeroSteps& known : lookups.heroSteps)
        if (known.logics == &logics) {
            count = known.steps.size();
            return known.steps.data();
        }
    HeroSteps& made = lookups.heroSteps.emplace_back();
    made.logics = &logics;
    const int default_tier = _ability_tier(unit);
    for (size_t i = 0; i < logics.size(); ++i) {
        const Dict& entry = logics[i];
        if (!entry.is_object()) continue;
        HeroStep& step = made.steps.emplace_back();
        const int forced = dict::get_int(entry, "tier");
        step.tier = forced > 0 ? forced : default_tier;
        step.values = &dict::get_object(entry, "values");
        step.amount = dict::has(*step.values, "value") ? _track_at(*step.values, "value", step.tier)
                                                       : _track_at(*step.values, "damage", step.tier);
        step.name = dict::get_string(entry, "logic");
        step.logic = duel_keys::logic_of(step.name);
    }
    count = made.steps.size();
    return made.steps.data();
}

void CombatService::_apply_hero_logics(Combatant& source, Combatant& target, const Dict& logics,
                                       double elapsed, std::string_view key) {
    if (!logics.is_array()) return;
    if (source.lookups.active) {
        // Held by their first place: steps met while these run may list further abilities,
        // which moves the list of lists but never a list's own steps.
        size_t count = 0;
        const HeroStep* steps = _hero_steps(source, logics, count);
        for (size_t i = 0; i < count; ++i) {
            const HeroStep& step = steps[i];
            if (GameConfig::CARD_DEBUG_LOGS)
                _card_debug_log(source, "HERO " + step.name, key, step.amount);
            _apply_logic(source, target, step.logic, step.name, step.amount, *step.values, elapsed,
                         key, step.tier);
        }
        return;
    }
    const int default_tier = _ability_tier(source);
    for (size_t i = 0; i < logics.size(); ++i) {
        const Dict& entry = logics[i];
        if (!entry.is_object()) continue;
        const int forced = dict::get_int(entry, "tier");
        const int tier = forced > 0 ? forced : default_tier;
        const Dict& values = dict::get_object(entry, "values");
        const double amount = dict::has(values, "value") ? _track_at(values, "value", tier)
                                                         : _track_at(values, "damage", tier);
        const std::string logic = dict::get_string(entry, "logic");
        if (GameConfig::CARD_DEBUG_LOGS) _card_debug_log(source, "HERO " + logic, key, amount);
        _apply_logic(source, target, logic, amount, values, elapsed, key, tier);
    }
}

const DuelLookups& CombatService::_read_hero_firings(const Combatant& unit) {
    DuelLookups& lookups = unit.lookups;
    lookups.heroFiringsRead = true;
    const auto read = [](const Dict& ability, std::string_view id_key, const char* fallback) {
        return HeroFiring{dict::get_float(ability, "chance", 1.0),
                          dict::get_string(ability, id_key, fallback),
                          &dict::get_array(ability, "logics")};
    };
    lookups.passiveFiring = read(unit.heroPassive, "id", "passive");
    for (const Dict& talent : unit.talentLogics)
        lookups.talentFirings.push_back(read(talent, "source", "talent"));
    return lookups;
}

void CombatService::_trigger_hero_abilities(Combatant& source, Combatant& target,
                                            std::string_view event, double elapsed) {
    _trigger_hero_abilities(source, target, duel_keys::event_of(event), event, elapsed);
}

void CombatService::_trigger_hero_abilities(Combatant& source, Combatant& target, DuelEvent event,
                                            std::string_view name, double elapsed) {
    const DuelLookups& lookups = source.lookups;
    // Within a duel, an event that neither the batch module, the passive nor a talent of the
    // fighter answers changes nothing.
    if (lookups.active && !(lookups.batchHooks & CombatHooks::Event) &&
        !((lookups.heroEvents >> static_cast<unsigned>(event)) & 1u))
        return;
    if (lookups.batchHooks & CombatHooks::Event)
        _batch->event(*this, source, target, name, elapsed);
    // A duel never changes the fighter's hero records, so the lists stay valid while their
    // effects run.
    const auto fires = [&](const AbilityTrigger& trigger) {
        return trigger.event == event && (event != DuelEvent::Other || trigger.trigger == name);
    };
    if (lookups.active) {
        // Read once for the duel, as the fighter's hero records stay as they are.
        const DuelLookups& read = _hero_firings(source);
        if (!source.heroPassive.empty() && fires(lookups.passiveTrigger)) {
            const HeroFiring& passive = read.passiveFiring;
            if (passive.chance >= 1.0 || _rng.next_number() <= passive.chance)
                _apply_hero_logics(source, target, *passive.logics, elapsed, passive.key);
        }
        for (size_t i = 0; i < source.talentLogics.size(); ++i) {
            if (!fires(lookups.talentTriggers[i])) continue;
            const HeroFiring& talent = read.talentFirings[i];
            if (talent.chance < 1.0 && _rng.next_number() > talent.chance) continue;
            _apply_hero_logics(source, target, *talent.logics, elapsed, talent.key);
        }
        return;
    }
    if (!source.heroPassive.empty() && dict::text_view(source.heroPassive, "trigger") == name) {
        const double chance = dict::get_float(source.heroPassive, "chance", 1.0);
        if (chance >= 1.0 || _rng.next_number() <= chance) {
            const Dict& logics = dict::get_array(source.heroPassive, "logics");
            _apply_hero_logics(source, target, logics, elapsed,
                               dict::get_string(source.heroPassive, "id", "passive"));
        }
    }
    for (size_t i = 0; i < source.talentLogics.size(); ++i) {
        if (dict::text_view(source.talentLogics[i], "trigger") != name) continue;
        const Dict& talent = source.talentLogics[i];
        const double chance = dict::get_float(talent, "chance", 1.0);
        if (chance < 1.0 && _rng.next_number() > chance) continue;
        _apply_hero_logics(source, target, dict::get_array(talent, "logics"), elapsed,
                           dict::get_string(talent, "source", "talent"));
    }
}

void CombatService::_tick_hero_abilities(Combatant& source, Combatant& target, double elapsed) {
    const Dict& passive = source.heroPassive;
    const DuelLookups& lookups = source.lookups;
    if (lookups.active ? lookups.passivePeriodic
                       : !passive.empty() && dict::text_view(passive, "trigger") == "periodic") {
        const double interval =
            lookups.active ? lookups.passiveInterval : dict::get_float(passive, "interval");
        if (interval > 0.0 && elapsed >= source.nextPassiveAt.value_or(interval)) {
            source.nextPassiveAt = elapsed + interval;
            const Dict& logics = dict::get_array(passive, "logics");
            _apply_hero_logics(source, target, logics, elapsed,
                               dict::get_string(passive, "id", "passive"));
        }
    }
    if (lookups.active) {
        for (size_t n = 0; n < lookups.periodicTalents.size(); ++n) {
            const Dict& entry = source.talentLogics[lookups.periodicTalents[n]];
            const double interval = lookups.periodicTalentIntervals[n];
            if (interval <= 0.0) continue;
            const std::string& key = lookups.periodicTalentKeys[n];
            const auto slot = static_cast<size_t>(lookups.periodicTalentSlots[n]);
            double& due = source.lookups.periodicTalentDue[slot];
            if (elapsed < due) continue;
            due = elapsed + interval;
            _apply_hero_logics(source, target, dict::get_array(entry, "logics"), elapsed, key);
        }
        return;
    }
    for (size_t i = 0; i < source.talentLogics.size(); ++i) {
        if (dict::text_view(source.talentLogics[i], "trigger") != "periodic") continue;
        const Dict talent = source.talentLogics[i];
        const double interval = dict::get_float(talent, "interval");
        if (interval <= 0.0) continue;
        const std::string key = "talent:" + dict::get_string(talent, "source", "talent");
        double& due = source.talentNextAt.at(key, interval);
        if (elapsed < due) continue;
        due = elapsed + interval;
        _apply_hero_logics(source, target, dict::get_array(talent, "logics"), elapsed, key);
    }
}

void CombatService::_add_hero_dot(Combatant& source, Combatant&, double damage, double interval,
                                  double duration, std::string_view key, double elapsed) {
    source.heroDots.push_back(
        {damage, std::max(0.05, interval), elapsed, elapsed + duration, std::string(key)});
}

void CombatService::_tick_hero_dots(Combatant& source, Combatant& target, double elapsed) {
    // By index: a strike may set off effects that add further dots to this list.
    for (size_t i = 0; i < source.heroDots.size(); ++i) {
        HeroDot& dot = source.heroDots[i];
        if (dot.damage <= 0.0 || elapsed > dot.until || elapsed < dot.nextAt) continue;
        dot.nextAt = elapsed + dot.interval;
        const double damage = dot.damage;
        const std::string key = dot.key;
        const double dealt = _apply_damage(target, damage, true);
        _record_damage(source, target, key, dealt);
    }
}


// --- ultimates ---------------------------------------------------------------------------

void CombatService::_try_cast_ultimate(Combatant& caster, Combatant& target, double elapsed) {
    const Dict& hero = _hero_of(caster);
    if (hero.empty()) return;
    double cost = caster.lookups.active ? caster.lookups.ultimateCost
                                        : dict::get_float(dict::get_object(hero, "ultimate"), "manaCost");
    if (cost <= 0.0) cost = caster.maxMana;
    // An ultimate costs something: with no positive cost at all (a hero saved with 0 mana
    // and a mana bar of 0) it would otherwise be cast on every tick of the duel.
    if (cost <= 0.0) return;
    if (caster.mana < cost) return;
    caster.mana = std::max(0.0, caster.mana - cost);
    caster.ultCasts += 1;
    _mark_dirty();
    _cast_character_ultimate(caster, target, elapsed);
    _trigger_ability_cards(caster, target, DuelEvent::Cast, "on_cast", elapsed);
}

void CombatService::_cast_character_ultimate(Combatant& caster, Combatant& target, double elapsed) {
    if (caster.heroUltimate.empty()) return;
    caster.s11LastCastTime = elapsed;
    _batch->enemy_cast(*this, target, caster, elapsed);
    const Dict& ultimate = caster.heroUltimate;
    // Only a kept presentation reads the event's data: a duel nobody watches only counts it.
    _emit_visual_event(caster, target, "Cast", elapsed,
                       _keep_presentation ? Dict{{"name", dict::get_string(ultimate, "name")}}
                                          : Dict());
    _apply_hero_logics(caster, target, dict::get_array(ultimate, "logics"), elapsed,
                       dict::get_string(ultimate, "id", "ultimate"));
}

// --- the basic attack --------------------------------------------------------------------

const AttackClipTiming& CombatService::_resolve_attack_clip(const Combatant& attacker) {
    DuelLookups& lookups = attacker.lookups;
    // A batch hero always swings with its package's timing; one without a usable timing
    // takes the default swing, never the table row of its id.
    lookups.attackClip =
        _catalog->batch_hero(attacker.gladiatorId)
            ? HeroCombatTiming::from_record(_catalog->batch_attack(attacker.gladiatorId))
                  .value_or(AttackClipTiming{})
            : HeroCombatTiming::clip_timing(attacker.gladiatorId);
    lookups.attackClipKnown = lookups.active;
    return lookups.attackClip;
}

void CombatService::_attack(Combatant& attacker, Combatant& defender, double elapsed,
                            double override_damage, double known_interval) {
    // 1. The cue for the playback.
    const int ordinal = attacker.attacksLanded + 1;
    const double interval =
        known_interval >= 0.0 ? known_interval : _attack_interval(attacker, elapsed);
    AttackTiming timing = HeroCombatTiming::attack_with(_attack_clip(attacker), ordinal, interval);
    const size_t cue_index = _attack_events.size();
    // Made in its place: every attack makes a cue, so no text of it is made twice.
    AttackCue& cue = _attack_events.emplace_back();
    cue.clip = std::move(timing.clip);
    cue.duration = timing.duration;
    cue.contactPhase = timing.contactPhase;
    cue.windup = timing.windup;
    // A bare record's cues are read only for their times: their texts are left unmade.
    if (_keep_presentation) {
        const std::string number = std::to_string(ordinal);
        cue.id.reserve(attacker.playerId.size() + 1 + number.size());
        cue.id.append(attacker.playerId).append(1, ':').append(number);
        cue.sourceId = attacker.playerId;
        cue.targetId = defender.playerId;
        cue.heroId = attacker.gladiatorId;
    }
    cue.time = elapsed;
    _mark_dirty();

    // 2-4. Damage. The standard classic module's per-hit hooks change nothing for a
    // fighter whose hero data names none of their logics.
    const bool classic_hits = !_classic_standard || !ClassicHeroMechanics::hits_inert(attacker);
    // The batch module's hit hooks give the plain answers for a fighter they do not act on.
    const bool attacker_hooks = attacker.lookups.batchHooks & CombatHooks::Hits;
    const bool defender_hooks = defender.lookups.batchHooks & CombatHooks::Hits;
    double d = attacker.damage * (1.0 + attacker.attackDamagePct / 100.0) +
               _active_temp_attack(attacker, elapsed) +
               (classic_hits ? _classic->spiny_warpath_bonus(*this, attacker, elapsed) : 0.0) +
               _classic->soul_attack_bonus(*this, attacker) +
               (attacker_hooks ? _batch->attack_bonus(attacker) : 0.0);
    if (override_damage >= 0.0) d = override_damage;
    d *= 1.0 + (attacker_hooks ? _batch->elapsed_damage_boost(attacker) : 0.0) / 100.0;
    const bool alive = defender.has_health();

    // 6-7. Overpower and empowered attacks.
    if (attacker.ursaKeepVulnerability && attacker.ultimateAttacksLeft > 0) {
        d += attacker.ursaBonusDamage;
        defender._keepVulnerability = true;
    }
    if (attacker.ultimateAttacksLeft > 0) {
        attacker.ultimateAttacksLeft -= 1;
        if (attacker.ultimateAttacksLeft == 0) {
            attacker.ultimateAttackSpeedPct = 0.0;
            attacker.ursaKeepVulnerability = false;
            attacker.ursaBonusDamage = 0.0;
        }
    }

    // 8-9. Block and guard.
    if (_roll_percent(_passive_total(defender, PassiveTotal::AttackBlockChance))) {
        const double reduction =
            std::clamp(_passive_total(defender, PassiveTotal::AttackBlockReduction), 0.0, 100.0);
        d *= 1.0 - reduction / 100.0;
    }
    if (elapsed < defender.damageReduceUntil)
        d *= 1.0 - std::clamp(defender.damageReducePct, 0.0, 100.0) / 100.0;

    // 10-12. Crit: one draw on every attack.
    bool crit = _rng.next_number() < (attacker.critChance + attacker.bonusCritChance) / 100.0;
    crit = (attacker_hooks && _batch->force_crit(attacker, elapsed)) || crit;
    if (crit && _roll_percent(_passive_total(defender, PassiveTotal::CritDenyChance))) crit = false;
    if (crit)
        d *= (attacker.critMultiplier +
              (attacker_hooks ? _batch->crit_multiplier(attacker, elapsed) : 0.0)) /
             100.0;

    // 13. Evasion.
    const double evade = defender.evasionChance + defender.bonusEvasion +
                         (defender_hooks ? _batch->evasion(defender, elapsed)
                                         : _batch->CombatHooks::evasion(defender, elapsed));
    const double pierce = _passive_total(attacker, PassiveTotal::EvadePierceChance) +
                          (attacker_hooks ? _batch->accuracy(attacker, defender) : 0.0);
    const bool pierced = _roll_percent(pierce);
    if (!pierced && _roll_percent(evade)) {
        d *= 1.0 - defender.evasionDamageReduction / 100.0;
        _emit_visual_event(attacker, defender, "Evade", elapsed);
        _emit_card_event(defender, attacker, DuelEvent::Evade, "on_evade", elapsed);
    }

    // 14-17. The hit and its booking.
    attacker.attacksLanded += 1;
    const bool replaced = attacker_hooks && _batch->replaces_attack(attacker);
    const double dealt =
        replaced ? _batch->powershot(*this, attacker, defender, elapsed, "windrunner_shard")
                 : _apply_damage(defender, d, false);
    _attack_events[cue_index].landed = dealt > 0.0;
    if (!replaced) _record_damage(attacker, defender, StatKey::BasicAttack, dealt);
    if (attacker_hooks) _batch->after_basic_attack(*this, attacker, defender, dealt, crit, elapsed);

    // 19. Lifesteal.
    double lifesteal = attacker.lifestealPct;
    if (elapsed < attacker.tranceLifestealUntil) lifesteal += attacker.tranceLifesteal;
    if (lifesteal > 0.0 && dealt > 0.0)
        _heal(attacker, dealt * lifesteal / 100.0, defender, elapsed, "lifesteal");
    if (dealt <= 0.0 && defender.has_health())
        _emit_visual_event(attacker, defender, "Blocked", elapsed);

    // 21-25. Events and the mechanics after the hit.
    if (crit) _trigger_ability_cards(attacker, defender, DuelEvent::Crit, "on_crit", elapsed);
    _trigger_ability_cards(attacker, defender, DuelEvent::Attack, "on_attack", elapsed);
    if (defender.has_health()) {
        const double arc = _selected_talent_track(attacker, "arc_on_attack", "damage_pct");
        if (arc > 0.0) _classic->cast_arc(*this, attacker, defender, elapsed, arc / 100.0);
    }
    if (defender.has_health())
        _trigger_ability_cards(defender, attacker, DuelEvent::Hit, "on_hit", elapsed);
    if (alive && classic_hits) {
        _classic->apply_fury_swipes(*this, attacker, defender);
        _classic->after_fiend_attack(*this, attacker, defender);
    }

    // 26. Bonus swing: one, never chained.
    if (attacker.bonusSwing && !_bonus_swing && attacker.has_health() && defender.has_health()) {
        attacker.bonusSwing = false;
        _bonus_swing = true;
        _attack(attacker, defender, elapsed);
        _bonus_swing = false;
    }
}
