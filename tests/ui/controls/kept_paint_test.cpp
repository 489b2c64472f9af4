// Controls that keep what they painted between frames (a tinted image, a panel's tile, a style
// box's outline and border ring) show the new picture once the tint, the image, the size or the
// border changes.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include "ui/controls/image_rect.h"
#include "ui/paint/style_box.h"
#include "ui/kit/vh_panel.h"

namespace {

// One solid colour, so however the 16 × 16 picture is stretched or tiled, the centre pixel depends
// only on colour and tint.
QImage flat(QColor colour, QSize size = QSize(16, 16)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Draws the control at scale 1 through a throwaway scene onto black and reads the middle pixel. A
// QGraphicsScene deletes the items still in it when it is destroyed, so the control, a local of
// the caller, has to be taken out before this returns.
QRgb centre_of(Control* control) {
    QGraphicsScene scene;
    scene.addItem(control);
    QImage out(64, 64, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter painter(&out);
    scene.render(&painter, QRectF(0, 0, 64, 64), QRectF(0, 0, 64, 64));
    painter.end();
    scene.removeItem(control);
    return out.pixel(32, 32);
}

TEST(KeptPaint, TintedImageFollowsTheTintAndTheImage) {
    ImageRect rect(flat(Qt::white));
    rect.set_size(QSizeF(64, 64));
    rect.set_self_modulate(QColor(255, 0, 0));
    EXPECT_EQ(centre_of(&rect), qRgb(255, 0, 0));
    // The second reading changes nothing in between, so it covers drawing again from what was
    // kept.
    EXPECT_EQ(centre_of(&rect), qRgb(255, 0, 0));
    rect.set_self_modulate(QColor(0, 0, 255));
    EXPECT_EQ(centre_of(&rect), qRgb(0, 0, 255));
    rect.set_image(flat(QColor(0, 128, 0)));
    // The tint multiplies per channel: (0, 128, 0) by (0, 0, 255) gives black. A picture kept from
    // the white image would still be blue.
    EXPECT_EQ(centre_of(&rect), qRgb(0, 0, 0));
    rect.set_self_modulate(Qt::white);
    EXPECT_EQ(centre_of(&rect), qRgb(0, 128, 0));
}

TEST(KeptPaint, PanelTileFollowsANewTexture) {
    VhPanel panel;
    panel.configure(Qt::black, Qt::black, Qt::black, 0);
    panel.texture_alpha = 1.0;
    panel.set_size(QSizeF(64, 64));
    panel.texture = flat(QColor(200, 0, 0));
    EXPECT_EQ(centre_of(&panel), qRgb(200, 0, 0));
    // The texture is a plain field with no setter to announce the change, so the panel has to
    // notice it when it paints.
    panel.texture = flat(QColor(0, 200, 0));
    EXPECT_EQ(centre_of(&panel), qRgb(0, 200, 0));
}

TEST(KeptPaint, StyleBoxFollowsItsSizeBorderAndColours) {
    StyleBox box;
    box.background = QColor(0, 0, 255);
    box.border_color = QColor(255, 0, 0);
    box.set_border_width(2);
    // The canvas is new each time but the box is captured by reference, so anything it keeps
    // carries over from row to row.
    const auto paint = [&](const QRectF& rect) {
        QImage out(64, 16, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::black);
        QPainter painter(&out);
        paint_style_box(painter, rect, box);
        painter.end();
        return out;
    };
    struct Row {
        QRectF rect;
        double border;
        QColor background;
        int x;  // a column inside the box's right border
        int inside;  // a column inside, left of it
    };
    // Row two repeats row one; after that only the width, then the border, then the background
    // changes. A border of 6 on a width of 48 covers columns 42 to 47, so 43 is border and 40 is
    // background.
    for (const Row& row : {Row{{0, 0, 32, 16}, 2, QColor(0, 0, 255), 31, 28},
                           Row{{0, 0, 32, 16}, 2, QColor(0, 0, 255), 31, 28},
                           Row{{0, 0, 48, 16}, 2, QColor(0, 0, 255), 47, 44},
                           Row{{0, 0, 48, 16}, 6, QColor(0, 0, 255), 43, 40},
                           Row{{0, 0, 48, 16}, 6, QColor(0, 255, 0), 43, 40}}) {
        box.set_border_width(row.border);
        box.background = row.background;
        const QImage out = paint(row.rect);
        EXPECT_EQ(out.pixel(row.x, 8), qRgb(255, 0, 0)) << row.rect.width() << " " << row.border;
        EXPECT_EQ(out.pixel(row.inside, 8), row.background.rgb()) << row.rect.width() << " " << row.border;
        EXPECT_EQ(out.pixel(int(row.rect.width()) + 2, 8), qRgb(0, 0, 0)) << row.rect.width();
    }
}

}  // namespace
