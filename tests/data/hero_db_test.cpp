/*
 * Checks the hero store from first start to later edits: seeding, migration of an old file,
 * recovery from a damaged one, saving, and the normalisation of records. HeroDB loads on first
 * use, so a test prepares the user folder first, then calls any lookup, and uses restart() to make
 * the next call read the disk again. The HeroStore tests work on heroes_v2.json in the test's user
 * folder, while the HeroSchema tests examine definitions and normalize_hero without that fixture.
 */
#include "data/hero_db.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "data/game_config.h"
#include "data/s11_batch_assets.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The order matters as well as the names: a first start lists these 17 heroes in this order,
// followed by the 15 of kBatch.
const std::vector<std::string> kBuiltIn{
    "viper",     "crystal_maiden", "butcher",    "zuus",      "ursa",      "spinyback",
    "nevermore", "h_warden",       "h_plague",   "h_frost",   "h_bulwark", "h_mender",
    "h_assassin", "h_warlord",     "h_arcanist", "h_hunter",  "h_juggernaut"};
const std::vector<std::string> kBatch{
    "axe",           "jugg",          "antimage",    "drow_ranger",      "phantom_assassin",
    "windrunner",    "lina",          "lich",        "omni_knight",      "huskar",
    "faceless_void", "troll_warlord", "bloodseeker", "legion_commander", "riki"};

// Logic entries of a hero's passive, ultimate, talents and shards.
std::size_t count_logics(const Dict& hero) {
    // Compared before and after normalize_hero, which drops entries whose logic name it does not
    // know, so a lost entry shows up as a smaller total.
    std::size_t n = 0;
    for (const char* key : {"passive", "ultimate"}) {
        n += dict::get_array(dict::get_object(hero, key), "logics").size();
    }
    for (const char* key : {"talents", "shards"}) {
        for (const Dict& item : dict::get_array(hero, key)) n += dict::get_array(item, "logics").size();
    }
    return n;
}

std::vector<fs::path> aside_files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A new process: the store and the batch files are read again, the user folder stays.
void restart() {
    HeroDB::reset_for_tests();
    S11BatchAssets::reset_for_tests();
}

class HeroStore : public UserDirTest {
protected:
    fs::path file() const { return user_.file("heroes_v2.json"); }
};

}  // namespace

TEST_F(HeroStore, FirstStartSeedsEveryHeroAndTheSecondWritesNothing) {
    std::vector<std::string> expected = kBuiltIn;
    expected.insert(expected.end(), kBatch.begin(), kBatch.end());
    EXPECT_EQ(HeroDB::all_ids(), expected);
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_FALSE(HeroDB::last_save_failed());
    const std::string text = user_.read("heroes_v2.json");
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(Dict::parse(text).size(), expected.size());

    const auto written = fs::last_write_time(file());
    // The file's time is set back an hour so that a rewrite during the restart would show even
    // where file times are coarse.
    fs::last_write_time(file(), written - std::chrono::hours(1));
    restart();
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(HeroDB::all_ids(), sorted);  // file order: ascending ids
    EXPECT_EQ(fs::last_write_time(file()), written - std::chrono::hours(1));
    EXPECT_EQ(user_.read("heroes_v2.json"), text);
}

// Tools that play the shipped heroes only load them without the file.
TEST_F(HeroStore, BuiltInLoadHoldsWhatAFirstStartSeedsAndWritesNothing) {
    const std::vector<std::string> seeded = HeroDB::all_ids();
    std::vector<Dict> records;
    for (const auto& id : seeded) records.push_back(HeroDB::get_hero(id));
    // With the file gone, the records can only come from the definitions. They were copied
    // beforehand because the restart discards the store they came from.
    fs::remove(file());
    restart();
    HeroDB::load_builtin();
    // The order is that of a first start, not the ascending order a load from the file gives.
    EXPECT_EQ(HeroDB::all_ids(), seeded);
    for (std::size_t i = 0; i < seeded.size(); ++i)
        EXPECT_EQ(HeroDB::get_hero(seeded[i]), records[i]) << seeded[i];
    EXPECT_FALSE(fs::exists(file()));
}

// A store holding every hero of the id list skips building the definitions, so the list
// must name exactly the definitions, in their order.
TEST(HeroSchema, BuiltInIdListNamesEveryDefinitionInOrder) {
    std::vector<std::string> defined;
    for (const Dict& def : HeroDB::BASIC_HEROES()) defined.push_back(dict::get_string(def, "id"));
    const std::vector<std::string> listed(HeroDB::BASIC_HERO_IDS.begin(),
                                          HeroDB::BASIC_HERO_IDS.end());
    EXPECT_EQ(listed, defined);
    // The literal list is compared too, so changing the id list and the definitions together still
    // fails here.
    EXPECT_EQ(listed, kBuiltIn);
}

TEST_F(HeroStore, EveryBuiltInLogicEntrySurvivesNormalisation) {
    std::vector<Dict> definitions(HeroDB::BASIC_HEROES().begin(), HeroDB::BASIC_HEROES().end());
    for (Dict& def : S11BatchAssets::heroes()) definitions.push_back(std::move(def));
    ASSERT_EQ(definitions.size(), kBuiltIn.size() + kBatch.size());
    for (const Dict& def : definitions) {
        const Dict once = HeroDB::normalize_hero(def);
        EXPECT_EQ(count_logics(once), count_logics(def)) << def["id"];
        // A second pass must change nothing, so a record that has already been normalised can go
        // through again without drifting.
        EXPECT_EQ(HeroDB::normalize_hero(once), once) << def["id"];  // idempotent
    }
    for (const auto& id : kBatch) {
        const Dict& hero = HeroDB::get_hero(id);
        EXPECT_EQ(hero["passive"]["logics"][0]["logic"], "s11_batch_passive") << id;
        EXPECT_EQ(hero["ultimate"]["logics"][0]["logic"], "s11_batch_ultimate") << id;
        EXPECT_EQ(hero["talents"].size(), 12u) << id;
        EXPECT_EQ(hero["shards"][0]["id"], id + "_shard");
        EXPECT_EQ(hero["model"], S11BatchAssets::package(id)["models"]["high"]);
        // Seeded as the package's copy of the definition would be.
        EXPECT_EQ(hero, HeroDB::normalize_hero(S11BatchAssets::hero(id))) << id;
    }
}

TEST_F(HeroStore, SeededRecordsFollowTheirDefinitions) {
    EXPECT_EQ(HeroDB::get_hero("viper")["talent_count"], 0);
    const Dict& spiny = HeroDB::get_hero("spinyback");
    EXPECT_EQ(spiny["styles"], Dict::array({"sect_attack"}));
    EXPECT_EQ(spiny["role"], "DEFENSE");
    EXPECT_EQ(spiny["ultimate_icon"], "sect_shield");
    EXPECT_EQ(HeroDB::get_hero("nevermore")["icon"], "sect_ulti");
    EXPECT_EQ(HeroDB::get_hero("nevermore")["passive_icon"], "sect_attack");
    // Roles differ in kind: spinyback has a fixed word, ursa a style's display name, and h_warden
    // an empty string. Reading the name through style_name keeps this line independent of its
    // wording.
    EXPECT_EQ(HeroDB::get_hero("ursa")["role"], GameConfig::style_name("sect_injury"));

    const Dict& warden = HeroDB::get_hero("h_warden");
    EXPECT_EQ(warden["passive"]["id"], "passive");
    EXPECT_EQ(warden["passive"]["description"], "Яд");
    EXPECT_EQ(warden["role"], "");
    ASSERT_EQ(warden["shards"].size(), 1u);
    EXPECT_EQ(warden["shards"][0]["id"], "h_warden_shard");
    EXPECT_EQ(warden["shards"][0]["logics"][0]["values"]["value"],
              Dict::parse("[20, 40, 60, 80, 120]"));
    const Dict& plague = HeroDB::get_hero("h_plague");
    EXPECT_EQ(plague["ultimate"]["logics"][0]["values"]["interval"][0], 0.4);
    // The cost is not simply copied from the mana pool: it is 100 beside a pool of 120. The schema
    // table below has a record with no cost of its own, and there a pool of 80 does give a cost of
    // 80.
    EXPECT_EQ(HeroDB::get_hero("h_arcanist")["ultimate"]["manaCost"], 100);
    EXPECT_EQ(HeroDB::get_hero("h_arcanist")["base"]["mana"], 120);
}

// One table of schema cases: a raw record, a JSON pointer into its normalised form, the value.
TEST(HeroSchema, NormalisesEveryFieldToItsRule) {
    // The pointer picks out the part of the record that the case is about; defaults elsewhere are
    // not compared. Out-of-range numbers move to the nearest limit, such as critChance 150 to 100
    // and attackSpeed 0 to 0.05. Words are matched exactly, so "Energy" falls back to "mana" and
    // "Right" to "left". Derived fields ignore the input: maxHp 5 becomes the base health of 1000,
    // and talent_count 9 becomes 0 when there are no talents.
    struct Case {
        const char* input;
        const char* pointer;
        const char* expected;
    };
    // Logic values are lists of five, one per level. A short list keeps its own numbers and takes
    // the rest from the defaults at the same positions, so [1, 2] becomes [1, 2, 120, 160, 240]; a
    // long one is cut, and unknown keys are dropped. Large numbers are kept as given. Unknown
    // logic names and elements that are no objects disappear from the list, while values that are
    // no object are replaced by the defaults. The trigger on_evade is accepted for a talent but
    // not for a passive.
    const Case cases[] = {
        {R"({"id": "x"})", "/name", R"("x")"},
        {R"({"styles": ["sect_frost", "sect_ice", "sect_ice"]})", "/styles", R"(["sect_ice"])"},
        {R"({"styles": ["nope"]})", "/styles", R"(["sect_attack"])"},
        {R"({"styles": []})", "/passive_icon", R"("sect_attack")"},
        {R"({"base": {"critChance": 150, "attackSpeed": 0, "health": -5, "resource": "Energy"}})",
         "/base", R"({"health": 1, "healthRegen": 0, "mana": 100, "manaRegen": 10,
                      "resource": "mana", "damage": 20, "attackSpeed": 0.05, "critChance": 100,
                      "critMultiplier": 150, "evasion": 0, "attackRange": 900, "moveSpeed": 300})"},
        {R"({"base": {"resource": "energy", "evasion": -3}})", "/base/resource", R"("energy")"},
        {R"({"base": {"health": 700, "mana": 80}})", "/stats/maxHp", "700"},
        {R"({"base": {"mana": 80}})", "/ultimate/manaCost", "80"},
        {R"({})", "/ultimate/manaCost", "100"},
        {R"({"stats": {"maxHp": 5}, "talent_count": 9})", "/stats/maxHp", "1000"},
        {R"({"talent_count": 9})", "/talent_count", "0"},
        {R"({"passive": {"trigger": "on_evade"}})", "/passive/trigger", R"("on_attack")"},
        {R"({"talents": [{"trigger": "on_evade"}]})", "/talents/0/trigger", R"("on_evade")"},
        {R"({"passive": {"chance": 3, "interval": -1}})", "/passive/chance", "1"},
        {R"({"talents": [{"required_level": 7.9, "branch": "Right"}]})", "/talents/0",
         R"({"id": "talent", "name": "", "description": "", "required_level": 7, "branch": "left",
             "class": "", "trigger": "stats", "chance": 1.0, "interval": 0, "logics": [],
             "values": {}})"},
        {R"({"shards": [{"max_level": 9}, {"max_level": 0}, 4]})", "/shards",
         R"([{"id": "shard", "name": "", "description": "", "linked_ability": "ultimate",
              "max_level": 5, "logics": []},
             {"id": "shard", "name": "", "description": "", "linked_ability": "ultimate",
              "max_level": 1, "logics": []}])"},
        {R"({"shards": [{"linked_ability": "Passive"}]})", "/shards/0/linked_ability",
         R"("ultimate")"},
        {R"({"passive": {"description": "  Жжёт.  "}})", "/passive/description", R"("Жжёт.")"},
        {R"({"passive": {"logics": [{"logic": "damage"}, {"logic": "slow"}]}})",
         "/passive/description", R"("Прямой урон, Замедление атаки")"},
        {R"({"passive": {"logics": [{"logic": "damage", "values": {"value": [1, 2]}}]}})",
         "/passive/logics/0/values/value", "[1, 2, 120, 160, 240]"},
        {R"({"passive": {"logics": [{"logic": "damage",
                                     "values": {"value": [1, 2, 3, 4, 5, 6, 7], "junk": [1]}}]}})",
         "/passive/logics/0/values", R"({"value": [1, 2, 3, 4, 5]})"},
        {R"({"passive": {"logics": [{"logic": "damage", "values": {"value": [999999]}}]}})",
         "/passive/logics/0/values/value/0", "999999"},
        {R"({"passive": {"logics": [{"logic": "who_knows", "values": {}}, 3,
                                    {"logic": "stun", "values": "x", "tier": 2}]}})",
         "/passive/logics", R"([{"logic": "stun", "values": {"value": [0.5, 1.0, 1.5, 2.0, 3.0]}}])"},
        {R"({"ultimate": {"logics": [{"logic": "s11_batch_ultimate"}]}})", "/ultimate/logics",
         R"([{"logic": "s11_batch_ultimate", "values": {}}])"},
    };
    for (const auto& c : cases) {
        const Dict hero = HeroDB::normalize_hero(Dict::parse(c.input));
        const Dict::json_pointer pointer(c.pointer);
        // Indexing a const record by a path it lacks is not valid, so presence is asserted before
        // the value is read.
        ASSERT_TRUE(hero.contains(pointer)) << c.input << " " << c.pointer;
        // JSON numbers compare by value, so 1 and 1.0 are equal and the table may use either form.
        EXPECT_EQ(hero[pointer], Dict::parse(c.expected)) << c.input << " " << c.pointer;
        EXPECT_EQ(HeroDB::normalize_hero(hero), hero) << c.input;
    }
}

TEST(HeroSchema, KeepsTwelveTalentsInInputOrderThenSortsStably) {
    Dict hero = {{"id", "t"}, {"talents", Dict::array()}};
    // Thirteen talents: the last (level 1) is cut before sorting; B and A share level 10.
    const std::vector<std::pair<std::string, int>> rows{
        {"B", 10}, {"c15", 15}, {"A", 10}, {"d5", 5}, {"e5", 5}, {"f20", 20}, {"g1", 1},
        {"h3", 3}, {"i9", 9},   {"j9", 9}, {"k2", 2}, {"l4", 4}, {"m1", 1}};
    for (const auto& [id, level] : rows) {
        hero["talents"].push_back({{"id", id}, {"required_level", level}});
    }
    // The stray string must not use up one of the twelve places. If it did, l4 would be cut along
    // with m1.
    hero["talents"].insert(hero["talents"].begin() + 1, "not a talent");
    const Dict normalised = HeroDB::normalize_hero(hero);
    std::vector<std::string> order;
    for (const Dict& t : normalised["talents"]) order.push_back(t["id"].get<std::string>());
    // Cutting after the sort would give another result: m1 would stay, near the front, and f20
    // would fall off the end.
    EXPECT_EQ(order, (std::vector<std::string>{"g1", "k2", "h3", "l4", "d5", "e5", "i9", "j9",
                                                "B", "A", "c15", "f20"}));
    EXPECT_EQ(normalised["talent_count"], 12);
}

TEST_F(HeroStore, MigrationsBringAnOldFileUpToDateOnce) {
    // The old file has to be in place before the first HeroDB call, which loads and migrates it.
    fs::copy_file(fs::path(VARNHOLT_TEST_DATA) / "heroes" / "heroes_v2_before_migrations.json",
                  file());
    const Dict& maiden = HeroDB::get_hero("crystal_maiden");
    EXPECT_EQ(maiden["name"], "Frost Princess");
    EXPECT_EQ(maiden["passive"]["name"], "КРИОРЕЗОНАНС");
    EXPECT_EQ(maiden["passive"]["description"], "КРИОРЕЗОНАНС питает ЛЕДЯНОЙ РЕЗОНАНС.");
    EXPECT_EQ(maiden["ultimate"]["name"], "УКАЗ ЗИМЫ");
    // Renaming reaches shard descriptions as well, and more than one place within a single text.
    EXPECT_EQ(maiden["shards"][0]["description"], "Усиливает ЛЕДЯНОЙ РЕЗОНАНС и ЛЕДЯНОЙ РЕЗОНАНС.");
    EXPECT_EQ(HeroDB::get_hero("butcher")["model"], "assets/heroes/butcher_volume.glb");
    // A model path of the user's own is left alone, unlike the butcher's, which ends up at the
    // shipped file.
    EXPECT_EQ(HeroDB::get_hero("ursa")["model"], "assets/heroes/custom_bear.glb");
    EXPECT_EQ(HeroDB::get_hero("ursa")["name"], "Моя медведица");  // the user's edit stays

    const Dict& fiend = HeroDB::get_hero("nevermore");
    EXPECT_EQ(fiend["name"], "Пепельный Хорист");
    EXPECT_EQ(fiend["passive"]["name"], "СОБИРАТЕЛЬ ЭХА");
    EXPECT_EQ(fiend["passive"]["description"], "Души и волну собранных голосов.");
    // The ultimate was not renamed, so its description stays.
    EXPECT_EQ(fiend["ultimate"]["description"], "Не Requiem of Souls.");
    // The talent keeps its name although its description is rewritten, so names and texts follow
    // separate rules.
    EXPECT_EQ(fiend["talents"][0]["name"], "SHADOWRAZE");
    EXPECT_EQ(fiend["talents"][0]["description"], "ВОЛНА БЕЗМОЛВИЯ и волну собранных голосов.");

    const Dict& zuus = HeroDB::get_hero("zuus");
    EXPECT_EQ(zuus["name"], "Stormforger");
    EXPECT_EQ(zuus["passive"]["name"], "CHAIN DISCHARGE");
    EXPECT_EQ(zuus["passive"]["description"], "STORM CELL и TEMPEST BREAK.");

    // Missing heroes are seeded after the stored ones; the retired one stays hidden but kept.
    const auto ids = HeroDB::all_ids();
    EXPECT_EQ(ids.size(), kBuiltIn.size() + kBatch.size());
    // Stored heroes come first in ascending order. "bonelord" would sort before "butcher", so this
    // also depends on the retired hero being hidden.
    EXPECT_EQ(ids.front(), "butcher");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "bonelord"), 0);
    EXPECT_TRUE(HeroDB::get_hero("bonelord").empty());
    const Dict saved = Dict::parse(user_.read("heroes_v2.json"));
    EXPECT_EQ(saved["crystal_maiden"]["name"], "Frost Princess");
    EXPECT_TRUE(saved.contains("bonelord"));

    const std::string text = user_.read("heroes_v2.json");
    fs::last_write_time(file(), fs::last_write_time(file()) - std::chrono::hours(1));
    // The time is read back, not computed, so rounding by the file system cannot cause a mismatch.
    // The second load must find nothing left to migrate and leave the file untouched.
    const auto stamp = fs::last_write_time(file());
    restart();
    EXPECT_EQ(HeroDB::get_hero("crystal_maiden")["name"], "Frost Princess");
    EXPECT_EQ(fs::last_write_time(file()), stamp);
    EXPECT_EQ(user_.read("heroes_v2.json"), text);
}

TEST_F(HeroStore, DamagedFileIsMovedAsideBeforeSeeding) {
    // Three kinds of damage: no content, text that is not JSON, and valid JSON whose top level is
    // not an object.
    for (const std::string damaged : {"", "{ not json", "[1, 2, 3]"}) {
        SCOPED_TRACE(damaged);
        // Files set aside by the previous pass are removed so that exactly one can be expected
        // below.
        for (const auto& old : aside_files(user_.path())) fs::remove(old);
        user_.write("heroes_v2.json", damaged);
        restart();
        // Started after restart() but before all_ids(), the call that reads the damaged file and
        // reports it.
        ConsoleCapture console;
        EXPECT_EQ(HeroDB::all_ids().size(), kBuiltIn.size() + kBatch.size());
        const auto aside = aside_files(user_.path());
        ASSERT_EQ(aside.size(), 1u);
        // Read in binary so that the user's bytes are compared exactly as they were written.
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
        EXPECT_EQ(console.count_problems("moved aside"), 1);
        EXPECT_TRUE(Dict::parse(user_.read("heroes_v2.json")).contains("viper"));
    }
}

TEST_F(HeroStore, FailedSaveKeepsTheChangeAndIsReported) {
    // Loads the store from the good path first, so that only the later save can fail.
    HeroDB::all_ids();
    // A plain file stands where a folder is needed, so the save fails whatever rights the test
    // runs with.
    user_.write("blocker", "a file where the folder should be");
    HeroDB::set_save_path(user_.file("blocker") / "heroes_v2.json");
    ConsoleCapture console;
    const Dict saved = HeroDB::upsert({{"id", "h_new"}, {"name", "Новичок"}});
    EXPECT_EQ(saved["name"], "Новичок");
    EXPECT_TRUE(HeroDB::last_save_failed());
    EXPECT_EQ(console.count_problems("HeroDB: cannot save heroes: "), 1);
    EXPECT_EQ(HeroDB::get_hero("h_new")["name"], "Новичок");

    HeroDB::set_save_path(file());
    // Any successful save clears the failure flag; here the deletion triggers one.
    HeroDB::delete_hero("h_new");
    EXPECT_FALSE(HeroDB::last_save_failed());
}

TEST_F(HeroStore, UpsertAndDeleteChangeTheStoreAndTheFile) {
    Dict bear = HeroDB::get_hero("ursa");
    bear["name"] = "Бурый";
    HeroDB::upsert(bear);
    const auto ids = HeroDB::all_ids();
    // Index 4 is where ursa stands in the seeding order, so an edit does not move a hero to the
    // end, where new ids go.
    EXPECT_EQ(ids[4], "ursa");  // replaced in place
    HeroDB::upsert({{"id", "h_mine"}});
    EXPECT_EQ(HeroDB::all_ids().back(), "h_mine");

    HeroDB::delete_hero("ursa");
    EXPECT_TRUE(HeroDB::get_hero("ursa").empty());
    EXPECT_FALSE(Dict::parse(user_.read("heroes_v2.json")).contains("ursa"));
    // Deletion leaves no mark in the file, so the restart sees a built-in hero missing and seeds
    // it under its shipped name, not the edited "Бурый". The user's own h_mine is simply read
    // back.
    restart();
    // A deleted built-in hero is seeded afresh; a user's edit would have been kept.
    EXPECT_EQ(HeroDB::get_hero("ursa")["name"], "Unleash Bear");
    EXPECT_EQ(HeroDB::get_hero("h_mine")["id"], "h_mine");

    // A retired id can still be written and deleted through the store even though get_hero hides
    // it, so the file has to be inspected directly.
    HeroDB::upsert({{"id", "bonelord"}, {"name", "Old"}});
    EXPECT_TRUE(HeroDB::get_hero("bonelord").empty());
    EXPECT_TRUE(Dict::parse(user_.read("heroes_v2.json")).contains("bonelord"));
    HeroDB::delete_hero("bonelord");
    EXPECT_FALSE(Dict::parse(user_.read("heroes_v2.json")).contains("bonelord"));
}
