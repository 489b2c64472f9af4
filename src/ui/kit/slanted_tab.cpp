/*
 * Paints a tab as translucent textures stretched over one four-cornered outline. outline() derives
 * the corners from the size and the bronze flag, draw() chooses textures from the flags,
 * draw_mapped() fits each to the outline, and edge() adds the thin lines last so that they stay on
 * top. The bronze look takes precedence over power, and power over the plain fill.
 */
#include "ui/kit/slanted_tab.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "ui/kit/menu_skin.h"

namespace {

// Draws the image with its corners on the quad's corners (top left, top right, bottom
// right, bottom left), clipped to the quad.
void draw_mapped(QPainter& painter, const QImage& image, const QPolygonF& quad) {
    if (image.isNull()) return;
    const double w = image.width(), h = image.height();
    // Four corners: QPolygonF(QRectF) would close the ring with a fifth point.
    const QPolygonF corners{{0, 0}, {w, 0}, {w, h}, {0, h}};
    QTransform map;
    // No mapping exists for some degenerate quads, such as one collapsed to a line; nothing is
    // drawn then.
    if (!QTransform::quadToQuad(corners, quad, map)) return;
    QPainterPath clip;
    clip.addPolygon(quad);
    clip.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The clip is set before the mapping because the quad is in the item's coordinates; set
    // afterwards, it would be transformed a second time.
    painter.setClipPath(clip, Qt::IntersectClip);
    // The true combines the mapping with the painter's present transform, which keeps the tab at
    // its place in the scene.
    painter.setTransform(map, true);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

void edge(QPainter& painter, QPointF a, QPointF b, const QColor& colour, double width) {
    // Flat caps end the line exactly at its points, so thick lines do not stick out past the
    // corners.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(a, b);
}

}  // namespace

SlantedTab::SlantedTab(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
}

QPolygonF SlantedTab::outline() const {
    const double w = size().width(), h = size().height();
    // A tab 200 wide has its bottom edge from 6 to 184.5.
    if (bronze) return QPolygonF{{0, 0}, {w, 0}, {w - 15.5, h}, {0.03 * w, h}};
    // Half of the total lean, so that the shape tilts about its middle. For a height of 48 it is
    // about 5.1: the top edge moves right by that much and the bottom edge left.
    const double s = h * std::tan(LEAN_DEGREES * std::numbers::pi / 180.0) / 2.0;
    return QPolygonF{{s, 0}, {w + s, 0}, {w - s, h}, {-s, h}};
}

void SlantedTab::draw(QPainter& painter) {
    const double w = size().width(), h = size().height();
    if (w <= 0 || h <= 0) return;
    const QPolygonF quad = outline();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (bronze) {
        QList<QColor> colours{QColor("#303333"), QColor("#493b2d"), QColor("#24292b")};
        // The colours are lightened before the texture is made; the active glow laid over it is
        // the same with or without hover.
        if (hovered)
            for (QColor& c : colours) c = MenuSkin::lighten(c, 0.10);
        draw_mapped(painter, MenuSkin::gradient_texture(colours, true, {0.0, 0.55, 1.0}), quad);
        if (active)
            draw_mapped(painter, MenuSkin::radial_texture(QColor(0x85, 0x60, 0x39, 0x66), {0.45, 0.75}, 0.72),
                        quad);
        edge(painter, quad[3], quad[2], QColor(0xb1, 0x93, 0x5e, 0x66), 2.0);
    } else {
        // The active flag does not alter the power glow, but it can still bring the underline
        // below.
        if (power) {
            const QImage glow =
                hovered ? MenuSkin::radial_texture(QColor(0x9a, 0x3c, 0x1f, 0x79), {0.65, 1.0}, 0.9)
                        : MenuSkin::radial_texture(QColor(0x74, 0x2f, 0x1c, 0x52), {0.65, 1.0}, 0.8);
            draw_mapped(painter, glow, quad);
        } else {
            // The utility flag darkens only the lower end of the resting fill; the hover fill is
            // the same for both.
            const QList<QColor> colours =
                hovered ? QList<QColor>{QColor(255, 255, 255, 0x0b), QColor(255, 255, 255, 0x02)}
                        : QList<QColor>{QColor(255, 255, 255, 0x02), QColor(0, 0, 0, utility ? 0x33 : 0x22)};
            draw_mapped(painter, MenuSkin::gradient_texture(colours), quad);
            if (active)
                draw_mapped(painter,
                            MenuSkin::gradient_texture({QColor(255, 255, 255, 0x04), QColor(0x94, 0x72, 0x3e, 0x32)}),
                            quad);
        }
        edge(painter, quad[3], quad[0], QColor(0, 0, 0, 0x99), 1.0);
        edge(painter, quad[1], quad[2], QColor(0xc6, 0xd5, 0xdd, 0x0d), 1.0);
        // An active utility tab gets the warm wash above but no underline.
        if (active && !utility) {
            // The underline runs along the bottom edge, 3 in from each end and 2 above it.
            edge(painter, QPointF(quad[3].x() + 3, h - 2), QPointF(quad[2].x() - 3, h - 2), QColor(0xc1, 0xa4, 0x6b),
                 3.0);
        }
    }
    painter.restore();
}
