#include "services/viper_combat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/viper_logics.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

// Toxin hits are due on sums of the tick length; a due time met within this counts as met.
constexpr double DUE_TOLERANCE = 0.000001;

// Notes a toxin's next hit (while it has any left) and its end in the fighter's earliest
// times. An end that is no number stays noted until the toxin goes: no tick is skipped then.
void note_times(Combatant& source, const ViperToxin& toxin) {
    if (toxin.nextAt <= toxin.until + DUE_TOLERANCE && toxin.nextAt < source.viperNextHitAt)
        source.viperNextHitAt = toxin.nextAt;
    if (toxin.until < source.viperFirstEnd || std::isnan(toxin.until))
        source.viperFirstEnd = toxin.until;
}

}  // namespace

const Dict& ViperCombat::LOGICS() {
    return ViperLogics::table();
}

ViperCombat& ViperCombat::standard() {
    static ViperCombat module;
    return module;
}

void ViperCombat::apply(CombatService& service, Combatant& source, Combatant& target,
                        std::string_view logic_id, const Dict& values, double elapsed,
                        std::string_view key, int tier) {
    const auto track = [&](std::string_view name) {
        return CombatService::_track_at(values, name, tier);
    };
    if (logic_id == "viper_poison_attack") {
        service._apply_poison(source, target, track("value"), elapsed, key);
        source.viperToxinsOpen = true;
        source.viperVenomMarks.push_back(
            {elapsed + track("duration"), elapsed + 1.0, track("damage")});
        note_times(source, source.viperVenomMarks.back());
        update_shard(service, source, elapsed);
    } else if (logic_id == "viper_strike") {
        service._apply_poison(source, target, track("value"), elapsed, key);
        target.viperStrikeUntil = elapsed + track("duration");
        target.viperAttackSlow = track("attack_slow");
        // The cut is a share of the hero's own base regeneration; a fighter without a hero
        // definition (a creep) loses a share of what it regenerates now.
        const Dict& base =
            dict::get_object(service.catalog().gladiator(target.gladiatorId), "base");
        const Dict* regen = dict::find(base, "manaRegen");
        const double m =
            regen && regen->is_number() ? regen->get<double>() : target.manaRegenPerSecond;
        target.viperBaseManaCut = m * track("mana_cut") / 100.0;
    }
}

void ViperCombat::update_shard(CombatService& service, Combatant& source, double elapsed) {
    const auto& toxins = source.viperVenomMarks;
    const auto running = std::count_if(toxins.begin(), toxins.end(),
                                       [&](const ViperToxin& toxin) { return toxin.until > elapsed; });
    const double count = static_cast<double>(running);
    // The shard stays as it is for the duel: its values are read once (afresh outside one).
    DuelLookups& lookups = source.lookups;
    if (!lookups.active || !lookups.viperShardKnown) {
        lookups.viperShardResist =
            service._shard_track(source, "viper_shard", "viper_shard", "resist");
        lookups.viperShardLifesteal =
            service._shard_track(source, "viper_shard", "viper_shard", "lifesteal");
        lookups.viperShardKnown = lookups.active;
    }
    source.viperMagicResistancePct =
        std::min(MAX_RESISTANCE_PCT, count * lookups.viperShardResist);
    source.viperSpellLifestealPct =
        std::min(MAX_SPELL_LIFESTEAL_PCT, count * lookups.viperShardLifesteal);
    source.viperShardToxins = static_cast<size_t>(running);
}

void ViperCombat::tick(CombatService& service, Combatant& source, Combatant& target,
                       double elapsed) {
    if (!source.viperToxinsOpen) return;
    // No toxin hits or ends on this tick: every one is running, as many as the shard bonuses
    // were last worked out from with the duel's shard values, so the tick changes nothing.
    const DuelLookups& lookups = source.lookups;
    if (lookups.active && lookups.viperShardKnown &&
        source.viperShardToxins == source.viperVenomMarks.size() &&
        elapsed < source.viperFirstEnd && !(source.viperNextHitAt <= elapsed + DUE_TOLERANCE))
        return;
    update_shard(service, source, elapsed);
    // Walked by index over the toxins present now: a toxin hit may land another attack's
    // toxin in the list (and move it), and those wait for the next tick.
    const size_t present = source.viperVenomMarks.size();
    for (size_t i = 0; i < present; ++i) {
        const ViperToxin toxin = source.viperVenomMarks[i];
        double next = toxin.nextAt;
        while (next <= elapsed + DUE_TOLERANCE && next <= toxin.until + DUE_TOLERANCE) {
            next += 1.0;
            if (source.has_health() && target.has_health()) {
                const double dealt = service._apply_damage(target, toxin.damage, true);
                service._record_damage(source, target, "viper_talent", dealt);
            }
        }
        source.viperVenomMarks[i].nextAt = next;
    }
    auto& toxins = source.viperVenomMarks;
    toxins.erase(std::remove_if(toxins.begin(), toxins.end(),
                                [&](const ViperToxin& toxin) { return !(elapsed < toxin.until); }),
                 toxins.end());
    source.viperNextHitAt = std::numeric_limits<double>::infinity();
    source.viperFirstEnd = std::numeric_limits<double>::infinity();
    for (const ViperToxin& toxin : toxins) note_times(source, toxin);
}
