// CombatService, card side: the logic interpreter that turns every logic entry of a card or
// hero ability into its effect, the event dispatch to trigger cards and hero abilities, the
// periodic cards, the passive card totals, poison ticks and ward attacks.
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "services/classic_hero_hooks.h"
#include "services/classic_hero_mechanics.h"
#include "services/combat_catalog.h"
#include "services/combat_hooks.h"
#include "services/combat_service.h"

namespace {

// Cuts toward zero, so 3.7 becomes 3 and -3.7 becomes -3. It never rounds up.
double whole_part(double value) {
    return std::trunc(value);
}

}  // namespace

// Walks the held list in order and returns the count of the first matching id. A card that is not
// held gives 0, which callers must be ready for when they turn copies into an index.
int CombatService::get_copies(const Combatant& unit, std::string_view card_id) {
    for (const auto& [id, copies] : unit.cardCounts.items)
        if (id == card_id) return copies;
    return 0;
}

// Falls back in two stages: the named track, then the "value" track, then 0. A definition that
// lacks the named track therefore still yields its main number.
double CombatService::_track_value(const Dict& values, std::string_view track, int copies) {
    if (dict::has(values, track)) return _track_at(values, track, copies);
    if (dict::has(values, "value")) return _track_at(values, "value", copies);
    return 0.0;
}

// The facts keep pointers and text views into the card, so the card record must neither move nor
// be freed while they are in use. Steps and logic names are appended, so the facts handed in must
// be fresh; filling the same object twice would double the card's effects.
void CombatService::_read_card_facts(const Dict& card, CardFacts& facts) {
    facts.empty = card.empty();
    // A card without a text mode is a trigger card.
    const Dict* mode = dict::find(card, "mode");
    const bool mode_text = mode && mode->is_string();
    // A text mode that is neither "stats" nor "trigger" leaves both flags false, and such a card
    // is passed over by the passive totals and by the events alike.
    facts.stats = mode_text && mode->get_ref<const std::string&>() == "stats";
    facts.triggered = !mode_text || mode->get_ref<const std::string&>() == "trigger";
    facts.trigger = dict::text_view(card, "trigger");
    facts.event = duel_keys::event_of(facts.trigger);
    const double interval = dict::get_float(card, "interval");
    // Rounded to whole seconds and lifted to at least 1: an interval of 0.3 rounds to 0 but
    // becomes 1. Zero or negative intervals leave the field at its default, and the card is listed
    // as periodic only if that value is above 0.
    if (interval > 0.0) facts.every = std::max(1, num::round_to_int(interval));
    facts.chance = dict::get_float(card, "chance", 1.0);
    const Dict& tiers = dict::get_array(card, "chanceTiers");
    facts.tiers = tiers.empty() ? nullptr : &tiers;
    // The effects book under the definition's own id.
    facts.key = dict::get_string(card, "id");
    for (const Dict& entry : dict::get_array(card, "logics")) {
        CardStepFacts step;
        step.name = dict::get_string(entry, "logic");
        step.logic = duel_keys::logic_of(step.name);
        step.values = &dict::get_object(entry, "values");
        // _track_value's "value" track: 0 unless it is a list with entries.
        const Dict& track = dict::get_array(*step.values, "value");
        step.valueTrack = track.empty() ? nullptr : &track;
        // Only the card's half of the condition is settled here, because the facts are shared by
        // all fighters. _open_lookups adds the check on the hero.
        step.lichCard = facts.key == "bone_chill" && step.name == "damage";
        facts.steps.push_back(std::move(step));
        facts.logicNames.push_back(dict::text_view(entry, "logic"));
    }
}

// Keeps the parsed facts per card record, keyed by the record's address. The revision checked
// below belongs to CardDB, so a catalogue other than the standard one gets null and the caller
// must parse the card itself. The returned pointer is good only until the next revision change
// clears the map, so use it at once and do not store it.
const CombatService::CardFacts* CombatService::_kept_card_facts(const Dict& card) const {
    if (_catalog != &CombatCatalog::standard()) return nullptr;
    // A change of the catalogue's cards may move or free any record, so all facts go.
    if (_card_facts_revision != CardDB::revision()) {
        _card_facts.clear();
        _card_facts_revision = CardDB::revision();
    }
    // One lookup both finds and inserts; the card is parsed only on the first request after a
    // clear.
    auto [at, fresh] = _card_facts.try_emplace(&card);
    if (fresh) _read_card_facts(card, at->second);
    return &at->second;
}

// Rebuilds all per-duel lookups from the catalogue and the fighter. lookups.cards runs parallel to
// unit.cardCounts.items, and the other methods index both with the same i, so the held list must
// not be reordered, shortened or extended while the lookups are active. Later changes to copies,
// talents or the hero passive do not reach the lookups until this runs again.
void CombatService::_open_lookups(Combatant& unit) const {
    DuelLookups& lookups = unit.lookups;
    lookups = DuelLookups{};
    lookups.cards.reserve(unit.cardCounts.items.size());
    CardFacts spare;
    for (size_t i = 0; i < unit.cardCounts.items.size(); ++i) {
        const auto& [card_id, held] = unit.cardCounts.items[i];
        const Dict& card = _catalog->card(card_id);
        const CardFacts* kept = _kept_card_facts(card);
        if (!kept) {
            // Reset for each card, since _read_card_facts appends to the step list and the
            // previous card's steps would otherwise stay in it.
            spare = CardFacts{};
            _read_card_facts(card, spare);
        }
        const CardFacts& facts = kept ? *kept : spare;
        // Made in its place: a view moved into the list would move its texts once more.
        CardView& view = lookups.cards.emplace_back();
        view.card = &card;
        view.stats = facts.stats;
        view.triggered = facts.triggered;
        view.trigger = facts.trigger;
        view.event = facts.event;
        view.every = facts.every;
        // The first firing waits one full interval: a card that runs every 3 seconds is first due
        // at second 3, not at 0.
        view.due = view.every;
        if (!facts.empty && view.triggered && view.trigger == "periodic" && view.every > 0) {
            // The emptiness test must come before the push below. For the first periodic card it
            // takes the due second as it is, and later ones lower it: intervals of 5 and then 3
            // leave 3.
            lookups.periodicDue =
                lookups.periodic.empty() ? view.due : std::min(lookups.periodicDue, view.due);
            lookups.periodic.push_back(i);
        }
        if (!facts.empty && view.triggered)
            lookups.cardEvents |= 1u << static_cast<unsigned>(view.event);
        view.chance = facts.chance;
        // Tiers replace the flat chance and follow the copies held under this entry. With three
        // tiers, 2 copies take the second one and 5 copies are held to the last.
        if (facts.tiers) {
            const int size = static_cast<int>(facts.tiers->size());
            view.chance =
                dict::as_float((*facts.tiers)[static_cast<size_t>(std::clamp(held, 1, size) - 1)]);
        }
        // The effects scale with the fighter's copies of the definition's id.
        view.key = facts.key;
        // This can differ from the held count above when the definition's own id is not the id it
        // is held under. If the fighter holds none under that id, the clamp below still picks the
        // first entry of the track.
        view.copies = get_copies(unit, view.key);
        view.steps.reserve(facts.steps.size());
        for (const CardStepFacts& fact : facts.steps) {
            CardStep& step = view.steps.emplace_back();
            step.name = fact.name;
            step.logic = fact.logic;
            step.values = fact.values;
            if (fact.valueTrack) {
                const int size = static_cast<int>(fact.valueTrack->size());
                step.amount = dict::as_float(
                    (*fact.valueTrack)[static_cast<size_t>(std::clamp(view.copies, 1, size) - 1)]);
            }
            // Only the right to the bonus is fixed for the duel. Its size is read from the batch
            // module at each firing, in _apply_card_steps.
            step.lichBonus = fact.lichCard && unit.gladiatorId == "lich";
        }
        // Collects the distinct logics of the passive cards, so that _passive_logic_total can
        // answer 0 for a logic that no passive card carries without walking the cards.
        if (!facts.empty && view.stats)
            for (const std::string_view name : facts.logicNames)
                if (std::find(lookups.passiveLogics.begin(), lookups.passiveLogics.end(), name) ==
                    lookups.passiveLogics.end())
                    lookups.passiveLogics.emplace_back(name);
    }
    lookups.hero = &_catalog->gladiator(unit.gladiatorId);
    lookups.ultimateCost = dict::get_float(dict::get_object(*lookups.hero, "ultimate"), "manaCost");
    // Adds an ability's logic names to the list once each, in the order they are first met.
    const auto note = [](std::vector<std::string>& names, const Dict& ability) {
        for (const Dict& entry : dict::get_array(ability, "logics")) {
            const std::string_view name = dict::text_view(entry, "logic");
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.emplace_back(name);
        }
    };
    // Only talents whose id is among the fighter's chosen ids contribute. Entries of talentIds
    // that are not text are passed over.
    if (!unit.talentIds.empty()) {
        for (const Dict& talent : dict::get_array(*lookups.hero, "talents")) {
            const std::string_view id = dict::text_view(talent, "id");
            if (std::any_of(unit.talentIds.begin(), unit.talentIds.end(), [&](const Dict& v) {
                    return v.is_string() && v.get_ref<const std::string&>() == id;
                }))
                note(lookups.talentLogics, talent);
        }
    }
    lookups.passivePeriodic =
        !unit.heroPassive.empty() && dict::text_view(unit.heroPassive, "trigger") == "periodic";
    lookups.passiveInterval = dict::get_float(unit.heroPassive, "interval");
    const auto trigger_of = [](const Dict& ability) {
        const std::string_view trigger = dict::text_view(ability, "trigger");
        return AbilityTrigger{duel_keys::event_of(trigger), std::string(trigger)};
    };
    lookups.passiveTrigger = trigger_of(unit.heroPassive);
    // The bit is set only for a passive that exists. Together with cardEvents, this mask decides
    // whether an event may be dropped without any work, so an ability missing from it would not
    // react during a duel.
    if (!unit.heroPassive.empty())
        lookups.heroEvents |= 1u << static_cast<unsigned>(lookups.passiveTrigger.event);
    // talentTriggers gains one entry per talent in the order of unit.talentLogics, so one index
    // serves both lists.
    for (const Dict& talent : unit.talentLogics) {
        lookups.talentTriggers.push_back(trigger_of(talent));
        lookups.heroEvents |= 1u << static_cast<unsigned>(lookups.talentTriggers.back().event);
    }
    // Position n in the key, interval and slot lists refers to the same periodic talent;
    // periodicTalents[n] holds its index in unit.talentLogics. The due times are indexed by slot
    // instead, as several talents may share one.
    for (size_t i = 0; i < unit.talentLogics.size(); ++i)
        if (dict::text_view(unit.talentLogics[i], "trigger") == "periodic") {
            lookups.periodicTalents.push_back(i);
            lookups.periodicTalentKeys.push_back(
                "talent:" + dict::get_string(unit.talentLogics[i], "source", "talent"));
            lookups.periodicTalentIntervals.push_back(
                dict::get_float(unit.talentLogics[i], "interval"));
        }
    // Talents booked under one key share their timer, which starts at the interval of the
    // first of them that runs on one.
    for (size_t n = 0; n < lookups.periodicTalents.size(); ++n) {
        const double interval = lookups.periodicTalentIntervals[n];
        // A slot of -1 marks a talent with no interval and thus no timer. For example, two talents
        // under one key with intervals 4 and 6 both get slot 0, whose due time starts at 4; a
        // third under that key with interval 0 keeps -1.
        int slot = -1;
        if (interval > 0.0) {
            for (size_t m = 0; m < n && slot < 0; ++m)
                if (lookups.periodicTalentSlots[m] >= 0 &&
                    lookups.periodicTalentKeys[m] == lookups.periodicTalentKeys[n])
                    slot = lookups.periodicTalentSlots[m];
            if (slot < 0) {
                slot = static_cast<int>(lookups.periodicTalentDue.size());
                lookups.periodicTalentDue.push_back(interval);
            }
        }
        lookups.periodicTalentSlots.push_back(slot);
    }
    // Set only after the lists above are filled, because this flag switches the readers from the
    // catalogue to the lookups. acting_hooks on the next line already sees the fighter with active
    // lookups.
    lookups.active = true;
    lookups.batchHooks = _batch->acting_hooks(unit);
}

// During a duel this returns the definition found at its opening, which saves the catalogue
// search; outside one the catalogue is asked each time.
const Dict& CombatService::_hero_of(const Combatant& unit) const {
    return unit.lookups.active ? *unit.lookups.hero : _catalog->gladiator(unit.gladiatorId);
}

// Sums one track of one logic over the fighter's passive cards, each at its own held copies.
// During a duel the result is remembered per logic and track and nothing here ever drops it, so
// passive totals are constant for the duel. Outside a duel the sum is made anew on each call.
double CombatService::_passive_logic_total(const Combatant& unit, std::string_view logic_id,
                                           std::string_view track) const {
    DuelLookups& lookups = unit.lookups;
    if (lookups.active) {
        if (std::find(lookups.passiveLogics.begin(), lookups.passiveLogics.end(), logic_id) ==
            lookups.passiveLogics.end())
            return 0.0;
        for (const LogicTotal& known : lookups.passive)
            if (known.logic == logic_id && known.track == track) return known.total;
    }
    double total = 0.0;
    for (size_t i = 0; i < unit.cardCounts.items.size(); ++i) {
        const int copies = unit.cardCounts.items[i].second;
        if (lookups.active) {
            const CardView& view = lookups.cards[i];
            if (view.card->empty() || !view.stats) continue;
            // The card's steps are its logic entries in order, read when the duel opened:
            // the first one of the logic gives its track.
            for (const CardStep& step : view.steps) {
                // Only the first entry of the logic counts: a card that lists the same logic twice
                // contributes once, hence the break.
                if (step.name != logic_id) continue;
                total += _track_at(*step.values, track, copies);
                break;
            }
            continue;
        }
        const Dict& card = _catalog->card(unit.cardCounts.items[i].first);
        if (card.empty() || dict::get_string(card, "mode") != "stats") continue;
        if (CardDB::has_logic(card, logic_id))
            total += CardDB::logic_amount(card, logic_id, copies, track);
    }
    if (lookups.active)
        lookups.passive.push_back({std::string(logic_id), std::string(track), total});
    return total;
}

// Stores the total in a plain array beside the search list of _passive_logic_total. The bit in
// totalsKnown says that the slot is filled, which a value of 0 alone could not show. Outside a
// duel nothing is stored.
double CombatService::_resolve_passive_total(const Combatant& unit, PassiveTotal total) const {
    DuelLookups& lookups = unit.lookups;
    const auto index = static_cast<size_t>(total);
    const double value =
        _passive_logic_total(unit, duel_keys::total_logic(total), duel_keys::total_track(total));
    if (lookups.active) {
        lookups.totals[index] = value;
        lookups.totalsKnown |= 1u << index;
    }
    return value;
}

// The in-duel twin of _apply_card_logics: the amounts were worked out when the duel opened, so
// only the shard bonus is added here. A change to how an amount is built must be made in both, or
// a card would act differently inside and outside a duel.
void CombatService::_apply_card_steps(Combatant& source, Combatant& target, const CardView& view,
                                      double elapsed) {
    for (const CardStep& step : view.steps) {
        double amount = step.amount;
        if (step.lichBonus && _batch->has(source)) amount += _batch->shard(source, "damage", 0.0);
        if (GameConfig::CARD_DEBUG_LOGS)
            _card_debug_log(source, "LOGIC " + step.name, view.key, amount);
        _apply_logic(source, target, step.logic, step.name, amount, *step.values, elapsed, view.key,
                     view.copies);
    }
}

// Reads the effects straight from the definition, for fighters without open lookups. Copies are
// counted under the definition's own id, as in _open_lookups, so that both ways scale alike.
void CombatService::_apply_card_logics(Combatant& source, Combatant& target, const Dict& card,
                                       double elapsed) {
    const std::string key = dict::get_string(card, "id");
    const int copies = get_copies(source, key);
    for (const Dict& entry : dict::get_array(card, "logics")) {
        const std::string logic = dict::get_string(entry, "logic");
        const Dict& values = dict::get_object(entry, "values");
        double amount = _track_value(values, "value", copies);
        if (key == "bone_chill" && logic == "damage" && source.gladiatorId == "lich" &&
            _batch->has(source))
            amount += _batch->shard(source, "damage", 0.0);
        if (GameConfig::CARD_DEBUG_LOGS) _card_debug_log(source, "LOGIC " + logic, key, amount);
        _apply_logic(source, target, logic, amount, values, elapsed, key, copies);
    }
}

// For callers that hold only the logic's name. The name is turned into its kind once and passed
// on, as some cases below still need the text.
void CombatService::_apply_logic(Combatant& source, Combatant& target, std::string_view logic,
                                 double amount, const Dict& values, double elapsed,
                                 std::string_view key, int tier) {
    _apply_logic(source, target, duel_keys::logic_of(logic), logic, amount, values, elapsed, key,
                 tier);
}

// Applies one logic entry. The amount is the entry's main value, already scaled by the caller;
// other tracks are read from the values at the given tier, and a case that reads only tracks
// ignores the amount. The key is the name under which damage and other effects are booked, and it
// is a view, so anything that outlives the call must copy it.
void CombatService::_apply_logic(Combatant& source, Combatant& target, CardLogic kind,
                                 std::string_view logic, double amount, const Dict& values,
                                 double elapsed, std::string_view key, int tier) {
    const auto track = [&](std::string_view name) { return _track_at(values, name, tier); };
    // Books what _apply_damage returns, not what was asked for, so the statistics follow the
    // damage dealt.
    const auto full_pipeline = [&](double value) {
        const double dealt = _apply_damage(target, value, true);
        _record_damage(source, target, key, dealt);
    };
    // A function rather than a value, so that the "minimum" track and the source's state are read
    // only by the cases that need them, at the moment they run.
    const auto missing = [&]() { return _from_missing(source, amount, track("minimum")); };

    using L = CardLogic;
    switch (kind) {
        case L::BatchUltimate: {
            _batch->cast(*this, source, target, elapsed);
            break;
        }
        // The two kinds share one handler, which gets the logic's text so that it can tell them
        // apart.
        case L::ViperPoisonAttack:
        case L::ViperStrike: {
            _viper->apply(*this, source, target, logic, values, elapsed, key, tier);
            break;
        }
        case L::Poison: {
            _apply_poison(source, target, amount, elapsed, key);
            break;
        }
        case L::Frost: {
            _apply_frost(source, target, amount, elapsed, key);
            break;
        }
        case L::Shield: {
            _apply_shield(source, target, amount, elapsed, key);
            break;
        }
        case L::Vulnerability: {
            _apply_vulnerability(source, target, amount, key);
            break;
        }
        case L::Fury: {
            _apply_fury(source, amount, &target, key);
            break;
        }
        case L::Chaos: {
            _add_chaos(source, target, amount, key);
            break;
        }
        case L::Heal: {
            // This is the one healing case that rounds its amount first; the others pass their
            // fraction on.
            _heal(source, num::round_half_away(amount), target, elapsed, key);
            break;
        }
        case L::Mana: {
            _gain_mana(source, amount);
            break;
        }
        case L::AttackSpeed: {
            // Added for good: nothing in this switch sets an end time for it, and each firing adds
            // again. The same holds for the critical chance and evasion below.
            source.bonusAttackSpeedPct += amount;
            break;
        }
        case L::CritChance: {
            source.bonusCritChance += amount;
            break;
        }
        case L::Evasion: {
            source.bonusEvasion += amount;
            break;
        }
        case L::Stun:
        case L::Silence:
        case L::Disarm: {
            _apply_control(target, logic, amount, elapsed);
            break;
        }
        case L::MaxHpDamage: {
            // Scales with the attacker's maximum health, unlike PercentHpDamage, which takes the
            // victim's. A source with 2000 maximum health and an amount of 5 asks for 100 damage.
            full_pipeline(source.maxHp * amount / 100.0);
            break;
        }
        case L::PoisonFromMissing: {
            _apply_poison(source, target, missing(), elapsed, key);
            break;
        }
        case L::FrostFromMissing: {
            _apply_frost(source, target, missing(), elapsed, key);
            break;
        }
        case L::ShieldFromMissing: {
            _apply_shield(source, target, missing(), elapsed, key);
            break;
        }
        case L::VulnerabilityFromMissing: {
            _apply_vulnerability(source, target, missing(), key);
            break;
        }
        case L::FuryFromMissing: {
            _apply_fury(source, missing(), &target, key);
            break;
        }
        case L::ChaosFromMissing: {
            _add_chaos(source, target, missing(), key);
            break;
        }
        case L::HealFromMissing: {
            _heal(source, missing(), target, elapsed, key);
            break;
        }
        case L::Damage: {
            full_pipeline(amount);
            break;
        }
        case L::Dot: {
            _add_hero_dot(source, target, track("damage"), track("interval"), track("duration"),
                          key, elapsed);
            break;
        }
        case L::MultiHit: {
            // At least one hit lands even if the count is 0. Each hit goes through the damage
            // pipeline and is booked separately, so effects that answer single hits see all of
            // them.
            const int hits = std::max(1, num::to_int(track("count")));
            const double damage = track("damage");
            for (int i = 0; i < hits; ++i) full_pipeline(damage);
            break;
        }
        case L::PercentHpDamage: {
            full_pipeline(target.maxHp * track("pct") / 100.0);
            break;
        }
        case L::DamageFromFury: {
            // The percentage applies to the stacks, not to the base: base 50, 40 stacks and 150
            // percent give 50 + 60 = 110. This case and the similar ones below only read the
            // stacks or shield and do not spend them themselves.
            full_pipeline(track("base") + source.furyStacks * track("pct") / 100.0);
            break;
        }
        case L::DamageFromShield: {
            full_pipeline(track("base") + source.shield * track("pct") / 100.0);
            break;
        }
        case L::DamageFromVulnerability: {
            full_pipeline(track("base") + target.vulnerability * track("pct") / 100.0);
            break;
        }
        case L::DamageFromFrost: {
            full_pipeline(track("base") + target.frostStacks * track("pct") / 100.0);
            break;
        }
        case L::DamageFromMaxHp: {
            full_pipeline(track("base") + source.maxHp * track("pct") / 100.0);
            break;
        }
        case L::DamageFromMissingHp: {
            // The floor of 0 keeps health above the maximum from lowering the base damage.
            full_pipeline(track("base") +
                          std::max(0.0, source.maxHp - source.hp) * track("pct") / 100.0);
            break;
        }
        case L::MaxHpGain: {
            // The percentage is taken from the maximum before the gain, and current health rises
            // by the same amount. With 400 of 1000 health, flat 100 and 10 percent, the gain is
            // 200, which leaves 600 of 1200. Computing it after the increase would count the gain
            // twice.
            const double gain = track("flat") + source.maxHp * track("pct") / 100.0;
            source.maxHp += gain;
            source.hp = std::min(source.maxHp, source.hp + gain);
            break;
        }
        case L::AttackSpeedAttacks: {
            // Overwrites any attack-speed window still running, including one from Overpower,
            // which uses the same three fields. The window carries both a number of attacks and an
            // end time 8 seconds ahead.
            source.ultimateAttackSpeedPct = track("pct");
            source.ultimateAttacksLeft = num::to_int(track("count"));
            source.ultActiveUntil = elapsed + 8.0;
            break;
        }
        case L::Slow: {
            const double pct = track("pct");
            // A weaker slow does not replace a stronger one still running, but it can prolong it.
            // With 30 percent running until 10, a 20 percent slow of 4 seconds cast at 8 leaves 30
            // percent and moves the end to 12. Once the old slow has expired, the new percentage
            // is taken whatever its size. The test must precede the update of slowUntil, or it
            // would compare with the new end.
            if (pct > target.slowPct || elapsed >= target.slowUntil) target.slowPct = pct;
            target.slowUntil = std::max(target.slowUntil, elapsed + track("duration"));
            break;
        }
        case L::ManaRegenDebuff: {
            // Here the latest percentage wins even if it is weaker, while the end time can only
            // move later.
            target.manaRegenDebuffPct = track("pct");
            target.manaRegenDebuffUntil =
                std::max(target.manaRegenDebuffUntil, elapsed + track("duration"));
            break;
        }
        case L::VulnerabilityFromMaxHp: {
            _apply_vulnerability(source, target, source.maxHp * track("pct") / 100.0, key);
            break;
        }
        case L::HealFromMaxHp: {
            _heal(source, source.maxHp * track("pct") / 100.0, target, elapsed, key);
            break;
        }
        case L::DamageReduction: {
            // Both values are replaced, so a later, shorter or weaker reduction cuts an earlier
            // one.
            source.damageReducePct = track("pct");
            source.damageReduceUntil = elapsed + track("duration");
            break;
        }
        case L::Rot: {
            // The lower bound keeps a missing or zero interval from making the ticks follow
            // without any gap.
            source.rotInterval = std::max(0.05, track("interval"));
            source.rotPct = track("pct") + _selected_talent_track(source, "rot_bonus", "pct");
            source.rotUntil =
                elapsed + std::max(0.0, track("duration") + _selected_talent_track(
                                                                source, "rot_bonus", "duration"));
            // The first tick is due at once rather than after one interval.
            source.rotNextAt = elapsed;
            // Copied into an owned string, because the ticks need the key after this call has
            // returned.
            source.rotKey = std::string(key);
            break;
        }
        case L::Wrath: {
            _classic->cast_wrath(*this, source, target, elapsed, key, 0.0, false);
            break;
        }
        case L::NasalGoo: {
            _classic->cast_goo(*this, source, target, elapsed, true);
            break;
        }
        case L::Shadowraze: {
            _classic->cast_raze(*this, source, target, key);
            break;
        }
        case L::Overpower: {
            // The sum of count and talent bonus is cut to a whole number as one: 3 plus 1.5 gives
            // 4 hits. The floor of 1 is applied two lines further down.
            const int hits = num::to_int(whole_part(
                track("count") + _selected_talent_track(source, "overpower_count", "count")));
            source.ultimateAttackSpeedPct = track("attack_speed");
            source.ultimateAttacksLeft = std::max(1, hits);
            source.ultActiveUntil = elapsed + 12.0;
            source.ursaKeepVulnerability = true;
            // Ultimate power scales only this bonus, not the attack speed or the number of hits:
            // 40 bonus damage at 25 percent power becomes 50.
            source.ursaBonusDamage =
                track("bonus_damage") * (1.0 + source.ultimatePowerPercent / 100.0);
            const double injury = _selected_talent_track(source, "overpower_injury", "pct");
            // The injury is measured by the caster's maximum health, though it is laid on the
            // target.
            if (injury > 0.0)
                _apply_vulnerability(source, target, source.maxHp * injury / 100.0, key);
            const double guard = _selected_talent_track(source, "overpower_guard", "pct");
            const double guard_time = _selected_talent_track(source, "overpower_guard", "duration");
            // Both talent numbers must be above 0. Otherwise a reduction already running is left
            // as it is instead of being overwritten with nothing.
            if (guard > 0.0 && guard_time > 0.0) {
                source.damageReducePct = guard;
                source.damageReduceUntil = elapsed + guard_time;
            }
            break;
        }
        case L::TempAttack: {
            _add_temp_attack(source, amount, track("duration"), track("cap"), elapsed);
            break;
        }
        case L::AttackPctStacks: {
            // The helper receives the stack table and the stat it feeds. This case and the next
            // differ only in that pair, so the two must be kept matched.
            _add_capped_stack(source, source.adStackCounts, source.attackDamagePct, key, amount,
                              track("max_stack"));
            break;
        }
        case L::AttackSpeedStacks: {
            _add_capped_stack(source, source.asStackCounts, source.bonusAttackSpeedPct, key, amount,
                              track("max_stack"));
            break;
        }
        case L::ExtraAttack: {
            // Only asks for a swing by raising a flag; no attack happens here. During a bonus
            // swing the request is ignored, so extra attacks cannot chain.
            if (!_bonus_swing) source.bonusSwing = true;
            break;
        }
        case L::CounterAttack: {
            // A bonus swing never provokes a counter; otherwise two fighters with this logic could
            // answer each other without end. Both must also still have health.
            if (_bonus_swing || !source.has_health() || !target.has_health()) return;
            if (elapsed < source.counterReadyAt) return;
            // The cooldown starts before the swing, so anything the swing sets off already finds
            // the counter used.
            source.counterReadyAt = elapsed + track("cooldown");
            const bool triggering = source._triggering;
            // A counter usually runs inside the fighter's own trigger, where
            // _trigger_ability_cards would return at once. Lowering the flag lets this swing fire
            // cards of its own, and the saved value is put back afterwards so that the outer
            // trigger stays guarded.
            source._triggering = false;
            // The flag belongs to the service, not to one fighter, so it holds back counters and
            // extra attacks of both sides during the swing.
            _bonus_swing = true;
            _attack(source, target, elapsed);
            _bonus_swing = false;
            source._triggering = triggering;
            break;
        }
        // Such entries are skipped silently: no effect, no error and no log line from here.
        case L::Other:
        case L::Count_:
            break;
    }
}

void CombatService::_trigger_ability_cards(Combatant& source, Combatant& target,
                                           std::string_view event, double elapsed) {
    _trigger_ability_cards(source, target, duel_keys::event_of(event), event, elapsed);
}

// Runs the cards answering the event in held order, then the hero abilities. While _triggering is
// set, further events of the same fighter are dropped, which stops an effect from firing itself
// again. _emit_card_event is the way to raise an event from within an effect. Random numbers are
// drawn in card order, so a reordering changes all later rolls.
void CombatService::_trigger_ability_cards(Combatant& source, Combatant& target, DuelEvent event,
                                           std::string_view name, double elapsed) {
    if (source._triggering) return;
    // Within a duel, an event that no card, no hero ability and not the batch module of the
    // fighter answers changes nothing.
    static_assert(static_cast<unsigned>(DuelEvent::Count_) <= 32);
    DuelLookups& lookups = source.lookups;
    if (lookups.active && !(lookups.batchHooks & CombatHooks::Event) &&
        !(((lookups.cardEvents | lookups.heroEvents) >> static_cast<unsigned>(event)) & 1u))
        return;
    source._triggering = true;
    // Within a duel, an event no card fires on has no card to look at.
    const bool some_card =
        !lookups.active || ((lookups.cardEvents >> static_cast<unsigned>(event)) & 1u) != 0;
    if (lookups.active) {
        if (some_card) {
            // Sorted by event on the first event that a card answers, with the held order kept
            // inside each list; fighters whose cards never fire do not pay for it.
            if (!lookups.eventCardsListed) {
                for (size_t i = 0; i < lookups.cards.size(); ++i) {
                    const CardView& view = lookups.cards[i];
                    if (!view.card->empty() && view.triggered)
                        lookups.eventCards[static_cast<size_t>(view.event)].push_back(i);
                }
                lookups.eventCardsListed = true;
            }
            // The list stays as it is for the duel; a card effect never adds cards.
            for (const size_t i : lookups.eventCards[static_cast<size_t>(event)]) {
                const CardView& view = lookups.cards[i];
                // Triggers without an event kind of their own share the Other list, so there the
                // text must decide. For the remaining kinds the list alone is enough.
                if (event == DuelEvent::Other && view.trigger != name) continue;
                // A chance of 1 or more fires without drawing a number. At 0.25 the card fires
                // when the draw is at most 0.25. An extra draw here would shift the rolls that
                // follow.
                if (view.chance < 1.0 && _rng.next_number() > view.chance) continue;
                if (GameConfig::CARD_DEBUG_LOGS)
                    _card_debug_log(source, "TRIGGER " + std::string(name),
                                    source.cardCounts.items[i].first);
                _apply_card_steps(source, target, view, elapsed);
            }
        }
        _trigger_hero_abilities(source, target, event, name, elapsed);
        source._triggering = false;
        return;
    }
    // By index: a card effect never adds cards, but the list must not be held across calls
    // that may change the fighter.
    for (size_t i = 0; i < source.cardCounts.items.size(); ++i) {
        // The id is copied, since the card's effects may change the fighter while it is still in
        // use.
        const std::string card_id = source.cardCounts.items[i].first;
        const int copies = source.cardCounts.items[i].second;
        const Dict& card = _catalog->card(card_id);
        // A missing mode counts as "trigger", in agreement with _read_card_facts.
        if (card.empty() || dict::get_string(card, "mode", "trigger") != "trigger") continue;
        if (dict::get_string(card, "trigger") != name) continue;
        double chance = dict::get_float(card, "chance", 1.0);
        const Dict& tiers = dict::get_array(card, "chanceTiers");
        if (!tiers.empty()) {
            const int size = static_cast<int>(tiers.size());
            chance = dict::as_float(tiers[static_cast<size_t>(std::clamp(copies, 1, size) - 1)]);
        }
        if (chance < 1.0 && _rng.next_number() > chance) continue;
        if (GameConfig::CARD_DEBUG_LOGS)
            _card_debug_log(source, "TRIGGER " + std::string(name), card_id);
        _apply_card_logics(source, target, card, elapsed);
    }
    _trigger_hero_abilities(source, target, event, name, elapsed);
    source._triggering = false;
}

void CombatService::_emit_card_event(Combatant& source, Combatant& target, std::string_view event,
                                     double elapsed) {
    _emit_card_event(source, target, duel_keys::event_of(event), event, elapsed);
}

// Raises an event even from inside a running trigger of the same fighter, by lowering _triggering
// for the call. A flag per event takes over the protection: event B raised while A is handled goes
// through, but A raised again inside A is dropped. Without that flag two effects could call each
// other endlessly.
void CombatService::_emit_card_event(Combatant& source, Combatant& target, DuelEvent event,
                                     std::string_view name, double elapsed) {
    // Within a duel, an event that no card, no hero ability and not the batch module of the
    // fighter answers changes nothing.
    const DuelLookups& lookups = source.lookups;
    if (lookups.active && !(lookups.batchHooks & CombatHooks::Event) &&
        !(((lookups.cardEvents | lookups.heroEvents) >> static_cast<unsigned>(event)) & 1u))
        return;
    if (source.event_flag(event, name)) return;
    source.set_event_flag(event, name, true);
    const bool triggering = source._triggering;
    source._triggering = false;
    _trigger_ability_cards(source, target, event, name, elapsed);
    // Needed because _trigger_ability_cards leaves the flag false when it ends, which would
    // unguard an outer trigger still at work.
    source._triggering = triggering;
    source.set_event_flag(event, name, false);
}

// Fires the periodic cards on whole seconds. The next due second counts from the second of firing,
// not from the one missed: a card that runs every 3 seconds, due at 3 but first reached at second
// 4, fires once and is due again at 7. Missed firings are not made up.
void CombatService::_tick_ability_cards(Combatant& source, Combatant& target, double elapsed) {
    const int second = num::to_int(elapsed);
    if (source.lookups.active) {
        DuelLookups& lookups = source.lookups;
        for (const size_t i : lookups.periodic) {
            CardView& view = lookups.cards[i];
            if (second < view.due) continue;
            view.due = second + view.every;
            _card_debug_log(source, "PERIODIC", source.cardCounts.items[i].first);
            _apply_card_steps(source, target, view, elapsed);
        }
        // Finds the earliest due second anew after the walk, as any card may have moved its own:
        // dues of 6 and 5 leave 5. _tick_card_effects relies on this number to skip the call, so a
        // stale higher value would delay cards.
        for (size_t n = 0; n < lookups.periodic.size(); ++n) {
            const int due = lookups.cards[lookups.periodic[n]].due;
            lookups.periodicDue = n == 0 ? due : std::min(lookups.periodicDue, due);
        }
        return;
    }
    for (size_t i = 0; i < source.cardCounts.items.size(); ++i) {
        const std::string card_id = source.cardCounts.items[i].first;
        const Dict& card = _catalog->card(card_id);
        if (card.empty() || dict::get_string(card, "mode", "trigger") != "trigger") continue;
        if (dict::get_string(card, "trigger") != "periodic") continue;
        const double interval = dict::get_float(card, "interval");
        if (interval <= 0.0) continue;
        const int every = std::max(1, num::round_to_int(interval));
        // The due second lives with the fighter, under the card's id, so it lasts between ticks.
        // The reference is written before the effects run and not used after them.
        int& due = source.abilityNextSecond.at(card_id, every);
        if (second < due) continue;
        due = second + every;
        _card_debug_log(source, "PERIODIC", card_id);
        _apply_card_logics(source, target, card, elapsed);
    }
}

void CombatService::_tick_card_effects(Combatant& caster, Combatant& target, double elapsed) {
    // Within a duel a fighter without timed cards or abilities has nothing to tick.
    const DuelLookups& lookups = caster.lookups;
    // None fires before the earliest due second.
    if (!lookups.active ||
        (!lookups.periodic.empty() && num::to_int(elapsed) >= lookups.periodicDue))
        _tick_ability_cards(caster, target, elapsed);
    if (!lookups.active || lookups.passivePeriodic || !lookups.periodicTalents.empty())
        _tick_hero_abilities(caster, target, elapsed);
    // The list is read from the caster, not from the fighter who suffers the damage.
    if (!caster.heroDots.empty()) _tick_hero_dots(caster, target, elapsed);
}

// Note the order of the parameters: the poisoned fighter comes first. One tick deals damage for
// each poison record, lets the poison reactions run, then decays the stacks and sets the next
// time.
void CombatService::_tick_poison(Combatant& target, Combatant& source, double elapsed) {
    if (target.poisonStacks <= 0.0) return;
    const double tick = target.poisonTickSeconds;
    // An empty time means that the timer has not started. The first call with stacks only starts
    // it, so damage begins one full tick later.
    if (!target.nextPoisonTickAt) {
        target.nextPoisonTickAt = elapsed + tick;
        return;
    }
    if (elapsed < *target.nextPoisonTickAt) return;
    // Held between 0 and 100 percent: a total of 150 blocks the damage fully instead of turning it
    // into healing, and a negative total does not add damage.
    const double reduction =
        std::clamp(_passive_total(target, PassiveTotal::PoisonReduction), 0.0, 100.0) / 100.0;
    const double before = target.hp;
    // By index: a poison reaction may poison again and add a record while this walks.
    for (size_t i = 0; i < target.poisonSourcesOrder.size() && target.has_health(); ++i) {
        // Copied before the damage is applied, because reactions may extend the list and move its
        // records.
        const double stacks = target.poisonSourcesOrder[i].stacks;
        if (stacks <= 0.0) continue;
        const double dealt = _apply_direct_damage(target, stacks * (1.0 - reduction), true);
        _record_damage(source, target, StatKey::Poison, dealt);
    }
    // Measures the net loss over the whole walk, so health regained by reactions in between lowers
    // it, down to 0 at the least.
    const double dealt = std::max(0.0, before - target.hp);
    if (dealt > 0.0 && (!_classic_standard || !ClassicHeroMechanics::hits_inert(source)))
        _classic->on_poison_damage(*this, source, target, dealt, elapsed);
    // Taken after the reaction above, which may add poison. An earlier reading would distort the
    // removed amount reported below.
    const double total_before = target.poisonStacks;
    // Rounds the share up and takes one stack more, so small piles also run out. At a rate of 0.1,
    // for example, 25 stacks lose 3 + 1 and leave 21; the result never goes below 0.
    const auto decay = [](double stacks) {
        return std::max(0.0, stacks - (std::ceil(stacks * GameConfig::DECAY_RATE) + 1.0));
    };
    if (dealt > 0.0) {
        double total = 0.0;
        // Each record pays the extra stack itself, so split poison fades faster. At a rate of 0.1,
        // two records of 10 drop to 8 each, 16 together, while one record of 20 would keep 17.
        // Records added by reactions during this tick decay as well.
        for (auto& record : target.poisonSourcesOrder) {
            record.stacks = decay(record.stacks);
            total += record.stacks;
        }
        target.poisonStacks = total;
    } else {
        target.poisonStacks = decay(target.poisonStacks);
    }
    _batch->note_removed(target, "poisonStacks", total_before - target.poisonStacks);
    // Counted from now, so a late call does not lead to a burst of ticks to catch up.
    target.nextPoisonTickAt = elapsed + tick;
}

// A ward without health does not attack. The interval is at least 0.2 seconds, which limits it to
// five attacks per second, and a late call yields one attack, not several. The next time is set
// before the damage, and the damage dealt is booked to the ward's owner under "ward".
void CombatService::_tick_ward(Combatant& source, Combatant& target, double elapsed) {
    if (source.wardHp <= 0.0) return;
    const double interval = std::max(0.2, source.wardInterval);
    if (elapsed < source.wardNextAttackAt) return;
    source.wardNextAttackAt = elapsed + interval;
    const double dealt = _apply_damage(target, source.wardAttack, false);
    _record_damage(source, target, "ward", dealt);
    _card_debug_log(source, "WARD_ATTACK", "ward", dealt);
}
