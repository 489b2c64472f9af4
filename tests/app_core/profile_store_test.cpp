/*
 * Covers the stored player profile: rating steps, match history, the coin cooldown, search bans,
 * and what loading does with long, odd or damaged files. ProfileStore keeps its state in static
 * members, so a restart is played by reset_for_tests() and then load_profile(); what is known
 * afterwards came from profile.cfg or is a default. The fixture supplies a user directory and a
 * clock that tests move by hand, and tests that need time after a reset install that clock again.
 */
#include "app_core/profile_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app_core/player_name.h"
#include "support/console_capture.h"
#include "support/reset_app_services.h"

namespace fs = std::filesystem;

namespace {

class ProfileStoreTest : public AppUserDirTest {
  protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        // The lambda reads clock_ at each call, so adding to clock_ in a test moves the store's
        // time at once.
        ProfileStore::set_clock_for_tests([this] { return clock_; });
    }
    // Counts the damaged files that loading has set aside, known by the start of their names;
    // whatever follows the last hyphen is left open.
    int moved_aside() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(user_.path())) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test; the comparison adds 1 or 0.
            n += e.path().filename().string().rfind("profile.cfg.corrupt-", 0) == 0;
        }
        return n;
    }
    // Seconds, with a fraction that a double holds exactly, so steps such as 299.5 and 0.5 add up
    // without rounding and the waits can be compared with 0.0.
    double clock_ = 1'700'000'000.25;
};

}  // namespace

TEST(ProfileRating, DeltasByPlacementAndTiersByRating) {
    // The index is the placement. Values outside 1 to 8 take the nearest end: 0 earns 30 like
    // first place, and 9 or 12 cost 30 like eighth.
    const int deltas[] = {30, 30, 15, 10, 5, -5, -10, -15, -30, -30};  // placements 0..9
    for (int place = 0; place <= 9; ++place) {
        EXPECT_EQ(ProfileStore::rating_delta(place, "ranked"), deltas[place]) << place;
        EXPECT_EQ(ProfileStore::rating_delta(place, "casual"), 0) << place;
    }
    EXPECT_EQ(ProfileStore::rating_delta(12, "ranked"), -30);
    // An unknown mode leaves the rating alone, just as casual does.
    EXPECT_EQ(ProfileStore::rating_delta(1, "turbo"), 0);

    // From 50 up, a tier begins exactly on its bound: 49 is still the lower tier and 50 already
    // the next. A rating below zero has a tier of its own, so a drop from 0 is visible.
    const std::pair<int, const char*> tiers[] = {
        {-5, "Новичок"}, {0, "Бронза"},   {49, "Бронза"},   {50, "Серебро"},  {119, "Серебро"},
        {120, "Золото"}, {219, "Золото"}, {220, "Платина"}, {349, "Платина"}, {350, "Алмаз"}};
    for (const auto& [rating, tier] : tiers) {
        EXPECT_EQ(ProfileStore::rank_tier_for(rating), tier) << rating;
    }
}

TEST_F(ProfileStoreTest, HistoryKeepsTheLastEightNewestFirstAndTrainingChangesNothing) {
    // Training counts as success although nothing is written, so a true result does not prove that
    // a file exists.
    EXPECT_TRUE(ProfileStore::record_result(1, "training", "ursa", 60.0));
    EXPECT_EQ(ProfileStore::matches_total(), 0);
    EXPECT_FALSE(fs::exists(user_.file("profile.cfg")));

    for (int i = 1; i <= 9; ++i) {
        // i % 8 + 1 turns matches 1 to 9 into placements 2 to 8, then 1, then 2. The test adds the
        // rating change itself before it records the match.
        ProfileStore::rating += ProfileStore::rating_delta(i % 8 + 1, "ranked");
        ASSERT_TRUE(ProfileStore::record_result(i % 8 + 1, "ranked", "hero" + std::to_string(i),
                                                i == 9 ? -4.0 : 100.0 + i));
    }
    EXPECT_EQ(ProfileStore::matches_won, 1);  // the eighth match, placement 1
    // Only first place is a win in this count: places 2 to 4 gain rating and still add to the
    // losses.
    EXPECT_EQ(ProfileStore::matches_lost, 8);
    EXPECT_NEAR(ProfileStore::winrate(), 1.0 / 9.0, 1e-12);
    const Dict& h = ProfileStore::recent_matches;
    ASSERT_EQ(h.size(), 8u);
    EXPECT_EQ(h[0]["hero"], "hero9");
    EXPECT_EQ(h[0]["place"], 2);
    EXPECT_EQ(h[0]["delta"], 15);
    // The ninth match was recorded with a duration of -4.0, which is stored as zero.
    EXPECT_EQ(h[0]["durationSeconds"], 0.0);
    EXPECT_EQ(h[7]["hero"], "hero2");  // hero1 dropped
    EXPECT_TRUE(std::regex_match(h[0]["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    // The saved file reads back to the same values.
    const int rating = ProfileStore::rating;
    // Taken as a copy, because h refers to the live store and would be compared with itself after
    // the load.
    const Dict history = ProfileStore::recent_matches;
    ProfileStore::reset_for_tests();
    ProfileStore::load_profile();
    EXPECT_EQ(ProfileStore::rating, rating);
    EXPECT_EQ(ProfileStore::matches_lost, 8);
    EXPECT_EQ(ProfileStore::recent_matches, history);
    EXPECT_EQ(moved_aside(), 0);
}

TEST_F(ProfileStoreTest, FileKeysInOrderAndLenientReads) {
    ProfileStore::display_name = "Сёма \"Гроза\"";
    ProfileStore::rating = -12;
    ASSERT_TRUE(ProfileStore::save_profile());
    // The whole text is compared, so a new key or another order fails here. Quotes inside the name
    // get a backslash, the history is JSON text inside a quoted value, and the untouched keys show
    // their defaults, such as 100 coins.
    EXPECT_EQ(user_.read("profile.cfg"),
              "[profile]\nname=\"Сёма \\\"Гроза\\\"\"\nrating=-12\nrefresh_coins=100\n"
              "coin_ready_at=0.0\nmatches_won=0\nmatches_lost=0\nrecent_matches=\"[]\"\n");

    ProfileStore::reset_for_tests();
    // Negative coins are raised to 0, absent keys keep their defaults, and an empty history text
    // does not count as damage.
    user_.write("profile.cfg", "[profile]\nrefresh_coins=-7\nrating=42\nrecent_matches=\"\"\n");
    ProfileStore::load_profile();
    EXPECT_EQ(ProfileStore::refresh_coins, 0);
    EXPECT_EQ(ProfileStore::rating, 42);
    EXPECT_EQ(ProfileStore::display_name, "Игрок");
    EXPECT_EQ(ProfileStore::rank_tier(), "Бронза");
    EXPECT_EQ(moved_aside(), 0);
}

TEST_F(ProfileStoreTest, ANameLongerThanTheHostsLimitIsCutAtLoad) {
    const auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    };
    struct Case {
        std::string stored, loaded;
        bool warned;
    };
    // The limit is 32 UTF-16 code units, not bytes: 32 Cyrillic letters take 64 bytes and pass
    // uncut. Behind 31 letters the emoji would fill units 32 and 33, so it goes whole. In the
    // fourth row the cut leaves 29 letters and three spaces, and those spaces are trimmed; " Ann "
    // keeps its spaces because nothing was cut.
    const Case cases[] = {
        {repeat("Ш", 10000), repeat("Ш", PlayerName::MAX_CHARS), true},
        {repeat("Ш", PlayerName::MAX_CHARS), repeat("Ш", PlayerName::MAX_CHARS), false},
        // The cut falls inside a character of two code units: the whole character goes.
        {repeat("a", 31) + "\U0001F600" + "b", repeat("a", 31), true},
        {repeat("a", 29) + "   bcd", repeat("a", 29), true},
        {" Ann ", " Ann ", false},
    };
    for (const Case& c : cases) {
        ProfileStore::reset_for_tests();
        user_.write("profile.cfg", "[profile]\nname=\"" + c.stored + "\"\nrating=7\n");
        ConsoleCapture capture;
        ProfileStore::load_profile();
        // Compared as a truth so that a failure does not print ten thousand letters.
        EXPECT_TRUE(ProfileStore::display_name == c.loaded)
            << ProfileStore::display_name.size() << " bytes from " << c.stored.substr(0, 40);
        EXPECT_EQ(capture.count_problems("longer than 32"), c.warned ? 1 : 0);
        // A cut name must not stop the keys after it from being read.
        EXPECT_EQ(ProfileStore::rating, 7);
        EXPECT_EQ(moved_aside(), 0) << "a long name is no damage";
    }
}

TEST_F(ProfileStoreTest, ADamagedProfileIsMovedAsideBeforeAnythingSaves) {
    const std::string good_history = R"([{"place":1,"mode":"ranked","delta":30}])";
    struct Case {
        std::string text;
        int rating_after;  // what could still be read stays in force
    };
    // A rating that was read properly survives damage elsewhere: 77 stays in force beside a broken
    // line or a bad history. A rating of the wrong type, or one outside the section, leaves the
    // default 0.
    const Case cases[] = {
        {std::string("[profile]\nrating=77\n\0\0\0", 15), 0},      // not text
        {"[profile]\nrating=77\nmatches_won=1 2\n", 77},           // broken line
        {"[profile]\nrating=77\nrecent_matches=\"{oops\"\n", 77},  // history not a list
        {"[profile]\nrating=\"seventy\"\nmatches_won=3\n", 0},     // mistyped key
        {"", 0},                                                   // empty file
        {"rating=77\n", 0},                                        // no profile section
    };
    for (const auto& c : cases) {
        reset_app_services_for_tests();
        ProfileStore::set_clock_for_tests([this] { return clock_; });
        // The rows share one directory, so it is emptied first; otherwise moved_aside() would also
        // count the files of earlier rows.
        for (const auto& e : fs::directory_iterator(user_.path())) fs::remove(e.path());
        user_.write("profile.cfg", c.text);
        ConsoleCapture capture;
        ProfileStore::load_profile();
        EXPECT_EQ(moved_aside(), 1) << c.text;
        // The file is moved, not copied: its old name has to be free, so that a later save cannot
        // overwrite the player's data.
        EXPECT_FALSE(fs::exists(user_.file("profile.cfg"))) << c.text;
        EXPECT_EQ(ProfileStore::rating, c.rating_after) << c.text;
        EXPECT_GE(capture.warnings().size(), 1u) << c.text;

        // The start-up's save of the persona name now writes a fresh file beside the old one.
        ProfileStore::display_name = "Steam";
        ASSERT_TRUE(ProfileStore::save_profile());
        for (const auto& e : fs::directory_iterator(user_.path())) {
            // Every file except the new profile is taken to be the kept one and must match the
            // original byte for byte, hence the binary read.
            if (e.path().filename() != "profile.cfg") {
                std::ifstream in(e.path(), std::ios::binary);
                const std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, c.text);
            }
        }
    }
}

TEST_F(ProfileStoreTest, AFailedSaveIsReportedToTheCallerAndTheConsole) {
    // "blocker" is an ordinary file, so no folder of that name can be made and each save below
    // must fail.
    ProfileStore::save_path = user_.file("blocker/profile.cfg");
    user_.write("blocker", "a file where the folder should be");
    ConsoleCapture capture;
    EXPECT_FALSE(ProfileStore::record_result(3, "casual"));
    EXPECT_FALSE(ProfileStore::last_save_ok);
    EXPECT_EQ(ProfileStore::matches_lost, 1);  // the match still counts in memory
    // ban_search() and record_result() return the outcome of the save, while claim_coin() returns
    // whether the coin was granted; its failed save shows only in last_save_ok.
    EXPECT_FALSE(ProfileStore::ban_search(10.0));
    EXPECT_TRUE(ProfileStore::claim_coin());
    EXPECT_FALSE(ProfileStore::last_save_ok);
    EXPECT_EQ(capture.count_problems("profile.cfg"), 3);
}

TEST_F(ProfileStoreTest, CoinsClaimOncePerCooldown) {
    EXPECT_TRUE(ProfileStore::coin_available());
    EXPECT_TRUE(ProfileStore::claim_coin());
    EXPECT_EQ(ProfileStore::refresh_coins, 101);
    // A claim starts a wait of 300 seconds. After 299.5 it is refused with 0.5 left, and at
    // exactly 300 the next one is granted.
    clock_ += 299.5;
    EXPECT_FALSE(ProfileStore::claim_coin());
    EXPECT_DOUBLE_EQ(ProfileStore::coin_wait(), 0.5);
    clock_ += 0.5;
    EXPECT_EQ(ProfileStore::coin_wait(), 0.0);
    EXPECT_TRUE(ProfileStore::claim_coin());
    EXPECT_EQ(ProfileStore::refresh_coins, 102);

    ProfileStore::reset_for_tests();
    // The same clock continues, so the stored ready time is judged against the moment of the last
    // claim.
    ProfileStore::set_clock_for_tests([this] { return clock_; });
    ProfileStore::load_profile();
    EXPECT_EQ(ProfileStore::refresh_coins, 102);
    EXPECT_FALSE(ProfileStore::coin_available());  // the cooldown survives a restart
}

TEST_F(ProfileStoreTest, SearchBansReplaceEachOtherAndEndWithTheProcess) {
    EXPECT_FALSE(ProfileStore::banned_now());
    ASSERT_TRUE(ProfileStore::ban_search(300.0));
    clock_ += 100.0;
    EXPECT_TRUE(ProfileStore::banned_now());
    EXPECT_DOUBLE_EQ(ProfileStore::ban_remaining(), 200.0);

    // A shorter ban replaces the longer one, counted from now.
    ASSERT_TRUE(ProfileStore::ban_search(120.0));
    EXPECT_DOUBLE_EQ(ProfileStore::ban_remaining(), 120.0);
    clock_ += 120.0;
    // The end is exclusive: exactly 120 seconds after a ban of 120 the player is free again.
    EXPECT_FALSE(ProfileStore::banned_now());
    EXPECT_EQ(ProfileStore::ban_remaining(), 0.0);

    ASSERT_TRUE(ProfileStore::ban_search(600.0));
    // ban_search() saves the profile, yet the ban itself stays in memory and leaves no key in the
    // file.
    EXPECT_EQ(user_.read("profile.cfg").find("ban"), std::string::npos);
    ProfileStore::reset_for_tests();
    ProfileStore::set_clock_for_tests([this] { return clock_; });
    ProfileStore::load_profile();
    EXPECT_FALSE(ProfileStore::banned_now());  // a restart lifts the ban
}
