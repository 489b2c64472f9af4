/*
 * Builds a surface as either a style box or a nine-slice image, tagged by kind, which paint()
 * later uses to pick the drawing routine.
 */
#include "ui/paint/surface.h"

#include "ui/paint/painting.h"

Surface Surface::from_style_box(const StyleBox& box) {
    Surface s;
    s.kind = Kind::Flat;
    s.flat = box;
    return s;
}

Surface Surface::nine_slice(const QImage& image, const QMarginsF& slices,
                            const QMarginsF& content_margins) {
    Surface s;
    s.kind = Kind::NineSlice;
    s.image = image;
    s.slices = slices;
    // content_margins() reads this field only for NineSlice; a Flat surface answers from its style
    // box.
    s.content = content_margins;
    return s;
}

void Surface::paint(QPainter& painter, const QRectF& rect) const {
    if (kind == Kind::Flat) {
        paint_style_box(painter, rect, flat);
    } else if (!image.isNull()) {
        painting::draw_nine_slice(painter, rect, image, slices);
    }
}
