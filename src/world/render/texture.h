#pragma once
// Texture: an image the renderer samples (albedo maps, generated gradients, a 2D canvas drawn
// offscreen and shown on a billboard). Holds the pixels on the CPU; the GL side uploads them
// again whenever `version` changes, so a caller that repaints the image calls `set_image`.

#include <QImage>
#include <cstdint>

class Texture {
public:
    Texture() = default;
    explicit Texture(QImage image) { set_image(std::move(image)); }

    const QImage& image() const { return image_; }
    // Replaces the pixels (converted to RGBA8 on upload) and bumps the version.
    void set_image(QImage image) {
        image_ = std::move(image);
        ++version_;
    }
    uint64_t version() const { return version_; }

    bool filter = true;   // linear filtering with mipmaps; false gives nearest texels
    bool repeat = false;  // wrap instead of clamping at the edges

private:
    QImage image_;
    uint64_t version_ = 0;
};
