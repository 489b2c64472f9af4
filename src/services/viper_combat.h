#pragma once
// ViperCombat: viper's duel mechanics, behind the mechanics hooks. "Poison Attack" poisons on
// every hit and leaves a toxin that deals its own magic damage once a second for its
// duration; "Viper Strike" poisons hard and slows the foe's attacks and base mana
// regeneration for a while; the shard turns every running toxin into magic resistance and
// spell lifesteal. The toxins live in the viper's combatant (`viperVenomMarks`), the strike's
// debuff and the shard bonuses in the shared viper fields that the damage pipeline, the
// attack speed and the mana regeneration read. No state of its own; the simulator uses the
// one process-wide instance (`standard`) unless told otherwise.

#include <string_view>

#include "core/dict.h"
#include "services/combat_hooks.h"

class ViperCombat : public CombatHooks {
  public:
    static constexpr double MAX_RESISTANCE_PCT = 45.0;
    static constexpr double MAX_SPELL_LIFESTEAL_PCT = 50.0;

    // The logic definitions this module acts on, as the hero-logic catalogue holds them.
    static const Dict& LOGICS();

    void apply(CombatService& service, Combatant& source, Combatant& target,
               std::string_view logic_id, const Dict& values, double elapsed, std::string_view key,
               int tier) override;
    void tick(CombatService& service, Combatant& source, Combatant& target,
              double elapsed) override;
    // Shard bonuses from the toxins still running.
    static void update_shard(CombatService& service, Combatant& source, double elapsed);

    static ViperCombat& standard();
};
