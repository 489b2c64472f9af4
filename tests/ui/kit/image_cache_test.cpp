/*
 * Checks the process-wide image cache and the resampling functions that sit beside it. A counting
 * probe records each path the cache asks about, so a test can tell a remembered answer from a new
 * look at the disk. Files are written to a temporary folder and loaded by path, and repeated loads
 * are compared by probe count or by cacheKey. The cache is static, so the fixture resets it on
 * both sides of each test. The resampling tests need none of this and work on images built in
 * memory.
 */
#include "ui/kit/image_cache.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/kit/image_resample.h"
#include "ui/ui_test_images.h"

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageCache::reset_for_tests();
        probe.install();
    }
    // Runs before the members are destroyed, so the cache stops using this probe while the object
    // still exists.
    void TearDown() override {
        ui_test::CountingProbe::uninstall();
        ImageCache::reset_for_tests();
    }
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name).string()); }
    TempDir dir;
    ui_test::CountingProbe probe;
};

TEST_F(ImageCacheTest, MissIsProbedOnceAndStaysAMissForTheProcess) {
    EXPECT_TRUE(ImageCache::load(path("late.png")).isNull());
    const auto probes = probe.asked.size();  // the name and its .svg twin
    EXPECT_EQ(probes, 2u);
    // The file appears only after the first lookup, yet the next load still reports a miss: an
    // answer holds until the cache is reset.
    ui_test::write_png(dir.file("late.png"), 4, 4, Qt::red);
    EXPECT_TRUE(ImageCache::load(path("late.png")).isNull());
    EXPECT_EQ(probe.asked.size(), probes);
    // known() is true for a miss too, so it means the path has been looked up, not that an image
    // is available.
    EXPECT_TRUE(ImageCache::known(path("late.png")));
}

TEST_F(ImageCacheTest, UndecodableFileIsARememberedMiss) {
    dir.write("broken.png", "not a png");
    EXPECT_TRUE(ImageCache::load(path("broken.png")).isNull());
    EXPECT_TRUE(ImageCache::load(path("broken.png")).isNull());
    // The file exists, so the probe says yes and no .svg twin is tried. The failed decode is what
    // gets remembered, which keeps the count at one after two loads.
    EXPECT_EQ(probe.asked.size(), 1u);
}

TEST_F(ImageCacheTest, HitIsSharedAndProbedOnce) {
    ui_test::write_png(dir.file("a.png"), 5, 3, Qt::blue);
    const QImage first = ImageCache::load(path("a.png"));
    const QImage second = ImageCache::load(path("a.png"));
    ASSERT_EQ(first.size(), QSize(5, 3));
    // Equal cache keys mean both images share the same pixel data; comparing pixels alone would
    // also pass for a second decode.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(probe.asked.size(), 1u);
}

TEST_F(ImageCacheTest, SvgTwinOfARasterNameIsRasterisedAtTheSizeAsked) {
    ui_test::write_svg(dir.file("icon.svg"), 40, 20, "#20c040");
    const QImage natural = ImageCache::load(path("icon.png"));
    EXPECT_EQ(natural.size(), QSize(40, 20));
    // The 40 by 20 drawing is scaled by the smaller of 24/40 and 24/20, that is 0.6, giving 24 by
    // 12.
    const QImage fitted = ImageCache::load(path("icon.png"), QSize(24, 24));
    EXPECT_EQ(fitted.size(), QSize(24, 12));  // aspect kept
    EXPECT_EQ(QColor(fitted.pixel(12, 6)), QColor("#20c040"));
    // The fitted result is cached as well, so asking for the same size again does not rasterise
    // anew.
    EXPECT_EQ(ImageCache::load(path("icon.png"), QSize(24, 24)).cacheKey(), fitted.cacheKey());
    const QImage direct = ImageCache::load(path("icon.svg"), QSize(80, 80));
    EXPECT_EQ(direct.size(), QSize(80, 40));
}

QImage filled(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(ImageResample, LanczosKeepsFlatColourAndAveragesFineDetail) {
    // Shrinks one axis and enlarges the other. A flat colour survives exactly only if the filter
    // weights of each output pixel add up to one.
    const QImage flat = image_resample::lanczos(filled(13, 7, qRgb(90, 140, 200)), QSize(5, 9));
    ASSERT_EQ(flat.size(), QSize(5, 9));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(flat.pixel(x, y), qRgb(90, 140, 200));

    QImage checker(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // Each output pixel spans 4 by 4 source pixels, half of them white, so the mean is 127.5.
    // Picking single source pixels would give 0 or 255.
    const QImage half = image_resample::lanczos(checker, QSize(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(qRed(half.pixel(x, y)), 128, 6);
}

TEST(ImageResample, TransparentPixelsLendNoColour) {
    // Left half opaque white; right half fully transparent but with red colour data.
    QImage image(8, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, x < 4 ? qRgba(255, 255, 255, 255) : qRgba(255, 0, 0, 0));
    const QImage out = image_resample::lanczos(image, QSize(3, 3)).convertToFormat(QImage::Format_ARGB32);
    // The middle output column is centred at source x = 1.5 * 8 / 3 = 4, right on the seam, so it
    // blends both halves. Colour that was not weighted by alpha would push red above green and
    // blue here.
    const QRgb edge = out.pixel(1, 1);
    ASSERT_GT(qAlpha(edge), 0);
    EXPECT_NEAR(qGreen(edge), qRed(edge), 2);  // still white, no red cast
    EXPECT_NEAR(qBlue(edge), qRed(edge), 2);
}

TEST(ImageResample, CropStaysInsideTheImage) {
    const QImage image = filled(10, 6, qRgb(1, 2, 3));
    // Only columns 7 to 9 and rows 2 to 5 lie inside the 10 by 6 image, hence 3 by 4. A rectangle
    // wholly outside gives a null image.
    EXPECT_EQ(image_resample::crop(image, QRect(7, 2, 10, 10)).size(), QSize(3, 4));
    EXPECT_TRUE(image_resample::crop(image, QRect(20, 20, 3, 3)).isNull());
    EXPECT_TRUE(image_resample::lanczos(QImage(), QSize(4, 4)).isNull());
}

}  // namespace
