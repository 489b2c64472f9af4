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
        Dict& toxins = source.ext["viperVenomMarks"];
        if (!toxins.is_array()) toxins = Dict::array();
        toxins.push_back({{"until", elapsed + track("duration")},
                          {"nextAt", elapsed + 1.0},
                          {"damage", track("damage")}});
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
    const Dict& toxins = dict::get_array(source.ext, "viperVenomMarks");
    const auto running = std::count_if(toxins.begin(), toxins.end(), [&](const Dict& toxin) {
        return dict::get_float(toxin, "until") > elapsed;
    });
    const double count = static_cast<double>(running);
    source.viperMagicResistancePct =
        std::min(MAX_RESISTANCE_PCT,
                 count * service._shard_track(source, "viper_shard", "viper_shard", "resist"));
    source.viperSpellLifestealPct =
        std::min(MAX_SPELL_LIFESTEAL_PCT,
                 count * service._shard_track(source, "viper_shard", "viper_shard", "lifesteal"));
}

void ViperCombat::tick(CombatService& service, Combatant& source, Combatant& target,
                       double elapsed) {
    const Dict* found = dict::find(source.ext, "viperVenomMarks");
    if (!found || !found->is_array()) return;
    update_shard(service, source, elapsed);
    // Walked by index on a copy: a toxin hit may land another attack's toxin in the list.
    Dict toxins = *found;
    for (Dict& toxin : toxins) {
        double next = dict::get_float(toxin, "nextAt");
        const double until = dict::get_float(toxin, "until");
        const double damage = dict::get_float(toxin, "damage");
        while (next <= elapsed + DUE_TOLERANCE && next <= until + DUE_TOLERANCE) {
            next += 1.0;
            if (source.has_health() && target.has_health()) {
                const double dealt = service._apply_damage(target, damage, true);
                service._record_damage(source, target, "viper_talent", dealt);
            }
        }
        toxin["nextAt"] = next;
    }
    // Toxins added while the hits ran are kept as they are.
    const Dict& now = dict::get_array(source.ext, "viperVenomMarks");
    Dict kept = Dict::array();
    for (size_t i = 0; i < now.size(); ++i) {
        const Dict& toxin = i < toxins.size() ? toxins[i] : now[i];
        if (elapsed < dict::get_float(toxin, "until")) kept.push_back(toxin);
    }
    source.ext["viperVenomMarks"] = std::move(kept);
}
