/*
 * Paints a fresh image on each redraw and compares it with the one the texture holds, so unchanged
 * pixels cost no upload.
 */
#include "world/render/canvas_texture.h"

// A QImage with a zero side is null and cannot be painted on, so both sides are at least 1.
CanvasTexture::CanvasTexture(QSize size) : size_(size.expandedTo(QSize(1, 1))) {}

void CanvasTexture::set_size(QSize size) { size_ = size.expandedTo(QSize(1, 1)); }

void CanvasTexture::set_painter(Painter painter) { painter_ = std::move(painter); }

bool CanvasTexture::redraw() {
    QImage image(size_, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    if (painter_) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        painter_(p, size_);
    }
    if (!texture_->image().isNull() && texture_->image() == image) return false;
    texture_->set_image(std::move(image));
    ++uploads_;
    return true;
}
