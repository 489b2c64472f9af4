/*
 * Resizes a parent control and checks how MenuStage scales and places its inner stage. The factor
 * is the smaller of width / 1920 and height / 1080, but at least 0.1. Letterboxed, the stage keeps
 * 1920 x 1080 and is centred; in full bleed it starts at the origin and its logical size is the
 * window divided by the factor. A new size takes effect in the layout pass, so each resize is
 * followed by one before anything is read.
 */
#include "ui/kit/menu_stage.h"

#include <gtest/gtest.h>

#include "ui/controls/color_rect.h"

namespace {

// A screen as the contract wants it: the mode first, then the base's set-up, then its own
// handler connected.
class Screen : public MenuStage {
  public:
    Screen(Control* parent, bool bleed) : MenuStage(parent) {
        full_bleed = bleed;
        // The set-up already performs a fit, so the mode must be in place by now, and a handler
        // connected earlier would count that fit.
        setup();
        connect(this, &MenuStage::stage_fitted, this, [this](QSizeF size) {
            ++fits;
            last = size;
        });
    }
    int fits = 0;
    QSizeF last;
};

struct FitRow {
    QSizeF window;
    double factor;
    QSizeF bleed_size;
    QPointF letterbox_at;
};

TEST(MenuStage, FitsEveryWindowInBothModesOncePerResize) {
    // The last row meets the lower limit: at 0.1 the stage measures 192 x 108, larger than the 100
    // x 50 window, so centring gives (-46, -29).
    const FitRow rows[] = {
        {{1920, 1080}, 1.0, {1920, 1080}, {0, 0}},
        {{3840, 2160}, 2.0, {1920, 1080}, {0, 0}},
        {{1280, 720}, 2.0 / 3.0, {1920, 1080}, {0, 0}},
        {{2560, 1080}, 1.0, {2560, 1080}, {320, 0}},
        {{1920, 1200}, 1.0, {1920, 1200}, {0, 60}},
        {{1366, 768}, 768.0 / 1080.0, {1366 * 1080.0 / 768.0, 1080}, {(1366 - 1920 * 768.0 / 1080.0) / 2, 0}},
        {{100, 50}, 0.1, {1000, 500}, {-46, -29}},
    };
    for (bool bleed : {false, true}) {
        Control window;
        // This size differs from the first row, so that row is a real resize too.
        window.set_size(QSizeF(800, 600));
        Screen screen(&window, bleed);
        EXPECT_EQ(screen.fits, 0) << "the set-up's fit reached the screen's handler";
        EXPECT_EQ(screen.size(), QSizeF(800, 600));
        EXPECT_EQ(screen.mouse_filter(), Control::MouseFilter::Ignore);
        ASSERT_TRUE(screen.stage());
        int expected = 0;
        for (const FitRow& row : rows) {
            window.set_size(row.window);
            Control::run_layout_pass();
            ++expected;
            ASSERT_EQ(screen.fits, expected) << row.window.width() << "x" << row.window.height();
            Control* stage = screen.stage();
            EXPECT_NEAR(stage->scale(), row.factor, 1e-12);
            const QSizeF logical = bleed ? row.bleed_size : QSizeF(1920, 1080);
            EXPECT_NEAR(stage->size().width(), logical.width(), 1e-9);
            EXPECT_NEAR(stage->size().height(), logical.height(), 1e-9);
            EXPECT_EQ(screen.last, stage->size());
            const QPointF at = bleed ? QPointF(0, 0) : row.letterbox_at;
            EXPECT_NEAR(stage->position().x(), at.x(), 1e-9) << row.window.width();
            EXPECT_NEAR(stage->position().y(), at.y(), 1e-9) << row.window.width();
        }
        // The same size again is no resize.
        window.set_size(rows[6].window);
        Control::run_layout_pass();
        EXPECT_EQ(screen.fits, expected);
    }
}

TEST(MenuStage, WindowLayersLieBehindTheStageAndCoverTheWindow) {
    Control window;
    window.set_size(QSizeF(2560, 1080));
    Screen screen(&window, false);
    auto* shade = new ColorRect(QColor(0, 0, 0, 128));
    screen.add_window_layer(shade);
    // Children are drawn in order, so the first one lies behind the stage.
    EXPECT_EQ(screen.children().front(), shade);
    EXPECT_EQ(shade->rect(), QRectF(0, 0, 2560, 1080));
    window.set_size(QSizeF(1280, 800));
    Control::run_layout_pass();
    EXPECT_EQ(shade->rect(), QRectF(0, 0, 1280, 800));
    // The factor is 1280 / 1920, which makes the stage 720 high and leaves 40 above and below.
    EXPECT_EQ(screen.stage()->position(), QPointF(0, (800 - 720) / 2.0));
}

}  // namespace
