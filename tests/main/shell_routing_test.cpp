// The routing of payloads to the screens and the world (on a scripted match source through the
// member's route), the end-of-match table, the leave table and the ping.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "app_core/profile_store.h"
#include "data/game_config.h"
#include "game/match_engine.h"
#include "main/shell_fixture.h"
#include "support/match_payloads.h"
#include "support/placeholder_screens.h"
#include "support/scripted_match.h"

namespace {

class ShellRoutingTest : public ShellTest {
  protected:
    Shell& ready() {
        Shell& shell = start();
        EXPECT_TRUE(step_until([&] { return shell.launch_settled(); }));
        return shell;
    }
    // Hands the shell a scripted match, as a party member's bridge is handed over.
    ScriptedMatch* script(const std::string& mode = "training") {
        auto scripted = std::make_unique<ScriptedMatch>("player", mode);
        ScriptedMatch* raw = scripted.get();
        shell_->_join_remote_match(std::move(scripted));
        return raw;
    }
    PlaceholderMatchScreen* match() { return screen<PlaceholderMatchScreen>("match"); }
};

// A lobby whose menu has timed the match server.
class TimedLobby : public PlaceholderLobbyScreen {
  public:
    int server_latency_ms() const override { return 42; }
};

}  // namespace

TEST_F(ShellRoutingTest, ARoundDrivesTheWorldOnceAtEachStep) {
    Shell& shell = ready();
    ScriptedMatch* remote = script();
    EXPECT_EQ(shell.current_screen(), "loading");
    EXPECT_EQ(world_.calls("setup_players"), 0);

    // The first live state seats the member's world.
    remote->state(MatchPayloads::hero_select());
    EXPECT_EQ(world_.calls("setup_players"), 1);
    EXPECT_EQ(world_.players().size(), 8u);
    EXPECT_EQ(world_.human_id(), "player");
    EXPECT_EQ(shell.current_screen(), "hero");
    EXPECT_FALSE(match()->manual_next());

    Dict round_over = MatchPayloads::combat();
    round_over["phase"] = "RoundResult";
    remote->play({MatchPayloads::preparation(1), MatchPayloads::shop_phase(), MatchPayloads::combat(),
                  MatchPayloads::combat_frame(), MatchPayloads::round_result(), round_over,
                  MatchPayloads::preparation(4)});
    EXPECT_EQ(world_.calls("setup_players"), 1);
    EXPECT_EQ(world_.calls("assign_territories"), 1);
    EXPECT_EQ(world_.calls("start_battle"), 1);
    EXPECT_EQ(world_.calls("end_battle"), 1);
    EXPECT_EQ(world_.calls("set_round_outcome"), 1);
    EXPECT_EQ(world_.calls("apply_frame"), 1);
    EXPECT_EQ(match()->frames(), 1);
    EXPECT_EQ(shell.current_screen(), "match");
    EXPECT_TRUE(match()->shop_shown());

    // A paused combat pauses the world's playback; a creep round seats no creep.
    remote->state(MatchPayloads::paused(MatchPayloads::combat()));
    EXPECT_TRUE(world_.combat_paused());
    remote->state(MatchPayloads::creep_round());
    EXPECT_FALSE(world_.combat_paused());

    // Commands go to the remote, not to any engine.
    Q_EMIT match()->reroll_pressed();
    ASSERT_EQ(remote->commands.size(), 1u);
    EXPECT_EQ(remote->commands[0], (Dict{{"t", "reroll"}}));
}

// A match begun with a preset hero has no draft: its first preparation hands the territories
// out (once), and so does the first preparation of the next such match.
TEST_F(ShellRoutingTest, WithoutADraftTheFirstPreparationAssignsTheTerritories) {
    ready();
    ScriptedMatch* remote = script();
    remote->play({MatchPayloads::preparation(1), MatchPayloads::shop_phase(),
                  MatchPayloads::combat(), MatchPayloads::preparation(2)});
    EXPECT_EQ(world_.calls("assign_territories"), 1);
    EXPECT_EQ(world_.calls("focus_player"), 1);
    Dict over = MatchPayloads::combat();
    over["phase"] = "MatchResult";
    remote->state(over);
    shell_->_teardown_engine();

    ScriptedMatch* next = script();
    next->play({MatchPayloads::preparation(1), MatchPayloads::preparation(2)});
    EXPECT_EQ(world_.calls("assign_territories"), 2);
}

TEST_F(ShellRoutingTest, CountdownsRunOnOurClockAndAMemberSeatsWithoutItsCreeps) {
    ready();
    ScriptedMatch* remote = script();
    remote->state(MatchPayloads::creep_round(mono_));
    EXPECT_EQ(world_.players().size(), 8u);
    frame(10.0);
    EXPECT_NEAR(match()->timer(), 40.0, 1e-6);
    // An untimed phase leaves the match timer where it was.
    Dict untimed = MatchPayloads::shop_phase();
    untimed.erase("hudEndsAt");
    untimed["endsAt"] = 0.0;
    remote->state(untimed);
    frame(1.0);
    EXPECT_NEAR(match()->timer(), 40.0, 1e-6);
    // The draft counts whole seconds down to zero, never below.
    remote->state(MatchPayloads::hero_select(mono_));
    auto* draft = screen<PlaceholderDraftScreen>("hero");
    frame(0.05);
    EXPECT_EQ(draft->timer_text(), "20s");
    frame(30.0);
    EXPECT_EQ(draft->timer_text(), "0s");
}

TEST_F(ShellRoutingTest, ShopsOfOthersAreIgnoredAndALeftViewerNeverReturnsToTheDraft) {
    Shell& shell = ready();
    ScriptedMatch* remote = script();
    remote->state(MatchPayloads::shop_phase());
    Dict other = MatchPayloads::shop();
    other["playerId"] = "bot_2";
    remote->shop(other);
    EXPECT_TRUE(match()->last_shop().empty());
    remote->shop(MatchPayloads::shop());
    EXPECT_EQ(dict::get_string(match()->last_shop(), "playerId"), "player");
    EXPECT_TRUE(match()->shop_shown());

    // Left (played by the host's bots) or eliminated: no draft, no shop.
    for (bool eliminated : {false, true}) {
        remote->left = !eliminated;
        remote->eliminated = eliminated;
        remote->state(MatchPayloads::hero_select());
        EXPECT_EQ(shell.current_screen(), "match");
        remote->state(MatchPayloads::preparation(2));
        EXPECT_FALSE(match()->shop_shown());
        remote->shop(MatchPayloads::shop());
        EXPECT_FALSE(match()->shop_shown());
    }
    // The leave of a member goes to its host as a command and costs nothing here.
    remote->left = false;
    remote->eliminated = false;
    shell._on_leave_match();
    EXPECT_EQ(remote->commands.back(), (Dict{{"t", "abandon"}}));
    EXPECT_FALSE(ProfileStore::banned_now());
}

TEST_F(ShellRoutingTest, TheEndOfAMatchScoresByModeAndPlacement) {
    Shell& shell = ready();
    auto* result = screen<PlaceholderResultScreen>("result");
    struct Row {
        const char* mode;
        int place;  // 0: the viewer is missing from the summary
        int delta;
        int placement_shown;
        bool history;
    } rows[] = {
        {"ranked", 3, 10, 3, true},
        {"casual", 3, 0, 3, true},
        {"training", 1, 0, 1, false},
        {"ranked", 0, -30, 8, true},
    };
    for (const Row& row : rows) {
        ProfileStore::rating = 500;
        const size_t before = ProfileStore::recent_matches.size();
        ScriptedMatch* remote = script(row.mode);
        remote->state(MatchPayloads::preparation(1));
        remote->finish(MatchPayloads::summary(row.place));
        EXPECT_EQ(shell.current_screen(), "result") << row.mode;
        EXPECT_EQ(ProfileStore::rating, 500 + row.delta) << row.mode << row.place;
        EXPECT_EQ(result->rating_delta(), row.delta);
        EXPECT_EQ(result->placement(), row.placement_shown) << row.mode;
        EXPECT_EQ(result->training(), std::string(row.mode) == "training");
        EXPECT_EQ(ProfileStore::recent_matches.size(), before + (row.history ? 1 : 0)) << row.mode;
        if (row.history) {
            EXPECT_EQ(dict::get_int(ProfileStore::recent_matches[0], "place"), row.placement_shown);
            EXPECT_EQ(dict::get_string(ProfileStore::recent_matches[0], "mode"), row.mode);
        }
    }
}

TEST_F(ShellRoutingTest, LeavingCostsByModeOnceAndSettingsLeaveGoesToTheLobby) {
    Shell& shell = ready();
    auto* lobby = screen<PlaceholderLobbyScreen>("lobby");
    struct Row {
        const char* mode;
        bool ban;
        int rating_change;
    } rows[] = {{"training", false, 0}, {"casual", true, 0}, {"ranked", true, -30}};
    for (const Row& row : rows) {
        ProfileStore::rating = 500;
        ProfileStore::search_ban_until = 0.0;
        shell._begin_match(Dict{{"mode", row.mode}});
        shell._show_screen("match");
        const int headers = lobby->header_refreshes();
        shell._on_leave_match();
        shell._on_leave_match();  // already left: nothing more
        EXPECT_TRUE(shell.engine()->is_human_left()) << row.mode;
        EXPECT_EQ(shell.current_screen(), "match");
        EXPECT_EQ(ProfileStore::banned_now(), row.ban) << row.mode;
        if (row.ban) {
            EXPECT_DOUBLE_EQ(ProfileStore::ban_remaining(), GameConfig::LEAVE_MATCH_BAN_SECONDS);
        }
        EXPECT_EQ(ProfileStore::rating, 500 + row.rating_change) << row.mode;
        EXPECT_EQ(lobby->header_refreshes(), headers + (row.ban ? 1 : 0));
    }
    // From settings: the leave, the battle ended, the lobby.
    shell._begin_match(Dict{{"mode", "training"}});
    shell._open_settings();
    const int ended = world_.calls("end_battle");
    Q_EMIT screen<SettingsScreenSeam>("settings")->leave_match_requested();
    EXPECT_EQ(shell.current_screen(), "lobby");
    EXPECT_EQ(shell.engine(), nullptr);
    EXPECT_EQ(world_.calls("end_battle"), ended + 1);
    EXPECT_EQ(world_.calls("show_lobby"), 1);
    // No engine: a leave changes nothing.
    shell._on_leave_match();
}

TEST_F(ShellRoutingTest, NoPingDuringALocalMatch) {
    parts_.lobby = [] { return new TimedLobby(); };
    Shell& shell = ready();
    EXPECT_EQ(shell._performance_ping(), 42);
    shell._begin_match(Dict{{"mode", "training"}});
    EXPECT_EQ(shell._performance_ping(), -1);
    shell.go_lobby();
    EXPECT_EQ(shell._performance_ping(), 42);
    script();
    EXPECT_EQ(shell._performance_ping(), -1);  // the remote has measured nothing yet
}

TEST_F(ShellRoutingTest, ScriptedCombatShowsItsPairings) {
    Shell& shell = ready();
    ScriptedMatch* remote = script();
    remote->state(MatchPayloads::combat());
    remote->frame(MatchPayloads::combat_frame());
    EXPECT_EQ(shell.current_screen(), "match");
    for (int i = 0; i < 20; ++i) frame(0.05);  // the fade-in
    const QStringList lines = match()->text_lines();
    EXPECT_TRUE(lines.contains("phase: Combat"));
    EXPECT_TRUE(lines.contains("round: 3"));
    EXPECT_TRUE(lines.contains("1. Ты — Гадюка"));
    EXPECT_TRUE(lines.contains("4. Иглоспин — Гадюка (призрак)"));
    EXPECT_FALSE(lines.contains("5."));

    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        scene_.render(&painter, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080));
    }
    const std::filesystem::path dir = std::filesystem::path(VARNHOLT_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "fixture_combat.png").string())));
}
