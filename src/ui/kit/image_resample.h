#pragma once
// Image resampling for the icon and portrait caches: crops that stay inside the image and a
// Lanczos-3 resize (Qt's own smooth scaling is bilinear, which blurs small icons and aliases
// large downscales). Free functions, no state.

#include <QImage>
#include <QRect>
#include <QSize>

namespace image_resample {

// The part of image inside rect (clipped to the image); a null image when nothing is left.
// The copy holds only the region's pixels, so later filtering cannot bleed in its
// neighbours.
QImage crop(const QImage& image, const QRect& rect);

// image resized to exactly size with a Lanczos-3 filter, in premultiplied alpha so transparent
// pixels lend no colour. A null image or an empty size gives a null image.
QImage lanczos(const QImage& image, QSize size);

}  // namespace image_resample
