#pragma once
// ClassicHeroMechanics: the rules of the classic roster heroes that no generic logic can
// express — butcher's rot, flesh heap and shard pulse; zuus's arcs, wrath, storm stacks and
// nimbus; nevermore's souls, razes and requiem; ursa's fury swipes and tempo; spinyback's
// warpath, goo and quill sprays. Each mechanic reads its numbers from the fighter's own hero
// data (passive and ultimate at the ability tier, selected talents at tier I, the shard at
// its level) and stays inert when they are missing, so every fighter passes through every
// hook. No state of its own: a duel's working values live in the two combatants (`ext`),
// the nesting of quill sprays in the simulator's `_quill_depth`. The simulator uses the one
// process-wide instance (`standard`) unless told otherwise.

#include <cmath>
#include <string_view>

#include "services/classic_hero_hooks.h"
#include "services/combat_service.h"
#include "services/combatant.h"

class ClassicHeroMechanics : public ClassicHeroHooks {
  public:
    // Bounds that keep pathological data from running away.
    static constexpr int MAX_ARCS_PER_TICK = 12;
    static constexpr int MAX_SPRAYS_PER_HIT = 8;
    static constexpr int MAX_QUILL_DEPTH = 4;
    // Every quill shot one outermost hit may set off, however the chain fans out.
    static constexpr int MAX_QUILL_SHOTS_PER_CHAIN = 256;

    void open_spiny(CombatService& service, Combatant& unit, Combatant& foe) override;
    void tick_character_ultimate(CombatService& service, Combatant& source, Combatant& target,
                                 double elapsed) override;
    double spiny_warpath_bonus(CombatService& service, Combatant& unit, double elapsed) override;
    double soul_attack_bonus(CombatService& service, Combatant& unit) override;
    double spiny_warpath_as(CombatService& service, const Combatant& unit, double elapsed) override;
    double spiny_slow_pct(CombatService& service, const Combatant& unit, double elapsed) override;
    void cast_arc(CombatService& service, Combatant& attacker, Combatant& defender, double elapsed,
                  double fraction) override;
    void apply_fury_swipes(CombatService& service, Combatant& attacker,
                           Combatant& defender) override;
    void after_fiend_attack(CombatService& service, Combatant& attacker,
                            Combatant& defender) override;
    void note_zuus_mana(CombatService& service, Combatant& unit, double amount) override;
    double mitigate_flesh_heap(CombatService& service, Combatant& target, double amount) override;
    void note_quill(CombatService& service, Combatant& target, double dealt) override;
    void on_poison_damage(CombatService& service, Combatant& source, Combatant& target,
                          double dealt, double elapsed) override;
    void cast_wrath(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                    std::string_view key, double stun, bool announce) override;
    void cast_goo(CombatService& service, Combatant& source, Combatant& target, double elapsed,
                  bool from_ultimate) override;
    void cast_raze(CombatService& service, Combatant& source, Combatant& target,
                   std::string_view key) override;

    // The pieces of the per-tick ticker, in its order.
    void tick_ursa(CombatService& service, Combatant& caster, Combatant& target);
    void tick_rot(CombatService& service, Combatant& caster, Combatant& target, double elapsed);
    void tick_butcher_shard(CombatService& service, Combatant& caster, Combatant& target,
                            double elapsed);
    void tick_zuus(CombatService& service, Combatant& caster, Combatant& target, double elapsed);
    void tick_requiem(CombatService& service, Combatant& caster, Combatant& target, double elapsed);

    static double zuus_power(const Combatant& unit);
    double wrath_damage(CombatService& service, const Combatant& caster);
    // Warpath stacks still running; drops the expired ones.
    static int spiny_warpath_count(Combatant& unit, double elapsed);
    void spiny_add_warpath(Combatant& unit, double elapsed);
    void release_quill(CombatService& service, Combatant& source, Combatant* target,
                       double elapsed);

    // Whether tick_character_ultimate would change nothing on this tick: the duel asks it
    // before calling the standard module, on every tick for each fighter, with the fighter's
    // tick values (CombatService::_tick_values).
    static bool tick_idle(const Combatant& source, double elapsed, const TickValues& values) {
        if (source.ultimateAttackSpeedPct > 0.0 && elapsed >= source.ultActiveUntil) return false;
        if (!source.fields.spinySlows.empty() || !(source.rotPct <= 0.0)) return false;
        // Without the tempo talent the ticker sets the tempo bonus to +0.
        if (!(source.ursaTempoPct == 0.0 && !std::signbit(source.ursaTempoPct))) return false;
        return values.classicTimersIdle;
    }

    // Whether the per-hit hooks (the warpath bonus, fury swipes, the fiend's attack count,
    // flesh heap, quills and poison damage) change nothing for this fighter in this duel: its
    // passive names none of the logics they read and its selected talents none of theirs.
    // Known once per duel; never outside one.
    static bool hits_inert(const Combatant& unit) {
        const int known = unit.lookups.classicHitsInert;
        return known >= 0 ? known != 0 : resolve_hits_inert(unit);
    }
    static bool resolve_hits_inert(const Combatant& unit);
    // The hero values the per-hit hooks read, known once per duel (afresh outside one).
    static const ClassicHitValues& hit_values(const CombatService& service,
                                              const Combatant& unit);

    static ClassicHeroMechanics& standard();
};
