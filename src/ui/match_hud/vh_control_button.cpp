/*
 * Paints a HUD button from a greyed background, an active background and an icon, which the
 * constructor loads, and turns mouse events into pressed(). Hover and set_lit() change look_ and
 * ask for a repaint; draw() then turns the look into tinted images through background_tint() and
 * icon_tint(). disabled_ and lit_ hold back the hover handlers, while held_ links a press to its
 * release.
 */
#include "ui/match_hud/vh_control_button.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

constexpr const char* NORMAL_BACKGROUND = "ui/left_top_button_hover_bg_png.png";
constexpr const char* ACTIVE_BACKGROUND = "ui/left_top_button_active_bg_png.png";
constexpr int ICON_EDGE = 30;

// Each pixel turned into its luminance (the canvas shader of the look), alpha kept.
QImage greyed(const QImage& source) {
    if (source.isNull()) return {};
    // ARGB32 stores a pixel as one unpremultiplied QRgb, which the row cast below relies on and
    // which lets colour change without touching alpha.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // The weights add up to 1, so l stays within 0 to 255: pure red gives 0.299 * 255 =
            // 76.2, so 76 in all three channels.
            const int l = qRound(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            row[x] = qRgba(l, l, l, qAlpha(p));
        }
    }
    return image;
}

// Every channel multiplied by the tint's.
QImage tinted(const QImage& source, const QColor& tint) {
    if (source.isNull()) return {};
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const double r = tint.redF(), g = tint.greenF(), b = tint.blueF(), a = tint.alphaF();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // With the Normal tint a grey of 200 becomes 200 * 0.62 = 124, and an opaque alpha of
            // 255 becomes 209.
            row[x] = qRgba(qRound(qRed(p) * r), qRound(qGreen(p) * g), qRound(qBlue(p) * b),
                           qRound(qAlpha(p) * a));
        }
    }
    return image;
}

}  // namespace

VhControlButton::VhControlButton(const QString& kind, bool disabled, QGraphicsItem* parent)
    : Control(parent), kind_(kind), disabled_(disabled) {
    setObjectName("Control_" + kind);
    set_mouse_filter(MouseFilter::Stop);
    set_cursor_shape(Qt::PointingHandCursor);
    setFlag(ItemIsFocusable, false);
    grey_normal_ = greyed(VhMatchHud::_tex(NORMAL_BACKGROUND));
    active_ = VhMatchHud::_tex(ACTIVE_BACKGROUND);
    icon_ = HudSkin::icon(kind, QSize(ICON_EDGE, ICON_EDGE));
    look_ = disabled_ ? Look::Disabled : Look::Normal;
}

void VhControlButton::set_lit(bool lit) {
    lit_ = lit;
    look_ = lit ? Look::Lit : Look::Unlit;
    update();
}

QColor VhControlButton::background_tint() const {
    switch (look_) {
        case Look::Normal: return QColor::fromRgbF(0.62f, 0.62f, 0.62f, 0.82f);
        case Look::Hover: return QColor::fromRgbF(0.95f, 0.95f, 0.95f, 1.0f);
        case Look::Disabled: return QColor::fromRgbF(0.34f, 0.34f, 0.34f, 0.7f);
        case Look::Lit: return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f);
        case Look::Unlit: return QColor::fromRgbF(0.6f, 0.68f, 0.8f, 0.9f);
    }
    return Qt::white;
}

QColor VhControlButton::icon_tint() const {
    if (look_ == Look::Lit) return VhMatchHud::GOLD300;
    if (look_ == Look::Disabled) return QColor::fromRgbF(0.7f, 0.7f, 0.7f, 0.4f);
    return Qt::white;
}

void VhControlButton::draw(QPainter& painter) {
    const QRectF area = local_rect();
    // The look is the sole key of this cache, so anything else that came to affect the tints or
    // source images would also have to reset tinted_ready_.
    if (!tinted_ready_ || tinted_look_ != look_) {
        tinted_background_ = look_ == Look::Lit ? active_ : tinted(grey_normal_, background_tint());
        tinted_icon_ = icon_tint() == QColor(Qt::white) ? icon_ : tinted(icon_, icon_tint());
        tinted_look_ = look_;
        tinted_ready_ = true;
    }
    const QImage& background = tinted_background_;
    if (!background.isNull()) painter.drawImage(area, background);
    if (icon_.isNull()) return;
    const QImage& icon = tinted_icon_;
    const QSizeF edge(ICON_EDGE, ICON_EDGE);
    // Centres the icon at its fixed edge whatever the button's size: in a 50 by 50 area it starts
    // at (10, 10).
    painter.drawImage(QRectF(area.center() - QPointF(edge.width(), edge.height()) / 2, edge), icon);
}

void VhControlButton::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    Control::hoverEnterEvent(event);
    // An unlit button passes this test, so its bluish look gives way to Hover here and to Normal
    // on leaving.
    if (disabled_ || lit_) return;
    look_ = Look::Hover;
    update();
}

void VhControlButton::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    Control::hoverLeaveEvent(event);
    if (disabled_ || lit_) return;
    look_ = Look::Normal;
    update();
}

void VhControlButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    held_ = true;
    event->accept();
}

void VhControlButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A click needs a left press and a left release inside the button; dragging off before letting
    // go cancels it. disabled_ isn't consulted, so a disabled button still emits.
    const bool inside = local_rect().contains(event->pos());
    if (held_ && event->button() == Qt::LeftButton && inside) emit pressed();
    held_ = false;
    event->accept();
}
