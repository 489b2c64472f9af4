#pragma once
// ImageRect: a control that shows an image. Scale stretches it over the rect; KeepAspect
// fits it inside, centred, with its aspect kept; KeepAspectCovered fills the rect and crops.
// Its minimum size is the image's pixel size unless ignore_image_size is set (then only the
// custom minimum counts). An empty image draws nothing. The image is tinted by
// self-modulate.

#include <QColor>
#include <QImage>

#include "ui/controls/control.h"

class ImageRect : public Control {
    Q_OBJECT
public:
    enum class Stretch { Scale, KeepAspect, KeepAspectCovered };

    explicit ImageRect(const QImage& image = {}, QGraphicsItem* parent = nullptr);

    const QImage& image() const { return image_; }
    void set_image(const QImage& image);
    Stretch stretch() const { return stretch_; }
    void set_stretch(Stretch stretch);
    void set_ignore_image_size(bool ignore);
    // Where the image lands in local coordinates.
    QRectF image_rect() const;

protected:
    QSizeF content_minimum_size() const override;
    void draw(QPainter& painter) override;

private:
    QImage image_;
    Stretch stretch_ = Stretch::Scale;
    bool ignore_image_size_ = false;
    // The tinted picture, kept while the image and the tint stay: tinting every paint cost a
    // pass over the pixels, and on the GL paint engine a texture upload of the new image.
    QImage tinted_;
    QColor tinted_colour_;
    qint64 tinted_source_ = 0;
};
