#pragma once
// AvatarImage: turns the pixels of a Steam avatar (side x side RGBA rows, as the avatar
// callback delivers them) into an image, checking the size first: a side that is not
// positive, or a buffer that is not exactly side * side * 4 bytes, gives no image rather than
// reading past the data. Static function, no state.

#include <QImage>
#include <cstdint>
#include <vector>

class AvatarImage {
public:
    static QImage from_rgba(int side, const std::vector<std::uint8_t>& rgba);
};
