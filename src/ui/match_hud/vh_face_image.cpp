/*
 * Draws an image cropped to cover the control's box, optionally tinted and slanted on the right.
 * set_image() and set_tint() rebuild the tinted copy through retint(), while set_crop() needs just
 * a repaint, because draw() works out the crop with source_rect() on each paint.
 */
#include "ui/match_hud/vh_face_image.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

VhFaceImage::VhFaceImage(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
}

void VhFaceImage::set_image(const QImage& image) {
    image_ = image;
    retint();
}

void VhFaceImage::set_crop(double cut_px, double focus_y) {
    cut_px_ = cut_px;
    focus_y_ = focus_y;
    update();
}

void VhFaceImage::set_tint(const QColor& tint) {
    if (tint == tint_) return;
    tint_ = tint;
    retint();
}

void VhFaceImage::retint() {
    tinted_ = {};
    // A white tint leaves tinted_ null, which draw() takes as the sign to use image_ itself.
    if (!image_.isNull() && tint_ != QColor(255, 255, 255)) {
        tinted_ = image_.convertToFormat(QImage::Format_ARGB32);
        const double r = tint_.redF(), g = tint_.greenF(), b = tint_.blueF();
        for (int y = 0; y < tinted_.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(tinted_.scanLine(y));
            for (int x = 0; x < tinted_.width(); ++x) {
                const QRgb px = line[x];
                line[x] = qRgba(int(qRed(px) * r), int(qGreen(px) * g), int(qBlue(px) * b), qAlpha(px));
            }
        }
    }
    update();
}

QRectF VhFaceImage::source_rect(QSizeF image, QSizeF box, double focus_y) {
    // A side of zero would make the scale below divide by zero, so such tiny sizes get the whole
    // image.
    if (image.width() <= 1 || image.height() <= 1 || box.width() <= 1 || box.height() <= 1)
        return QRectF(QPointF(0, 0), image);
    // The larger ratio makes the image cover the box: 200 by 100 in a box of 100 by 100 gives
    // max(0.5, 1) = 1 and a window of 100 by 100 starting at x 50. With focus_y 0.08, cy would be
    // 8 but is clamped to 50, so the window starts at y 0.
    const double factor = std::max(box.width() / image.width(), box.height() / image.height());
    const QSizeF window(box.width() / factor, box.height() / factor);
    const double cx = std::clamp(0.5 * image.width(), window.width() / 2.0,
                                 image.width() - window.width() / 2.0);
    const double cy = std::clamp(focus_y * image.height(), window.height() / 2.0,
                                 image.height() - window.height() / 2.0);
    return QRectF(QPointF(cx - window.width() / 2.0, cy - window.height() / 2.0), window);
}

void VhFaceImage::draw(QPainter& painter) {
    const QImage& shown = tinted_.isNull() ? image_ : tinted_;
    if (shown.isNull()) return;
    const QRectF box = local_rect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (cut_px_ > 0) {
        QPainterPath clip;
        clip.moveTo(0, 0);
        clip.lineTo(box.width(), 0);
        clip.lineTo(box.width() - cut_px_, box.height());
        clip.lineTo(0, box.height());
        clip.closeSubpath();
        painter.setClipPath(clip);
    }
    painter.drawImage(box, shown, source_rect(shown.size(), box.size(), focus_y_));
    painter.restore();
}
