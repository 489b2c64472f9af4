#include "ui/kit/vh_panel.h"

#include <QPainter>
#include <algorithm>

#include "core/paths.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/painting.h"

namespace {

QColor with_alpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

}  // namespace

VhPanel::VhPanel(QGraphicsItem* parent) : Control(parent) {}

void VhPanel::configure(const QColor& fill_from, const QColor& fill_to, const QColor& border,
                        double chamfer, bool with_braces) {
    fill_top = fill_from;
    fill_bottom = fill_to;
    border_color = border;
    cut = chamfer;
    braces = with_braces;
    update();
}

double VhPanel::effective_cut() const {
    const double w = size().width();
    const double h = size().height();
    return std::max(0.0, std::min(cut, std::min(w, h) / 2));
}

std::vector<QPointF> VhPanel::_polygon() const {
    const double w = size().width();
    const double h = size().height();
    const double c = effective_cut();
    // A cut of 0 would give coincident pairs of points: such a corner is square.
    const auto cut_at = [&](int corner) { return c > 0.0 && cut_corners[corner]; };
    std::vector<QPointF> points;
    points.reserve(8);
    points.push_back(cut_at(0) ? QPointF(c, 0) : QPointF(0, 0));
    if (cut_at(1)) {
        points.push_back({w - c, 0});
        points.push_back({w, c});
    } else {
        points.push_back({w, 0});
    }
    if (cut_at(2)) {
        points.push_back({w, h - c});
        points.push_back({w - c, h});
    } else {
        points.push_back({w, h});
    }
    if (cut_at(3)) {
        points.push_back({c, h});
        points.push_back({0, h - c});
    } else {
        points.push_back({0, h});
    }
    if (cut_at(0)) points.push_back({0, c});
    return points;
}

const QImage& VhPanel::default_tile() {
    static const QImage tile =
        ImageCache::load(QString::fromStdString(Paths::resource(DEFAULT_TILE).string()));
    return tile;
}

VhPanel::TextureChoice VhPanel::texture_choice() const {
    const double w = size().width();
    const double h = size().height();
    const double pad = std::min(cut, 12.0);
    TextureChoice choice;
    choice.rect = QRectF(pad, pad, w - 2 * pad, h - 2 * pad);
    if (!(choice.rect.width() > 4 && choice.rect.height() > 4)) return choice;
    if (!texture.isNull()) {
        choice.image = texture;
        choice.alpha = texture_alpha;
    } else if (w >= TILE_MIN_WIDTH && h >= TILE_MIN_HEIGHT) {
        choice.image = default_tile();
        choice.alpha = DEFAULT_TILE_ALPHA;
    }
    return choice;
}

std::array<QPointF, 4> VhPanel::brace_points() const {
    const double w = size().width();
    const double h = size().height();
    const double c = effective_cut();
    const auto pad = [&](int corner) {
        return c > 0.0 && cut_corners[corner] ? std::max(brace_inset, c / 2 + 1.5) : brace_inset;
    };
    return {QPointF(pad(0), pad(0)), QPointF(w - pad(1), pad(1)), QPointF(w - pad(2), h - pad(2)),
            QPointF(pad(3), h - pad(3))};
}

void VhPanel::draw(QPainter& painter) {
    const double w = size().width();
    const double h = size().height();
    if (w <= 0 || h <= 0) return;
    const std::vector<QPointF> outline = _polygon();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // 1. The fill: each point coloured by its height, which makes a vertical gradient.
    QLinearGradient gradient(0, 0, 0, std::max(1.0, h));
    gradient.setColorAt(0, tint(fill_top));
    gradient.setColorAt(1, tint(fill_bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // The outline is convex (a rectangle with cut corners): the GL paint engine fills a
    // convex polygon in one pass instead of through the stencil buffer.
    painter.drawConvexPolygon(outline.data(), static_cast<int>(outline.size()));

    // 2. The texture, tiled at its own size over the inner rectangle.
    const TextureChoice choice = texture_choice();
    if (!choice.image.isNull()) {
        painter.save();
        painter.setOpacity(painter.opacity() * choice.alpha);
        if (tile_source_ != choice.image.cacheKey() || tile_.isNull()) {
            tile_ = QPixmap::fromImage(choice.image);
            tile_source_ = choice.image.cacheKey();
        }
        painter.drawTiledPixmap(choice.rect, tile_);
        painter.restore();
    }

    // 3. The border along the closed outline.
    std::vector<QPointF> closed = outline;
    closed.push_back(outline.front());
    painting::draw_polyline(painter, closed, tint(border_color), border_width);

    // 4. A light line along the top and a shade line along the bottom.
    const double inset = std::min(cut, w / 2);
    const double right = std::max(inset, w - inset);
    painting::draw_polyline(painter, {{inset, 2}, {right, 2}}, tint(with_alpha(Qt::white, 0.12)), 1);
    painting::draw_polyline(painter, {{inset, h - 2}, {right, h - 2}},
                            tint(with_alpha(Qt::black, 0.28)), 1);

    // 5. Braces: two arms from each corner point, running along the edges into the panel.
    if (!braces) return;
    const std::array<QPointF, 4> at = brace_points();
    const std::array<QPointF, 4> along{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    std::vector<std::vector<QPointF>> arms;
    arms.reserve(4);
    for (int corner = 0; corner < 4; ++corner) {
        const QPointF p = at[corner];
        const QPointF d = along[corner];
        arms.push_back({{p.x() + d.x() * brace_len, p.y()}, p, {p.x(), p.y() + d.y() * brace_len}});
    }
    // The four corners lie apart, so they are drawn as one.
    painting::draw_polylines(painter, arms, tint(brace_color), 2);
}

