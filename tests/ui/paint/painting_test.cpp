#include "ui/paint/painting.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

#include "ui/paint/style_box.h"

namespace {

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A 6x6 source with 2-pixel margins: red corners, green edges, a blue centre.
QImage nine_source() {
    QImage src(6, 6, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool edge_x = x < 2 || x >= 4, edge_y = y < 2 || y >= 4;
            src.setPixel(x, y, edge_x && edge_y   ? qRgb(255, 0, 0)
                               : edge_x || edge_y ? qRgb(0, 255, 0)
                                                  : qRgb(0, 0, 255));
        }
    return src;
}

TEST(Painting, NineSliceKeepsCornersAndStretchesTheRest) {
    QImage out = blank(40, 20);
    {
        QPainter p(&out);
        painting::draw_nine_slice(p, QRectF(0, 0, 40, 20), nine_source(), QMarginsF(2, 2, 2, 2));
    }
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(39, 19), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(0, 10), qRgb(0, 255, 0));   // left edge, stretched down
    EXPECT_EQ(out.pixel(20, 0), qRgb(0, 255, 0));   // top edge, stretched across
    EXPECT_EQ(out.pixel(20, 10), qRgb(0, 0, 255));  // centre
    EXPECT_EQ(out.pixel(3, 3), qRgb(0, 0, 255));    // corners stay 2 px, not scaled up

    QImage frame = blank(40, 20);
    {
        QPainter p(&frame);
        painting::draw_nine_slice(p, QRectF(0, 0, 40, 20), nine_source(), QMarginsF(2, 2, 2, 2),
                                  false);
    }
    EXPECT_EQ(qAlpha(frame.pixel(20, 10)), 0);
    EXPECT_EQ(frame.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(Painting, NineSliceShrinksMarginsOnASmallTarget) {
    QImage out = blank(2, 2);
    {
        QPainter p(&out);
        painting::draw_nine_slice(p, QRectF(0, 0, 2, 2), nine_source(), QMarginsF(2, 2, 2, 2));
    }
    // Only the four corners remain, each one pixel.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(qRed(out.pixel(x, y)), 255) << x << "," << y;
}

TEST(Painting, TintMultipliesEveryChannel) {
    QImage src(2, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgba(255, 255, 255, 255));
    src.setPixel(1, 0, qRgba(255, 128, 0, 128));
    const QImage t = painting::tinted(src, QColor(255, 0, 0, 128)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_NEAR(qRed(t.pixel(0, 0)), 255, 2);
    EXPECT_EQ(qGreen(t.pixel(0, 0)), 0);
    EXPECT_NEAR(qAlpha(t.pixel(0, 0)), 128, 1);
    EXPECT_NEAR(qAlpha(t.pixel(1, 0)), 64, 1);
}

TEST(Painting, GradientsRunBetweenTheirStops) {
    const QImage lin = painting::linear_gradient_image(
        QSize(101, 1), {{0.0, Qt::black}, {1.0, Qt::white}}, QPointF(0, 0), QPointF(101, 0));
    EXPECT_LT(qRed(lin.pixel(0, 0)), 8);
    EXPECT_GT(qRed(lin.pixel(100, 0)), 247);
    EXPECT_NEAR(qRed(lin.pixel(50, 0)), 128, 8);
    const QImage rad = painting::radial_gradient_image(
        QSize(21, 21), {{0.0, Qt::white}, {1.0, QColor(0, 0, 0, 0)}}, QPointF(10.5, 10.5), 10);
    EXPECT_GT(qAlpha(rad.pixel(10, 10)), 240);
    EXPECT_EQ(qAlpha(rad.pixel(0, 0)), 0);
}

TEST(Painting, RingCoversOnlyBetweenItsRadiiAndAngles) {
    QImage out = blank(40, 40);
    {
        QPainter p(&out);
        // The right half of a ring: from -90 degrees (up) to +90 (down), clockwise on screen.
        painting::fill_ring(p, QPointF(20, 20), 10, 18, -std::numbers::pi / 2,
                            std::numbers::pi / 2, Qt::white);
    }
    EXPECT_EQ(qAlpha(out.pixel(34, 20)), 255);  // right, inside the band
    EXPECT_EQ(qAlpha(out.pixel(20, 20)), 0);    // the hole
    EXPECT_EQ(qAlpha(out.pixel(6, 20)), 0);     // the left half is not drawn
    EXPECT_EQ(qAlpha(out.pixel(39, 39)), 0);    // outside the outer radius
}

TEST(StyleBox, FillBorderRadiusAndShadow) {
    StyleBox box;
    box.background = QColor(10, 20, 30);
    box.set_radius(8);
    box.set_border_width(2);
    box.border_color = QColor(200, 200, 200);
    box.shadow_color = QColor(0, 0, 0, 140);
    box.shadow_size = 6;
    box.shadow_offset = QPointF(0, 3);
    QImage out = blank(80, 60);
    {
        QPainter p(&out);
        paint_style_box(p, QRectF(10, 10, 60, 30), box);
    }
    EXPECT_EQ(out.pixel(40, 25), qRgb(10, 20, 30));    // fill
    EXPECT_EQ(out.pixel(40, 10), qRgb(200, 200, 200));  // top border row
    EXPECT_EQ(out.pixel(10, 25), qRgb(200, 200, 200));  // left border column
    EXPECT_LT(qAlpha(out.pixel(10, 10)), 128);          // the rounded corner is cut off
    EXPECT_GT(qAlpha(out.pixel(40, 45)), 0);            // shadow below, moved down
    EXPECT_EQ(qAlpha(out.pixel(40, 55)), 0);            // and fading out within its size
    EXPECT_EQ(box.content_rect(QRectF(0, 0, 10, 10)), QRectF(0, 0, 10, 10));
}

}  // namespace
