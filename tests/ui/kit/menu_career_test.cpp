// The career records: the ladder, the local record, history filters, hero rows and the
// texts of the history table.
#include "ui/kit/menu_career.h"

#include <gtest/gtest.h>

#include "app_core/profile_store.h"

namespace {

TEST(MenuCareer, TheLadderPlacesRatingsAndCountsTheWayUp) {
    struct Row {
        int rating;
        const char* league;
        const char* counter;
        double ratio;
    };
    // The rows sit on the edges of the ladder. The counter shows the rating against the next
    // threshold, while the ratio runs within the current league: 219 lies between 120 and 220, so
    // (219 - 120) / 100 = 0.99. A negative rating keeps its sign in the counter but its ratio
    // stops at 0, and the top league has no next threshold, so it shows the bare number and a full
    // bar.
    const Row rows[] = {
        {49, "Бронза", "49 / 50", 0.98}, {50, "Серебро", "50 / 120", 0.0},
        {350, "Алмаз", "350", 1.0},      {-15, "Бронза", "-15 / 50", 0.0},
        {0, "Бронза", "0 / 50", 0.0},    {219, "Золото", "219 / 220", 0.99},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MenuCareer::rank_name(row.rating), row.league) << row.rating;
        EXPECT_EQ(MenuCareer::progress_counter(row.rating), row.counter) << row.rating;
        EXPECT_NEAR(MenuCareer::progress_ratio(row.rating), row.ratio, 1e-9) << row.rating;
    }
    // Ranges are asked for by league index, and a league ends one below the next threshold; the
    // last one is open.
    EXPECT_EQ(MenuCareer::rank_range(0), "0–49");
    EXPECT_EQ(MenuCareer::rank_range(4), "350+");
}

TEST(MenuCareer, TheLocalRecordComesFreshFromTheProfile) {
    ProfileStore::reset_for_tests();
    ProfileStore::rating = -15;
    ProfileStore::matches_won = 2;
    ProfileStore::matches_lost = 1;
    ProfileStore::recent_matches = Dict::parse(R"([{"place":1,"mode":"ranked"}])");
    const Dict player = MenuCareer::self_player();
    // This text is not the ladder's league: rank_name gives "Бронза" for a rating of -15.
    EXPECT_EQ(player["rank"], "Новичок");
    EXPECT_EQ(player["rating"], -15);
    // Not stored as such in this setup: it is the sum of 2 wins and 1 loss.
    EXPECT_EQ(player["matches"], 3);
    EXPECT_EQ(player["wins"], 2);
    EXPECT_EQ(player["status"], "В главном меню");
    EXPECT_EQ(player["history"].size(), 1u);
    // Changes the store after the snapshot was taken, to show that the record handed out does not
    // follow it.
    ProfileStore::recent_matches.push_back(Dict::object());
    EXPECT_EQ(player["history"].size(), 1u) << "a copy, not a view";
    ProfileStore::reset_for_tests();
}

TEST(MenuCareer, HistoryFiltersByModeNewestFirstAndHeroesGroup) {
    const Dict player = Dict::parse(R"({"history":[
        {"place":4,"mode":"ranked","hero":"a","time":"2026-03-01 10:00:00"},
        {"place":1,"mode":"normal","hero":"a","time":"2026-03-05 18:42:00"},
        {"place":2,"mode":"turbo","hero":"a","time":"2026-03-03 09:00:00"},
        {"place":6,"mode":"casual","hero":"b"},
        "not an entry"]})");
    const Dict all = MenuCareer::history(player);
    // The plain string in the list is dropped, leaving four. The turbo match appears here but in
    // neither the casual nor the ranked list below.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]["place"], 1);
    EXPECT_EQ(all[3]["hero"], "b") << "undated last";
    const Dict casual = MenuCareer::history(player, "casual");
    ASSERT_EQ(casual.size(), 2u) << "normal counts as casual";
    EXPECT_EQ(MenuCareer::history(player, "ranked").size(), 1u);
    EXPECT_EQ(MenuCareer::history(Dict::object(), "ranked").size(), 0u);

    const Dict rows = MenuCareer::hero_rows(all);
    ASSERT_EQ(rows.size(), 2u);
    // Hero "a" finished 4th, 1st and 2nd: three matches, one win because only first place counts,
    // best place 1, and 4 + 1 + 2 = 7 as the sum of places.
    EXPECT_EQ(rows[0], Dict::parse(R"({"hero":"a","count":3,"wins":1,"best":1,"total":7})"));
    EXPECT_EQ(rows[1]["hero"], "b");
}

TEST(MenuCareer, TableTextsForModesDurationsAndDates) {
    EXPECT_EQ(MenuCareer::mode_name("normal"), "Обычная игра");
    EXPECT_EQ(MenuCareer::mode_name(""), "Обычная игра");
    EXPECT_EQ(MenuCareer::mode_name("ranked"), "Рейтинговая игра");
    EXPECT_EQ(MenuCareer::mode_name("bots"), "Тренировка");
    // A mode without a translation is shown by its raw id instead of being blanked.
    EXPECT_EQ(MenuCareer::mode_name("odd"), "odd");

    // Fractions of a second are cut, not rounded: 305.9 becomes 305, which is 5 * 60 + 5. Minutes
    // do not roll over into hours, so 4500 seconds read 75:00. "duration" is read too when
    // "durationSeconds" is absent, and text in it is shown as it stands.
    EXPECT_EQ(MenuCareer::duration(Dict::parse(R"({"durationSeconds":305.9})")), "5:05");
    EXPECT_EQ(MenuCareer::duration(Dict::parse(R"({"durationSeconds":4500})")), "75:00");
    EXPECT_EQ(MenuCareer::duration(Dict::parse(R"({"duration":65})")), "1:05");
    EXPECT_EQ(MenuCareer::duration(Dict::parse(R"({"duration":"долго"})")), "долго");
    EXPECT_EQ(MenuCareer::duration(Dict::object()), "—");

    EXPECT_EQ(MenuCareer::date_text("2026-03-05T18:42:00"), "05.03.2026   18:42");
    // Single digits are padded and a date without a time simply has no time part. Text that is no
    // date gives the dash.
    EXPECT_EQ(MenuCareer::date_text("2026-3-5"), "05.03.2026");
    EXPECT_EQ(MenuCareer::date_text("вчера"), "—");
    EXPECT_EQ(MenuCareer::date_text(""), "—");
}

}  // namespace
