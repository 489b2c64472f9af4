#pragma once
// CombatCatalog: the few content lookups the duel simulator needs (card definitions, hero
// definitions of the roster, batch hero attack timings and the combatant builder). The
// simulator asks only through this seam, so a duel can be driven from hand-made records in
// tests; the match wires the real catalogues in. Every lookup answers a neutral value for an
// id it does not know. The caller owns the catalog and keeps it alive while duels run.

#include <string_view>

#include "core/dict.h"

class CombatCatalog {
public:
    virtual ~CombatCatalog() = default;

    // The card definition with that id, or an empty object.
    virtual const Dict& card(std::string_view card_id) const;
    // The roster's hero definition with that id, or an empty object.
    virtual const Dict& gladiator(std::string_view hero_id) const;
    // The attack clip timing of a batch hero's asset package, or an empty object when the
    // hero is no batch hero (the fixed timing table applies then).
    virtual const Dict& batch_attack(std::string_view hero_id) const;
    // Turns a fighter build into a combatant record. Without the player-state service the
    // build is taken as a combatant record already.
    virtual Dict to_combatant(const Dict& build) const;

    // The catalog that knows nothing; the default of every CombatService.
    static const CombatCatalog& neutral();
};
