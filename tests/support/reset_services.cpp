/*
 * Resets the paths first, then the data classes and the batch combat; UserDirTest runs this both
 * before and after each test.
 */
#include "support/reset_services.h"

#include "core/paths.h"
#include "data/card_db.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "data/s11_data.h"
#include "services/s11_batch_combat.h"

void reset_services_for_tests() {
    Paths::reset_for_tests();
    S11Data::reset_for_tests();
    CardDB::reset_for_tests();
    HeroDB::reset_for_tests();
    S11BatchAssets::reset_for_tests();
    S11BatchCombat::reset_for_tests();
}
