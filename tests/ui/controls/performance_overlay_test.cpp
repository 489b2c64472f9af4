/*
 * Drives a frame-rate and ping readout by ticking a shared clock by hand, so no real time passes.
 * Visibility depends on both the context given to the overlay and a global setting, which are
 * looked at on a tick. The text is rebuilt when the line appears and then every half second.
 */
#include "ui/controls/performance_overlay.h"

#include <gtest/gtest.h>

#include "app_core/game_settings.h"
#include "ui/controls/frame_clock.h"

namespace {

class OverlayFixture : public ::testing::Test {
protected:
    // The clock and the setting are static and outlive a test, so both are reset before and after.
    void SetUp() override {
        FrameClock::reset_for_tests();
        GameSettings::show_performance_stats = false;
    }
    void TearDown() override {
        GameSettings::show_performance_stats = false;
        FrameClock::reset_for_tests();
    }
};

}  // namespace

TEST_F(OverlayFixture, LayoutByWindowSize) {
    struct Row {
        QSizeF area;
        int font;
        double width;
        double menu_y;
    };
    // The menu offset is 68 scaled by height / 1080, plus 4: 2160 gives 136 + 4 = 140. The font
    // stops at 14 on the large window while the width still doubles to 488; on the small one the
    // width stays at 200, not 244 × 2/3 = 162.7.
    const Row rows[] = {
        {{1280, 720}, 10, 200, 68.0 * 720 / 1080 + 4},  // 9.33 rounds to 9, clamped up to 10
        {{1920, 1080}, 14, 244, 72},
        {{3840, 2160}, 14, 488, 140},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.area.width());
        PerformanceOverlay overlay;
        overlay.set_size(row.area);
        EXPECT_EQ(overlay.font_size(), row.font);
        EXPECT_DOUBLE_EQ(overlay.label()->size().width(), row.width);
        EXPECT_DOUBLE_EQ(overlay.label()->size().height(), row.font + 4);
        EXPECT_DOUBLE_EQ(overlay.label()->position().x(), row.area.width() - row.width - 8);
        EXPECT_NEAR(overlay.label()->position().y(), row.menu_y, 1e-9);
        // With false as the first argument the line moves from the menu offset to the top edge.
        overlay.set_context(false, true);
        EXPECT_DOUBLE_EQ(overlay.label()->position().y(), 0.0);
    }
}

TEST_F(OverlayFixture, LineText) {
    // A ping of -1 shows as a dash. Numbers are padded on the left, to four places for the rate
    // and three for the ping; 1234 is wider than its field and is not cut.
    EXPECT_EQ(PerformanceOverlay::line_text(60, -1), QString::fromUtf8("FPS   60  /  PING   — ms"));
    EXPECT_EQ(PerformanceOverlay::line_text(144, 5), "FPS  144  /  PING   5 ms");
    EXPECT_EQ(PerformanceOverlay::line_text(7, 1234), "FPS    7  /  PING 1234 ms");
}

TEST_F(OverlayFixture, ShowsWhenAllowedAndSwitchedOnRefreshingTwiceASecond) {
    PerformanceOverlay overlay;
    overlay.set_size({1920, 1080});
    EXPECT_EQ(overlay.z_index(), 50);
    EXPECT_EQ(overlay.label()->objectName(), "PerformanceStats");
    int ping = 42;
    // The lambda reads the local on each call, so assigning to ping below changes what the next
    // refresh sees.
    overlay.ping_source = [&ping] { return ping; };

    // The loading screen allows nothing, whatever the setting.
    overlay.set_context(true, false);
    GameSettings::show_performance_stats = true;
    FrameClock::tick(0.1);
    EXPECT_FALSE(overlay.label()->isVisible());

    overlay.set_context(true, true);
    FrameClock::tick(0.1);
    EXPECT_TRUE(overlay.label()->isVisible());
    EXPECT_TRUE(overlay.text().endsWith(" 42 ms")) << overlay.text().toStdString();

    ping = 7;
    FrameClock::tick(0.2);
    FrameClock::tick(0.2);
    EXPECT_TRUE(overlay.text().endsWith(" 42 ms"));  // 0.4 s: not yet
    // The refresh at 42 starts the count: 0.2 + 0.2 + 0.1 reaches the half second and picks up 7.
    FrameClock::tick(0.1);
    EXPECT_TRUE(overlay.text().endsWith("  7 ms"));

    // Switched off and on again: a fresh line in the same frame, even while paused.
    GameSettings::show_performance_stats = false;
    FrameClock::tick(0.1);
    EXPECT_FALSE(overlay.label()->isVisible());
    ping = -1;
    GameSettings::show_performance_stats = true;
    FrameClock::set_paused(true);
    FrameClock::tick(0.1);
    FrameClock::set_paused(false);
    EXPECT_TRUE(overlay.text().endsWith(QString::fromUtf8("  — ms")));
}

TEST_F(OverlayFixture, FramesPerSecondFromTheFrameClock) {
    PerformanceOverlay overlay;
    for (int i = 0; i < 30; ++i) FrameClock::tick(1.0 / 30);
    EXPECT_NEAR(overlay.fps(), 30, 1);
    // Another full second at the new rate, enough for the earlier 30 Hz frames to drop out of the
    // figure.
    for (int i = 0; i < 120; ++i) FrameClock::tick(1.0 / 120);
    EXPECT_NEAR(overlay.fps(), 120, 1);
    EXPECT_TRUE(PerformanceOverlay::families().endsWith("monospace"));
}
