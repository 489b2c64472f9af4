/*
 * Turns a kind's name into a vector path, rasterises it once and hands the cached picture out to
 * be tinted, so a new size or colour costs no new drawing. The cache and the drawing counter are
 * plain statics without a lock, so calls have to come from one thread. The dashed outline is
 * separate and is drawn anew at each paint.
 */
#include "ui/menu/menu_social_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "ui/controls/image_rect.h"

namespace {

// Raised only in draw, which image calls once per cached kind, so it cannot pass the number of
// kinds.
int g_rasterised = 0;

// The outlines on the 24-unit grid.
QPainterPath outline(const QString& kind) {
    QPainterPath p;
    // Head circle and open shoulder arc, placed from the top of the head. For "unknown" the head
    // centre is at 3.5 + 4 = 7.5, and the arc peaks at 3.5 + 8 + 1.6 = 13.1 and ends at x 5 and
    // 19.
    auto person = [&p](double cx, double top, double head, double shoulders, double bottom) {
        p.addEllipse(QPointF(cx, top + head), head, head);
        const double y = top + 2 * head + 1.6;
        p.moveTo(cx - shoulders, bottom);
        p.cubicTo(cx - shoulders, y + 1.5, cx - shoulders * 0.55, y, cx, y);
        p.cubicTo(cx + shoulders * 0.55, y, cx + shoulders, y + 1.5, cx + shoulders, bottom);
    };
    if (kind == "invite") {
        person(9.5, 4, 3.6, 6.0, 20);
        // A plus centred on (19, 11.5) with arms of 3.5.
        p.moveTo(19, 8);
        p.lineTo(19, 15);
        p.moveTo(15.5, 11.5);
        p.lineTo(22.5, 11.5);
    } else if (kind == "check") {
        p.moveTo(5, 12.5);
        p.lineTo(10, 17.5);
        p.lineTo(19.5, 6.5);
    } else if (kind == "clock") {
        p.addEllipse(QPointF(12, 12), 8.5, 8.5);
        // Each hand starts with its own moveTo, so no stroke joins it to the circle or to the
        // other hand.
        p.moveTo(12, 12);
        p.lineTo(12, 6.5);
        p.moveTo(12, 12);
        p.lineTo(15.8, 15);
    } else if (kind == "crown") {
        p.moveTo(4, 17);
        p.lineTo(3, 7.5);
        p.lineTo(8, 11.5);
        p.lineTo(12, 5);
        p.lineTo(16, 11.5);
        p.lineTo(21, 7.5);
        p.lineTo(20, 17);
        p.closeSubpath();
        p.moveTo(4, 20.5);
        p.lineTo(20, 20.5);
    } else if (kind == "leave") {
        // The door frame, open on the right, and the arrow stepping out of it.
        p.moveTo(13, 4);
        p.lineTo(5, 4);
        p.lineTo(5, 20);
        p.lineTo(13, 20);
        p.moveTo(10, 12);
        p.lineTo(21, 12);
        p.moveTo(17.5, 8.5);
        p.lineTo(21, 12);
        p.lineTo(17.5, 15.5);
    } else if (kind == "users") {
        // The one behind shows only its head and the edge of its shoulder.
        p.addEllipse(QPointF(16, 7.2), 2.9, 2.9);
        p.moveTo(18.5, 12.6);
        p.cubicTo(20.6, 13.2, 21.5, 15, 21.5, 19);
        person(9, 4.5, 3.4, 5.6, 20);
    } else {
        person(12, 3.5, 4.0, 7.0, 20.5);
    }
    return p;
}

QImage draw(const QString& kind) {
    ++g_rasterised;
    QImage image(MenuSocialIcon::PIXELS, MenuSocialIcon::PIXELS, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 96 / 24 = 4 pixels per unit. The pen scales too: 1.45 units become 5.8 pixels.
    painter.scale(MenuSocialIcon::PIXELS / 24.0, MenuSocialIcon::PIXELS / 24.0);
    painter.setPen(QPen(Qt::white, 1.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline(kind));
    return image;
}

}  // namespace

const QStringList& MenuSocialIcon::kinds() {
    // A new outline also needs its name here, or image() replaces it with "unknown" before outline
    // sees it.
    static const QStringList list{"invite", "check", "clock", "crown", "leave", "users", "unknown"};
    return list;
}

QImage MenuSocialIcon::image(const QString& kind) {
    static std::map<QString, QImage> cache;
    // Replacing unknown names before the lookup keeps stray names from adding cache entries.
    const QString key = kinds().contains(kind) ? kind : QString("unknown");
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, draw(key)).first;
    return it->second;
}

// With a null parent the picture is returned unattached, and the caller has to take care of it.
ImageRect* MenuSocialIcon::add(Control* parent, const QString& kind, const QRectF& rect, const QColor& colour) {
    auto* picture = new ImageRect(image(kind));
    picture->set_ignore_image_size(true);
    picture->set_stretch(ImageRect::Stretch::KeepAspect);
    picture->set_mouse_filter(Control::MouseFilter::Ignore);
    picture->set_self_modulate(colour);
    if (parent) parent->add_child(picture);
    picture->set_rect(rect);
    return picture;
}

int MenuSocialIcon::rasterised() { return g_rasterised; }

InviteOutline::InviteOutline(QGraphicsItem* parent) : Control(parent) {
    setObjectName("InviteOutline");
    set_mouse_filter(MouseFilter::Ignore);
}

void InviteOutline::draw(QPainter& painter) {
    // Half a unit inwards, so the 1-unit pen stays inside the control's rectangle.
    const QRectF r = local_rect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hovered ? QColor(0xe0, 0xc5, 0x8c) : QColor(0x5a, 0x6c, 0x74), 1.0, Qt::SolidLine, Qt::FlatCap));
    // Dashes 3 long every 6 from each edge's start, the last one cut at the edge's end.
    auto edge = [&painter](QPointF from, QPointF to) {
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        // An edge without length would be divided by zero below.
        if (length <= 0) return;
        const QPointF unit = d / length;
        // On an edge of 98 the last dash runs from 96 to 98 instead of 99.
        for (double s = 0; s < length; s += 6.0)
            painter.drawLine(from + unit * s, from + unit * std::min(length, s + 3.0));
    };
    edge(r.topLeft(), r.topRight());
    edge(r.topRight(), r.bottomRight());
    edge(r.bottomRight(), r.bottomLeft());
    edge(r.bottomLeft(), r.topLeft());
}
