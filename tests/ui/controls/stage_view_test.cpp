// Stages fitted to the window, hit-testing through the scale, and modulate as drawn.

#include "ui/controls/stage_view.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/tween.h"

namespace {

// One window and base size with the expected result. The floor is the smallest scale allowed, and
// logical is the stage's size in its own units, before scaling.
struct FitCase {
    const char* name;
    QSize window;
    QSizeF base;
    Stage::Fit fit;
    double floor;
    double scale;
    QPointF position;
    QSizeF logical;
};

class StageFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(StageFit, PlacesAndScalesTheStage) {
    const FitCase& c = GetParam();
    UiHarness ui(c.window);
    // The harness already has a letterboxed 1920 × 1080 stage with a floor of 0.1, so cases with
    // those values test that one and the others add their own.
    Stage* stage = c.base == QSizeF(1920, 1080) && c.fit == Stage::Fit::Letterbox &&
                           c.floor == 0.1
                       ? ui.stage()
                       : ui.add_stage(c.base, c.fit, c.floor);
    EXPECT_NEAR(stage->stage_scale(), c.scale, 1e-9);
    EXPECT_NEAR(stage->position().x(), c.position.x(), 1e-9);
    EXPECT_NEAR(stage->position().y(), c.position.y(), 1e-9);
    EXPECT_NEAR(stage->size().width(), c.logical.width(), 1e-6);
    EXPECT_NEAR(stage->size().height(), c.logical.height(), 1e-6);
}

using F = Stage::Fit;
// The scale is the smaller of the width and height ratios, raised to the floor, and the stage is
// centred. For 100 × 50 the ratios are 0.052 and 0.046, so 0.1 applies: the stage covers 192 × 108
// and starts at (100 - 192) / 2 = -46 and (50 - 108) / 2 = -29. Widen gives the spare width to the
// stage instead: 2560 / 1.5 = 1706.7 units. Physical keeps scale 1 and takes the window's size.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageFit,
    ::testing::Values(
        FitCase{"FullHd", {1920, 1080}, {1920, 1080}, F::Letterbox, 0.1, 1.0, {0, 0}, {1920, 1080}},
        FitCase{"UltraWideLetterbox", {2560, 1080}, {1920, 1080}, F::Letterbox, 0.1, 1.0,
                {320, 0}, {1920, 1080}},
        FitCase{"UltraWideWidened", {2560, 1080}, {1920, 1080}, F::Widen, 0.1, 1.0, {0, 0},
                {2560, 1080}},
        FitCase{"TinyWindowAtTheFloor", {100, 50}, {1920, 1080}, F::Letterbox, 0.1, 0.1,
                {-46, -29}, {1920, 1080}},
        FitCase{"PopupCanvasWidened", {2560, 1080}, {1280, 720}, F::Widen, 0.1, 1.5, {0, 0},
                {2560 / 1.5, 720}},
        FitCase{"DraftFloor", {1280, 720}, {1920, 1080}, F::Widen, 0.78, 0.78,
                {(1280 - 1920 * 0.78) / 2, (720 - 1080 * 0.78) / 2}, {1920, 1080}},
        FitCase{"Physical", {1280, 720}, {1920, 1080}, F::Physical, 0.1, 1.0, {0, 0},
                {1280, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StageView, FittedOncePerResizeAndAnchoredScreensFollow) {
    UiHarness ui(QSize(1920, 1080));
    Stage* wide = ui.add_stage(QSizeF(1920, 1080), Stage::Fit::Widen);
    auto* screen = new Control(wide);
    screen->set_full_rect();
    int fitted = 0;
    QObject::connect(wide, &Stage::fitted, [&] { ++fitted; });
    ui.resize(QSize(2560, 1080));
    EXPECT_EQ(fitted, 1);
    EXPECT_EQ(screen->size(), QSizeF(2560, 1080)) << "settled before the notice";
    // Resizing to the size the window already has sends no second notice.
    ui.resize(QSize(2560, 1080));
    EXPECT_EQ(fitted, 1);
    ui.resize(QSize(1280, 720));
    EXPECT_EQ(fitted, 2);
    // 1280 × 720 has the base's proportions, so at scale 2/3 there is no spare width and the
    // screen returns to 1920 × 1080.
    EXPECT_EQ(screen->size(), QSizeF(1920, 1080));
}

TEST(StageView, AClickInWindowPixelsReachesAButtonOnAScaledStageThroughAnIgnoreOverlay) {
    UiHarness ui(QSize(1280, 720));  // scale 2/3
    auto* button = new Button("Начать", ui.stage());
    button->set_rect(QRectF(900, 500, 200, 80));
    auto* overlay = new Control(ui.stage());
    // The overlay is above the button in z order, so the mouse filter alone decides which of them
    // gets the press.
    overlay->set_z_index(10);
    overlay->set_full_rect();
    overlay->set_mouse_filter(Control::MouseFilter::Ignore);
    ui.step();
    int presses = 0;
    QObject::connect(button, &Button::pressed, [&] { ++presses; });

    // Stage (1000, 540) is window (666.7, 360).
    ui.click(QPointF(1000 * 2.0 / 3.0, 540 * 2.0 / 3.0));
    EXPECT_EQ(presses, 1);
    // The same numbers as window pixels miss: the stage is scaled, so is the hit test.
    ui.click(QPointF(1000, 540));
    EXPECT_EQ(presses, 1);

    EXPECT_EQ(ui.view().control_at(UiHarness::window_point(button)), button)
        << "the control under the mouse looks through the overlay too";
    overlay->set_mouse_filter(Control::MouseFilter::Stop);
    EXPECT_EQ(ui.view().control_at(UiHarness::window_point(button)), overlay);
    ui.click(UiHarness::window_point(button));
    EXPECT_EQ(presses, 1) << "a stopping overlay covers the button";
    overlay->set_mouse_filter(Control::MouseFilter::Pass);
    ui.click(UiHarness::window_point(button));
    EXPECT_EQ(presses, 2) << "a passing overlay lets the press go on";
}

// At scale 0.1, pixel (40, 50) is stage (400, 500) on the left child and pixel (150, 50) is stage
// (1500, 500) on the right one.
TEST(StageView, AFadingParentFadesItsChildrenAsDrawn) {
    UiHarness ui(QSize(192, 108));  // scale 0.1
    auto* parent = new Control(ui.stage());
    parent->set_rect(QRectF(0, 0, 1920, 1080));
    auto* child = new ColorRect(Qt::white, parent);
    child->set_rect(QRectF(0, 0, 960, 1080));
    auto* other = new ColorRect(Qt::white, parent);
    other->set_rect(QRectF(960, 0, 960, 1080));
    ui.step();

    // Half-transparent white over black gives about 128. The children have no modulate of their
    // own here, so the fade comes from the parent.
    parent->set_modulate(QColor::fromRgbF(1, 1, 1, 0.5));
    QImage image = ui.render(Qt::black);
    EXPECT_NEAR(qRed(image.pixel(40, 50)), 128, 2);

    QPointer<Tween> fade = FrameClock::create_tween(parent);
    fade->property(parent, "modulate", QColor(255, 255, 255, 0), 1.0);
    // Three steps of 0.25 s are three quarters of the fade: alpha falls from 0.5 to 0.125, and 255
    // × 0.125 is about 32.
    ui.step(3, 0.25);
    image = ui.render(Qt::black);
    EXPECT_NEAR(qRed(image.pixel(40, 50)), 32, 3);
    EXPECT_NEAR(qRed(image.pixel(150, 50)), 32, 3);

    // The colour channels multiply down as well; self-modulate stays with its control.
    fade->kill();
    parent->set_modulate(QColor::fromRgbF(1, 0, 0, 1));
    other->set_self_modulate(QColor::fromRgbF(0, 0, 1, 1));
    image = ui.render(Qt::black);
    EXPECT_EQ(QColor(image.pixel(40, 50)), QColor(255, 0, 0));
    // White times the parent's red times its own blue leaves no channel, hence black. The left
    // child stays red, so self-modulate does not reach a sibling.
    EXPECT_EQ(QColor(image.pixel(150, 50)), QColor(0, 0, 0));
}

}  // namespace
