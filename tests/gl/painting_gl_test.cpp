// The helpers that spare the GL paint engine its stencil passes draw translucent straight lines
// as filled rectangles, several lines of one pen as one stroke and a convex outline as one fan;
// the pictures must be exactly those of each line stroked alone and of the outline filled as a
// path, at the interface's scales and at fractional positions.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <vector>

#include "support/gl_harness.h"
#include "ui/controls/control.h"
#include "ui/paint/painting.h"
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

// One frame of a control at that scale and place, painted by paint.
QImage frame_of(GlHarness& harness, double scale, QPointF at,
                std::function<void(QPainter&)> paint) {
    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    auto* control = new Control();
    control->set_size(QSizeF(300, 150));
    control->setScale(scale);
    control->set_position(at);
    control->set_painter([&paint](QPainter& p, const Control&) { paint(p); });
    scene.addItem(control);
    WorldRenderer world;
    return harness.frame(world, &scene);
}

// The lines drawn by the helpers, or each stroked alone with the helpers' pen.
QImage drawn(GlHarness& harness, const LineCase& c, bool helpers) {
    return frame_of(harness, c.scale, c.at, [&c, helpers](QPainter& p) {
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

// A rectangle with corners of their own radii, built the way the style boxes build theirs.
QPainterPath rounded(QRectF r, double tl, double tr, double br, double bl) {
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

struct OutlineCase {
    const char* name;
    std::function<QPainterPath()> outline;
    QColor colour;
    double scale;
    QPointF at;
};

TEST(PaintingGl, ConvexOutlinesMatchTheirPathFills) {
    GL_HARNESS_OR_SKIP(harness, QSize(320, 180));
    const double hud = 720.0 / 1080.0;
    const QColor panel(0x1e, 0x23, 0x27, 230);
    const QColor shade(3, 3, 3, 44);
    const OutlineCase cases[] = {
        {"button", [] { return rounded(QRectF(10, 10, 220, 56), 9, 3, 9, 3); }, panel, hud, {3.3, 5.2}},
        {"shadow layer", [] { return rounded(QRectF(6.5, 9.5, 231, 67), 15, 10, 15, 10); }, shade, hud, {0.4, 11.7}},
        {"badge", [] { return rounded(QRectF(20.25, 30.75, 34, 34), 9, 3, 9, 3); }, panel, 1.37, {1.5, 0.5}},
        {"round", [] { return rounded(QRectF(40, 20, 120, 120), 60, 60, 60, 60); }, QColor(0xe9, 0xb4, 0x44), 0.4, {10.7, 20.3}},
        {"square", [] { return rounded(QRectF(12.5, 8.25, 270, 90), 0, 0, 0, 0); }, shade, 1.0, {0, 0}},
        {"ellipse", [] { QPainterPath p; p.addEllipse(QRectF(30, 15, 200, 110)); return p; }, panel, hud, {2.2, 3.3}},
    };
    const QImage empty = frame_of(harness, 1.0, {0, 0}, [](QPainter&) {});
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto paint = [&c](bool helper) {
            return [&c, helper](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(Qt::NoPen);
                p.setBrush(c.colour);
                // Built anew for every frame, as the engine fills a path it has seen twice
                // from a kept tessellation instead.
                if (helper) painting::fill_convex_path(p, c.outline());
                else p.drawPath(c.outline());
            };
        };
        const QImage own = frame_of(harness, c.scale, c.at, paint(false));
        ASSERT_GT(changed_pixels(own, empty), 200);
        EXPECT_EQ(changed_pixels(frame_of(harness, c.scale, c.at, paint(true)), own), 0);
    }
}

}  // namespace
