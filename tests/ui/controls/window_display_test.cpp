// The program's window before the settings size it: opened centred on its screen.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/controls/window_display.h"

TEST(WindowDisplayTest, TheWindowOpensCentredOnItsScreen) {
    QWidget window;
    WindowDisplay display(&window, nullptr);
    const QRect area = window.screen()->availableGeometry();
    const QSize small = area.size() / 2;
    display.open_centred(small);
    EXPECT_EQ(window.size(), small);
    EXPECT_EQ(window.pos(), area.topLeft() + QPoint((area.width() - small.width()) / 2,
                                                    (area.height() - small.height()) / 2));
    // A window larger than the screen starts at its top-left corner, not beyond it.
    display.open_centred(area.size() + QSize(200, 100));
    EXPECT_EQ(window.pos(), area.topLeft());
}
