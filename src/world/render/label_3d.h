#pragma once
// Label3D: a text in the 3D world (a territory's name, a ward's title, a health count). It
// faces the camera, is measured in font pixels times a world size per pixel, carries an
// outline, and can be drawn without depth test and with a render priority so it sits in front
// of what it labels. The text is rasterised only when the text or its look changes, and labels
// showing the same text in the same look share one picture; moving or scaling the label costs
// no new picture.

#include <QFont>
#include <QString>

#include "world/render/billboard.h"

class Label3D : public Billboard {
public:
    explicit Label3D(std::string name = {}, QString text = {});

    void set_text(const QString& text);
    const QString& text() const { return text_; }
    void set_font_size(int pixels);
    int font_size() const { return font_size_; }
    // Outline width in font pixels (0: none) and its colour.
    void set_outline(int pixels, const QColor& colour);
    void set_color(const QColor& colour);

    // Rasterises the text now when something changed since the last picture.
    void update_texture();
    // World width and height of what the label inks: its glyphs with their outline, without the
    // line spacing and margin of its picture.
    glm::vec2 ink_size() const;
    // Pictures this label made so far (not counting ones it took from a label showing the
    // same): each one is an upload on the GL side.
    int upload_count() const { return uploads_; }

    void process(double delta) override;

private:
    QImage paint(const QFont& font) const;

    QString text_;
    QFont font_;
    int font_size_ = 32;
    int outline_size_ = 12;
    QColor outline_color_{0, 0, 0, 255};
    QColor color_{255, 255, 255, 255};
    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    bool dirty_ = true;
    int uploads_ = 0;
};
