#include "world/render/label_3d.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/ui_fonts.h"

Label3D::Label3D(std::string name, QString text) : Billboard(std::move(name)), text_(std::move(text)) {
    font_ = UiFonts::font(font_size_);
    set_pixel_size(0.005f);
    set_texture(texture_);
}

void Label3D::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
}

void Label3D::set_font_size(int pixels) {
    pixels = std::max(pixels, 1);
    if (pixels == font_size_) return;
    font_size_ = pixels;
    dirty_ = true;
}

void Label3D::set_outline(int pixels, const QColor& colour) {
    pixels = std::max(pixels, 0);
    if (pixels == outline_size_ && colour == outline_color_) return;
    outline_size_ = pixels;
    outline_color_ = colour;
    dirty_ = true;
}

void Label3D::set_color(const QColor& colour) {
    if (colour == color_) return;
    color_ = colour;
    dirty_ = true;
}

void Label3D::set_font(const QFont& font) {
    font_ = font;
    dirty_ = true;
}

void Label3D::update_texture() {
    if (!dirty_) return;
    dirty_ = false;
    QFont font = font_;
    font.setPixelSize(font_size_);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(0.0, 0.0, font, text_);
    const QRectF glyphs = path.boundingRect();
    // The outline reaches half its width past the glyphs; one more pixel keeps it off the edge.
    const double pad = outline_size_ / 2.0 + 1.0;
    const double width = std::max(glyphs.width(), 1.0) + 2.0 * pad;
    const double height = metrics.height() + 2.0 * pad;
    QImage image(QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))),
                 QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(pad - glyphs.left(), pad + metrics.ascent());
    if (outline_size_ > 0) {
        p.setPen(QPen(outline_color_, outline_size_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawPath(path);
    p.end();
    texture_->set_image(std::move(image));
    ++uploads_;
    refresh();
}

void Label3D::process(double delta) {
    Billboard::process(delta);
    update_texture();
}
