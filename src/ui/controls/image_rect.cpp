/*
 * Draws an image placed by image_rect(), through a cached tinted copy when the tint is not white.
 * Setters that affect the minimum size announce it; set_stretch only repaints, as the minimum does
 * not depend on it.
 */
#include "ui/controls/image_rect.h"

#include <QPainter>
#include <algorithm>

#include "ui/paint/painting.h"

ImageRect::ImageRect(const QImage& image, QGraphicsItem* parent)
    : Control(parent), image_(image) {
    update_minimum_size();
}

void ImageRect::set_image(const QImage& image) {
    image_ = image;
    update_minimum_size();
    update();
}

void ImageRect::set_stretch(Stretch stretch) {
    stretch_ = stretch;
    update();
}

void ImageRect::set_ignore_image_size(bool ignore) {
    ignore_image_size_ = ignore;
    update_minimum_size();
}

QSizeF ImageRect::content_minimum_size() const {
    if (ignore_image_size_ || image_.isNull()) return {};
    // Pixels divided by the device pixel ratio: 200x100 at ratio 2 asks for 100x50.
    return image_.deviceIndependentSize();
}

QRectF ImageRect::image_rect() const {
    const QRectF r = local_rect();
    if (image_.isNull() || stretch_ == Stretch::Scale) return r;
    const double iw = image_.width(), ih = image_.height();
    // For a 200x100 image in a 100x100 rect, KeepAspect takes 0.5 and gives 100x50 at (0, 25);
    // covering takes 1 and gives 200x100 at (-50, 0).
    const double fit = stretch_ == Stretch::KeepAspect ? std::min(r.width() / iw, r.height() / ih)
                                                       : std::max(r.width() / iw, r.height() / ih);
    const QSizeF s(iw * fit, ih * fit);
    return QRectF(QPointF((r.width() - s.width()) / 2.0, (r.height() - s.height()) / 2.0), s);
}

void ImageRect::draw(QPainter& painter) {
    if (image_.isNull() || size().isEmpty()) return;
    const QColor tint_colour = tint(Qt::white);
    if (tint_colour != QColor(Qt::white) &&
        (tinted_source_ != image_.cacheKey() || tinted_colour_ != tint_colour || tinted_.isNull())) {
        tinted_ = painting::tinted(image_, tint_colour);
        tinted_colour_ = tint_colour;
        tinted_source_ = image_.cacheKey();
    }
    const QImage& shown = tint_colour == QColor(Qt::white) ? image_ : tinted_;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only this mode can reach outside the rect.
    if (stretch_ == Stretch::KeepAspectCovered) painter.setClipRect(local_rect());
    painter.drawImage(image_rect(), shown);
    painter.restore();
}
