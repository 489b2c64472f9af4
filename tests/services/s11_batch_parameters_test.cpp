// The batch heroes' parameters file and its lookups, and the progress a batch hero carries
// from round to round.
#include <gtest/gtest.h>

#include <string>

#include "core/paths.h"
#include "data/game_config.h"
#include "services/combatant.h"
#include "services/s11_batch_combat.h"
#include "support/console_capture.h"
#include "support/reset_services.h"
#include "support/temp_dir.h"

namespace {

// Checks how values are looked up in the parameters file, and then how a player state's
// s11Progress changes between rounds. For the lookups, use_file() puts a small text in a temporary
// resource folder, and p, u, talent and shard_value read it for a bare fighter. The progress tests
// call static functions on plain dictionaries instead. The batch keeps the file it has read, so
// every change of file needs a reset before the next lookup.
class BatchParameters : public UserDirTest {
  protected:
    TempDir resources;
    void use_file(const std::string& text) {
        resources.write("data/s11_batch15/parameters.json", text);
        Paths::set_resource_root_for_tests(resources.path());
        // Drops what was read before; without it the lookups would go on answering from the
        // earlier file.
        S11BatchCombat::reset_for_tests();
    }
    void TearDown() override {
        // Forgets the test's text, so a later test in the same process does not read its numbers.
        S11BatchCombat::reset_for_tests();
        UserDirTest::TearDown();
    }
    // A fighter with only an id and talents, which is all the lookups need until a test adds
    // shards, styles or ultimate power.
    static Combatant hero(const std::string& id, Dict talents = Dict::array()) {
        Combatant c;
        c.gladiatorId = id;
        c.talentIds = std::move(talents);
        return c;
    }
};

// A key with a talent id after the dot changes the base value once that talent is chosen: "+bonus"
// adds the talent's own "bonus", "-bonus" subtracts it. "._ulti" marks a value that ultimate power
// scales.
const char* LOOKUP_FILE = R"({"heroes": {
  "axe": {
    "passive": {"values": {
      "count": 10, "count.axe_talent_3": "+bonus", "count._ulti": true,
      "damage": 4, "damage.value": 7, "damage.axe_talent_3": "-bonus",
      "damage.not_a_talent_id": "+bonus"}},
    "talents": {"axe_talent_3": {"bonus": 5}, "axe_talent_4": {"stack.value": 3, "stack": 99,
                                                               "stack._ulti": true}},
    "shards": {"axe_shard": {"damage_reduce": "2 4 6", "words": "x y", "flat": 1.5}}},
  "legion_commander": {"shards": {"legion_commander_shard": {"base_duration": "4 3 2"}}}}})";

TEST_F(BatchParameters, ModifiersFollowChosenTalentsAndUltimatePowerScalesTheWhole) {
    use_file(LOOKUP_FILE);
    Combatant axe = hero("axe");
    EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "count"), 10);
    EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "damage"), 7);  // ".value" wins over the key
    axe.talentIds = Dict::array({"axe_talent_3", "not_a_talent_id"});
    // 10 + 5 from the talent's bonus.
    EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "count"), 15);
    EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "damage"), 2);  // "-" subtracts; a bad id adds 0
    axe.ultimatePowerPercent = 20;
    // The power scales the sum and not just the base: (10 + 5) x 1.2 = 18.
    EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "count"), 18);
    // "count" stands under the passive only, so the ultimate's lookup finds nothing and answers 0.
    EXPECT_DOUBLE_EQ(S11BatchCombat::u(axe, "count"), 0);
    EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "missing"), 0);
    // A talent value: 0 until chosen, ".value" first, scaled by its own flag.
    EXPECT_DOUBLE_EQ(S11BatchCombat::talent(axe, "4", "stack"), 0);
    axe.talentIds.push_back("axe_talent_4");
    // 3 x 1.2; the plain "stack" of 99 is passed over for "stack.value".
    EXPECT_DOUBLE_EQ(S11BatchCombat::talent(axe, "4", "stack"), 3.6);
}

TEST_F(BatchParameters, ShardTextsAreIndexedByShardLevelOrTheCommandersShieldStyle) {
    use_file(LOOKUP_FILE);
    Combatant axe = hero("axe");
    EXPECT_DOUBLE_EQ(S11BatchCombat::shard_value(axe, "damage_reduce"), 0);  // no shard
    // Level 1 reads the first number of "2 4 6"; level 5 is past the end and gets the last.
    for (auto [level, expected] : {std::pair{1, 2.0}, {2, 4.0}, {3, 6.0}, {5, 6.0}}) {
        axe.shardLevels["axe_shard"] = level;
        EXPECT_DOUBLE_EQ(S11BatchCombat::shard_value(axe, "damage_reduce"), expected) << level;
    }
    // Text that is not a number gives 0, while a plain number such as 1.5 holds without any
    // indexing.
    EXPECT_DOUBLE_EQ(S11BatchCombat::shard_value(axe, "words"), 0);
    EXPECT_DOUBLE_EQ(S11BatchCombat::shard_value(axe, "flat"), 1.5);
    Combatant legion = hero("legion_commander");
    legion.shardLevels["legion_commander_shard"] = 3;
    // Shard level 3 would pick 2; the commander reads by shield style level instead, and with none
    // he gets the first entry. Style level 2 gives the second, 3.
    EXPECT_DOUBLE_EQ(S11BatchCombat::shard_value(legion, "base_duration"), 4);
    legion.styleLevelByIndex[static_cast<size_t>(GameConfig::style_index("sect_shield"))] = 2;
    EXPECT_DOUBLE_EQ(S11BatchCombat::shard_value(legion, "base_duration"), 3);
}

// A file that cannot serve: one warning, every value 0, and never read again in the process,
// even when a good file appears later.
TEST_F(BatchParameters, AnUnusableFileWarnsOnceAndAnswersZeroWithoutRereading) {
    const std::string cases[] = {"<missing>",       "", "{not json", "[1, 2]", R"({"heroes": {}})",
                                 R"({"heroes": 4})"};
    for (const std::string& text : cases) {
        // Each case needs its own reset, since a failed read is remembered just like a good one.
        S11BatchCombat::reset_for_tests();
        TempDir root;
        if (text != "<missing>") root.write("data/s11_batch15/parameters.json", text);
        Paths::set_resource_root_for_tests(root.path());
        ConsoleCapture console;
        Combatant axe = hero("axe");
        EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "count"), 0) << text;
        // A good file now lies in the same place, yet the answers must stay 0 until a reset.
        root.write("data/s11_batch15/parameters.json", LOOKUP_FILE);
        EXPECT_DOUBLE_EQ(S11BatchCombat::p(axe, "count"), 0) << text;
        EXPECT_DOUBLE_EQ(S11BatchCombat::u(axe, "base_damage"), 0) << text;
        // The console capture is new for each case, so this is one warning for three lookups.
        EXPECT_EQ(console.warnings().size(), 1u) << text;
        EXPECT_EQ(console.count_problems("parameters.json"), 1) << text;
    }
}

TEST_F(BatchParameters, TheShippedFileHoldsEveryHero) {
    // A reset without use_file(), so the lookup reads the shipped file and not a text from an
    // earlier test.
    S11BatchCombat::reset_for_tests();
    ConsoleCapture console;
    for (std::string_view id : S11BatchCombat::IDS)
        EXPECT_TRUE(dict::has(S11BatchCombat::data(), id)) << id;
    EXPECT_TRUE(console.warnings().empty());
}

TEST_F(BatchParameters, SourceRowsOfTheHeroesKeysNameTheirAbilities) {
    S11BatchCombat& batch = S11BatchCombat::instance();
    EXPECT_EQ(batch.source_meta("phantom_assassin_knives")["name"], "Веер клинков");
    const Dict ult = batch.source_meta("axe_ult");
    EXPECT_EQ(ult["name"], "ЗОВ ПЛАХИ");
    // An ultimate's row has the common ultimate style, while the talent's row has a style of its
    // own and that style's colour.
    EXPECT_EQ(ult["styleId"], "sect_ulti");
    const Dict passive = batch.source_meta("axe_talent");
    EXPECT_EQ(passive["name"], "ВИХРЬ СЕКИРЫ");
    EXPECT_EQ(passive["styleId"], "sect_shield");
    EXPECT_EQ(passive["color"], std::string(GameConfig::style_visual("sect_shield").color));
    EXPECT_TRUE(batch.source_meta("basic_attack").empty());
    // A hero id alone is no source key; it needs an ending such as "_ult" or "_talent".
    EXPECT_TRUE(batch.source_meta("axe").empty());
}

TEST_F(BatchParameters, MergeKeepsTheLargerExecutionCountAndNothingElse) {
    Dict state = {{"s11Progress", {{"axeExecutions", 2}, {"axeShield", 5.0}}}};
    // The smaller count 1 leaves the 2 in place, the commander's bonus is not taken over, and the
    // shield already in the state stays.
    S11BatchCombat::merge_combat_progress(state, {{"axeExecutions", 1}, {"legionShieldBonus", 9}});
    EXPECT_EQ(state["s11Progress"], Dict({{"axeExecutions", 2}, {"axeShield", 5.0}}));
    S11BatchCombat::merge_combat_progress(state, {{"axeExecutions", 4}});
    EXPECT_EQ(dict::get_int(state["s11Progress"], "axeExecutions"), 4);
    Dict fresh = Dict::object();
    S11BatchCombat::merge_combat_progress(fresh, Dict::object());
    // Merging nothing still creates an empty progress entry.
    EXPECT_EQ(fresh["s11Progress"], Dict::object());
}

// Shipped numbers: axe talent 4 adds 15 a round and 15 more on a win; the commander's
// talent 7 adds 5 on a win only.
TEST_F(BatchParameters, RoundProgressGrowsTheAxeShieldAndTheCommanderBonus) {
    S11BatchCombat::reset_for_tests();
    Dict axe = {{"gladiatorId", "axe"}, {"talents", {"axe_talent_4"}}};
    S11BatchCombat::round_progress(axe, "win");
    S11BatchCombat::round_progress(axe, "loss");
    // 15 + 15 for the win and 15 for the loss.
    EXPECT_DOUBLE_EQ(dict::get_float(axe["s11Progress"], "axeShield"), 45);
    Dict legion = {{"gladiatorId", "legion_commander"}, {"talents", {"legion_commander_talent_7"}}};
    S11BatchCombat::round_progress(legion, "loss");
    S11BatchCombat::round_progress(legion, "win");
    EXPECT_DOUBLE_EQ(dict::get_float(legion["s11Progress"], "legionShieldBonus"), 5);
    Dict plain = {{"gladiatorId", "axe"}, {"talents", Dict::array()}};
    S11BatchCombat::round_progress(plain, "win");
    // Without the talent nothing grows, but the progress entry is created all the same.
    EXPECT_EQ(plain["s11Progress"], Dict::object());
}

TEST_F(BatchParameters, TheLichShardGrantsItsCardOnceAndNeverAFourthCopy) {
    Dict lich = {
        {"gladiatorId", "lich"}, {"shard_levels", {{"lich_shard", 1}}}, {"cards", {"bone_chill"}}};
    S11BatchCombat::prepare_state(lich);
    // The second call adds no card, because the first one set lichBoneChillGranted.
    S11BatchCombat::prepare_state(lich);
    EXPECT_EQ(lich["cards"], Dict({"bone_chill", "bone_chill"}));
    EXPECT_TRUE(dict::get_bool(lich["s11Progress"], "lichBoneChillGranted"));
    Dict full = {{"gladiatorId", "lich"},
                 {"shard_levels", {{"lich_shard", 2}}},
                 {"cards", {"bone_chill", "bone_chill", "bone_chill"}}};
    S11BatchCombat::prepare_state(full);
    EXPECT_EQ(full["cards"].size(), 3u);
    // With three copies held no card is added, yet the grant is marked as given.
    EXPECT_TRUE(dict::get_bool(full["s11Progress"], "lichBoneChillGranted"));
    Dict no_shard = {{"gladiatorId", "lich"}, {"cards", Dict::array()}};
    S11BatchCombat::prepare_state(no_shard);
    EXPECT_TRUE(no_shard["cards"].empty());
    // Without the shard the state is not touched at all, so no progress entry appears.
    EXPECT_FALSE(dict::has(no_shard, "s11Progress"));
}

}  // namespace
