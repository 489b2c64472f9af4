#pragma once
// VhLivesRing: the lives ring of a roster row. Its image gives only the shape (the alpha);
// every pixel is painted in one flat colour by its angle around the centre, measured
// clockwise from twelve o'clock: green from half the ring up, orange below, the dark track
// past the ratio, all grey when dead. Each ring keeps its own two inputs and recolours its
// cached image only when one of them changes. Owned by its row.

#include <QImage>

#include "ui/controls/control.h"

class VhLivesRing : public Control {
    Q_OBJECT
public:
    static inline const QColor GREEN = QColor::fromRgbF(0.29f, 0.77f, 0.24f);
    static inline const QColor ORANGE = QColor::fromRgbF(0.85f, 0.56f, 0.25f);
    static inline const QColor TRACK = QColor::fromRgbF(0.12f, 0.23f, 0.17f);
    static inline const QColor GREY = QColor::fromRgbF(0.31f, 0.35f, 0.37f);

    explicit VhLivesRing(const QImage& shape = {}, QGraphicsItem* parent = nullptr);

    double ratio() const { return ratio_; }
    bool dead() const { return dead_; }
    // Both inputs at once; the image is recoloured only when one changed.
    void set_inputs(double ratio, bool dead);
    // The colour a pixel at that clockwise fraction of a turn gets.
    QColor colour_at(double turn) const;
    const QImage& painted() const { return painted_; }
    int recolours() const { return recolours_; }

protected:
    void draw(QPainter& painter) override;

private:
    void recolour();

    QImage shape_;
    QImage painted_;
    double ratio_ = 1.0;
    bool dead_ = false;
    int recolours_ = 0;
};
