/*
 * Setters only record the new look and raise `dirty_`; the next `process`, or a direct
 * `update_texture`, builds a key from what decides the pixels and either borrows a living picture
 * from the per-thread cache or paints a new one. The labels hold the pictures and the cache only
 * watches them, so a picture can go once its last holder lets go.
 */
#include "world/render/label_3d.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <unordered_map>

#include "ui_base/ui_fonts.h"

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

namespace {

// Labels' pictures by everything that decides their pixels, kept while a label shows one:
// floating numbers repeat ("−28" for every blow of one hero), and each picture is painted and
// uploaded once however many labels show it. A picture is never repainted once made.
std::unordered_map<QString, std::weak_ptr<Texture>>& pictures() {
    thread_local std::unordered_map<QString, std::weak_ptr<Texture>> kept;
    return kept;
}

}  // namespace

void Label3D::update_texture() {
    if (!dirty_) return;
    dirty_ = false;
    QFont font = font_;
    font.setPixelSize(font_size_);
    const QChar gap(0x1f);
    const QString key = text_ + gap + font.key() + gap + QString::number(outline_size_) + gap +
                        QString::number(static_cast<quint64>(outline_color_.rgba64()), 16) + gap + QString::number(static_cast<quint64>(color_.rgba64()), 16);
    auto& kept = pictures();
    std::shared_ptr<Texture> picture = kept[key].lock();
    if (!picture) {
        // The lookup above already inserted an empty entry for a new key, which this sweep removes
        // as expired; the assignment below puts it back. Entries still in use survive, so the map
        // can exceed 512.
        if (kept.size() > 512) std::erase_if(kept, [](const auto& entry) { return entry.second.expired(); });
        picture = std::make_shared<Texture>(paint(font));
        kept[key] = picture;
        ++uploads_;
    }
    texture_ = std::move(picture);
    set_texture(texture_);
    refresh();
}

// Measured from the glyph path and not from the picture, so it is current even before the texture
// is. The stroke adds half its width on each side: glyphs 100 wide with outline 12 at pixel size
// 0.005 give 0.56.
glm::vec2 Label3D::ink_size() const {
    QFont font = font_;
    font.setPixelSize(font_size_);
    QPainterPath path;
    path.addText(0.0, 0.0, font, text_);
    const QRectF glyphs = path.boundingRect();
    return glm::vec2(static_cast<float>(glyphs.width() + outline_size_),
                     static_cast<float>(glyphs.height() + outline_size_)) *
           pixel_size();
}

QImage Label3D::paint(const QFont& font) const {
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(0.0, 0.0, font, text_);
    const QRectF glyphs = path.boundingRect();
    // The outline reaches half its width past the glyphs; one more pixel keeps it off the edge.
    const double pad = outline_size_ / 2.0 + 1.0;
    // With outline 12 the pad is 7, so glyphs 50 wide need 64 pixels. Blank text counts as 1 wide,
    // which gives 15.
    const double width = std::max(glyphs.width(), 1.0) + 2.0 * pad;
    const double height = metrics.height() + 2.0 * pad;
    QImage image(QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))),
                 QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Puts the leftmost ink at x = pad and the baseline one ascent below the top pad.
    p.translate(pad - glyphs.left(), pad + metrics.ascent());
    if (outline_size_ > 0) {
        p.setPen(QPen(outline_color_, outline_size_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // Filled after the stroke, so the fill covers the inner half of the outline.
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawPath(path);
    p.end();
    return image;
}

void Label3D::process(double delta) {
    Billboard::process(delta);
    update_texture();
}
