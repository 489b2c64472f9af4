/*
 * Copies a packed RGBA buffer into an image that owns its pixels, row by row, once side and byte
 * count agree.
 */
#include "ui/kit/avatar_image.h"

#include <cstring>
#include <limits>

QImage AvatarImage::from_rgba(int side, const std::vector<std::uint8_t>& rgba) {
    // Larger than any avatar Steam sends; keeps side * side * 4 far from overflow.
    constexpr int MAX_SIDE = 4096;
    if (side <= 0 || side > MAX_SIDE) return {};
    const std::size_t expected = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    if (rgba.size() != expected) return {};
    QImage image(side, side, QImage::Format_RGBA8888);
    if (image.isNull()) return {};
    // Source rows lie back to back, so row y starts at y * side * 4: with side 64, row 2 starts at
    // byte 512.
    const std::size_t row = static_cast<std::size_t>(side) * 4;
    for (int y = 0; y < side; ++y)
        std::memcpy(image.scanLine(y), rgba.data() + row * static_cast<std::size_t>(y), row);
    return image;
}
