#include "ui/kit/menu_button.h"

#include <QPainter>

MenuButton::MenuButton(const QString& text, QGraphicsItem* parent) : Button(text, parent) {
    setFlag(ItemIsFocusable, false);
    set_cursor_shape(Qt::PointingHandCursor);
    update_minimum_size();
}

QRectF MenuButton::text_rect() const {
    const auto s = surface(state());
    return local_rect().marginsRemoved(s ? s->content_margins() : QMarginsF());
}

void MenuButton::draw(QPainter& painter) {
    if (const auto s = surface(state())) s->paint(painter, local_rect());
    if (text().isEmpty()) return;
    TextStyle style = text_style();
    style.color = tint(text_colour(state()));
    const QRectF area = text_rect();
    // One line as wide as the text needs; a text wider than the area starts at its left edge,
    // so its beginning stays readable, and is cut at the content edges.
    QRectF line = area;
    const double natural = TextPainter::line_width(text(), style);
    if (natural > area.width()) {
        line.setWidth(natural + 1.0);
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    TextPainter::draw(painter, line, text(), style);
    painter.restore();
}
