/*
 * Binds a cached graphics item to the control it is parented to. The first parent change runs
 * set_up once, which either stores the panel, loads the sheen and follows the panel's resizes, or
 * marks the item inert. From then on boundingRect and paint both read the panel's current size,
 * and two static functions turn size and rounding into the parts to draw and their inset.
 */
#include "ui/kit/ui_surface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/paths.h"
#include "ui/controls/control.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/painting.h"

namespace {

constexpr double SHEEN_SLICE = 10.0;  // the sheen image's nine-slice margins

QImage load_sheen() {
    return ImageCache::load(
        QString::fromStdString(Paths::resource("assets/skin/panel_sheen.png").string()));
}

QColor with_alpha(QColor colour, double alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

}  // namespace

UiSurface::UiSurface(QGraphicsItem* parent) : QGraphicsObject(nullptr) {
    setFlag(ItemHasNoContents, false);
    // The chrome is drawn once per size and kept; the view repaints from the cache.
    setCacheMode(DeviceCoordinateCache);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // The parent is set here rather than passed to the base constructor: while the base is being
    // built, the itemChange override is not yet reachable, so set_up would not run.
    if (parent) setParentItem(parent);
}

// A part needs both its width and its height: 200 x 60 gets sheen and brackets but no rule, and 20
// x 100 gets nothing.
UiSurface::Chrome UiSurface::chrome_for(QSizeF s) {
    Chrome c;
    if (s.width() < 24 || s.height() < 16) return c;
    c.sheen = true;
    c.brackets = s.width() > 70 && s.height() > 45;
    c.rule = s.width() > 220 && s.height() > 100;
    return c;
}

// A rounding of 10 gives 5, 6 gives 3 raised to 4, and 20 gives 10 lowered to 9.
int UiSurface::inset_for(double rounding) {
    return std::clamp(static_cast<int>(std::floor(rounding / 2.0)), 4, 9);
}

QVariant UiSurface::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemParentHasChanged && !set_up_) set_up();
    return QGraphicsObject::itemChange(change, value);
}

void UiSurface::set_up() {
    set_up_ = true;
    panel_ = dynamic_cast<Control*>(parentItem());
    if (!panel_) {
        inert_ = true;
        return;
    }
    sheen_ = load_sheen();
    // boundingRect follows the panel, so a resize has to tell the scene about the new geometry as
    // well as renew the cached drawing.
    connect(panel_, &Control::resized, this, [this] {
        prepareGeometryChange();
        update();
    });
    prepareGeometryChange();
    update();
}

QRectF UiSurface::boundingRect() const {
    if (inert_ || !panel_) return {};
    return panel_->local_rect();
}

void UiSurface::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (inert_ || !panel_) return;
    const double w = panel_->size().width();
    const double h = panel_->size().height();
    const Chrome chrome = chrome_for(QSizeF(w, h));
    if (!chrome.sheen) return;
    painter->save();
    if (!sheen_.isNull()) {
        painting::draw_nine_slice(*painter, QRectF(0, 0, w, h), sheen_,
                                  QMarginsF(SHEEN_SLICE, SHEEN_SLICE, SHEEN_SLICE, SHEEN_SLICE));
    }
    const double i = inset_for(rounding);
    const QColor bright = with_alpha(accent, 0.5);
    const QColor dim = with_alpha(accent, 0.18);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    auto line = [&](const QColor& colour, std::initializer_list<QPointF> points) {
        painter->setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->drawPolyline(std::data(points), static_cast<int>(points.size()));
    };
    if (chrome.brackets) {
        // At the largest inset of 9 a top arm ends 22 from its side, so the brackets stay apart
        // even just above the 70-wide limit.
        line(bright, {{i, i + 8}, {i, i + 3}, {i + 3, i}, {i + 13, i}});
        line(bright, {{w - i, i + 8}, {w - i, i + 3}, {w - i - 3, i}, {w - i - 13, i}});
        line(dim, {{i, h - i - 6}, {i, h - i}, {i + 11, h - i}});
        line(dim, {{w - i, h - i - 6}, {w - i, h - i}, {w - i - 11, h - i}});
    }
    if (chrome.rule) {
        line(dim, {{i + 20, 3}, {w / 2 - 10, 3}});
        line(dim, {{w / 2 + 10, 3}, {w - i - 20, 3}});
        const QPointF diamond[] = {{w / 2 - 3, 3}, {w / 2, 1}, {w / 2 + 3, 3}, {w / 2, 5}};
        painter->setPen(QPen(bright, 1.0));
        painter->drawPolygon(diamond, 4);
    }
    painter->restore();
}
