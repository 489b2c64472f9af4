/*
 * Checks which heroes GladiatorDB offers for a match and how it answers when there are none. The
 * roster is drawn from the HeroDB store, so deleting heroes there shrinks it, while lookup by id
 * also reaches stored heroes outside the roster. UserDirTest supplies the user folder these tests
 * work in.
 */
#include "data/gladiator_db.h"

#include <gtest/gtest.h>

#include "data/game_config.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "support/temp_dir.h"

namespace {

using Ids = std::vector<std::string>;

const Ids kFixed{"viper", "zuus", "butcher", "crystal_maiden", "ursa", "spinyback", "nevermore"};

class Roster : public UserDirTest {};

}  // namespace

TEST_F(Roster, FixedHeroesThenBatchHeroesInManifestOrder) {
    const Ids roster = GladiatorDB::all_ids();
    // Asserted, not just expected, because the iterator offsets of 7 below need a roster at least
    // that long.
    ASSERT_EQ(roster.size(), kFixed.size() + S11BatchAssets::ids().size());
    EXPECT_EQ(Ids(roster.begin(), roster.begin() + 7), kFixed);
    EXPECT_EQ(Ids(roster.begin() + 7, roster.end()), S11BatchAssets::ids());

    EXPECT_EQ(GladiatorDB::get_default()["id"], "viper");
    EXPECT_EQ(GladiatorDB::get_by_index(1)["id"], "viper");
    EXPECT_EQ(GladiatorDB::get_by_index(2)["id"], "zuus");
    // Indices count from 1 and wrap both ways. With 22 heroes, 0 and -22 both land on the last
    // one, and 23 is the first again.
    EXPECT_EQ(GladiatorDB::get_by_index(0)["id"], roster.back());
    EXPECT_EQ(GladiatorDB::get_by_index(static_cast<int>(roster.size()) + 1)["id"], "viper");
    EXPECT_EQ(GladiatorDB::get_by_index(-static_cast<int>(roster.size()))["id"], roster.back());

    EXPECT_EQ(GladiatorDB::get_gladiator("h_warden")["id"], "h_warden");
    EXPECT_EQ(std::count(roster.begin(), roster.end(), "h_warden"), 0);
    EXPECT_TRUE(GladiatorDB::get_gladiator("bonelord").empty());
}

TEST_F(Roster, BlockedStylesLeaveHeroesOut) {
    struct Case {
        Ids blocked;
        Ids must_leave;
        Ids must_stay;
    };
    const Case cases[] = {
        {{}, {}, {"viper", "spinyback"}},
        // Spinyback has no styles of its own and counts as an attack hero.
        {{"sect_attack"}, {"spinyback", "nevermore"}, {"viper", "zuus"}},
        {{"sect_poison", "sect_ice"}, {"viper", "butcher", "crystal_maiden"}, {"zuus", "ursa"}},
        {{"sect_nothing"}, {}, {"viper"}},
    };
    for (const auto& c : cases) {
        const Ids ids = GladiatorDB::ids_for_match(c.blocked);
        for (const auto& id : c.must_leave) {
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
            EXPECT_TRUE(GladiatorDB::uses_blocked_style(id, c.blocked)) << id;
        }
        for (const auto& id : c.must_stay) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    }
    // An unknown id is not treated like a hero without styles, which would count as an attack hero
    // and be blocked here.
    EXPECT_FALSE(GladiatorDB::uses_blocked_style("nobody", {"sect_attack"}));

    // Blocking a style of every hero would leave nothing: the whole roster is offered.
    Ids every_style(GameConfig::STYLE_IDS.begin(), GameConfig::STYLE_IDS.end());
    EXPECT_EQ(GladiatorDB::ids_for_match(every_style), GladiatorDB::all_ids());
}

TEST_F(Roster, EmptyRosterGivesEmptyAnswersInsteadOfAnIndex) {
    // Only roster heroes are deleted, so h_warden stays in the store and is still found at the
    // end. An empty roster has no length to wrap an index by, so every index must give an empty
    // record.
    for (const auto& id : GladiatorDB::all_ids()) HeroDB::delete_hero(id);
    EXPECT_TRUE(GladiatorDB::all_ids().empty());
    EXPECT_TRUE(GladiatorDB::ids_for_match({"sect_attack"}).empty());
    EXPECT_TRUE(GladiatorDB::ids_for_match({}).empty());
    EXPECT_TRUE(GladiatorDB::get_default().empty());
    EXPECT_TRUE(GladiatorDB::get_by_index(0).empty());
    EXPECT_TRUE(GladiatorDB::get_by_index(3).empty());
    EXPECT_EQ(GladiatorDB::get_gladiator("h_warden")["id"], "h_warden");
}
