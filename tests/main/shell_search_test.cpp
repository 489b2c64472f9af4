// The simulated search through the drawer, the lobby and the queue screen: its schedule, the
// launch, the cancel and its ban, and starts during a ban.

#include <gtest/gtest.h>

#include "app_core/profile_store.h"
#include "data/game_config.h"
#include "game/match_engine.h"
#include "main/shell_fixture.h"
#include "support/placeholder_screens.h"

namespace {

class ShellSearchTest : public ShellTest {
  protected:
    Shell& ready() {
        Shell& shell = start();
        EXPECT_TRUE(step_until([&] { return shell.launch_settled(); }));
        return shell;
    }
    void choose(const char* mode) { Q_EMIT screen<PlayPopupSeam>("mode")->mode_chosen(mode); }
    // Small frames until the count is full.
    void fill(Shell& shell) {
        ASSERT_TRUE(step_until([&] { return shell.queue_found(); }, 0.1, 1000));
    }
};

}  // namespace

TEST_F(ShellSearchTest, JoinsFollowACumulativeScheduleAndALateFrameNeverBunchesThem) {
    std::vector<std::pair<int, int>> draws;
    random_ = [&](int lo, int hi) {
        draws.emplace_back(lo, hi);
        return lo == Shell::FIRST_JOIN_MIN_MS ? 1000 : 2000;
    };
    Shell& shell = ready();
    auto* lobby = screen<PlaceholderLobbyScreen>("lobby");
    choose("turbo");
    EXPECT_TRUE(shell.queue_running());
    EXPECT_EQ(shell.current_screen(), "lobby");
    EXPECT_TRUE(lobby->searching());
    EXPECT_EQ(shell.queue_count(), 1);

    // The first join is due 1.0 s after the start, the next ones every 2.0 s after that.
    frame(0.9);
    EXPECT_EQ(shell.queue_count(), 1);
    frame(0.1);
    EXPECT_EQ(shell.queue_count(), 2);
    frame(1.9);
    EXPECT_EQ(shell.queue_count(), 2);
    // A frame stalled for 30 s lets one player in; the overdue ones follow one a frame.
    frame(30.0);
    EXPECT_EQ(shell.queue_count(), 3);
    frame(0.01);
    EXPECT_EQ(shell.queue_count(), 4);
    fill(shell);
    EXPECT_EQ(shell.queue_count(), 8);
    ASSERT_EQ(draws.size(), 8u);  // one a join, the last one included
    EXPECT_EQ(draws[0], std::make_pair(700, 2200));
    for (size_t i = 1; i < draws.size(); ++i) EXPECT_EQ(draws[i], std::make_pair(1200, 4200));

    // Found: the launch waits 1.6 s of the monotonic clock, whatever the wall clock does.
    wall_ -= 3600.0;
    frame(1.5);
    EXPECT_TRUE(shell.queue_found());
    EXPECT_EQ(shell.engine(), nullptr);
    frame(0.1);
    EXPECT_FALSE(shell.queue_running());
    EXPECT_FALSE(lobby->searching());
    ASSERT_TRUE(step_until([&] { return shell.engine() != nullptr; }));
    EXPECT_EQ(shell.engine()->options, (Dict{{"mode", "turbo"}}));
    EXPECT_EQ(shell.engine()->get_player_states().size(), 8u);
    EXPECT_EQ(shell.last_mode(), "turbo");
}

TEST_F(ShellSearchTest, CancelBansOnlyOnceFoundAndAStartDuringABanShowsTheCard) {
    Shell& shell = ready();
    auto* lobby = screen<PlaceholderLobbyScreen>("lobby");
    auto* queue = screen<PlaceholderQueueScreen>("queue");

    // Still searching: back to the lobby, no ban, whichever button cancels.
    choose("casual");
    frame(0.5);
    Q_EMIT lobby->search_cancel_pressed();
    EXPECT_FALSE(shell.queue_running());
    EXPECT_FALSE(lobby->searching());
    EXPECT_EQ(shell.current_screen(), "lobby");
    EXPECT_FALSE(ProfileStore::banned_now());

    // Found: a 120 s ban and the ban card.
    choose("ranked");
    fill(shell);
    const int headers = lobby->header_refreshes();
    Q_EMIT lobby->search_cancel_pressed();
    EXPECT_FALSE(shell.queue_running());
    EXPECT_FALSE(lobby->searching());
    EXPECT_EQ(shell.current_screen(), "queue");
    EXPECT_EQ(queue->state(), QueueScreenSeam::State::Banned);
    EXPECT_DOUBLE_EQ(queue->ban(), GameConfig::CANCEL_MATCH_BAN_SECONDS);
    EXPECT_EQ(lobby->header_refreshes(), headers + 1);
    for (int i = 0; i < 100; ++i) frame(0.1);
    EXPECT_EQ(shell.engine(), nullptr);  // the found match never launches

    // A start during the ban shows the remaining seconds once and does not search.
    Q_EMIT queue->leave_requested();
    EXPECT_EQ(shell.current_screen(), "lobby");
    wall_ += 20.0;
    choose("casual");
    EXPECT_FALSE(shell.queue_running());
    EXPECT_EQ(shell.current_screen(), "queue");
    EXPECT_DOUBLE_EQ(queue->ban(), 100.0);
    // Either button leads back to the lobby and bans no further.
    const double until = ProfileStore::search_ban_until;
    Q_EMIT queue->cancel_requested();
    EXPECT_EQ(shell.current_screen(), "lobby");
    choose("casual");
    Q_EMIT queue->leave_requested();
    EXPECT_EQ(shell.current_screen(), "lobby");
    EXPECT_DOUBLE_EQ(ProfileStore::search_ban_until, until);
}

TEST_F(ShellSearchTest, PlayAgainRepeatsTheLastWayIn) {
    Shell& shell = ready();
    const Dict bots{{"mode", "training"}, {"training", true}, {"botCount", 7},
                    {"botDifficulty", "hard"}, {"difficulty", "hard"}};
    Q_EMIT screen<PlayPopupSeam>("mode")->local_match_requested(bots);
    ASSERT_TRUE(step_until([&] { return shell.engine() != nullptr; }));
    Q_EMIT screen<ResultScreenSeam>("result")->again_pressed();
    ASSERT_NE(shell.engine(), nullptr);
    EXPECT_EQ(dict::get_string(shell.engine()->options, "difficulty"), "hard");

    Q_EMIT screen<LobbyScreenSeam>("lobby")->practice_requested("viper");
    Q_EMIT screen<ResultScreenSeam>("result")->again_pressed();
    EXPECT_EQ(dict::get_string(shell.engine()->options, "presetHero"), "viper");

    // After a search the search runs again in its mode; the finished engine stays till then.
    choose("turbo");
    EXPECT_TRUE(shell.queue_running());
    MatchEngine* finished = shell.engine();
    shell._abort_queue();
    Q_EMIT screen<ResultScreenSeam>("result")->again_pressed();
    EXPECT_TRUE(shell.queue_running());
    EXPECT_EQ(shell.last_mode(), "turbo");
    EXPECT_EQ(shell.engine(), finished);
}
