/*
 * Checks a health ring in two ways: through the ratio, text, colour and arc points it holds after
 * set_hp, and through the pixels it paints into an offscreen image. Size and health are separate
 * inputs, so the tests that look at arc positions or pixels call set_size as well as set_hp. The
 * pixel tests go through rendered, which calls paint directly, with no scene or view involved.
 */
#include "ui/match_hud/health_ring.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage rendered(HealthRing& ring) {
    QImage image(ring.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels, so without this fill the alpha checks would
    // read leftovers instead of what the ring painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ring.paint(&painter, nullptr, nullptr);
    return image;
}

}  // namespace

TEST(HealthRing, SetHpRatioTextAndArc) {
    struct Row {
        double current;
        double maximum;
        double ratio;
        const char* text;
        size_t arc_points;
    };
    // The expected arc sizes follow 48 times the ratio, with two points as the least for an arc
    // that shows: 0.5 gives 24, while 0.004 gives about 0.19 and still yields 2. The text is
    // independent of the ratio: 60 of 50 keeps "60" although the ratio stops at 1.
    const Row rows[] = {
        {0.2, 50, 0.004, "1", 2},     // a tiny arc still has two points
        {0.01, 50, 0.0002, "1", 0},   // below 0.001 no arc at all
        {60, 50, 1.0, "60", 48},
        {25, 50, 0.5, "25", 24},
        {10, 0, 0.0, "10", 0},        // maximum 0: an empty ring with the number
        {-3, 50, 0.0, "-3", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.current);
        HealthRing ring;
        ring.set_size({26, 26});
        ring.set_hp(row.current, row.maximum);
        EXPECT_NEAR(ring.ratio, row.ratio, 1e-12);
        EXPECT_EQ(ring.text.toStdString(), row.text);
        EXPECT_EQ(ring.fill_arc_points().size(), row.arc_points);
    }
}

TEST(HealthRing, ColourBlendsFromRedToGreen) {
    HealthRing ring;
    ring.set_hp(60, 50);
    EXPECT_EQ(ring.fill_color, QColor("#4bd2a0"));
    ring.set_hp(0, 50);
    EXPECT_EQ(ring.fill_color, QColor("#da5846"));
    ring.set_hp(25, 50);
    // Halfway, red is (218 + 75) / 2 = 146.5, about 0.5745 of 255. The tolerance leaves room for
    // the rounding of a stored colour channel.
    EXPECT_NEAR(ring.fill_color.redF(), (0xda + 0x4b) / 2.0 / 255.0, 1e-3);
}

TEST(HealthRing, ArcStartsAtTheTopAndRunsClockwise) {
    HealthRing ring;
    ring.set_size({26, 26});
    ring.set_hp(25, 100);
    const auto arc = ring.fill_arc_points();
    ASSERT_EQ(arc.size(), 12u);
    EXPECT_NEAR(arc.front().x(), 13.0, 1e-9);
    EXPECT_NEAR(arc.front().y(), 13.0 - ring.radius(), 1e-9);
    // A quarter turn clockwise on screen ends at 3 o'clock.
    EXPECT_NEAR(arc.back().x(), 13.0 + ring.radius(), 1e-9);
    EXPECT_NEAR(arc.back().y(), 13.0, 1e-9);
}

TEST(HealthRing, RepaintsOnSetHpAndResizeOnly) {
    HealthRing ring;
    const int start = ring.redraws();
    ring.set_size({26, 26});
    EXPECT_EQ(ring.redraws(), start + 1);
    ring.set_size({26, 26});
    // The same size again, a move and a new z index change no pixel of the ring, so the count must
    // stay where the first resize left it.
    ring.set_position({40, 10});
    ring.set_z_index(3);
    EXPECT_EQ(ring.redraws(), start + 1);
    ring.set_hp(10, 50);
    EXPECT_EQ(ring.redraws(), start + 2);
    EXPECT_EQ(ring.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
}

TEST(HealthRing, DrawsNothingWithoutRoom) {
    HealthRing ring;
    ring.set_size({10, 10});  // radius 5 - 4 - 1 = 0
    ring.set_hp(5, 10);
    EXPECT_EQ(ring.radius(), 0.0);
    const QImage image = rendered(ring);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}

TEST(HealthRing, DrawsTheRingAndTheFill) {
    HealthRing ring;
    ring.set_size({40, 40});
    ring.set_hp(50, 100);
    const QImage image = rendered(ring);
    // Right of centre lies on the filled half (12 to 6 o'clock clockwise), left on the back.
    const double r = ring.radius();
    const QColor filled = image.pixelColor(static_cast<int>(20 + r), 20);
    const QColor back = image.pixelColor(static_cast<int>(20 - r), 20);
    EXPECT_GT(filled.alpha(), 0);
    EXPECT_GT(back.alpha(), 0);
    EXPECT_GT(filled.green(), back.green() + 40);
}
