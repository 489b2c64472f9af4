/*
 * Checks that AvatarImage::from_rgba turns a side length and raw RGBA bytes into a square QImage,
 * and gives a null image when the two don't fit.
 */
#include "ui/kit/avatar_image.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

TEST(AvatarImage, ExactBufferGivesTheImage) {
    std::vector<std::uint8_t> rgba(2 * 2 * 4, 0);
    rgba[0] = 255;                      // top left red
    rgba[3] = 255;
    // Pixel (1, 1) of a two-pixel-wide image starts at byte (1 * 2 + 1) * 4 = 12, so 14 is blue
    // and 15 alpha.
    rgba[(1 * 2 + 1) * 4 + 2] = 255;    // bottom right blue, half transparent
    rgba[(1 * 2 + 1) * 4 + 3] = 128;
    const QImage image = AvatarImage::from_rgba(2, rgba);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0, 255));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255, 128));
}

TEST(AvatarImage, WrongSideOrSizeGivesNoImage) {
    // Some rows look right to a careless check: -2 squared times 4 is 16, the given length, and 1
    // << 20 squared times 4 is 2^42, which doesn't fit 32 bits.
    const struct {
        int side;
        std::size_t bytes;
    } rows[] = {{0, 0}, {-2, 16}, {2, 15}, {2, 17}, {3, 16}, {64, 64 * 64 * 3}, {1 << 20, 16}};
    for (const auto& row : rows)
        EXPECT_TRUE(AvatarImage::from_rgba(row.side, std::vector<std::uint8_t>(row.bytes)).isNull())
            << row.side << " " << row.bytes;
}

}  // namespace
