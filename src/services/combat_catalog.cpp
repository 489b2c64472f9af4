/*
 * Forwards each content lookup to a static catalogue class and the fighter builder to
 * StatsService, keeping no state of its own. Since the lookups are virtual, a derived catalog can
 * replace one and leave the rest answering from the game's data.
 */
#include "services/combat_catalog.h"

#include <string>

#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "data/hero_logic_db.h"
#include "data/logic_db.h"
#include "data/s11_batch_assets.h"
#include "data/s11_batch_logics.h"
#include "data/s11_data.h"
#include "data/viper_logics.h"
#include "services/s11_batch_combat.h"
#include "services/stats_service.h"

const Dict& CombatCatalog::card(std::string_view card_id) const {
    return CardDB::card(card_id);
}

const Dict& CombatCatalog::gladiator(std::string_view hero_id) const {
    return GladiatorDB::get_gladiator(std::string(hero_id));
}

bool CombatCatalog::batch_hero(std::string_view hero_id) const {
    return S11BatchAssets::has(std::string(hero_id));
}

const Dict& CombatCatalog::batch_attack(std::string_view hero_id) const {
    return S11BatchAssets::attack(std::string(hero_id));
}

Dict CombatCatalog::to_combatant(const Dict& build) const {
    return StatsService::to_combatant(build);
}

// The call to to_combatant is virtual, so a catalog that overrides only that method also changes
// the fighter built here.
Combatant CombatCatalog::combatant(const Dict& build) const {
    return Combatant::from_dict(to_combatant(build));
}

namespace {

// The game's catalogues, whose builder is StatsService's own: the fighter is filled straight
// from the build.
class StandardCatalog : public CombatCatalog {
  public:
    // Bypasses to_combatant, so overriding that method below this class would not alter the
    // fighters it builds.
    Combatant combatant(const Dict& build) const override {
        return StatsService::make_combatant(build);
    }
};

}  // namespace

const CombatCatalog& CombatCatalog::standard() {
    static const StandardCatalog catalog;
    return catalog;
}

// The results are dropped because the calls matter only for the loading they trigger. A catalogue
// newly read by duels needs a call here too, or its first read may fall inside concurrent duels.
void CombatCatalog::load_all() {
    (void)standard();
    (void)CardDB::all_ids();
    (void)CardDB::custom_cards();
    (void)HeroDB::all_ids();
    (void)GladiatorDB::all_ids();
    (void)LogicDB::LOGICS();
    (void)HeroLogicDB::get_logic("");
    (void)S11BatchAssets::ids();
    (void)S11BatchLogics::table();
    (void)ViperLogics::table();
    (void)S11Data::styles();
    (void)S11BatchCombat::data();
    (void)S11BatchCombat::instance();
}
