#include "ui/paint/painting.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace painting {

namespace {

// Corner sizes along one axis for a target of length `span`: both shrink in proportion when
// they would overlap.
std::pair<double, double> fitted_pair(double a, double b, double span) {
    a = std::max(0.0, a);
    b = std::max(0.0, b);
    if (a + b > span && a + b > 0) {
        const double k = std::max(0.0, span) / (a + b);
        return {a * k, b * k};
    }
    return {a, b};
}

template <typename Gradient>
QImage gradient_image(QSize size, const GradientStops& stops, Gradient gradient) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (const auto& [offset, color] : stops) gradient.setColorAt(std::clamp(offset, 0.0, 1.0), color);
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

QPolygonF polygon_of(const std::vector<QPointF>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const QPointF& p : points) polygon << p;
    return polygon;
}

}  // namespace

void draw_nine_slice(QPainter& painter, const QRectF& target, const QImage& image,
                     const QMarginsF& margins, bool draw_center) {
    if (image.isNull() || target.width() <= 0 || target.height() <= 0) return;
    const double iw = image.width();
    const double ih = image.height();
    // Source margins, kept inside the image.
    const auto [sl, sr] = fitted_pair(margins.left(), margins.right(), iw);
    const auto [st, sb] = fitted_pair(margins.top(), margins.bottom(), ih);
    // Target margins: the same size in units, shrunk when the target is smaller.
    const auto [tl, tr] = fitted_pair(sl, sr, target.width());
    const auto [tt, tb] = fitted_pair(st, sb, target.height());

    const double sx[4] = {0, sl, iw - sr, iw};
    const double sy[4] = {0, st, ih - sb, ih};
    const double tx[4] = {target.left(), target.left() + tl, target.right() - tr, target.right()};
    const double ty[4] = {target.top(), target.top() + tt, target.bottom() - tb, target.bottom()};

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw_center) continue;
            const QRectF src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const QRectF dst(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
                continue;
            painter.drawImage(dst, image, src);
        }
    }
    painter.restore();
}

QImage linear_gradient_image(QSize size, const GradientStops& stops, QPointF from, QPointF to) {
    return gradient_image(size, stops, QLinearGradient(from, to));
}

QImage radial_gradient_image(QSize size, const GradientStops& stops, QPointF center,
                             double radius) {
    return gradient_image(size, stops, QRadialGradient(center, std::max(radius, 1e-6)));
}

void fill_polygon(QPainter& painter, const std::vector<QPointF>& points, const QColor& color,
                  bool anti_aliased) {
    if (points.size() < 3) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, anti_aliased);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(polygon_of(points));
    painter.restore();
}

void fill_polygon(QPainter& painter, const std::vector<QPointF>& points, const QImage& texture,
                  bool anti_aliased) {
    if (points.size() < 3 || texture.isNull()) return;
    const QPolygonF polygon = polygon_of(points);
    const QRectF box = polygon.boundingRect();
    if (box.width() <= 0 || box.height() <= 0) return;
    QPainterPath clip;
    clip.addPolygon(polygon);
    clip.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, anti_aliased);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(box, texture);
    painter.restore();
}

bool gl_engine(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::OpenGL2;
}

namespace {

// The rectangle a straight, axis-aligned line of that width with flat caps covers, or an
// empty rectangle for any other line.
QRectF line_rect(QPointF a, QPointF b, double width) {
    if (width <= 0) return {};
    const double half = width / 2;
    if (a.y() == b.y() && a.x() != b.x())
        return QRectF(QPointF(std::min(a.x(), b.x()), a.y() - half),
                      QPointF(std::max(a.x(), b.x()), a.y() + half));
    if (a.x() == b.x() && a.y() != b.y())
        return QRectF(QPointF(a.x() - half, std::min(a.y(), b.y())),
                      QPointF(a.x() + half, std::max(a.y(), b.y())));
    return {};
}

}  // namespace

void draw_polyline(QPainter& painter, const std::vector<QPointF>& points, const QColor& color,
                   double width, bool anti_aliased) {
    if (points.size() < 2) return;
    // The GL paint engine strokes a translucent line through the stencil buffer, two draws
    // and a shader switch each time; a straight line along an axis covers exactly the
    // rectangle its stroke would, which it fills in one draw.
    if (points.size() == 2 && gl_engine(painter) &&
        painter.worldTransform().type() <= QTransform::TxScale) {
        const QRectF rect = line_rect(points[0], points[1], width);
        if (!rect.isEmpty()) {
            const bool had = painter.testRenderHint(QPainter::Antialiasing);
            if (had != anti_aliased) painter.setRenderHint(QPainter::Antialiasing, anti_aliased);
            painter.fillRect(rect, color);
            if (had != anti_aliased) painter.setRenderHint(QPainter::Antialiasing, had);
            return;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, anti_aliased);
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(polygon_of(points));
    painter.restore();
}

void draw_polylines(QPainter& painter, const std::vector<std::vector<QPointF>>& lines,
                    const QColor& color, double width, bool anti_aliased) {
    // One stroke of a path of several lines: the GL paint engine strokes each line of it as
    // it would alone, in one pass through the stencil instead of one pass each. Lines whose
    // strokes could meet are drawn one by one, as a pixel both cover is blended twice then.
    std::vector<QRectF> reach;
    bool apart = gl_engine(painter);
    for (const std::vector<QPointF>& points : lines) {
        if (!apart) break;
        if (points.empty()) continue;
        const QRectF box = polygon_of(points).boundingRect().adjusted(-width, -width, width, width);
        for (const QRectF& other : reach) apart = apart && !box.intersects(other);
        reach.push_back(box);
    }
    if (!apart) {
        for (const std::vector<QPointF>& points : lines)
            draw_polyline(painter, points, color, width, anti_aliased);
        return;
    }
    QPainterPath path;
    for (const std::vector<QPointF>& points : lines) {
        if (points.size() < 2) continue;
        path.moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    }
    if (path.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, anti_aliased);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void fill_convex_path(QPainter& painter, const QPainterPath& path) {
    if (!gl_engine(painter)) {
        painter.drawPath(path);
        return;
    }
    // The GL paint engine fills a path it has not seen twice through the stencil buffer: a fan
    // into the stencil and a cover over it, two draws and two shader switches. A convex path's
    // own points drawn as one fan cover the same pixels in one draw; the points are those the
    // engine flattens its curves into (the same steps at the same scale, in the same order).
    const QTransform m = painter.combinedTransform();
    const double inverse_scale = std::max(
        1 / std::max(std::max(std::abs(m.m11()), std::abs(m.m22())),
                     std::max(std::abs(m.m12()), std::abs(m.m21()))),
        0.0001);
    const float curve_inverse_scale = static_cast<float>(inverse_scale);
    QPolygonF points;
    points.reserve(path.elementCount() * 4);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() && i > 0) {  // a second outline: left to the engine
            painter.drawPath(path);
            return;
        }
        if (!e.isCurveTo()) {
            points << QPointF(e.x, e.y);
            continue;
        }
        if (i < 1 || i + 2 >= path.elementCount()) {
            painter.drawPath(path);
            return;
        }
        const QPainterPath::Element s = path.elementAt(i - 1);
        const QPainterPath::Element c = path.elementAt(i + 1);
        const QPainterPath::Element d = path.elementAt(i + 2);
        const double xs[4] = {s.x, e.x, c.x, d.x};
        const double ys[4] = {s.y, e.y, c.y, d.y};
        const double width = *std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4);
        const double height = *std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4);
        int steps = static_cast<int>(std::min<float>(
            64, static_cast<float>(std::max(width, height) * 3.14f / (curve_inverse_scale * 6))));
        if (steps < 3) steps = 3;
        const double step = 1.0 / (steps - 1);
        for (int k = 0; k < steps; ++k) {
            const double t = k * step;
            const double u = 1.0 - t;
            auto at = [t, u](const double* v) {
                double a = v[0] * u + v[1] * t;
                double b = v[1] * u + v[2] * t;
                const double c2 = v[2] * u + v[3] * t;
                a = a * u + b * t;
                b = b * u + c2 * t;
                return a * u + b * t;
            };
            points << QPointF(at(xs), at(ys));
        }
        i += 2;
    }
    if (points.size() < 3) return;
    painter.drawConvexPolygon(points);
}

std::vector<QPointF> arc_points(QPointF center, double radius, double start_angle,
                                double end_angle, int point_count) {
    point_count = std::max(2, point_count);
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(point_count));
    for (int i = 0; i < point_count; ++i) {
        const double a = start_angle + (end_angle - start_angle) * i / (point_count - 1);
        points.emplace_back(center.x() + radius * std::cos(a), center.y() + radius * std::sin(a));
    }
    return points;
}

void draw_arc(QPainter& painter, QPointF center, double radius, double start_angle,
              double end_angle, const QColor& color, double width, int point_count) {
    draw_polyline(painter, arc_points(center, radius, start_angle, end_angle, point_count), color,
                  width);
}

void fill_ring(QPainter& painter, QPointF center, double inner_radius, double outer_radius,
               double start_angle, double end_angle, const QColor& color, int point_count) {
    if (outer_radius <= 0 || end_angle == start_angle) return;
    inner_radius = std::clamp(inner_radius, 0.0, outer_radius);
    QPainterPath path;
    const double turn = 2 * std::numbers::pi;
    if (std::abs(end_angle - start_angle) >= turn - 1e-9) {
        path.addEllipse(center, outer_radius, outer_radius);
        if (inner_radius > 0) path.addEllipse(center, inner_radius, inner_radius);
        path.setFillRule(Qt::OddEvenFill);
    } else {
        const auto outer = arc_points(center, outer_radius, start_angle, end_angle, point_count);
        const auto inner = arc_points(center, inner_radius, end_angle, start_angle, point_count);
        path.moveTo(outer.front());
        for (const QPointF& p : outer) path.lineTo(p);
        for (const QPointF& p : inner) path.lineTo(p);
        path.closeSubpath();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

QImage tinted(const QImage& image, const QColor& color) {
    if (image.isNull()) return {};
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int r = color.red(), g = color.green(), b = color.blue(), a = color.alpha();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // Premultiplied channels times the colour stay premultiplied under the new alpha.
            line[x] = qRgba(qRed(p) * r * a / (255 * 255), qGreen(p) * g * a / (255 * 255),
                            qBlue(p) * b * a / (255 * 255), qAlpha(p) * a / 255);
        }
    }
    return out;
}

QImage multiplied(const QImage& image, double red, double green, double blue) {
    if (image.isNull()) return {};
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A premultiplied channel never passes its pixel's alpha.
    const auto scaled = [](int channel, double factor, int alpha) {
        const double value = std::round(channel * std::max(0.0, factor));
        return static_cast<int>(std::min(value, static_cast<double>(alpha)));
    };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            line[x] = qRgba(scaled(qRed(p), red, a), scaled(qGreen(p), green, a),
                            scaled(qBlue(p), blue, a), a);
        }
    }
    return out;
}

}  // namespace painting
