// Two small pieces the roster, the champion cards and the hover hero card share: a player's
// primary style and the square ability slot.
#include <QPainter>

#include "data/gladiator_db.h"
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/match_hud/vh_match_hud.h"

// The first entry of the gladiator's style list counts as primary. An empty list, a first entry
// that is not a string, or an empty string falls back to "sect_attack".
std::string VhMatchHud::_primary_style(const Dict& player) {
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(player, "gladiatorId"));
    const Dict& styles = dict::get_array(hero, "styles");
    if (!styles.empty() && styles[0].is_string() && !styles[0].get<std::string>().empty())
        return styles[0].get<std::string>();
    return "sect_attack";
}

// Returns a slot without a parent, so the caller has to add it to the scene. The icon comes later
// through set_ability_slot_icon.
Button* VhMatchHud::_ability_slot(double size_px, bool ult) {
    auto* slot = new Button();
    slot->setObjectName(ult ? "UltimateSlot" : "AbilitySlot");
    slot->set_custom_minimum_size(QSizeF(size_px, size_px));
    slot->setFlag(QGraphicsItem::ItemIsFocusable, false);
    slot->set_cursor_shape(Qt::PointingHandCursor);
    slot->set_meta("ult", ult);
    // The background, the icon and the border are drawn here; the button's own surfaces
    // stay empty so that it looks the same in every state.
    static const QImage frame = _tex("ui/item_bg_png.png");
    // The frame image is static: it is loaded on the first call and shared by all slots, and the
    // lambda uses it without capturing it. Only ult is copied into each painter.
    slot->set_painter([ult](QPainter& p, const Control& c) {
        const QRectF r = c.local_rect();
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!frame.isNull()) p.drawImage(r, frame);
        // Read at paint time, so the icon can change without a new painter. With no icon set, just
        // the background and border appear.
        const QImage icon = c.meta("slot_icon").value<QImage>();
        if (!icon.isNull()) {
            // The inset is 8% of the width but at least 3: a slot of 64 gets 5.12, one of 30 gets
            // 3 instead of 2.4.
            const double inset = std::max(3.0, r.width() * 0.08);
            const QRectF box = r.adjusted(inset, inset, -inset, -inset);
            // The larger ratio makes the icon fill the box without distortion, cropping what is
            // left over. For a 40 x 40 box and a 100 x 50 icon the scale is 0.8, the visible part
            // 50 x 50 and its origin (25, 0).
            const double scale = std::max(box.width() / icon.width(), box.height() / icon.height());
            const QSizeF part(box.width() / scale, box.height() / scale);
            const QRectF source(QPointF((icon.width() - part.width()) / 2.0,
                                        (icon.height() - part.height()) / 2.0),
                                part);
            p.save();
            p.setClipRect(box);
            p.drawImage(box, icon, source);
            p.restore();
        }
        if (ult) {
            // The ultimate's glow is three strokes on one outline, widest and faintest first:
            // widths 6, 4, 2 with alpha 40, 80, 120. They add up towards the middle.
            for (int i = 3; i >= 1; --i) {
                p.setPen(QPen(QColor(0xe9, 0xb4, 0x44, 40 * (4 - i)), i * 2.0));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
            }
            p.setPen(QPen(GOLD500, 1.5));
        } else {
            p.setPen(QPen(QColor(0x9a, 0x7c, 0xd8, 200), 1));
        }
        p.setBrush(Qt::NoBrush);
        // Half of the 1.5 pen width, so the gold border's outer edge meets the slot's edge instead
        // of crossing it.
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    });
    return slot;
}

// Stores the image where the slot's painter looks for it and requests a repaint to show it. A null
// slot is ignored.
void VhMatchHud::set_ability_slot_icon(Button* slot, const QImage& icon) {
    if (!slot) return;
    slot->set_meta("slot_icon", icon);
    slot->update();
}
