#pragma once
// CombatCatalog: the few content lookups the duel simulator needs (card definitions, hero
// definitions of the roster, batch hero attack timings and the combatant builder). The
// simulator asks only through this seam, so a duel can be driven from hand-made records in
// tests. This base class answers from the game's catalogues (CardDB, GladiatorDB,
// S11BatchAssets) and the player-state service; every lookup answers a neutral value for an id it
// does not know. The caller owns a catalog it passes in and keeps it alive while duels run.

#include <string_view>

#include "core/dict.h"
#include "services/combatant.h"

class CombatCatalog {
  public:
    virtual ~CombatCatalog() = default;

    // The card definition with that id, or an empty object.
    virtual const Dict& card(std::string_view card_id) const;
    // The roster's hero definition with that id, or an empty object.
    virtual const Dict& gladiator(std::string_view hero_id) const;
    // True for a hero whose attacks are timed by its asset package, not the fixed table.
    virtual bool batch_hero(std::string_view hero_id) const;
    // The attack clip timing of a batch hero's asset package, or an empty object.
    virtual const Dict& batch_attack(std::string_view hero_id) const;
    // Turns a fighter build (a player state, frozen build or creep) into a combatant record.
    virtual Dict to_combatant(const Dict& build) const;
    // The fighter of a build for one duel: to_combatant's record read into a Combatant. The
    // game's catalogues (standard()) build it without making the record.
    virtual Combatant combatant(const Dict& build) const;

    // The game's catalogues; the default of every CombatService.
    static const CombatCatalog& standard();
    // Loads every catalogue a duel or a match reads. Each is only read once loaded, so after
    // this call duels and matches can run on several threads side by side.
    static void load_all();
};
