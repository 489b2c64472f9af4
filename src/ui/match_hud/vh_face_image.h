#pragma once
// VhFaceImage: a face drawn through the face crop: the image scaled to cover the box around a
// focus point (centred across, at focus_y down), clamped to stay inside the image, and the
// right edge slanted from no cut at the top to cut_px at the bottom. An optional tint
// multiplies the colours (a darkened offline face). Used by the roster rows and the hover
// hero card, which own theirs.

#include <QImage>

#include "ui/controls/control.h"

class VhFaceImage : public Control {
    Q_OBJECT
public:
    explicit VhFaceImage(QGraphicsItem* parent = nullptr);

    const QImage& image() const { return image_; }
    void set_image(const QImage& image);
    // The slant at the bottom edge and the vertical focus (a fraction of the image height).
    void set_crop(double cut_px, double focus_y);
    double cut_px() const { return cut_px_; }
    double focus_y() const { return focus_y_; }
    // Multiplies the image's colours; white leaves it as it is.
    void set_tint(const QColor& tint);
    QColor face_tint() const { return tint_; }

    // The part of the image that fills a box of that size (image pixels).
    static QRectF source_rect(QSizeF image, QSizeF box, double focus_y);

protected:
    void draw(QPainter& painter) override;

private:
    void retint();

    QImage image_;
    QImage tinted_;
    double cut_px_ = 0.0;
    double focus_y_ = 0.5;
    QColor tint_{255, 255, 255};
};
