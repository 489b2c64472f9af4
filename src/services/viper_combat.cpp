#include "services/viper_combat.h"

#include <algorithm>

#include "data/viper_logics.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"
#include "services/combatant.h"

namespace {

// Toxin hits are due on sums of the tick length; a due time met within this counts as met.
constexpr double DUE_TOLERANCE = 0.000001;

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
}

void ViperCombat::tick(CombatService& service, Combatant& source, Combatant& target,
                       double elapsed) {
    if (!source.viperToxinsOpen) return;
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
}
