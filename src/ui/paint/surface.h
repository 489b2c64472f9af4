#pragma once
// Surface: what a panel, a button state or a bar track is drawn with: a flat style box, or
// an image drawn nine-slice, each with the content margins a container keeps inside it. A
// value type; kits share one through std::shared_ptr<const Surface> where many controls use
// the same surface.

#include <QImage>
#include <QMarginsF>
#include <QRectF>

#include "ui/paint/style_box.h"

class QPainter;

struct Surface {
    enum class Kind { Flat, NineSlice };
    Kind kind = Kind::Flat;
    StyleBox flat;            // Flat
    QImage image;             // NineSlice: the image, its slice margins in source pixels
    QMarginsF slices;
    QMarginsF content;        // NineSlice: the content margins

    static Surface from_style_box(const StyleBox& box);
    static Surface nine_slice(const QImage& image, const QMarginsF& slices,
                              const QMarginsF& content_margins);

    QMarginsF content_margins() const { return kind == Kind::Flat ? flat.content_margins : content; }
    // Draws over rect; a nine-slice surface without an image draws nothing.
    void paint(QPainter& painter, const QRectF& rect) const;
};
