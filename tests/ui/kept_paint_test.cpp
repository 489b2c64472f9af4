// Controls that keep what they painted between frames (a tinted image, a panel's tile) show
// the new picture once the tint or the image changes.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include "ui/image_rect.h"
#include "ui/vh/vh_panel.h"

namespace {

QImage flat(QColor colour, QSize size = QSize(16, 16)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Renders the control in a scene of its own and returns the pixel at (32, 32), the middle of the
// 64 by 64 area. The control itself lives on between calls, so whatever it kept from the last
// paint is still there for the next. It must leave the scene before the return: a QGraphicsScene
// deletes the items it still holds, and these controls are locals of the tests.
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
    // Nothing changed since the last call, so this paint may come from the kept picture and must
    // look the same.
    EXPECT_EQ(centre_of(&rect), qRgb(255, 0, 0));
    rect.set_self_modulate(QColor(0, 0, 255));
    EXPECT_EQ(centre_of(&rect), qRgb(0, 0, 255));
    rect.set_image(flat(QColor(0, 128, 0)));
    // The tint multiplies per channel: green (0, 128, 0) under blue (0, 0, 255) leaves 0 in all
    // three.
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
    // The test assigns the member directly and calls nothing else, so the next paint has to notice
    // the new picture.
    panel.texture = flat(QColor(0, 200, 0));
    EXPECT_EQ(centre_of(&panel), qRgb(0, 200, 0));
}

}  // namespace
