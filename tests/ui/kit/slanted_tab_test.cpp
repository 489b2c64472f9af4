#include "ui/kit/slanted_tab.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "ui/kit/menu_skin.h"
#include "ui/menu/play_plate.h"

namespace {

// The control's own drawing on a transparent image, offset so the lean past its rectangle
// shows.
QImage drawn(Control& control, QSize size, QPointF at = {20, 0}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(at);
    QStyleOptionGraphicsItem option;
    control.paint(&painter, &option, nullptr);
    return image;
}

TEST(SlantedTab, BronzeFillsItsTrapezoidWithTheBrandGradient) {
    SlantedTab tab;
    tab.set_size(QSizeF(300, 67));
    tab.bronze = true;
    const QImage rest = drawn(tab, QSize(340, 67));
    // Near 0.55 of the width the gradient is at its brown stop, lightened by nothing.
    const QColor middle = rest.pixelColor(20 + 165, 30);
    EXPECT_NEAR(middle.red(), 0x49, 4);
    EXPECT_NEAR(middle.blue(), 0x2d, 4);
    EXPECT_EQ(middle.alpha(), 255);
    // The right side slants 15.5 inward at the bottom: outside the shape stays empty.
    EXPECT_EQ(rest.pixelColor(20 + 296, 60).alpha(), 0);
    EXPECT_GT(rest.pixelColor(20 + 296, 3).alpha(), 200);
    // The bottom edge in its gold line.
    const QColor edge = rest.pixelColor(20 + 150, 66);
    EXPECT_GT(edge.red(), middle.red());

    tab.hovered = true;
    const QColor lit = drawn(tab, QSize(340, 67)).pixelColor(20 + 165, 30);
    EXPECT_GT(lit.red(), middle.red() + 10);
}

TEST(SlantedTab, OnlyAnActivePlainTabDrawsTheUnderline) {
    const QColor underline(0xc1, 0xa4, 0x6b);
    struct Row {
        bool active, utility, bronze;
        bool underlined;
    };
    const Row rows[] = {{true, false, false, true}, {false, false, false, false}, {true, true, false, false},
                        {true, false, true, false}};
    for (const Row& row : rows) {
        SlantedTab tab;
        tab.set_size(QSizeF(170, 67));
        tab.active = row.active;
        tab.utility = row.utility;
        tab.bronze = row.bronze;
        const QImage image = drawn(tab, QSize(210, 67));
        EXPECT_EQ(image.pixelColor(20 + 85, 65) == underline, row.underlined)
            << row.active << row.utility << row.bronze;
    }
    SlantedTab plain;
    plain.set_size(QSizeF(170, 67));
    // The lean reaches past the rectangle: filled left of x = 0 at the bottom, not at the top.
    const QImage image = drawn(plain, QSize(210, 67));
    EXPECT_GT(image.pixelColor(20 - 5, 64).alpha(), 0);
    EXPECT_EQ(image.pixelColor(20 - 5, 2).alpha(), 0);
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1 && std::abs(a.alpha() - b.alpha()) <= 1;
}

TEST(PlayPlate, PressedAndHoveredDarkensTheHoverColours) {
    PlayPlate plate;
    EXPECT_EQ(plate.top_colour(), QColor("#51492d"));
    EXPECT_EQ(plate.bottom_colour(), QColor("#3a3826"));
    plate.hovered = true;
    plate.pressed = true;
    EXPECT_EQ(plate.top_colour(), MenuSkin::darken(QColor("#655a36"), 0.12));
    EXPECT_EQ(plate.bottom_colour(), MenuSkin::darken(QColor("#4d452b"), 0.12));
    plate.set_size(QSizeF(300, 52));
    const QImage image = drawn(plate, QSize(340, 90), {20, 10});
    EXPECT_TRUE(near(image.pixelColor(20 + 150, 10 + 12), plate.top_colour()));
    EXPECT_TRUE(near(image.pixelColor(20 + 150, 10 + 40), plate.bottom_colour()));
    EXPECT_GT(image.pixelColor(20 + 150, 10 + 1).red(), image.pixelColor(20 + 150, 10 + 12).red() + 60);  // the highlight
    EXPECT_GT(image.pixelColor(20 + 150, 10 + 60).alpha(), 0) << "the shadow falls below";
}

}  // namespace
