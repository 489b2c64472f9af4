/*
 * Tests how CardDB merges the table in code, the built-in file and the user's cards.json, and how
 * it saves changes. The fixture points both roots at temporary folders; files are written first,
 * and the first CardDB call after a reset loads them. User cards come first and hide built-in
 * cards with the same id, which reappear once the user card is deleted. Damaged or unwritable
 * files must not lose data: the old text is moved aside, and a card whose save failed stays in
 * memory. The last test runs on the shipped file instead of the fixture's folders.
 */
#include "data/card_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/paths.h"
#include "core/user_file_store.h"
#include "data/game_config.h"
#include "support/console_capture.h"
#include "support/reset_services.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The order matters: all_ids() is compared with this list element by element, and the merge test
// relies on the position of keen_blade.
const std::vector<std::string> kTableIds{
    "natural_healing",   "healing_strike",       "venom_strike",       "arcane_blade",
    "keen_blade",        "wear_blade",           "frost_strike",       "bulwark",
    "blood_blade",       "vulnerability_strike", "unseen_blade",       "burst_blade",
    "armored_ward",      "bloodthirsty_strike",  "relentless_strikes", "fervor",
    "moment_of_courage", "fury_strike",          "command_aura",       "battle_trance",
    "chaos_strike"};

// Takes the first list by value, so appending leaves the caller's list as it was.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> without(std::vector<std::string> ids, const std::string& id) {
    // remove() only shifts the kept ids forward and returns the new end; erase() then cuts the
    // tail. An id that is not in the list changes nothing.
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    return ids;
}

std::vector<fs::path> moved_aside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (e.path().filename().string().rfind("cards.json.corrupt-", 0) == 0)
            found.push_back(e.path());
    }
    return found;
}

// A user folder and a resource root of our own, so neither the shipped built-in file nor the
// developer's cards take part.
class CardDBTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        // The data folder starts empty, so a test has no built-in file until it calls
        // write_builtin_file().
        fs::create_directories(resources_.path() / "data");
        Paths::set_resource_root_for_tests(resources_.path());
    }
    void write_builtin_file(const std::string& text) {
        resources_.write("data/builtin_cards.json", text);
    }
    // Plays a program restart: what is in memory goes, while the files in both folders stay, so
    // the next CardDB call reads them again. Both roots are set again after the reset, in that
    // order, or the reset would undo them.
    void restart() {
        reset_services_for_tests();
        Paths::set_user_dir_for_tests(user_.path());
        Paths::set_resource_root_for_tests(resources_.path());
    }
    TempDir resources_;
};

}  // namespace

TEST_F(CardDBTest, BuiltinTableAloneInTableOrder) {
    EXPECT_EQ(CardDB::all_ids(), kTableIds);
    const Dict& healing = CardDB::get_card("natural_healing");
    EXPECT_EQ(healing["builtin"], true);
    EXPECT_EQ(healing["maxLevel"], 5);
    // The dumped text is compared because 10 and 10.0 are equal as numbers; the track has to hold
    // reals.
    EXPECT_EQ(healing["logics"][0]["values"]["value"].dump(), "[10.0,20.0,30.0,40.0,60.0]");
    // Shorter tracks of rare and legendary cards are filled from the logic defaults.
    EXPECT_EQ(
        CardDB::get_card("bloodthirsty_strike")["logics"][0]["values"],
        (Dict{{"value", {4.0, 8.0, 16.0, 16.0, 16.0}}, {"max_stack", {5.0, 5.0, 5.0, 5.0, 5.0}}}));
    EXPECT_EQ(CardDB::get_card("moment_of_courage")["logics"][0]["values"]["cooldown"],
              (Dict{1.8, 1.4, 0.6, 0.6, 0.6}));
    // Every table card survives normalisation whole: no entry was dropped as unknown or of
    // the wrong mode.
    for (const Dict& input : CardDB::BUILTIN_CARDS()) {
        // Looked up by id, so the raw table entry is set against the normalised card that came out
        // of it.
        const Dict& card = CardDB::get_card(input["id"]);
        SCOPED_TRACE(input["id"].get<std::string>());
        // A list of entries on every compiler, a card of one entry too.
        ASSERT_TRUE(input["logics"].is_array() && !input["logics"].empty() && input["logics"][0].is_object());
        EXPECT_EQ(card["logics"].size(), input["logics"].size());
        EXPECT_EQ(card["trigger"], input["trigger"]);
        EXPECT_EQ(card["secondarySects"], input["secondarySects"]);
        EXPECT_FALSE(card["description"].get<std::string>().empty());
    }
    EXPECT_TRUE(CardDB::get_card("no_such_card").empty());
    EXPECT_FALSE(fs::exists(user_.file("cards.json")));  // reading writes nothing
}

TEST_F(CardDBTest, ThreeSourcesMergeInOrderAndUserCardsShadow) {
    // Besides the two good cards this holds an id the table already uses, two entries that are no
    // cards (7 and the one without an id) and a repeated id.
    write_builtin_file(R"([
        {"id": "file_b", "name": "B", "rarity": "Rare"},
        {"id": "keen_blade", "name": "taken by the table"},
        7,
        {"name": "no id"},
        {"id": "file_a", "name": "A"},
        {"id": "file_b", "name": "second copy"}
    ])");
    // The keys are deliberately out of alphabetical order, as user cards must be listed in file
    // order; file_a also carries an inner id that differs from its key.
    user_.write("cards.json", R"({
        "zed": {"id": "zed", "name": "Z"},
        "keen_blade": {"id": "keen_blade", "name": "Mine", "cost": 120.0},
        "file_a": {"id": "other_inner_id", "name": "Mine too"},
        "junk": 5
    })");
    ConsoleCapture capture;
    const auto builtin_ids = concat(kTableIds, {"file_b", "file_a"});
    // 24 ids in all: the three user cards, the 20 table ids left without keen_blade, then file_b.
    // A shadowed id is listed once, at the user card's place.
    EXPECT_EQ(CardDB::all_ids(), concat({"zed", "keen_blade", "file_a"},
                                        without(without(builtin_ids, "keen_blade"), "file_a")));
    // One warning per malformed file, not one per bad entry.
    EXPECT_EQ(capture.count_problems("builtin_cards.json"), 1);
    EXPECT_EQ(capture.count_problems(" of cards.json"), 1);

    EXPECT_EQ(CardDB::get_card("file_b")["name"], "B");  // the first of two copies
    EXPECT_EQ(CardDB::get_card("file_b")["builtin"], true);
    const Dict& mine = CardDB::get_card("keen_blade");
    EXPECT_EQ(mine["name"], "Mine");
    // The cost was read as 120.0 and is stored as an integer, which only the dumped text can tell
    // apart.
    EXPECT_EQ(mine["cost"].dump(), "120");
    EXPECT_FALSE(mine.contains("builtin"));
    EXPECT_EQ(CardDB::get_card("file_a")["id"], "other_inner_id");  // found under its key
    EXPECT_FALSE(CardDB::custom_cards().contains("junk"));

    CardDB::delete_custom("keen_blade");
    EXPECT_EQ(CardDB::get_card("keen_blade")["name"], "Keen Blade");
    EXPECT_EQ(CardDB::get_card("keen_blade")["builtin"], true);
    const auto ids = CardDB::all_ids();
    // The id must not turn up twice after the built-in card returns.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "keen_blade"), 1);
    EXPECT_EQ(ids[2 + 4], "keen_blade");  // back in its table place after the two user cards
}

TEST_F(CardDBTest, SavesSortedAndReloadsInFileOrder) {
    // Added in the order beta, alpha: the list keeps that order during the run, while the file is
    // sorted by id, so after the restart alpha comes first.
    CardDB::upsert_custom({{"id", "c_beta"}, {"name", "Beta"}});
    const Dict stored = CardDB::upsert_custom(
        {{"id", "c_alpha"}, {"mode", "stats"}, {"logics", {{{"logic", "stat_damage"}}}}});
    // One known logic is enough for five levels, as its missing values are filled in; a card
    // without logics has maxLevel 1.
    EXPECT_EQ(stored["maxLevel"], 5);
    CardDB::upsert_custom({{"id", "c_beta"}, {"name", "Beta II"}});  // keeps its place
    EXPECT_FALSE(CardDB::last_save_failed());
    const auto ids = CardDB::all_ids();
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 2),
              (std::vector<std::string>{"c_beta", "c_alpha"}));

    const std::string text = user_.read("cards.json");
    EXPECT_LT(text.find("\"c_alpha\""), text.find("\"c_beta\""));
    // Fields are sorted inside a card too, so chance comes first, and it is written as a real.
    EXPECT_NE(text.find("\n  \"c_alpha\": {\n    \"chance\": 1.0,"), std::string::npos) << text;
    EXPECT_EQ(text.find("builtin"), std::string::npos);

    // A copy, since the restart below throws away the cards it is compared with.
    const Dict before = CardDB::custom_cards();
    restart();
    EXPECT_EQ(CardDB::all_ids()[0], "c_alpha");
    EXPECT_EQ(CardDB::all_ids()[1], "c_beta");
    EXPECT_EQ(CardDB::get_card("c_beta")["name"], "Beta II");
    // Read back, the cards are what was saved, integers included.
    EXPECT_EQ(CardDB::get_card("c_alpha").dump(), before["c_alpha"].dump());

    // Deleting an id without a user card writes nothing.
    const auto stamp = fs::last_write_time(user_.file("cards.json"));
    // keen_blade exists only as a built-in card and c_missing not at all, so neither call has a
    // user card to remove.
    CardDB::delete_custom("keen_blade");
    CardDB::delete_custom("c_missing");
    EXPECT_EQ(fs::last_write_time(user_.file("cards.json")), stamp);
    EXPECT_EQ(user_.read("cards.json"), text);
}

TEST_F(CardDBTest, DeletingAnUnknownIdWithNoFileWritesNothing) {
    CardDB::delete_custom("keen_blade");
    EXPECT_FALSE(fs::exists(user_.file("cards.json")));
    EXPECT_EQ(CardDB::all_ids(), kTableIds);
}

TEST_F(CardDBTest, UpsertWithoutIdStoresUnderTheEmptyId) {
    CardDB::upsert_custom({{"name", "Nameless"}});
    const auto ids = CardDB::all_ids();
    ASSERT_FALSE(ids.empty());
    // User cards precede the table, so the card without an id is first.
    EXPECT_EQ(ids[0], "");
    EXPECT_EQ(CardDB::get_card("")["name"], "Nameless");
}

TEST_F(CardDBTest, DamagedUserFileIsMovedAsideNotOverwritten) {
    // An empty file, a cut-off object, control bytes, and two texts that are valid JSON but no
    // object; a card file must hold an object, so these two count as damaged as well.
    const char* damaged[] = {"", "{\"c_x\": {\"name\": ", "\x01\x02\x03", "[1, 2]", "\"cards\""};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        restart();
        // Clears the file moved aside in the round before, so the size check below sees just this
        // round's.
        for (const auto& p : moved_aside(user_.path())) fs::remove(p);
        user_.write("cards.json", text);
        ConsoleCapture capture;
        // This call triggers the load, so it has to come before the warnings and the moved file
        // are checked.
        EXPECT_EQ(CardDB::all_ids(), kTableIds);
        EXPECT_EQ(capture.warnings().size(), 1u);
        const auto aside = moved_aside(user_.path());
        ASSERT_EQ(aside.size(), 1u);

        // Saving now creates a new cards.json, and must not touch the text that was moved aside.
        CardDB::upsert_custom({{"id", "c_new"}});
        EXPECT_FALSE(CardDB::last_save_failed());
        EXPECT_EQ(user_.read(aside[0].filename().string()), text);  // the old text survives
        EXPECT_NE(user_.read("cards.json").find("c_new"), std::string::npos);
    }
}

TEST_F(CardDBTest, FailedSaveIsVisibleAndTheCardStaysForTheRun) {
    user_.write("blocker", "a file where the user folder should be");
    // The parent of this folder is a plain file, so the folder cannot be created and the save has
    // to fail.
    Paths::set_user_dir_for_tests(user_.path() / "blocker" / "user");
    ConsoleCapture capture;
    // The normalised card is returned although the save fails, and the lookup below must find the
    // same card.
    const Dict stored = CardDB::upsert_custom({{"id", "c_kept"}, {"name", "Kept"}});
    EXPECT_TRUE(CardDB::last_save_failed());
    EXPECT_EQ(capture.count_problems("CardDB: cannot save cards: "), 1);
    EXPECT_EQ(CardDB::get_card("c_kept"), stored);

    // Once the folder is usable again the next save goes through and clears the flag.
    Paths::set_user_dir_for_tests(user_.path() / "elsewhere");
    // A save writes all user cards, not only the new one, so c_kept reaches the disk here as well.
    CardDB::upsert_custom({{"id", "c_second"}});
    EXPECT_FALSE(CardDB::last_save_failed());
    const std::string text = user_.read("elsewhere/cards.json");
    EXPECT_NE(text.find("c_kept"), std::string::npos);
    EXPECT_NE(text.find("c_second"), std::string::npos);
}

TEST_F(CardDBTest, UnusableBuiltinFileWarnsOnceAndLeavesTheTable) {
    // An object where a list is expected, text that is no JSON, and an empty file. Unlike a
    // damaged cards.json, the built-in file is not moved aside.
    for (const char* text : {"{\"id\": \"x\"}", "not json", ""}) {
        SCOPED_TRACE(text);
        restart();
        write_builtin_file(text);
        ConsoleCapture capture;
        EXPECT_EQ(CardDB::all_ids(), kTableIds);
        EXPECT_EQ(capture.count_problems("builtin_cards.json"), 1);
        EXPECT_TRUE(fs::exists(resources_.file("data/builtin_cards.json")));  // read-only: kept
    }
}

// The shipped content file: every card loads whole, the cards the rules name exist, and every
// style has a common card that needs no other style, so a match that draws it can offer it.
TEST(ShippedBuiltinCards, LoadWholeAndCoverEveryStyle) {
    // Without the reset the resource root of an earlier test could still be set, and the shipped
    // file would not be found.
    reset_services_for_tests();
    TempDir user;
    // An empty user folder, so no user card adds to the id count or shadows a shipped card.
    Paths::set_user_dir_for_tests(user.path());
    ConsoleCapture capture;
    const auto ids = CardDB::all_ids();
    EXPECT_TRUE(capture.warnings().empty());

    const auto text = UserFileStore::read_text(Paths::resource("data/builtin_cards.json"));
    ASSERT_TRUE(text);
    // With false as the last argument bad syntax gives a discarded value instead of an exception,
    // and the array check then fails the test.
    const Dict file = Dict::parse(*text, nullptr, false);
    ASSERT_TRUE(file.is_array());
    // The sum holds only if no id in the file repeats another one or an id of the table, since
    // repeats are left out of the list.
    EXPECT_EQ(ids.size(), kTableIds.size() + file.size());  // no entry skipped
    std::set<std::string> solo_common_styles;
    for (const Dict& input : file) {
        const std::string id = input["id"];
        SCOPED_TRACE(id);
        const Dict& card = CardDB::get_card(id);
        EXPECT_EQ(card["builtin"], true);
        EXPECT_EQ(card["logics"].size(), input["logics"].size());
        EXPECT_EQ(card["sect"], input["sect"]);
        EXPECT_EQ(card["secondarySects"].size(), dict::get_array(input, "secondarySects").size());
        EXPECT_EQ(card["trigger"], input["trigger"]);
        EXPECT_FALSE(card["description"].get<std::string>().empty());
        // Only cards from the file are collected here; the table's cards do not count towards the
        // coverage.
        if (card["rarity"] == "Common" && card["secondarySects"].empty()) {
            solo_common_styles.insert(card["sect"].get<std::string>());
        }
    }
    for (auto style : GameConfig::STYLE_IDS) {
        // sect_attack may go without such a card; every other style needs one.
        EXPECT_TRUE(solo_common_styles.count(std::string(style)) || style == "sect_attack")
            << style;
    }

    const Dict& bone_chill = CardDB::get_card("bone_chill");
    EXPECT_EQ(bone_chill["rarity"], "Rare");
    EXPECT_TRUE(CardDB::has_logic(bone_chill, "damage"));
    reset_services_for_tests();
}
