/*
 * Lays out and paints a card anchored to the slot's bottom edge, so extra height goes to the area
 * above it. Layout and painting both measure from card_top, which keeps the children on the
 * painted card. The child pointers start null and are set from outside; only a resize runs the
 * layout by itself, so a child assigned later needs a call to fit.
 */
#include "ui/draft/draft_offer_slot.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "ui/controls/box_container.h"
#include "ui/controls/label.h"
#include "ui/draft/draft_button.h"

OfferSlot::OfferSlot(int slot_index, const QString& id, QGraphicsItem* parent)
    : Control(parent), index(slot_index), hero_id(id) {
    setObjectName(QStringLiteral("OfferSlot%1").arg(slot_index));
    set_mouse_filter(MouseFilter::Ignore);
    set_h_expand(true);
    set_v_expand(true);
    connect(this, &Control::resized, this, &OfferSlot::fit);
}

// A slot 400 high puts the card at 243; at 157 or less it starts at 0 and draw shortens it to the
// slot.
double OfferSlot::card_top() const { return std::max(0.0, size().height() - CARD_HEIGHT); }

void OfferSlot::set_hot(bool hot) {
    if (hot == hot_) return;
    hot_ = hot;
    update();
}

void OfferSlot::fit() {
    const double c = card_top();
    const double w = size().width();
    // Leaves 14 units free on each side, and never goes below 1 in a very narrow slot.
    const double inner = std::max(1.0, w - 28);
    if (choose) choose->set_rect(QRectF(0, 0, w, c + PICK_DEPTH));
    if (art_target) art_target->set_rect(QRectF(0, 0, w, c));
    if (name_row) name_row->set_rect(QRectF(14, c + 14, inner, 29));
    if (arrow) {
        // The size is read from the label at each fit, so a changed text needs another fit.
        arrow->set_size(arrow->minimum_size());
        arrow->set_position(QPointF(w - 23, c + 49));
    }
    if (hint) {
        hint->set_size(hint->minimum_size());
        hint->set_position(QPointF(14, c + 51));
    }
    if (stats) stats->set_rect(QRectF(14, c + 78, inner, 20));
    if (actions) actions->set_rect(QRectF(14, c + 112, inner, 34));
}

void OfferSlot::draw(QPainter& painter) {
    const double c = card_top();
    const QRectF card(0, c, size().width(), std::min(CARD_HEIGHT, size().height()));
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0.0, QColor(0x0e, 0x19, 0x21, 200));
    fill.setColorAt(1.0, QColor(0x06, 0x0c, 0x11, 235));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(card, 4, 4);
    if (hot_) {
        painter.setPen(QPen(QColor(0xb4, 0x9c, 0x6c), 2.5));
        painter.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so the inset is half the pen width, 1.25 for 2.5, and
        // the outline stays inside the card.
        painter.drawRoundedRect(card.adjusted(1.25, 1.25, -1.25, -1.25), 4, 4);
    } else {
        painter.setPen(QPen(QColor(0x71, 0x81, 0x8c, 90), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    painter.setPen(QPen(QColor(0x71, 0x81, 0x8c, 51), 1));
    const double divider = c + PICK_DEPTH + 0.5;
    painter.drawLine(QPointF(14, divider), QPointF(size().width() - 14, divider));
}
