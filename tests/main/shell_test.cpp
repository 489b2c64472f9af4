// The shell in process on placeholders and the null world, driven by stepping the frame clock:
// the loading sequence, the --ui launches with the real engine, the router and the wiring.

#include "main/shell.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "core/paths.h"
#include "data/game_config.h"
#include "game/match_engine.h"
#include "main/shell_fixture.h"
#include "support/console_capture.h"
#include "support/phase_timers.h"
#include "support/placeholder_screens.h"
#include "support/reset_app_services.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/performance_overlay.h"
#include "ui/screens/loading_screen.h"
#include "ui/screens/settings_screen.h"
#include "world/null_world.h"


TEST_F(ShellTest, LoadingRunsIntoTheLobbyWithoutDiagnostics) {
    // The capture stands before start(), so lines logged while the shell is being built are in it
    // too.
    ConsoleCapture console;
    Shell& shell = start();
    auto* loading = screen<PlaceholderLoadingScreen>("loading");
    EXPECT_EQ(shell.current_screen(), "loading");
    // The test has stepped no frame yet, so 0.2 and the status text are what start() itself leaves
    // on the screen.
    EXPECT_DOUBLE_EQ(loading->progress(), 0.2);
    EXPECT_EQ(loading->status(), "Подготовка лобби…");
    // Audio is still off here and on once the lobby shows, which pins its set-up between these two
    // points.
    EXPECT_FALSE(GameAudio::is_set_up());

    // The wait ends on the first frame that shows the lobby, not on launch_settled(). The loading
    // screen is above the lobby only between those two moments, so a longer wait would miss order
    // 100.
    ASSERT_TRUE(step_until([&] { return shell.current_screen() == "lobby"; }));
    EXPECT_TRUE(GameAudio::is_set_up());
    // The loading screen finishes above the lobby, then is hidden at order 0.
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->z_index(), 100);
    EXPECT_EQ(loading->resets(), 1);  // shown again above the lobby without a reset
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(loading->z_index(), 0);
    const auto& lines = console.infos();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "STARTUP: diagnostics skipped"), lines.end());
    // Being last matters as much as being present: by the time the launch has settled, no other
    // info line may follow this one.
    EXPECT_EQ(lines.back(), "STARTUP: lobby ready");
    EXPECT_EQ(shell.music_bed(), "menu");
}

TEST_F(ShellTest, RealLoadingScreenFinishesTransparentAboveTheLobby) {
    // With no factory for the placeholder the shell builds its real LoadingScreen. The change has
    // to come before start(), which creates the screens.
    parts_.loading = nullptr;
    Shell& shell = start();
    auto* loading = screen<LoadingScreen>("loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->status(), "Подготовка лобби…");
    EXPECT_EQ(loading->stage(), 5);
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    EXPECT_EQ(shell.current_screen(), "lobby");
    EXPECT_FALSE(loading->isVisible());
    // Hidden is not enough: the fade must also have run to its end. The real screen's shown()
    // counts to 100, where the placeholder's progress runs to 1.0.
    EXPECT_DOUBLE_EQ(loading->opacity(), 0.0);
    EXPECT_TRUE(loading->complete());
    EXPECT_DOUBLE_EQ(loading->shown(), 100.0);
}

TEST_F(ShellTest, FailedDiagnosticsStopBeforeAudioAndRetryRunsThemAgain) {
    // Diagnostics whose import step fails at first: its child never starts.
    struct Child : StartupChildProcess {
        bool ok;
        explicit Child(bool ok) : ok(ok) {}
        bool start(const QString&, const QStringList& args, const QString&,
                   const QString& log) override {
            // The log is written whatever start() returns, and the last argument picks the success
            // line that fits the step. A failure in this test therefore comes from the return
            // value alone, not from the text of a log.
            std::ofstream(log.toStdString())
                << (args.last() == "project_compile_check" ? "PROJECT COMPILE OK: 1"
                                                           : "x: 1 checks, 0 failures");
            return ok;
        }
        // The child has ended by the first poll, so the log must already be complete when start()
        // returns.
        bool running() override { return false; }
        void kill() override {}
    };
    // The factory captures this flag by reference and each Child copies it when made. Flipping it
    // later changes the children of the next run, not those that already exist.
    bool children_start = false;
    StartupChecks::set_process_factory_for_tests(
        [&] { return std::make_unique<Child>(children_start); });
    StartupChecks::set_display_for_tests(1);
    StartupChecks::set_executable_for_tests(
        QString::fromStdString((user_.path() / "varnholt").string()));
    // The temporary stream creates an empty file and closes it at the end of the statement, so the
    // executable path set above names a file that exists. The directories below complete a minimal
    // project tree for the resource root.
    std::ofstream(user_.path() / "varnholt") << "";
    std::filesystem::create_directories(user_.path() / "project" / "data");
    std::filesystem::create_directories(user_.path() / "project" / "assets");
    Paths::set_resource_root_for_tests(user_.path() / "project");

    ConsoleCapture console;
    Shell& shell = start({"--startup-checks"});
    auto* loading = screen<PlaceholderLoadingScreen>("loading");
    // A fixed 200 frames of 0.05 s, 10 s in all, because the expected outcome is that the shell
    // stays where it is. There is no change to wait for.
    for (int i = 0; i < 200; ++i) FrameClock::tick(0.05);
    EXPECT_EQ(shell.current_screen(), "loading");
    EXPECT_TRUE(loading->failure().startsWith("Импорт ресурсов не завершился."));
    EXPECT_FALSE(GameAudio::is_set_up());

    // The flag flips before the retry is pressed, so that every child the new run makes starts
    // successfully.
    children_start = true;
    loading->press_retry();
    ASSERT_TRUE(step_until([&] { return shell.current_screen() == "lobby"; }));
    EXPECT_TRUE(GameAudio::is_set_up());
    EXPECT_DOUBLE_EQ(loading->progress(), 1.0);
}

// A --ui launch acts once the lobby shows: the settings' backdrop is grabbed after the loading
// screen has faded out, and a staged match never drives the loading bar while the start-up's
// fade still fills it (the bar ran backwards from full to the match load's 0.2).
TEST_F(ShellTest, LaunchesWaitForTheLoadingScreenToFadeOut) {
    PlaceholderLoadingScreen* loading = nullptr;
    // The grab reads the picture last drawn: the one of the frame before.
    bool drawn_with_loading = true;
    // One entry for each grab, so the comparison with a single false below checks two things: the
    // backdrop was grabbed exactly once, and the frame drawn before it no longer held the loading
    // screen.
    std::vector<bool> grabbed_over_loading;
    parts_.settings = nullptr;
    parts_.grab_frame = [&] {
        grabbed_over_loading.push_back(drawn_with_loading);
        // A null image will do as the backdrop; the test looks at when the grab happens, not at
        // what it holds.
        return QImage();
    };
    Shell& settings = start({"--ui", "settings"});
    loading = screen<PlaceholderLoadingScreen>("loading");
    ASSERT_TRUE(step_until([&] {
        // Visibility is noted between frames. A grab made during the next frame therefore sees the
        // state of the picture already drawn, even if that same frame hides the loading screen.
        drawn_with_loading = loading->isVisible();
        return settings.launch_settled();
    }));
    EXPECT_EQ(settings.current_screen(), "settings");
    ASSERT_FALSE(grabbed_over_loading.empty());
    EXPECT_EQ(grabbed_over_loading, std::vector<bool>{false});

    // The first shell goes before the clock is reset and the second one starts, so the two never
    // share a frame. The loading pointer belongs to the old shell and is fetched again below.
    shell_.reset();
    FrameClock::reset_for_tests();
    Shell& staged = start({"--ui", "battle"});
    loading = screen<PlaceholderLoadingScreen>("loading");
    // The reset count tells one showing of the bar from the next. A drop from 1.0 to 0.2 is fine
    // when the count went up in the same step, since the bar was restarted; with the count
    // unchanged it is the backward run this test looks for. The flag stays set, so a drop in a
    // single frame is not lost.
    int resets = loading->resets();
    double last = loading->progress();
    bool backwards = false;
    ASSERT_TRUE(step_until([&] {
        // Within one showing of the loading screen its bar only fills.
        if (loading->isVisible() && loading->resets() == resets && loading->progress() < last)
            backwards = true;
        resets = loading->resets();
        last = loading->progress();
        return staged.launch_settled();
    }));
    EXPECT_FALSE(backwards);
    EXPECT_EQ(staged.engine()->get_phase(), "Combat");
}

TEST(ShellLaunchKey, FirstUiWithAnArgument) {
    using Args = std::vector<std::string>;
    // The key is trimmed and lowercased. An --ui with nothing after it gives an empty key, the
    // same as no --ui at all, and of two the first one counts.
    EXPECT_EQ(Shell::ui_launch_key(Args{"--ui", " SHOP "}), "shop");
    EXPECT_EQ(Shell::ui_launch_key(Args{"--safe-start", "--ui"}), "");
    EXPECT_EQ(Shell::ui_launch_key(Args{"--ui", "Lobby", "--ui", "shop"}), "lobby");
    EXPECT_EQ(Shell::ui_launch_key(Args{}), "");
}

TEST_F(ShellTest, StagedShopReachesCombatAndKeepsHourLongShops) {
    Shell& shell = start({"--ui", "shop"});
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    ASSERT_NE(shell.engine(), nullptr);
    EXPECT_EQ(shell.engine()->get_phase(), "Combat");
    EXPECT_EQ(shell.engine()->round(), 1);
    EXPECT_EQ(shell.current_screen(), "match");
    EXPECT_EQ(world_.hero_of("player"), "h_warden");
    // The preset hero skips the draft; the first preparation still hands out the territories.
    EXPECT_EQ(world_.calls("assign_territories"), 1);
    EXPECT_DOUBLE_EQ(GameConfig::SHOP_SECONDS, 3600.0);
    EXPECT_DOUBLE_EQ(GameConfig::PREPARATION_SECONDS, 0.2);
    auto* match = screen<PlaceholderMatchScreen>("match");
    // This reads the state that reached the match screen, not the engine's own, so it also covers
    // the path between them: one human and seven bots.
    EXPECT_EQ(dict::get_array(match->last_state(), "players").size(), 8u);
    // A later match of the run keeps the staged timings.
    shell._begin_match(Dict{{"mode", "training"}, {"presetHero", "h_warden"}});
    EXPECT_DOUBLE_EQ(GameConfig::SHOP_SECONDS, 3600.0);
}

TEST_F(ShellTest, StagedResultShowsTheStagedSummary) {
    Shell& shell = start({"--ui", "result"});
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    EXPECT_EQ(shell.current_screen(), "result");
    auto* result = screen<PlaceholderResultScreen>("result");
    EXPECT_EQ(result->placement(), 1);
    // A training match played to its end shows a rating change of 0. A change of 18 next to
    // training() being true can therefore only come from the staged summary.
    EXPECT_EQ(result->rating_delta(), 18);
    EXPECT_TRUE(result->training());
}

TEST_F(ShellTest, ScreenLaunchesAndUnknownKeys) {
    // A null line marks the unknown key: it still ends in the lobby, but is reported as an error
    // instead of an info line.
    struct Row {
        const char* key;
        const char* screen;
        const char* line;
    } rows[] = {
        {"settings", "settings", "UI-LAUNCH: settings -> screen=settings"},
        {"profile", "profile", "UI-LAUNCH: profile -> screen=profile"},
        {"hero", "hero", "UI-LAUNCH: hero -> live native draft"},
        {"nowhere", "lobby", nullptr},
    };
    for (const Row& row : rows) {
        // A fresh capture for each row, made before the shell, keeps one launch's lines out of the
        // next row's checks.
        ConsoleCapture console;
        Shell& shell = start({"--ui", row.key});
        ASSERT_TRUE(step_until([&] { return shell.launch_settled(); })) << row.key;
        EXPECT_EQ(shell.current_screen(), row.screen) << row.key;
        if (row.line) {
            const auto& infos = console.infos();
            EXPECT_NE(std::find(infos.begin(), infos.end(), row.line), infos.end()) << row.key;
        } else {
            // The whole list is compared, so the unknown key must be reported once and no other
            // error may appear.
            EXPECT_EQ(console.errors(), std::vector<std::string>{"UI: неизвестный экран 'nowhere'"});
        }
        shell_.reset();
    }
    // The shells are gone by now. The draft length is a global in GameConfig, so a value set by a
    // launch outlives the shell that set it.
    EXPECT_DOUBLE_EQ(GameConfig::HERO_SELECT_SECONDS, 3600.0);
}

TEST_F(ShellTest, BotCountIsClampedToTheTable) {
    Shell& shell = start();
    // The player count is the clamped bot count plus the human. 12 becomes 7 and gives 8 players,
    // -1 becomes 0 and leaves the human alone, and 3 gives 4. A missing count or one that is not a
    // number falls back to the full table of 8.
    struct Row {
        Dict options;
        size_t players;
    } rows[] = {
        {Dict{{"botCount", 12}}, 8},
        {Dict{{"botCount", -1}}, 1},
        {Dict::object(), 8},
        {Dict{{"botCount", "many"}}, 8},
        {Dict{{"botCount", 3}}, 4},
    };
    for (const Row& row : rows) {
        shell._begin_match(row.options);
        EXPECT_EQ(shell.engine()->get_player_states().size(), row.players) << row.options.dump();
        // None of the rows names a mode, so this is the default that _begin_match fills in.
        EXPECT_EQ(dict::get_string(shell.engine()->options, "mode"), "training");
    }
    const Dict* human = shell.engine()->player("player");
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(dict::get_string(*human, "name"), "Ты");
}

TEST_F(ShellTest, RouterShowsTheRightLayers) {
    // The runtime's cap at start is the gameplay cap; menus hold theirs at 60.
    int cap = -1;
    // Both hooks are set before start(), because the shell reads the gameplay cap then and keeps
    // it as its limit.
    parts_.max_fps = [] { return 144; };
    parts_.set_max_fps = [&cap](int fps) { cap = fps; };
    Shell& shell = start();
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    ASSERT_EQ(shell.gameplay_fps_limit(), 144);
    PerformanceOverlay* overlay = shell.performance_overlay();
    // The rows run in this order in one shell, and the order matters for settings: they follow an
    // editor reached from the menus, so they show the lobby beneath, the menu music and the cap of
    // 60. Settings opened from the match behave differently and are checked after the loop. An
    // empty bed means no music bed.
    struct Row {
        const char* name;
        bool lobby;
        bool world;
        const char* bed;
        int cap;
        bool menu_layout;
    } rows[] = {
        {"lobby", true, false, "menu", 60, true},      {"mode", true, false, "menu", 60, true},
        {"queue", true, false, "menu", 60, true},      {"training", true, false, "menu", 60, true},
        {"profile", true, false, "menu", 60, true},    {"room", true, false, "menu", 60, true},
        {"hero", false, false, "match", 144, false},   {"match", false, true, "match", 144, false},
        {"result", false, true, "", 60, true},         {"editor", false, true, "menu", 60, true},
        {"hero_editor", false, true, "menu", 60, true}, {"settings", true, false, "menu", 60, true},
        {"loading", false, true, "", 60, true},
    };
    for (const Row& row : rows) {
        shell._show_screen(row.name);
        EXPECT_EQ(shell.screen("lobby")->isVisible(), row.lobby) << row.name;
        EXPECT_EQ(world_.is_visible(), row.world) << row.name;
        EXPECT_EQ(shell.music_bed(), row.bed) << row.name;
        EXPECT_EQ(cap, row.cap) << row.name;
        EXPECT_EQ(overlay->menu_layout(), row.menu_layout) << row.name;
        EXPECT_EQ(overlay->allowed(), std::string(row.name) != "loading") << row.name;
        EXPECT_EQ(shell.screen("loading")->isVisible(), std::string(row.name) == "loading");
        for (const std::string& other : Shell::SCREEN_NAMES) {
            // These two have their own checks above. The lobby stays visible beneath several other
            // screens, so the rule that only the named screen shows does not hold for it.
            if (other == "lobby" || other == "loading") continue;
            EXPECT_EQ(shell.screen(other)->isVisible(), other == row.name) << row.name << other;
        }
    }
    // Settings and the editors opened from the match keep its cap; settings keep its overlay
    // layout, the editors take the menu's.
    shell._show_screen("match");
    shell._open_settings();
    EXPECT_EQ(cap, 144);
    EXPECT_FALSE(overlay->menu_layout());
    for (const char* editor : {"editor", "hero_editor"}) {
        shell._show_screen(editor);
        EXPECT_EQ(cap, 144) << editor;
        EXPECT_TRUE(overlay->menu_layout()) << editor;
    }
    shell._close_settings();
    shell._show_screen("lobby");
    // A repeated call starts no fade.
    shell._show_screen("profile");
    // One second is enough for the profile's fade to finish. If the repeated call began another
    // fade, the opacity would be back below 1 at once, as no frame runs before the check.
    FrameClock::tick(1.0);
    shell._show_screen("profile");
    EXPECT_DOUBLE_EQ(shell.screen("profile")->opacity(), 1.0);
    // The drawer and the lobby it closes over show at once.
    shell._show_screen("mode");
    EXPECT_DOUBLE_EQ(shell.screen("mode")->opacity(), 1.0);
    shell._show_screen("lobby");
    EXPECT_DOUBLE_EQ(shell.screen("lobby")->opacity(), 1.0);
    shell._show_screen("queue");
    // The contrast to the two above: an ordinary screen starts its fade at 0, and no frame has
    // been stepped since the switch.
    EXPECT_DOUBLE_EQ(shell.screen("queue")->opacity(), 0.0);
}

// A gameplay cap of 60 or less holds on every screen; an uncapped one leaves the menus at 60.
class ShellCapTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShellCapTest, MenusTakeALowGameplayCapAndCapAnUncappedOne) {
    const int gameplay = GetParam();
    // A value no row expects, so the checks fail if the shell never sets a cap.
    int cap = -1;
    parts_.max_fps = [gameplay] { return gameplay; };
    parts_.set_max_fps = [&cap](int fps) { cap = fps; };
    Shell& shell = start();
    // With 30 the menus take 30, the lower of the two. With 0, which means uncapped, they take 60,
    // while the hero and match screens below get the 0 unchanged.
    const int menu_cap = gameplay >= 1 && gameplay <= 60 ? gameplay : 60;
    // Checked before the test steps a frame: the loading screen already runs under the menu cap.
    EXPECT_EQ(cap, menu_cap) << "loading";
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    for (const char* name : {"lobby", "hero", "match", "result"}) {
        shell._show_screen(name);
        const bool gameplay_screen = std::string(name) == "hero" || std::string(name) == "match";
        EXPECT_EQ(cap, gameplay_screen ? gameplay : menu_cap) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, ShellCapTest, ::testing::Values(30, 0));

TEST_F(ShellTest, SettingsAndEditorsFromAnEndedDraftReturnToTheMatch) {
    // A draft of one second runs out within a short wait while settings or an editor is open. It
    // is set before any match begins.
    GameConfig::HERO_SELECT_SECONDS = 1.0;
    Shell& shell = start();
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    shell._begin_match(Dict{{"mode", "training"}});
    ASSERT_TRUE(step_until([&] { return shell.current_phase() == "HeroSelect"; }));
    EXPECT_EQ(shell.current_screen(), "hero");

    // The empty name stands for settings alone; the other rows go on from settings into an editor.
    for (const char* editor : {"", "editor", "hero_editor"}) {
        shell._show_screen("hero");
        auto* draft = screen<DraftScreenSeam>("hero");
        Q_EMIT draft->menu_requested();
        EXPECT_EQ(shell.current_screen(), "settings");
        EXPECT_TRUE(screen<SettingsScreen>("settings")->in_match());
        EXPECT_EQ(shell.music_bed(), "match");
        auto* settings = screen<SettingsScreenSeam>("settings");
        // This tests the first character, which is the terminating zero for the empty name.
        if (*editor) {
            if (std::string(editor) == "editor") Q_EMIT settings->editor_requested();
            else Q_EMIT settings->hero_editor_requested();
            EXPECT_EQ(shell.current_screen(), editor);
        }
        // The draft ends while settings or an editor is open: no screen switch.
        ASSERT_TRUE(step_until([&] { return shell.current_phase() != "HeroSelect"; }));
        EXPECT_EQ(shell.current_screen(), *editor ? editor : "settings");
        if (*editor) {
            Q_EMIT screen<EditorScreenSeam>(editor)->closed();
        } else {
            Q_EMIT settings->closed();
        }
        // Settings were opened from the draft, but the draft is over, so closing leads to the
        // match instead. Closing an editor skips settings and goes to the match directly.
        EXPECT_EQ(shell.current_screen(), "match") << editor;
        // Back to the draft phase for the next row.
        shell._begin_match(Dict{{"mode", "training"}});
        ASSERT_TRUE(step_until([&] { return shell.current_phase() == "HeroSelect"; }));
    }
}

TEST_F(ShellTest, EverySignalReachesItsCommandScreenOrClick) {
    Shell& shell = start();
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    shell._begin_match(Dict{{"mode", "training"}});
    std::vector<Dict> sent;
    // The spy sees each command on its way and does not swallow it: the pick in the first row
    // still reaches the world, as the hero check after the loop shows.
    shell.set_command_spy([&](const Dict& c) { sent.push_back(c); });
    auto* match = screen<MatchScreenSeam>("match");
    auto* draft = screen<DraftScreenSeam>("hero");
    struct Row {
        std::function<void()> fire;
        Dict command;
        bool click;
    } rows[] = {
        {[&] { Q_EMIT draft->gladiator_selected("h_warden"); }, {{"t", "pick"}, {"id", "h_warden"}}, true},
        {[&] { Q_EMIT draft->refresh_coin_spent(1); }, {{"t", "coin"}, {"amount", 1}}, true},
        {[&] { Q_EMIT match->buy_card(2); }, {{"t", "buy"}, {"slot", 2}}, true},
        {[&] { Q_EMIT match->buy_random_pressed(); }, {{"t", "buy_random"}}, true},
        {[&] { Q_EMIT match->reroll_pressed(); }, {{"t", "reroll"}}, true},
        {[&] { Q_EMIT match->toggle_lock_pressed(); }, {{"t", "lock"}}, true},
        {[&] { Q_EMIT match->ready_pressed(); }, {{"t", "ready"}}, true},
        {[&] { Q_EMIT match->pause_toggled(true); }, {{"t", "pause"}, {"value", true}}, true},
        {[&] { Q_EMIT match->next_round_pressed(); }, {{"t", "advance"}}, true},
        {[&] { Q_EMIT match->talent_chosen("t1"); }, {{"t", "talent"}, {"id", "t1"}}, false},
        {[&] { Q_EMIT match->stance_pressed(); }, {{"t", "stance"}}, false},
        {[&] { Q_EMIT match->pause_vote_requested(); }, {{"t", "pause_vote"}}, false},
        {[&] { Q_EMIT match->buy_shard("s1"); }, {{"t", "buy_shard"}, {"id", "s1"}}, true},
    };
    for (Row& row : rows) {
        sent.clear();
        // clicks() is a running total, so only the difference across one signal counts.
        const int clicks = shell.clicks();
        row.fire();
        // An assertion rather than an expectation, because the next line reads sent[0]. It also
        // catches a signal wired twice.
        ASSERT_EQ(sent.size(), 1u) << row.command.dump();
        EXPECT_EQ(sent[0], row.command);
        EXPECT_EQ(shell.clicks() - clicks, row.click ? 1 : 0) << row.command.dump();
    }
    EXPECT_EQ(world_.hero_of("player"), "h_warden");

    // Screen switches.
    auto* lobby = screen<LobbyScreenSeam>("lobby");
    struct Switch {
        std::function<void()> fire;
        const char* screen;
    } switches[] = {
        {[&] { Q_EMIT lobby->play_pressed(); }, "mode"},
        {[&] { Q_EMIT screen<PlayPopupSeam>("mode")->back_pressed(); }, "lobby"},
        {[&] { Q_EMIT lobby->profile_pressed(); }, "profile"},
        {[&] { Q_EMIT screen<ProfileScreenSeam>("profile")->back_pressed(); }, "lobby"},
        {[&] { Q_EMIT lobby->player_profile_pressed(Dict{{"id", "steam_2"}, {"self", false}}); }, "profile"},
        {[&] { Q_EMIT lobby->ranked_requested(); }, "mode"},
        {[&] { Q_EMIT lobby->settings_pressed(); }, "settings"},
        {[&] { Q_EMIT screen<SettingsScreenSeam>("settings")->closed(); }, "mode"},
        {[&] { Q_EMIT screen<QueueScreenSeam>("queue")->leave_requested(); }, "lobby"},
    };
    // The rows form one walk through the screens, and each starts where the one before ended.
    // Closing settings gives "mode" only because the ranked request had opened the drawer just
    // before; reordering the rows changes what is expected.
    for (Switch& row : switches) {
        row.fire();
        EXPECT_EQ(shell.current_screen(), row.screen);
    }
    // Both values were set during the walk and must survive the switches after it: the ranked
    // request preselected the drawer's entry, and the last profile opened was another player's.
    EXPECT_EQ(screen<PlaceholderPlayPopup>("mode")->selected(), "Рейтинг");
    EXPECT_EQ(dict::get_string(screen<ProfileScreenSeam>("profile")->shown_player(), "id"), "steam_2");
}

TEST_F(ShellTest, LocalMatchRunsToItsResult) {
    // The phases are shortened before the shell starts, so the whole match is played with the
    // short timings.
    PhaseTimersGuard::shorten(0.5, 0.5);
    Shell& shell = start();
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    Q_EMIT screen<PlayPopupSeam>("mode")->local_match_requested(
        Dict{{"mode", "training"}, {"training", true}, {"botCount", 7}, {"startLives", 3}});
    // Steps of 0.25 s, at most 200000 of them, allow 50000 s of the stepped clock. That is a bound
    // for a match that never ends, not an expected length.
    ASSERT_TRUE(step_until([&] { return shell.current_screen() == "result"; }, 0.25, 200000));
    // The match is really played out, so the place is not known in advance; only that there is
    // one.
    EXPECT_GE(screen<PlaceholderResultScreen>("result")->placement(), 1);
    EXPECT_TRUE(screen<PlaceholderResultScreen>("result")->training());
    EXPECT_GE(world_.calls("start_battle"), 1);
    // The last battle may lead to the result without an end of its own, so one start may be left
    // without its end. Every earlier battle must have been closed.
    EXPECT_GE(world_.calls("end_battle"), world_.calls("start_battle") - 1);
    EXPECT_FALSE(world_.winner().isEmpty());
    EXPECT_EQ(ProfileStore::matches_total(), 0);  // training leaves no history
}
