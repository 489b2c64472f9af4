/*
 * Drives the popover through its whole life on an offscreen stage: present opens it for a source
 * control, unpinned by default, and dismiss or one of several inputs closes it. Time moves only
 * when a test calls ui.step, so placement, the away timer and the opening tween are checked after
 * a chosen number of frames. Pinning decides most of the behaviour: an unpinned popover closes
 * when the mouse stays away, while a pinned one stays until it is closed or its source is hidden.
 * The dismissals counter shows that each closing is reported once.
 */
#include "ui/match_hud/hud_popup.h"

#include <QPointer>
#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include <QKeyEvent>

namespace {

// A 1280 × 720 match stage at scale 1 with the popover and its backdrop under one screen.
class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() : ui(QSize(1280, 720)) {
        stage = ui.add_stage(QSizeF(1280, 720), Stage::Fit::Letterbox, 0.1, 1);
        screen = new Control(stage);
        screen->set_full_rect();
        popup = new HudPopup(screen);
        popup->set_z_index(40);
        popup->attach_backdrop(screen);
        // The backdrop has to lie below the popover at 40 yet above the other controls, or it
        // would either cover the popover or let presses through to the screen.
        popup->_backdrop()->set_z_index(30);
        QObject::connect(popup, &HudPopup::dismissed, [this] { ++dismissals; });
        source = add_source({200, 200, 80, 40});
        ui.step();
    }

    Control* add_source(QRectF rect) {
        auto* c = new Control(screen);
        c->set_rect(rect);
        return c;
    }
    // The body is created without a parent because present takes it over and frees it, even when
    // it refuses to show it. A body passed to present must not be deleted or reused by the caller.
    static Control* body(double height = 100) {
        auto* b = new Control();
        b->set_custom_minimum_size({200, height});
        return b;
    }

    UiHarness ui;
    Stage* stage = nullptr;
    Control* screen = nullptr;
    HudPopup* popup = nullptr;
    Control* source = nullptr;
    int dismissals = 0;
};

}  // namespace

TEST_F(PopupFixture, StateTable) {
    // Closed -> open unpinned -> pinned; a hover never replaces the pinned body, which is freed.
    QPointer<Control> hover_body = body();
    popup->present(source, hover_body);
    ui.step();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->pinned());
    EXPECT_FALSE(popup->close_button()->isVisible());
    EXPECT_EQ(popup->title(), nullptr);

    QPointer<Control> pinned_body = body();
    popup->present(source, pinned_body, true);
    ui.step();
    EXPECT_TRUE(popup->pinned());
    EXPECT_TRUE(popup->close_button()->isVisible());
    EXPECT_TRUE(hover_body.isNull()) << "the replaced body is freed";
    ASSERT_NE(popup->title(), nullptr);
    EXPECT_EQ(popup->title()->text(), HudPopup::DEFAULT_TITLE);
    popup->set_title("СТАТИСТИКА");
    EXPECT_EQ(popup->title()->text(), "СТАТИСТИКА");

    Control* other = add_source({600, 300, 50, 50});
    QPointer<Control> refused = body();
    popup->present(other, refused);
    ui.step();
    EXPECT_TRUE(refused.isNull()) << "the refused body is freed, not leaked";
    EXPECT_FALSE(pinned_body.isNull());
    EXPECT_TRUE(popup->showing_source(source));
    EXPECT_FALSE(popup->showing_source(other));

    QPointer<Control> second_pinned = body();
    // Only a pinned presentation may replace a pinned one; the hover attempt above left both the
    // source and the body as they were.
    popup->present(other, second_pinned, true);
    ui.step();
    EXPECT_TRUE(popup->showing_source(other));
    EXPECT_TRUE(pinned_body.isNull());

    popup->dismiss();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->_backdrop()->isVisible());
    EXPECT_EQ(dismissals, 1);
    popup->dismiss();
    EXPECT_EQ(dismissals, 1) << "a closed popover emits nothing";

    // Once closed, a hover presentation has no heading.
    popup->present(source, body());
    ui.step();
    EXPECT_EQ(popup->title(), nullptr);
    EXPECT_FALSE(popup->close_button()->isVisible());
}

TEST_F(PopupFixture, PlacedBesideTheSourceWithTheCloseButtonTopRight) {
    Control* right_edge = add_source({1208, 300, 60, 40});
    popup->present(right_edge, body(100), true);
    ui.step();
    // The heading row, the gap and the body, plus 26.
    EXPECT_EQ(popup->size(),
              QSizeF(350, popup->content()->minimum_size().height() + 26));
    EXPECT_GT(popup->size().height(), 126);
    // There is no room to the right of the source, so the popover goes to its left with a gap of
    // 10: 1208 - 10 - 350 = 848. Its top lines up with the top of the source.
    EXPECT_EQ(popup->position(), QPointF(848, 300));
    ui.step();
    EXPECT_EQ(popup->close_button()->rect(), QRectF(350 - 36 - 52, 0, 44, 36));

    popup->present(source, body(20), true, 2000);
    ui.step();
    EXPECT_EQ(popup->size().height(), 72);
    // The requested width of 2000 is cut to the stage width less 24: 1280 - 24 = 1256.
    EXPECT_EQ(popup->size().width(), 1256);
}

TEST_F(PopupFixture, ProtectedControlsAreAvoidedWhileVisible) {
    // The panel covers exactly the usual place: the source ends at x = 280, and with the gap of 10
    // the popover would start at 290.
    Control* panel = add_source({290, 100, 400, 400});
    popup->protect({panel});
    popup->present(source, body());
    ui.step();
    EXPECT_LT(popup->position().x(), 200) << "not over the protected panel";
    panel->hide();
    // Hiding the panel is followed by a direct placement call, so the result does not depend on a
    // frame passing.
    popup->_place();
    EXPECT_EQ(popup->position(), QPointF(290, 200));
}

TEST_F(PopupFixture, AwayTimerWithGrownRects) {
    popup->present(source, body());
    ui.step();
    const QRectF placed = popup->rect();
    // In the gap between the source and the popover: the grown source rect covers it.
    ui.move({285, 210});
    ui.step(10);
    EXPECT_TRUE(popup->isVisible());
    ui.move({placed.right() + 6, placed.top() + 20});
    ui.step(10);
    EXPECT_TRUE(popup->isVisible());

    // Away for 0.18 s exactly, then back: still open.
    ui.move({1000, 650});
    // Nine frames of 0.02 s add up to 0.18 s, which is still within the limit; the ten frames
    // further down reach 0.20 s and close the popover. Returning to the source sets the timer back
    // to 0, so separate absences do not add up.
    ui.step(9, 0.02);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NEAR(popup->away(), 0.18, 1e-9);
    ui.move({240, 220});
    ui.step();
    EXPECT_EQ(popup->away(), 0.0);
    ui.move({1000, 650});
    ui.step(10, 0.02);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dismissals, 1);
}

TEST_F(PopupFixture, PinnedIgnoresTheMouseButClosesWithItsSource) {
    popup->present(source, body(), true);
    ui.step();
    ui.move({1000, 650});
    ui.step(60);
    EXPECT_TRUE(popup->isVisible());
    source->hide();
    // The hidden source is noticed on the next frame, so a step is needed before the check.
    ui.step();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dismissals, 1);
}

TEST_F(PopupFixture, InputThatCloses) {
    int screen_keys = 0;
    // The comma expression counts the key and then returns true, which reports it as handled. The
    // handler stands for the screen's own Escape action and must not run while the popover is
    // open.
    UnhandledKeys::add(screen, 0, [&](const QKeyEvent&) { return ++screen_keys, true; });

    popup->present(source, body(), true);
    ui.step();
    ui.key(Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(screen_keys, 0) << "Escape closes only the popover";
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(screen_keys, 1);

    // A press on the backdrop closes and does not reach the button below.
    auto* below = new Button("Под фоном", screen);
    below->set_rect({900, 600, 200, 60});
    int presses = 0;
    QObject::connect(below, &Button::pressed, [&] { ++presses; });
    popup->present(source, body(), true);
    ui.step();
    ui.click(UiHarness::window_point(below));
    // The same press must do one thing only: if it closed the popover and also went through, the
    // button underneath would fire by accident.
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(presses, 0);
    popup->present(source, body(), true);
    ui.step();
    ui.wheel(UiHarness::window_point(below), -120);
    EXPECT_FALSE(popup->isVisible());

    // A right click on the popover, and the close button.
    popup->present(source, body(), true);
    ui.step(2);
    // In the side margin, where no child takes the press.
    ui.click(UiHarness::window_point(popup, QPointF(6, 60)), Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
    popup->present(source, body(), true);
    ui.step(2);
    ui.click(UiHarness::window_point(popup->close_button()));
    EXPECT_FALSE(popup->isVisible());
    // Escape, the backdrop press, the wheel, the right click and the close button make five. The
    // second Escape met a closed popover and added nothing.
    EXPECT_EQ(dismissals, 5);
}

TEST_F(PopupFixture, OpenTweenOnTheFrameClock) {
    popup->present(source, body(), true);
    // No frame has passed yet, so present itself must set the starting state; otherwise the
    // popover would flash at full opacity for a frame.
    EXPECT_EQ(popup->modulate().alphaF(), 0.0);
    EXPECT_DOUBLE_EQ(popup->scale(), 0.96);
    ui.step(1, 0.07);
    // Half the opacity after 0.07 s and all of it after 0.14 s; the scale is checked later, at
    // 0.19 s, and must then stay at 1.
    EXPECT_NEAR(popup->modulate().alphaF(), 0.5, 0.02);
    ui.step(1, 0.07);
    EXPECT_NEAR(popup->modulate().alphaF(), 1.0, 1e-6);
    ui.step(1, 0.05);
    EXPECT_NEAR(popup->scale(), 1.0, 1e-9);
    ui.step(5, 0.05);
    EXPECT_NEAR(popup->scale(), 1.0, 1e-9);
    EXPECT_EQ(popup->pivot(), QPointF(200, 120));
}

TEST_F(PopupFixture, SourceRectFollowsAScaledCanvas) {
    // A canvas at half scale between the screen and the source: the source's 80 × 40 at
    // (400, 200) inside it lies at (200, 100) with size 40 × 20 in the popover's parent.
    auto* canvas = new Control(screen);
    canvas->set_rect({0, 0, 1280, 720});
    canvas->setScale(0.5);
    auto* scaled = new Control(canvas);
    scaled->set_rect({400, 200, 80, 40});
    popup->present(scaled, body(), true);
    ui.step();
    // The source's right edge maps to 200 + 40 = 240, and the gap of 10 gives 250. Unmapped
    // coordinates would give 400 + 80 + 10 = 490 instead.
    EXPECT_EQ(popup->position(), QPointF(250, 100));
}
