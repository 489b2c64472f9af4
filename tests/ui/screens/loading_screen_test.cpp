/*
 * Runs the loading screen on a simulated stage, frame by frame, and checks the path from a
 * reported progress value to the target, the displayed percentage, the stage and the texts. The
 * displayed value moves toward the target as frames pass, so most checks step the harness before
 * reading it. Showing the screen again resets it and fades it in unless a flag suppresses that
 * once. Finishing is a coroutine that waits for the display and then fades out, while a failure
 * holds the display until a retry.
 */
#include "ui/screens/loading_screen.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"

namespace {

// Counts the emissions of a signal without arguments.
template <typename T, typename Signal>
void count_signal(T* sender, Signal signal, int& count) {
    // The sender is also the context object, so the connection ends with it. The counter is held
    // by reference and has to outlive the emissions.
    QObject::connect(sender, signal, sender, [&count] { ++count; });
}

// The screen on the harness's default stage, shown and faded in.
struct Bench {
    // The screen is hidden before it joins the stage, so that it is shown, and its fade started,
    // while already in place. Sixty frames make one second, enough for the 0.9 second fade to end.
    explicit Bench(QSize window = QSize(1920, 1080)) : harness(window) {
        UiHarness::use_fixed_font();
        screen = new LoadingScreen;
        screen->setVisible(false);
        harness.stage()->add_child(screen);
        screen->setVisible(true);
        harness.step(60);
    }
    UiHarness harness;
    // Handed to the stage and not deleted here; it is valid as long as the harness is.
    LoadingScreen* screen = nullptr;
};

// Starts a task and sets the flag once it has run to its end, so a test can step frames and watch
// for it. Task and flag are passed as parameters rather than captured: the lambda object is gone
// after this statement, while the parameters live on in the coroutine. The flag itself is a
// reference and must outlive the task.
void run(FrameTask task, bool& done) {
    FrameClock::spawn(
        [](FrameTask inner, bool& flag) -> FrameTask {
            co_await std::move(inner);
            flag = true;
        }(std::move(task), done));
}

}  // namespace

// The stages are not equal sixths: 0.15 already opens the second and 0.83 lies in the last, where
// equal parts would give the first and the fifth. Values outside 0 to 1 are clamped, so 1.3 aims
// at 100 and -0.2 at 0. The counter shows the stage plus one. No stage or frame is needed, since
// the target changes at once.
TEST(LoadingScreen, ProgressSetsTargetAndPicksTheStage) {
    struct Row {
        double value;
        int stage;
        double target;
        const char* counter;
    };
    const Row rows[] = {
        {0.5, 3, 50.0, "04 / 06"},  {0.15, 1, 15.0, "02 / 06"}, {0.149, 0, 14.9, "01 / 06"},
        {1.0, 5, 100.0, "06 / 06"}, {1.3, 5, 100.0, "06 / 06"}, {-0.2, 0, 0.0, "01 / 06"},
        {0.83, 5, 83.0, "06 / 06"},
    };
    LoadingScreen screen;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        screen.set_progress(row.value);
        EXPECT_EQ(screen.stage(), row.stage);
        EXPECT_NEAR(screen.target(), row.target, 1e-9);
        EXPECT_EQ(screen.step_counter(), row.counter);
        EXPECT_EQ(screen.texts().detail, LoadingScreen::PHASE_DETAILS[size_t(row.stage)]);
    }
    // An explicit stage holds against the target until a reset.
    screen.set_stage(5);
    screen.set_progress(0.1);
    EXPECT_EQ(screen.stage(), 5);
    // Nine is past the last index, and the screen stays at 5.
    screen.set_stage(9);
    EXPECT_EQ(screen.stage(), 5);
    // The reset releases the held stage, so the next progress value chooses it again, and it
    // brings back the first status text.
    screen.reset_loading();
    screen.set_progress(0.1);
    EXPECT_EQ(screen.stage(), 0);
    EXPECT_EQ(screen.status(), "Импортируем ресурсы");
}

TEST(LoadingScreen, DisplayCatchesUpWithinTwoSecondsNeverSlowerThanTwentyPerSecond) {
    Bench bench;
    LoadingScreen& screen = *bench.screen;
    screen.set_progress(1.0);
    // The frame length is passed to each step, so the limits can be worked out from it: 20 per
    // second is a third of a point per frame, and two seconds are 120 frames.
    const double dt = 1.0 / 60.0;
    double before = screen.shown();
    double first_step = 0, last_step = 0;
    int frames = 0;
    // The frame limit ends the loop if the display stalls; the time check below then fails instead
    // of the test hanging.
    while (screen.shown() < 100.0 && frames < 600) {
        bench.harness.step(1, dt);
        ++frames;
        const double step = screen.shown() - before;
        // The frame that reaches 100 is left out, because it stops at the target and may be
        // shorter than the minimum.
        if (screen.shown() < 100.0) {
            EXPECT_GE(step, 20.0 * dt - 1e-9) << "frame " << frames;
        }
        if (frames == 1) first_step = step;
        last_step = step;
        before = screen.shown();
    }
    EXPECT_LT(frames * dt, 2.0);
    EXPECT_DOUBLE_EQ(screen.shown(), 100.0);
    EXPECT_GT(first_step, 4 * last_step);  // slows as it closes in
    // Downward too, and a hidden screen does not move.
    screen.set_progress(0.0);
    screen.setVisible(false);
    // Without the flag, showing the screen again would reset the display to 0 at once, and the way
    // down from 100 would not be tested.
    screen._suppress_show = true;
    bench.harness.step(30);
    EXPECT_DOUBLE_EQ(screen.shown(), 100.0);
    screen.setVisible(true);
    bench.harness.step(120);
    EXPECT_DOUBLE_EQ(screen.shown(), 0.0);
}

TEST(LoadingScreen, SuppressedShowingKeepsStateAndTheNextOneResetsAndFadesIn) {
    Bench bench;
    LoadingScreen& screen = *bench.screen;
    EXPECT_DOUBLE_EQ(screen.opacity(), 1.0);
    screen.set_progress(0.6);
    screen.set_status("Подготовка бойцов…");
    // Two seconds, enough for the display to arrive at 60 before it is compared.
    bench.harness.step(120);
    // The scene's first drawing of a shown screen is no new showing.
    bench.harness.render();
    bench.harness.step();
    EXPECT_DOUBLE_EQ(screen.opacity(), 1.0);
    EXPECT_DOUBLE_EQ(screen.shown(), 60.0);
    screen.setVisible(false);
    screen._suppress_show = true;
    screen.setVisible(true);
    // The flag covers one showing and is cleared by it, so the next plain showing below resets the
    // value, the status and the opacity.
    EXPECT_FALSE(screen._suppress_show);
    EXPECT_DOUBLE_EQ(screen.shown(), 60.0);
    EXPECT_EQ(screen.status(), "Подготовка бойцов…");
    EXPECT_DOUBLE_EQ(screen.opacity(), 1.0);

    screen.setVisible(false);
    screen.setVisible(true);
    EXPECT_DOUBLE_EQ(screen.shown(), 0.0);
    EXPECT_EQ(screen.status(), "Импортируем ресурсы");
    EXPECT_DOUBLE_EQ(screen.opacity(), 0.0);
    bench.harness.step(27);  // 0.45 s: halfway through the sine fade
    EXPECT_NEAR(screen.opacity(), 0.5, 0.05);
    // With the 27 frames before, this makes 0.95 seconds, just past the end of the fade.
    bench.harness.step(30);
    EXPECT_DOUBLE_EQ(screen.opacity(), 1.0);
}

TEST(LoadingScreen, FinishCompletesThenFadesOutAndStaysVisible) {
    Bench bench;
    LoadingScreen& screen = *bench.screen;
    screen.set_progress(0.4);
    bool done = false;
    run(screen.finish(), done);
    // Stage and target are already set when run returns, before a single frame has passed.
    EXPECT_EQ(screen.stage(), 5);
    EXPECT_DOUBLE_EQ(screen.target(), 100.0);
    // Both loops draw on this one budget of 600 frames, so the wait for completion and the fade
    // together stay bounded.
    int frames = 0;
    while (!screen.complete() && frames++ < 600) bench.harness.step();
    EXPECT_DOUBLE_EQ(screen.shown(), 100.0);
    const LoadingScreen::Texts texts = screen.texts();
    EXPECT_EQ(texts.kicker, "ВСЁ ГОТОВО К ИГРЕ");
    EXPECT_EQ(texts.status, "Арена готова");
    EXPECT_EQ(texts.headline_first, "Твой ход.");
    EXPECT_FALSE(screen.stage_row_visible());
    while (!done && frames++ < 600) bench.harness.step();
    ASSERT_TRUE(done);
    EXPECT_DOUBLE_EQ(screen.opacity(), 0.0);
    // The fade ends at opacity 0 without hiding the screen, so hiding is left to the caller.
    EXPECT_TRUE(screen.isVisible());
}

TEST(LoadingScreen, HidingWhileFinishWaitsEndsTheWaitAndStillFades) {
    Bench bench;
    LoadingScreen& screen = *bench.screen;
    bool done = false;
    run(screen.finish(), done);
    bench.harness.step(2);
    EXPECT_LT(screen.shown(), 100.0);
    // A hidden screen does not move its display, so a wait for 100 would last for good. Hiding has
    // to end it, and the fade still has to run for the task to finish.
    screen.setVisible(false);
    bench.harness.step(2);
    EXPECT_TRUE(screen.complete());
    bench.harness.step(60);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(screen.opacity(), 0.0);
}

TEST(LoadingScreen, FailureViewDetailsEscapeAndRetry) {
    Bench bench;
    LoadingScreen& screen = *bench.screen;
    int retries = 0;
    count_signal(&screen, &LoadingScreenSeam::retry_requested, retries);
    int quits = 0;
    count_signal(&screen, &LoadingScreenSeam::quit_requested, quits);
    bench.harness.key(Qt::Key_Escape);
    EXPECT_EQ(quits, 0) << "Esc quits only in the failure view";

    screen.set_progress(0.5);
    bench.harness.step(30);
    // The display is on its way to 50 here. The failure must freeze it where it is and keep the
    // target, so the value is taken just before.
    const double shown = screen.shown();
    screen.show_failure("Импорт ресурсов не завершился.\nкод 3");
    EXPECT_TRUE(screen.failed());
    EXPECT_DOUBLE_EQ(screen.shown(), shown);
    EXPECT_DOUBLE_EQ(screen.target(), 50.0);
    bench.harness.step();
    EXPECT_EQ(screen.stage(), 3);
    EXPECT_EQ(screen.texts().kicker, "ЗАГРУЗКА ПРИОСТАНОВЛЕНА");
    EXPECT_EQ(screen.texts().status, "Не удалось подготовить игру");
    EXPECT_EQ(screen.accent(), LoadingScreen::ACCENT_FAILED);
    EXPECT_TRUE(screen.retry_button()->isVisible());
    EXPECT_TRUE(screen.retry_button()->hasFocus());
    EXPECT_TRUE(screen.details_button()->isVisible());
    // Quitting by button is offered once the details are open; until then Esc does it.
    EXPECT_FALSE(screen.quit_button()->isVisible());
    EXPECT_TRUE(screen.stage_row_visible());

    bench.harness.click(UiHarness::window_point(screen.details_button()));
    EXPECT_TRUE(screen.details_open());
    EXPECT_EQ(screen.details_button()->text(), "Подробности    −");
    EXPECT_TRUE(screen.quit_button()->isVisible());
    EXPECT_TRUE(screen.report_panel()->isVisible());
    EXPECT_FALSE(screen.stage_row_visible());
    // The report takes the place of the stage row, as wide as the text column and kept between 60
    // and 150 high.
    const QRectF report = screen.report_panel()->rect();
    EXPECT_GE(report.height(), 60.0);
    EXPECT_LE(report.height(), 150.0);
    EXPECT_DOUBLE_EQ(report.width(), screen.column().width());
    bench.harness.click(UiHarness::window_point(screen.details_button()));
    EXPECT_EQ(screen.details_button()->text(), "Подробности    +");
    EXPECT_FALSE(screen.quit_button()->isVisible());
    // Opened a third time, because the quit button clicked below is shown with the details.
    bench.harness.click(UiHarness::window_point(screen.details_button()));

    bench.harness.key(Qt::Key_Escape);
    EXPECT_EQ(quits, 1);
    bench.harness.click(UiHarness::window_point(screen.quit_button()));
    EXPECT_EQ(quits, 2);

    // Retry clears the failure, closes the details and sets the target back to 0. Esc then does
    // nothing again, so the quit count stays at 2.
    bench.harness.click(UiHarness::window_point(screen.retry_button()));
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(screen.failed());
    EXPECT_DOUBLE_EQ(screen.target(), 0.0);
    EXPECT_EQ(screen.details_button()->text(), "Подробности    +");
    EXPECT_FALSE(screen.retry_button()->isVisible());
    bench.harness.key(Qt::Key_Escape);
    EXPECT_EQ(quits, 2);
}

// The headline is a share of the window width with a ceiling: 1920 gives 98.88, while 3840 would
// give 197.76 and is held at 106. The column is capped as well: 1920 gives 748.8, but 3840 would
// give 1497.6 and stops at 760. The 1600 pixel window is neither compact nor large.
TEST(LoadingScreen, DrawsInWindowPixelsWithCompactAndLargeLayouts) {
    struct Row {
        QSize window;
        bool compact, large;
        double headline;
    };
    const Row rows[] = {
        {{1280, 720}, true, false, 1280 * 0.046},
        {{1920, 1080}, false, true, 1920 * 0.0515},
        {{1600, 900}, false, false, 1600 * 0.0515},
        {{3840, 2160}, false, true, 106.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.width());
        Bench bench(row.window);
        LoadingScreen& screen = *bench.screen;
        EXPECT_EQ(screen.canvas_size(), QSizeF(row.window));
        EXPECT_EQ(screen.canvas()->size(), QSizeF(row.window));
        EXPECT_EQ(screen.compact(), row.compact);
        EXPECT_EQ(screen.large(), row.large);
        EXPECT_NEAR(screen.headline_px(), row.headline, 1e-9);
        const double col_share = row.window.width() > 1100 ? 0.39 : 0.47;
        EXPECT_NEAR(screen.column().width(), std::min(row.window.width() * col_share, 760.0), 1e-9);
    }
    // A window resize is followed at once.
    Bench bench(QSize(1280, 720));
    // No frame is stepped after the resize, so the canvas must have followed within the call.
    bench.harness.resize(QSize(1920, 1080));
    EXPECT_EQ(bench.screen->canvas()->size(), QSizeF(1920, 1080));
    EXPECT_TRUE(bench.screen->large());
}

TEST(LoadingScreen, Screenshots) {
    {
        Bench bench(QSize(1280, 720));
        bench.screen->set_progress(0.5);
        bench.screen->set_status("Подготовка лобби…");
        bench.harness.step(90);
        // An empty result from save counts as a failed screenshot.
        EXPECT_FALSE(UiHarness::save(bench.harness.render(), "loading.png").isEmpty());
    }
    {
        Bench bench(QSize(1920, 1080));
        bench.screen->set_progress(0.5);
        bench.screen->set_status("Подготовка лобби…");
        bench.harness.step(90);
        EXPECT_FALSE(UiHarness::save(bench.harness.render(), "loading_1080.png").isEmpty());
        bench.screen->show_failure(
            "Импорт ресурсов не завершился.\nШаг: import_check\nЖурнал: user://startup/import.log");
        bench.harness.step();
        EXPECT_FALSE(UiHarness::save(bench.harness.render(), "loading_failed.png").isEmpty());
        bench.harness.click(UiHarness::window_point(bench.screen->details_button()));
        bench.harness.step();
        EXPECT_FALSE(UiHarness::save(bench.harness.render(), "loading_report.png").isEmpty());
    }
    {
        Bench bench(QSize(1280, 720));
        bool done = false;
        run(bench.screen->finish(), done);
        for (int i = 0; i < 600 && !bench.screen->complete(); ++i) bench.harness.step();
        // The fade out may have begun by the time the loop ends, so the opacity is put back to
        // draw the finished view in full.
        bench.screen->setOpacity(1.0);
        EXPECT_FALSE(UiHarness::save(bench.harness.render(), "loading_complete.png").isEmpty());
    }
}
