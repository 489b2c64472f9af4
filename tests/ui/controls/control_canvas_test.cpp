// The test harness that shows interface controls in the 3D world: a Control tree painted onto
// a billboard's canvas.
#include "support/control_canvas.h"

#include <gtest/gtest.h>

#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "world/render/billboard.h"
#include "world/render/scene.h"

namespace {

class ControlCanvasTest : public ::testing::Test {
protected:
    void TearDown() override { FrameClock::reset_for_tests(); }
};

TEST_F(ControlCanvasTest, BillboardShowsTheTreeAndUploadsOnlyChanges) {
    ControlCanvas plate(QSize(220, 100));
    auto* panel = new ColorRect(QColor("#2a3646"));
    plate.root()->add_child(panel);
    panel->set_rect(QRectF(10, 10, 200, 80));
    Scene scene;
    auto* sprite = scene.root()->create_child<Billboard>("Nameplate");
    sprite->set_pixel_size(0.005f);
    sprite->set_canvas(plate.canvas());
    const QImage& image = plate.canvas()->texture()->image();
    ASSERT_EQ(image.size(), QSize(220, 100));
    EXPECT_EQ(image.pixelColor(110, 50).rgb(), QColor("#2a3646").rgb());
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);  // outside the panel the plate is clear

    for (int i = 0; i < 5; ++i) scene.process_frame(0.016);
    EXPECT_EQ(plate.canvas()->upload_count(), 1);
    panel->set_colour(QColor("#e6be48"));
    scene.process_frame(0.016);
    EXPECT_EQ(plate.canvas()->upload_count(), 2);
    EXPECT_EQ(plate.canvas()->texture()->image().pixelColor(110, 50).rgb(), QColor("#e6be48").rgb());
}

}  // namespace
