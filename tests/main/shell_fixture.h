#pragma once
// The shell in process on placeholders and the null world, driven by stepping the frame clock,
// with the monotonic clock, the search's random source and the wall clock in the test's hands.

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <cmath>
#include <functional>
#include <memory>

#include "app_core/profile_store.h"
#include "app_core/startup_checks.h"
#include "main/shell.h"
#include "support/phase_timers.h"
#include "support/placeholder_screens.h"
#include "support/reset_app_services.h"
#include "ui/controls/frame_clock.h"
#include "world/null_world.h"

class ShellTest : public AppUserDirTest {
  protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        FrameClock::reset_for_tests();
        StartupChecks::reset_for_tests();
        ProfileStore::set_clock_for_tests([this] { return wall_; });
        stage_ = new QGraphicsRectItem(0, 0, 1920, 1080);
        scene_.addItem(stage_);
        // The wiring tests read what these placeholders record; a test that wants the
        // shell's own screen clears its factory.
        parts_.loading = [] { return new PlaceholderLoadingScreen; };
        parts_.lobby = [] { return new PlaceholderLobbyScreen; };
        parts_.queue = [] { return new PlaceholderQueueScreen; };
        parts_.mode = [] { return new PlaceholderPlayPopup; };
        parts_.result = [] { return new PlaceholderResultScreen; };
        parts_.match = [] { return new PlaceholderMatchScreen; };
    }
    void TearDown() override {
        shell_.reset();
        FrameClock::reset_for_tests();
        StartupChecks::reset_for_tests();
        AppUserDirTest::TearDown();
    }

    // parts_ may be filled in before; the world, clock and random source are the fixture's.
    Shell& start(std::vector<std::string> args = {}) {
        Shell::Parts parts = parts_;
        parts.world = &world_;
        // The wiring tests read what the shell handed the draft from the placeholder.
        if (!parts.hero) parts.hero = [] { return new PlaceholderDraftScreen; };
        if (inject_clock_) parts.clock = [this] { return std::int64_t(std::llround(mono_ * 1e6)); };
        parts.random_int = [this](int lo, int hi) { return random_ ? random_(lo, hi) : lo; };
        shell_ = std::make_unique<Shell>(std::move(args), ui_stage_ ? ui_stage_ : stage_, parts);
        shell_->start();
        return *shell_;
    }
    // Frames of the given length until the condition holds (or a bound of frames passes); the
    // injected monotonic clock moves with them.
    bool step_until(const std::function<bool()>& done, double seconds = 0.05, int bound = 20000) {
        for (int i = 0; i < bound; ++i) {
            if (done()) return true;
            frame(seconds);
        }
        return done();
    }
    void frame(double seconds) {
        mono_ += seconds;
        FrameClock::tick(seconds);
    }
    template <typename T>
    T* screen(const std::string& name) {
        return dynamic_cast<T*>(shell_->screen(name));
    }

    QGraphicsScene scene_;
    QGraphicsRectItem* stage_ = nullptr;
    QGraphicsItem* ui_stage_ = nullptr;  // the interface root's parent when set, else stage_
    NullWorld world_;
    std::unique_ptr<Shell> shell_;
    PhaseTimersGuard timings_;
    Shell::Parts parts_;
    bool inject_clock_ = true;
    double mono_ = 100.0;          // the monotonic clock, seconds
    double wall_ = 1.8e9;          // the wall clock, Unix seconds
    std::function<int(int, int)> random_;  // the search's draws; the lowest when empty
};
