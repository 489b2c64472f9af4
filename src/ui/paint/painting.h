#pragma once
// Painting: the drawing helpers every control's paint() shares, free functions over QPainter
// and QImage: nine-slice images, gradient images, polygons, polylines, arcs and rings, and
// tinting. Nothing here keeps state; callers cache what they make.

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <utility>
#include <vector>

class QPainter;
class QPainterPath;

namespace painting {

// One stop of a gradient: offset 0..1 and its colour.
using GradientStops = std::vector<std::pair<double, QColor>>;

// Draws image over target in nine pieces: the corners keep their size (margins are in source
// pixels and drawn at the same number of units), the edges stretch along one axis and the
// centre along both. Margins larger than the target shrink in proportion so the corners
// never overlap. draw_center false leaves the middle empty (frames).
void draw_nine_slice(QPainter& painter, const QRectF& target, const QImage& image,
                     const QMarginsF& margins, bool draw_center = true);

// A size image filled with a linear gradient from `from` to `to` (in the image's pixels).
QImage linear_gradient_image(QSize size, const GradientStops& stops, QPointF from, QPointF to);
// A size image filled with a radial gradient around center out to radius (in pixels).
QImage radial_gradient_image(QSize size, const GradientStops& stops, QPointF center,
                             double radius);

// A filled polygon in one colour, or textured: the texture is laid over the polygon's
// bounding box, stretched to it.
void fill_polygon(QPainter& painter, const std::vector<QPointF>& points, const QColor& color,
                  bool anti_aliased = true);
void fill_polygon(QPainter& painter, const std::vector<QPointF>& points, const QImage& texture,
                  bool anti_aliased = true);
// An open line through points, of the given width, with round joins and flat caps.
void draw_polyline(QPainter& painter, const std::vector<QPointF>& points, const QColor& color,
                   double width = 1.0, bool anti_aliased = true);
// Several open lines of one pen, as draw_polyline draws each (lines lying apart are stroked
// together under the GL paint engine).
void draw_polylines(QPainter& painter, const std::vector<std::vector<QPointF>>& lines,
                    const QColor& color, double width = 1.0, bool anti_aliased = true);
// A path of one convex outline filled with the painter's brush, as drawPath fills it (in one
// draw instead of two under the GL paint engine).
void fill_convex_path(QPainter& painter, const QPainterPath& path);
// True when the painter draws through Qt's OpenGL paint engine.
bool gl_engine(const QPainter& painter);
// The points of a circle arc around center: angles in radians, measured from +x toward +y
// (clockwise on screen), from start to end in point_count points (at least 2).
std::vector<QPointF> arc_points(QPointF center, double radius, double start_angle,
                                double end_angle, int point_count);
// An arc stroke of the given width.
void draw_arc(QPainter& painter, QPointF center, double radius, double start_angle,
              double end_angle, const QColor& color, double width = 1.0, int point_count = 48);
// A filled ring sector between inner and outer radius from start to end angle (radians, as
// above); a full turn draws the whole ring.
void fill_ring(QPainter& painter, QPointF center, double inner_radius, double outer_radius,
               double start_angle, double end_angle, const QColor& color, int point_count = 64);

// The image multiplied by colour channel by channel, alpha included (white becomes colour,
// black stays black). The result is premultiplied ARGB32.
QImage tinted(const QImage& image, const QColor& color);
// The image's colour channels multiplied by factors that may pass 1 (a factor above 1
// brightens that channel, up to full), alpha kept. The result is premultiplied ARGB32.
QImage multiplied(const QImage& image, double red, double green, double blue);

}  // namespace painting
