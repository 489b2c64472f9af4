// The line helpers under the GL paint engine draw translucent straight lines as filled
// rectangles and several lines of one pen as one stroke; the pictures must be exactly those of
// each line stroked alone, at the interface's scales and at fractional positions.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QPainter>
#include <vector>

#include "support/gl_harness.h"
#include "ui/control.h"
#include "ui/painting.h"
#include "world/world_renderer.h"

namespace {

using Lines = std::vector<std::vector<QPointF>>;

struct LineCase {
    const char* name;
    Lines lines;
    double width;
    QColor colour;
    double scale;
    QPointF at;
};

// The lines drawn by the helpers, or each stroked alone with the helpers' pen.
QImage drawn(GlHarness& harness, const LineCase& c, bool helpers) {
    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    auto* control = new Control();
    control->set_size(QSizeF(300, 150));
    control->setScale(c.scale);
    control->set_position(c.at);
    control->set_painter([&c, helpers](QPainter& p, const Control&) {
        if (!helpers) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(c.colour, c.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            for (const auto& line : c.lines) p.drawPolyline(line.data(), int(line.size()));
        } else if (c.lines.size() == 1) {
            painting::draw_polyline(p, c.lines.front(), c.colour, c.width);
        } else {
            painting::draw_polylines(p, c.lines, c.colour, c.width);
        }
    });
    scene.addItem(control);
    WorldRenderer world;
    return harness.frame(world, &scene);
}

int changed_pixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

TEST(PaintingGl, LinesMatchTheirOwnStrokes) {
    GL_HARNESS_OR_SKIP(harness, QSize(320, 180));
    const QColor faint(255, 255, 255, 31);
    const QColor shade(0, 0, 0, 71);
    const QColor gold(0xe8, 0xb5, 0x45, 0xd9);
    const double hud = 720.0 / 1080.0;
    // The corner braces of a panel: an arm along each edge from each corner.
    const Lines braces{{{22, 7}, {7, 7}, {7, 22}},
                       {{263, 7}, {278, 7}, {278, 22}},
                       {{278, 113}, {278, 128}, {263, 128}},
                       {{22, 128}, {7, 128}, {7, 113}}};
    const LineCase cases[] = {
        {"light line", {{{12, 2}, {288, 2}}}, 1, faint, hud, {3.3, 5.2}},
        {"shade line", {{{12, 138}, {288, 138}}}, 1, shade, hud, {0.4, 11.2}},
        {"right to left", {{{250.25, 40.5}, {10.75, 40.5}}}, 1, shade, 1.0, {0, 0}},
        {"vertical, wide", {{{40.3, 10}, {40.3, 120}}}, 3, faint, hud, {7.1, 2.9}},
        {"upwards", {{{90, 130}, {90, 12.5}}}, 2, gold, 1.37, {1.5, 0.5}},
        {"opaque", {{{5, 60}, {295, 60}}}, 1, QColor(0xe9, 0xb4, 0x44), hud, {2.2, 3.3}},
        {"braces", braces, 2, gold, hud, {4.4, 1.1}},
        {"braces at a glance", braces, 2, gold, 0.4, {10.7, 20.3}},
        {"braces, opaque", braces, 2, QColor(0xe9, 0xb4, 0x44), 1.0, {0.5, 0.5}},
        // Arms that meet are blended twice where they cross, as their own strokes would.
        {"arms that meet", {{{10, 50}, {200, 50}}, {{100, 10}, {100, 140}}}, 4, gold, hud, {3, 3}},
    };
    const QImage empty = drawn(harness, {"none", {}, 1, gold, 1.0, {0, 0}}, false);
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage own = drawn(harness, c, false);
        ASSERT_GT(changed_pixels(own, empty), 20);
        EXPECT_EQ(changed_pixels(drawn(harness, c, true), own), 0);
    }
}

}  // namespace
