#pragma once
// CombatService: the duel simulator. Computes one duel between two fighters whole, tick by
// tick at 20 ticks a second for at most COMBAT_MAX_SECONDS, and returns its result with the
// cadence snapshots and the playback timeline. One instance serves every duel of a match, one
// after another, and owns the match's duel generator: every roll of every duel draws from it,
// so the order of draws below is part of the rules. No wall clock, no other randomness.
//
// The operations with a leading underscore are the simulator's building blocks: the duel
// loop, the card-logic interpreter and the hero mechanics modules (through CombatHooks and
// ClassicHeroHooks) all change fighters only through them. They are re-entrant: a hit may
// deal damage back, a booking may heal, every stack raises events that fire further cards;
// the per-fighter flags `_triggering` and "_evt_" and the member `_bonus_swing` stop runaway
// recursion.
//
// Owned by the match engine for the whole match. Catalog and hooks are borrowed.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dict.h"
#include "core/number_text.h"
#include "core/rng.h"
#include "services/combatant.h"
#include "services/duel_record.h"

class CombatCatalog;
class CombatHooks;
class ClassicHeroHooks;

class CombatService {
  public:
    explicit CombatService(int64_t seed, const CombatCatalog* catalog = nullptr);

    // Seams to the catalogues and the mechanics modules. The game's catalogues, the batch
    // heroes' module, viper's module and the classic heroes' mechanics are wired from the
    // start; tests put their own in, and nullptr restores the default of each seam.
    void set_catalog(const CombatCatalog* catalog);
    void set_batch_hooks(CombatHooks* hooks);
    void set_viper_hooks(CombatHooks* hooks);
    void set_classic_hooks(ClassicHeroHooks* hooks);

    // One duel, computed whole: a DuelResult record.
    Dict simulate_duel(int round, const Dict& left_build, const Dict& right_build);
    // The same with the player on the left and a creep on the right: the player wins only by
    // bringing the creep to 0 health.
    Dict simulate_creep_duel(int round, const Dict& player_build, const Dict& creep_build);
    // The same two, typed: the records above are these, built whole.
    DuelRecord simulate_duel_record(int round, const Dict& left_build, const Dict& right_build);
    DuelRecord simulate_creep_duel_record(int round, const Dict& player_build,
                                          const Dict& creep_build);
    // Whether the typed records keep what a shown playback needs (the default) or only what
    // a playback nobody watches reads: each state's time, health and damage dealt, the
    // fighters' ids, the attack times. Every roll and result is the same either way; only
    // the presentation is left unbuilt, and such a record says so (DuelRecord::bare).
    void set_presentation_kept(bool kept) { _keep_presentation = kept; }

    // --- fighter state -------------------------------------------------------------------
    void _gain_mana(Combatant& unit, double amount);
    void _apply_control(Combatant& target, std::string_view kind, double duration, double elapsed);
    bool _is_stunned(const Combatant& unit, double elapsed) const;
    bool _is_silenced(const Combatant& unit, double elapsed) const;
    bool _is_disarmed(const Combatant& unit, double elapsed) const;
    bool _can_cast(const Combatant& unit, double elapsed) const;
    bool _can_attack(const Combatant& unit, double elapsed) const;
    double _from_missing(const Combatant& source, double pct, double minimum) const;
    void _apply_opening_debuffs(Combatant& owner, Combatant& foe);
    double _effective_attack_speed(const Combatant& unit, double elapsed = 0.0);
    double _attack_interval(const Combatant& unit, double elapsed);
    double _effective_mana_regen(const Combatant& unit, double elapsed);
    double _active_temp_attack(Combatant& unit, double elapsed);
    void _add_temp_attack(Combatant& unit, double amount, double duration, double cap,
                          double elapsed);
    void _add_capped_stack(Combatant& unit, KeyedList<int>& counts, double& total,
                           std::string_view key, double amount, double maximum);
    void _try_trance(Combatant& target);
    void _try_soul(Combatant& target);
    void _expire_trance_speed(Combatant& unit, double elapsed);
    void _expire_soul(Combatant& unit, double elapsed);

    // --- damage, healing, stacks ---------------------------------------------------------
    double _apply_damage(Combatant& target, double amount, bool magical = true);
    double _apply_direct_damage(Combatant& target, double amount, bool magical = true);
    // A common hit meets shield and vulnerability; a direct one goes straight to the hit points.
    enum class HitPath { ThroughShield, Direct };
    // Everything after the batch module's mitigation, shared by both paths: magic resistance,
    // flesh heap and ward, the hit points, then trance, soul and quills. Returns what was dealt.
    double _land_hit(Combatant& target, double mitigated, bool magical, HitPath path);
    double _strike(Combatant& target, double amount);
    double _strike_through_shield(Combatant& target, double amount);
    void _heal(Combatant& target, double amount, Combatant& opponent, double elapsed,
               std::string_view key);
    void _apply_poison(Combatant& source, Combatant& target, double stacks, double elapsed,
                       std::string_view key);
    bool _apply_shield(Combatant& source, Combatant& target, double amount, double elapsed,
                       std::string_view key = "shield");
    void _apply_frost(Combatant& source, Combatant& target, double stacks, double elapsed,
                      std::string_view key = "frost");
    void _apply_vulnerability(Combatant& source, Combatant& target, double stacks,
                              std::string_view key = "vulnerability");
    void _apply_fury(Combatant& source, double stacks, Combatant* target,
                     std::string_view key = "fury");
    void _add_chaos(Combatant& source, Combatant& target, double points,
                    std::string_view key = "chaos");
    void _decay_stacks(Combatant& unit);

    // --- tracks, tiers, lookups ----------------------------------------------------------
    static double _track_at(const Dict& values, std::string_view key, int tier);
    static int _ability_tier(const Combatant& unit);
    double _get_style_bonus_value(const Combatant& c, std::string_view style_id,
                                  std::string_view field) const;
    // One of the fixed style bonuses, remembered for the duel (outside one read afresh).
    double _style_bonus(const Combatant& c, StyleBonus bonus) const {
        const DuelLookups& lookups = c.lookups;
        const auto index = static_cast<unsigned>(bonus);
        if ((lookups.styleBonusKnown >> index) & 1u) return lookups.styleBonus[index];
        return _resolve_style_bonus(c, bonus);
    }
    double _resolve_style_bonus(const Combatant& c, StyleBonus bonus) const;
    static double _ability_track(const Dict& ability, std::string_view logic_id,
                                 std::string_view track, int tier);
    // Within a duel a fighter whose selected talents name no logic, or whose ability names
    // none, reads 0 without a search (the mechanics ask on every hit).
    double _selected_talent_track(const Combatant& unit, std::string_view logic_id,
                                  std::string_view track) const {
        if (unit.talentIds.empty() || (unit.lookups.active && unit.lookups.talentLogics.empty()))
            return 0.0;
        return _find_talent_track(unit, logic_id, track);
    }
    // A track of the fighter's own passive (or ultimate) at `tier`, remembered for the duel.
    static double _hero_track(const Combatant& unit, bool ultimate, std::string_view logic_id,
                              std::string_view track, int tier) {
        const DuelLookups& lookups = unit.lookups;
        if (lookups.active && lookups.heroLogicsListed &&
            (ultimate ? lookups.ultimateLogicIds : lookups.passiveLogicIds).empty())
            return 0.0;
        return _find_hero_track(unit, ultimate, logic_id, track, tier);
    }
    double _shard_track(const Combatant& unit, std::string_view shard_id, std::string_view logic_id,
                        std::string_view track) const;
    // The values every tick asks of the fighter, remembered for the duel (outside a duel
    // read afresh).
    const TickValues& _tick_values(const Combatant& unit) const {
        // Known only within a duel.
        if (unit.lookups.tickValuesKnown) return unit.lookups.tickValues;
        return _resolve_tick_values(unit);
    }

    // --- statistics, events, snapshots ---------------------------------------------------
    void _record_damage(Combatant& source, Combatant& target, std::string_view key, double amount,
                        std::string_view kind = "");
    // The same for a key booked on nearly every hit: its rows are found once.
    void _record_damage(Combatant& source, Combatant& target, StatKey key, double amount);
    // Both forms; `known` is StatKey::Count_ for a key of its own.
    void _record_damage(Combatant& source, Combatant& target, std::string_view key, StatKey known,
                        double amount, std::string_view kind);
    void _record_healing(Combatant& target, std::string_view key, double amount);
    // The row booked, nullptr when nothing was (amount not above 0). A new row takes its
    // display data from `like` when that is a row of the same key (its data is the key's).
    StatRow* _record_stat(Combatant& c, StatBlock& block, std::string_view key, double amount,
                          std::string_view kind = "", const StatRow* like = nullptr);
    // The same, the row of a known key kept in the block once booked.
    StatRow* _record_stat(Combatant& c, StatBlock& block, std::string_view key, StatKey known,
                          double amount, std::string_view kind = "",
                          const StatRow* like = nullptr);
    // Books a row's kind of damage (none when `kind` is empty); every change is counted in
    // the block, so its records know when the kinds they keep still hold.
    static void _set_row_kind(StatBlock& block, StatRow& row, std::string_view kind);
    void _record_style_application(Combatant& holder, const Combatant& source,
                                   std::string_view style_id, std::string_view key, double amount);
    // `data` (an object, or nothing) adds keys to the event's record.
    void _emit_visual_event(Combatant& source, const Combatant& target, std::string_view type,
                            double elapsed, Dict data = Dict());
    // Display data of a source key: its name, icon, colour and style.
    struct SourceMeta {
        std::string name, icon, color, styleId;
    };
    SourceMeta _get_source_meta(std::string_view key);
    static std::string _damage_type(std::string_view key, std::string_view style_id);
    std::string _style_source_name(const Combatant& source, std::string_view key) const;
    static Dict _serialize_stats(const StatBlock& block, bool healing);
    static Dict _serialize_style_applications(const Combatant& holder);
    Dict _make_side(const Combatant& c, double elapsed = 0.0);
    Dict _snapshot(int round, double elapsed, const Combatant& left, const Combatant& right);
    // The typed forms of the two above; a captured side leaves its visual events unset.
    SideState _capture_side(const Combatant& c, double elapsed);
    // Its parts: the fighter's constants as they stand, made anew when they changed, and a
    // side with everything a shown playback reads. Apart from the bare side that a duel
    // nobody watches records at every state.
    [[gnu::noinline]] const SideConstants* _side_constants(const Combatant& c);
    [[gnu::noinline]] SideState _capture_shown_side(const Combatant& c, double elapsed,
                                                    const SideConstants* constants);
    // Appends the recorded state of both fighters to `states`.
    void _capture(std::vector<DuelState>& states, int round, double elapsed, const Combatant& left,
                  const Combatant& right);
    void _card_debug_log(const Combatant& source, std::string_view label, std::string_view key,
                         double amount = 0.0) const;

    // --- hero abilities, ultimates, attacks ----------------------------------------------
    // `interval`: the attacker's attack interval at `elapsed` when the caller has it already
    // (negative: worked out here).
    void _attack(Combatant& attacker, Combatant& defender, double elapsed,
                 double override_damage = -1.0, double interval = -1.0);
    // The swing timing of the attacker's basic attacks, remembered for the duel.
    const AttackClipTiming& _attack_clip(const Combatant& attacker) {
        const DuelLookups& lookups = attacker.lookups;
        if (lookups.active && lookups.attackClipKnown) return lookups.attackClip;
        return _resolve_attack_clip(attacker);
    }
    const AttackClipTiming& _resolve_attack_clip(const Combatant& attacker);
    void _try_cast_ultimate(Combatant& caster, Combatant& target, double elapsed);
    void _cast_character_ultimate(Combatant& caster, Combatant& target, double elapsed);
    void _apply_hero_logics(Combatant& source, Combatant& target, const Dict& logics,
                            double elapsed, std::string_view key);
    void _trigger_hero_abilities(Combatant& source, Combatant& target, std::string_view event,
                                 double elapsed);
    void _tick_hero_abilities(Combatant& source, Combatant& target, double elapsed);
    void _add_hero_dot(Combatant& source, Combatant& target, double damage, double interval,
                       double duration, std::string_view key, double elapsed);
    void _tick_hero_dots(Combatant& source, Combatant& target, double elapsed);
    // `values`: the source's _tick_values.
    void _tick_character_ultimate(Combatant& source, Combatant& target, double elapsed,
                                  const TickValues& values);

    // --- card logic interpreter ----------------------------------------------------------
    void _apply_logic(Combatant& source, Combatant& target, std::string_view logic_id,
                      double amount, const Dict& values, double elapsed, std::string_view key,
                      int tier = 1);
    void _apply_card_logics(Combatant& source, Combatant& target, const Dict& card, double elapsed);
    // The same with the logic resolved; `logic` is the id it was resolved from.
    void _apply_logic(Combatant& source, Combatant& target, CardLogic kind, std::string_view logic,
                      double amount, const Dict& values, double elapsed, std::string_view key,
                      int tier);
    // A card's logics as read when the duel opened.
    void _apply_card_steps(Combatant& source, Combatant& target, const CardView& view,
                           double elapsed);
    static double _track_value(const Dict& values, std::string_view track, int copies);
    double _passive_logic_total(const Combatant& unit, std::string_view logic_id,
                                std::string_view track) const;
    // One of the fixed totals, remembered for the duel.
    double _passive_total(const Combatant& unit, PassiveTotal total) const {
        const DuelLookups& lookups = unit.lookups;
        const auto index = static_cast<unsigned>(total);
        // Known only within a duel.
        if ((lookups.totalsKnown >> index) & 1u) return lookups.totals[index];
        return _resolve_passive_total(unit, total);
    }
    void _trigger_ability_cards(Combatant& source, Combatant& target, std::string_view event,
                                double elapsed);
    void _emit_card_event(Combatant& source, Combatant& target, std::string_view event,
                          double elapsed);
    // The two above and _trigger_hero_abilities for an event already resolved; `name` is its
    // text, handed on to the mechanics modules.
    void _trigger_ability_cards(Combatant& source, Combatant& target, DuelEvent event,
                                std::string_view name, double elapsed);
    void _emit_card_event(Combatant& source, Combatant& target, DuelEvent event,
                          std::string_view name, double elapsed);
    void _trigger_hero_abilities(Combatant& source, Combatant& target, DuelEvent event,
                                 std::string_view name, double elapsed);
    void _tick_ability_cards(Combatant& source, Combatant& target, double elapsed);
    void _tick_card_effects(Combatant& caster, Combatant& target, double elapsed);
    void _tick_poison(Combatant& target, Combatant& source, double elapsed);
    void _tick_ward(Combatant& source, Combatant& target, double elapsed);
    static int get_copies(const Combatant& unit, std::string_view card_id);

    // Members the mechanics modules use.
    GameRng _rng;
    bool _bonus_swing = false;
    int _quill_depth = 0;
    int _quill_shots = 0;  // quill shots of the spray chain now running

    const CombatCatalog& catalog() const { return *_catalog; }
    CombatHooks& batch() { return *_batch; }

  private:
    // The per-tick forms of _gain_mana, _effective_attack_speed, _attack_interval and
    // _effective_mana_regen, for the duel loop to take in; `values` are the fighter's
    // _tick_values, which the loop reads once.
    void _gain_mana_in(Combatant& unit, double amount, const TickValues& values);
    double _attack_speed_in(const Combatant& unit, double elapsed, const TickValues& values);
    double _attack_interval_in(const Combatant& unit, double elapsed, const TickValues& values);
    // The attack speed's bonus points with the fury and frost points given.
    double _attack_bonus_in(const Combatant& unit, double elapsed, const TickValues& values,
                            double fury_points, double frost_points);
    // The three steps of an attack interval, each written once: the attack-speed points of
    // fury or frost stacks, the attack rate at a bonus and the interval at a rate.
    static double stack_points(double stacks);
    static double rate_of(double attack_speed, double bonus);
    static double interval_of(double rate, double reduce);
    // The fury and frost points and the interval last worked out for a fighter in the duel
    // loop, with what they were worked out from: they change only when stacks or rates do.
    struct IntervalMemo {
        explicit IntervalMemo(const Combatant& unit);
        double fury, frost, furyPoints, frostPoints;
        double bonus, speed, reduce, interval;
    };
    // The same, reusing what `memo` holds where its inputs are the same bit for bit.
    double _attack_interval_in(const Combatant& unit, double elapsed, const TickValues& values,
                               IntervalMemo& memo);
    double _mana_regen_in(const Combatant& unit, double elapsed);
    double _find_talent_track(const Combatant& unit, std::string_view logic_id,
                              std::string_view track) const;
    static double _find_hero_track(const Combatant& unit, bool ultimate,
                                   std::string_view logic_id, std::string_view track, int tier);
    const TickValues& _resolve_tick_values(const Combatant& unit) const;
    double _resolve_passive_total(const Combatant& unit, PassiveTotal total) const;
    // The steps of a hero ability's logics list of the fighter, read at its first use in the
    // duel; `count` is set to their number. Only within a duel.
    static const HeroStep* _hero_steps(const Combatant& unit, const Dict& logics, size_t& count);
    // The fighter's lookups with its passive's and talents' firing values read. Only within a
    // duel.
    static const DuelLookups& _hero_firings(const Combatant& unit) {
        return unit.lookups.heroFiringsRead ? unit.lookups : _read_hero_firings(unit);
    }
    static const DuelLookups& _read_hero_firings(const Combatant& unit);
    // Resolves a fighter's cards and hero once for the duel that opens.
    void _open_lookups(Combatant& unit) const;
    // What _open_lookups reads from a card definition alone, the same for every fighter that
    // holds the card.
    struct CardStepFacts {
        CardLogic logic = CardLogic::Other;
        std::string name;
        const Dict* values = nullptr;
        const Dict* valueTrack = nullptr;  // its "value" list; none when empty or missing
        bool lichCard = false;  // the bone chill's damage, which the lich's shard adds to
    };
    struct CardFacts {
        bool empty = true, stats = false, triggered = false;
        std::string trigger;
        DuelEvent event = DuelEvent::Other;
        int every = 0;
        double chance = 1.0;
        const Dict* tiers = nullptr;  // its chanceTiers; none when it has none
        std::string key;
        std::vector<CardStepFacts> steps;
        std::vector<std::string_view> logicNames;  // of every logic entry, in order
    };
    static void _read_card_facts(const Dict& card, CardFacts& facts);
    // The facts of a card of the game's catalogue, read once while its records stay as they
    // are (CardDB::revision); null for a card of any other catalogue.
    const CardFacts* _kept_card_facts(const Dict& card) const;
    mutable std::unordered_map<const Dict*, CardFacts> _card_facts;
    mutable unsigned _card_facts_revision = 0;
    const Dict& _hero_of(const Combatant& unit) const;
    // The block's or the fighter's record as it stands, made anew only after a booking; it
    // lives in the block's or the fighter's RecordStore.
    static const SharedStats* _shared_stats(const StatBlock& block, bool healing) {
        const SharedStats* before = block.shared;
        if (block.serialized_fresh && before) return before;
        // Nearly every record follows one of the same rows and kinds (only figures moved):
        // it takes the names and kinds of the one before as they are.
        if (before && block.store && before->kindChanges == block.kindChanges &&
            before->figures.size() == block.rows.size()) [[likely]]
            return _refresh_shared_stats(block, *before, healing);
        return _remake_shared_stats(block, healing);
    }
    static const SharedStyleApplications* _shared_style_applications(const Combatant& holder) {
        return holder.styleApplicationsFresh && holder.styleApplicationsShared
                   ? holder.styleApplicationsShared
                   : _remake_shared_style_applications(holder);
    }
    static const SharedStats* _remake_shared_stats(const StatBlock& block, bool healing);
    // _remake_shared_stats when `before`, the block's last record, has its rows and kinds.
    static const SharedStats* _refresh_shared_stats(const StatBlock& block,
                                                    const SharedStats& before, bool healing);
    static const SharedStyleApplications* _remake_shared_style_applications(
        const Combatant& holder);
    // The fighter's RecordStore, made on first use.
    static RecordStore& _record_store(const Combatant& holder);
    // Hands what the recorded states of `fighter` point into to `record`.
    static void _keep_records(DuelRecord& record, const Combatant& fighter);
    // The tick's regeneration: _heal under "regen", its common case done here.
    void _regenerate(Combatant& target, double amount, Combatant& opponent, double elapsed);
    // Whether _tick_poison has a poison tick to deal (it returns at once otherwise).
    static bool _poison_due(const Combatant& target, double elapsed) {
        if (target.poisonStacks <= 0.0) return false;
        return !target.nextPoisonTickAt || !(elapsed < *target.nextPoisonTickAt);
    }
    // Whether _tick_card_effects has anything to tick: outside a duel always; within one a
    // periodic card at its due second, timed hero abilities or damage over time.
    static bool _card_effects_due(const Combatant& unit, double elapsed) {
        return _card_effects_due(unit, elapsed, _hero_ticks(unit));
    }
    // The same with _hero_ticks(unit) known (it is fixed for the duel).
    static bool _card_effects_due(const Combatant& unit, double elapsed, bool hero_ticks) {
        const DuelLookups& lookups = unit.lookups;
        if (!lookups.active || hero_ticks || !unit.heroDots.empty()) return true;
        if (lookups.periodic.empty()) return false;
        // The whole second of a time not below 0 reaches a due second when the time does.
        return elapsed >= 0.0 ? elapsed >= static_cast<double>(lookups.periodicDue)
                              : num::to_int(elapsed) >= lookups.periodicDue;
    }
    // Whether _tick_hero_abilities has timed abilities to look at: within a duel only a
    // periodic passive or periodic talents.
    static bool _hero_ticks(const Combatant& unit) {
        const DuelLookups& lookups = unit.lookups;
        return !lookups.active || lookups.passivePeriodic || !lookups.periodicTalents.empty();
    }
    // A percent chance: one draw when chance > 0, success when draw x 100 < chance. Here,
    // as the duel loop and every hit ask it.
    bool _roll_percent(double chance) {
        if (chance <= 0.0) return false;
        return _rng.next_number() * 100.0 < chance;
    }
    void _mark_dirty() { _presentation_dirty = true; }

    const CombatCatalog* _catalog;
    CombatHooks* _batch;
    CombatHooks* _viper;
    ClassicHeroHooks* _classic;
    // Whether the viper, classic and batch seams hold the standard modules, whose first
    // checks the per-tick calls make here before calling them.
    bool _viper_standard = true;
    bool _classic_standard = true;
    bool _batch_standard = true;
    bool _presentation_dirty = false;
    bool _keep_presentation = true;
    std::vector<AttackCue> _attack_events;
    size_t _last_attack_count = 0;  // the most cues a duel had so far, room made for as many
};
