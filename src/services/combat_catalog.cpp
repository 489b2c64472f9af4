#include "services/combat_catalog.h"

const Dict& CombatCatalog::card(std::string_view) const { return dict::empty_object(); }

const Dict& CombatCatalog::gladiator(std::string_view) const { return dict::empty_object(); }

const Dict& CombatCatalog::batch_attack(std::string_view) const { return dict::empty_object(); }

Dict CombatCatalog::to_combatant(const Dict& build) const { return build; }

const CombatCatalog& CombatCatalog::neutral() {
    static const CombatCatalog catalog;
    return catalog;
}
