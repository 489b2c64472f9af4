// The draft screen's match style groups, offer slots, rerolls and hero gestures.

#include <QGestureEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QPanGesture>
#include <cmath>

#include "core/number_text.h"
#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/draft/arena_draft_screen.h"
#include "ui/draft/draft_backdrop.h"
#include "ui/draft/draft_button.h"
#include "ui/draft/draft_offer_slot.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_skin.h"

namespace {

// Turns the current offers and the match's styles into controls and wires their input.
// _rebuild_cards empties the row and calls _build_slot for each offer, which reads the hero's
// record, fills the slot and registers its art region and reroll button for later use by the
// screen. Hover, focus and press on badges and skill buttons lead to the one shared tooltip.
// Pointer events on a hero go through _rotate_preview first; it sets _rotation_dragged, and the
// slot's press handler reads that flag to tell a turn from a pick.
QString q(const std::string& text) { return QString::fromStdString(text); }

const Dict& hero_record(const QString& id) { return GladiatorDB::get_gladiator(id.toStdString()); }

// A missing key and a value of another type both give the fallback, so a malformed record does not
// throw here.
QString text_field(const Dict& record, const char* key, const QString& fallback = {}) {
    const auto it = record.find(key);
    if (it != record.end() && it->is_string()) return q(it->get<std::string>());
    return fallback;
}

// Missing or non-numeric values read as 0, which is then what the slot displays.
double number_field(const Dict& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Keeps the record's order and skips entries that are not strings; a hero without a styles array
// gets an empty list.
std::vector<QString> hero_styles(const Dict& hero) {
    std::vector<QString> out;
    const auto it = hero.find("styles");
    if (it == hero.end() || !it->is_array()) return out;
    for (const Dict& entry : *it)
        if (entry.is_string()) out.push_back(q(entry.get<std::string>()));
    return out;
}

// The label comes back without a parent, so the caller has to add it to a container.
Label* text_label(const QString& text, const QFont& face, int px, const QColor& colour) {
    auto* label = new Label(text);
    label->set_style(MenuSkin::text_style(face, px, colour));
    return label;
}

std::shared_ptr<const Surface> skill_surface(const QColor& fill, const QColor& border) {
    StyleBox box;
    box.background = fill;
    box.border_color = border;
    box.border_left = box.border_top = box.border_right = box.border_bottom = 1;
    return std::make_shared<const Surface>(Surface::from_style_box(box));
}

}  // namespace

// --- style groups and badges ---

Control* ArenaDraftScreen::_style_badge(const QString& style_id, bool blocked, double edge) {
    // The badge has no parent yet; the caller adds it. One builder serves both places: edge 18 in
    // the match's style groups and 23 beside a hero's name.
    auto* badge = new DraftButton;
    badge->setObjectName(QStringLiteral("Style_") + style_id);
    badge->set_custom_minimum_size(QSizeF(edge, edge));
    badge->set_size(QSizeF(edge, edge));
    badge->set_h_size_flags(Control::ShrinkCenter);
    badge->set_v_size_flags(Control::ShrinkCenter);
    badge->set_cursor_shape(Qt::PointingHandCursor);
    badge->set_meta(QStringLiteral("blocked"), blocked);
    const QImage icon = Assets::style_icon(style_id.toStdString(), blocked);
    // The painter runs long after this method has returned, so it captures the icon and the flag
    // by value; copying a QImage only shares its pixels.
    badge->set_painter([icon, blocked](QPainter& painter, const Control& self) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF rect = self.local_rect();
        if (!icon.isNull()) {
            // Multiplied into the painter's current opacity, so a badge inside a faded parent
            // fades along with it.
            painter.setOpacity(painter.opacity() * (blocked ? 0.5 : 1.0));
            painter.drawImage(rect, icon);
            painter.setOpacity(1.0);
        }
        // Outside the icon check, so a blocked style is struck through even when its icon is
        // missing.
        if (blocked) {
            painter.setPen(QPen(QColor(0xd0, 0x50, 0x48, 220), 1.4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(rect.bottomLeft() + QPointF(1, -1), rect.topRight() + QPointF(-1, 1));
        }
    });
    // Capturing the raw badge pointer works because the handler runs on the badge's own signals,
    // when it still exists.
    auto show = [this, style_id, blocked, badge] { _show_style(style_id, blocked, badge); };
    connect(badge, &Control::mouse_entered, this, show);
    connect(badge, &DraftButton::focus_entered, this, show);
    connect(badge, &Button::pressed, this, show);
    connect(badge, &Control::mouse_exited, this, [this] { _hide_skill(); });
    connect(badge, &DraftButton::focus_exited, this, [this] { _hide_skill(); });
    return badge;
}

Control* ArenaDraftScreen::_style_group(const QString& caption, const std::vector<QString>& ids,
                                        bool blocked) {
    auto* group = new BoxContainer(Qt::Horizontal, 6);
    group->setObjectName(blocked ? QStringLiteral("BlockedStyles") : QStringLiteral("ActiveStyles"));
    group->set_mouse_filter(MouseFilter::Ignore);
    Label* label = text_label(caption, MenuSkin::font_weight(600, 1.2), 11, blocked ? MUTED : GOLD);
    label->set_v_size_flags(Control::ShrinkCenter);
    group->add_child(label);
    for (const QString& id : ids) group->add_child(_style_badge(id, blocked, 18));
    return group;
}

// The tooltip goes first, since its owner may be one of the badges about to be cleared. With both
// lists empty the row is hidden and left without groups.
void ArenaDraftScreen::_rebuild_styles() {
    if (!_styles_row) return;
    _hide_skill();
    MenuSkin::clear(_styles_row);
    _styles_row->setVisible(!_is_locked() && (!_active_styles.empty() || !_blocked_styles.empty()));
    if (!_active_styles.empty())
        _styles_row->add_child(_style_group(QStringLiteral("СТИЛИ МАТЧА"), _active_styles, false));
    if (!_blocked_styles.empty())
        _styles_row->add_child(_style_group(QStringLiteral("ВНЕ МАТЧА"), _blocked_styles, true));
}

// --- offer slots ---

void ArenaDraftScreen::_rebuild_cards() {
    if (!_cards_row) return;
    // The tooltip may belong to a skill button or badge in the old slots, so it is hidden before
    // they are cleared.
    _hide_skill();
    MenuSkin::clear(_cards_row);
    // Both collections point into the old slots. They are emptied here and _build_slot fills them
    // again.
    _actor_regions.clear();
    _reroll_buttons.clear();
    // The backdrop gets the same list, in the same order, from which the slots are built; a slot's
    // index is later used to ask it for the actor.
    if (_backdrop) _backdrop->set_offers(_offers);
    for (int i = 0; i < static_cast<int>(_offers.size()); ++i) {
        _cards_row->add_child(_build_slot(i, _offers[i]));
        // Must follow _build_slot, which puts the button into _reroll_buttons; before that the
        // refresh would find nothing and return.
        _refresh_reroll_button(i);
    }
    FrameClock::defer(this, [this] { _refit(); });
}

// Creates the slot's parts and stores each in a field of the slot, but sets no positions here:
// _refit calls fit() on the slots. The slot itself is returned without a parent.
OfferSlot* ArenaDraftScreen::_build_slot(int index, const QString& id) {
    const Dict& hero = hero_record(id);
    auto* slot = new OfferSlot(index, id);

    auto* choose = new DraftButton;
    choose->setObjectName(QStringLiteral("ChooseHero"));
    choose->set_cursor_shape(Qt::PointingHandCursor);
    // Looks the actor up by index on each event instead of keeping a pointer, because set_backdrop
    // can replace the backdrop while the slot lives on.
    choose->gesture = [this, index](QEvent* event) {
        return _rotate_preview(event, _backdrop ? _backdrop->actor(index) : nullptr);
    };
    // Releasing after a turn still counts as a press of the button, since _rotate_preview does not
    // consume the release. The flag swallows that one press and is cleared, so the next click
    // picks.
    connect(choose, &Button::pressed, this, [this, id] {
        if (_rotation_dragged) {
            _rotation_dragged = false;
            return;
        }
        _on_select(id);
    });
    auto hot = [this, slot, index](bool on) {
        slot->set_hot(on);
        if (_backdrop) _backdrop->set_highlighted(index, on);
    };
    // The slot is the context object of these four connections, so they end with it and the
    // captured slot pointer is not used afterwards.
    connect(choose, &Control::mouse_entered, slot, [hot] { hot(true); });
    connect(choose, &DraftButton::focus_entered, slot, [hot] { hot(true); });
    connect(choose, &Control::mouse_exited, slot, [hot] { hot(false); });
    connect(choose, &DraftButton::focus_exited, slot, [hot] { hot(false); });
    slot->add_child(choose);
    slot->choose = choose;

    auto* art = new Control;
    art->setObjectName(QStringLiteral("ArtTarget"));
    art->set_mouse_filter(MouseFilter::Ignore);
    choose->add_child(art);
    slot->art_target = art;
    // _rebuild_cards builds slots in index order, so regions are appended in that order as well.
    _actor_regions.emplace_back(art);

    auto* name_row = new BoxContainer(Qt::Horizontal, 6);
    name_row->setObjectName(QStringLiteral("NameRow"));
    name_row->set_mouse_filter(MouseFilter::Ignore);
    for (const QString& style : hero_styles(hero)) name_row->add_child(_style_badge(style, false, 23));
    // A hero whose record has no name is shown by its id.
    Label* name = text_label(text_field(hero, "name", id), MenuSkin::serif_bold(), 22, PAPER);
    name->setObjectName(QStringLiteral("HeroName"));
    name->set_v_size_flags(Control::ShrinkCenter);
    name_row->add_child(name);
    slot->add_child(name_row);
    slot->name_row = name_row;

    Label* hint = text_label(QStringLiteral("Выбрать героя"), MenuSkin::font_weight(600, 0.5), 12, MUTED);
    hint->setObjectName(QStringLiteral("PickHint"));
    slot->add_child(hint);
    slot->hint = hint;
    Label* arrow = text_label(QStringLiteral("→"), MenuSkin::font_weight(600), 14, GOLD);
    arrow->setObjectName(QStringLiteral("PickArrow"));
    slot->add_child(arrow);
    slot->arrow = arrow;

    auto* stats = new BoxContainer(Qt::Horizontal, 6);
    stats->setObjectName(QStringLiteral("OfferStats"));
    stats->set_mouse_filter(MouseFilter::Ignore);
    const auto base_it = hero.find("base");
    // A missing or malformed base becomes an empty object, and the three figures below then read
    // 0, 0 and 0.00.
    const Dict base = base_it != hero.end() && base_it->is_object() ? *base_it : Dict::object();
    // Health and damage are shown as whole numbers and attack speed with two decimals, so 0.8
    // appears as 0.80.
    const std::pair<const char*, QString> values[] = {
        {"health", QString::number(num::to_int(number_field(base, "health")))},
        {"damage", QString::number(num::to_int(number_field(base, "damage")))},
        {"attack_speed", QString::asprintf("%.2f", number_field(base, "attackSpeed"))},
    };
    for (const auto& [kind, value] : values) {
        stats->add_child(UiKit::icon(Assets::stat_icon(kind), 16));
        Label* label = text_label(value, MenuSkin::font_weight(600), 14, PAPER);
        label->setObjectName(QStringLiteral("Stat_") + QLatin1String(kind));
        label->set_v_size_flags(Control::ShrinkCenter);
        stats->add_child(label);
        // The extra gap separates one figure from the next: with the row's spacing of 6 on both
        // sides, 22 units lie between a value and the following icon, against 6 between an icon
        // and its own value.
        auto* gap = new Control;
        gap->set_mouse_filter(MouseFilter::Ignore);
        gap->set_custom_minimum_size(QSizeF(10, 1));
        stats->add_child(gap);
    }
    slot->add_child(stats);
    slot->stats = stats;

    auto* actions = new BoxContainer(Qt::Horizontal, 8);
    actions->setObjectName(QStringLiteral("OfferActions"));
    actions->set_mouse_filter(MouseFilter::Ignore);
    actions->add_child(_skill_button(id, QStringLiteral("passive")));
    actions->add_child(_skill_button(id, QStringLiteral("ultimate")));
    auto* spacer = new Control;
    spacer->set_mouse_filter(MouseFilter::Ignore);
    // Takes up the free width, which pushes the reroll button to the far end of the row.
    spacer->set_h_expand(true);
    actions->add_child(spacer);
    auto* reroll = new DraftButton;
    reroll->setObjectName(QStringLiteral("Reroll%1").arg(index));
    reroll->make_quiet(DraftButton::line_icon(QStringLiteral("refresh")), QColor(0x71, 0x81, 0x8c, 70));
    reroll->set_v_size_flags(Control::Fill);
    // Captures the index, not the hero's id, as a reroll concerns the place in the offer. Picking,
    // above, captures the id.
    connect(reroll, &Button::pressed, this, [this, index] { _reroll_offer(index); });
    actions->add_child(reroll);
    _reroll_buttons[index] = reroll;
    slot->add_child(actions);
    slot->actions = actions;
    return slot;
}

// Any kind other than "ultimate" gets the look and the letter of a passive. The kind is still
// passed on unchanged to _ability_art and _show_skill.
DraftButton* ArenaDraftScreen::_skill_button(const QString& id, const QString& kind, double edge) {
    const bool ultimate = kind == QLatin1String("ultimate");
    auto* button = new DraftButton;
    button->setObjectName(QStringLiteral("Skill_") + kind);
    button->set_custom_minimum_size(QSizeF(edge, edge));
    button->set_h_size_flags(Control::ShrinkCenter);
    button->set_v_size_flags(Control::ShrinkCenter);
    button->set_clip_contents(true);
    button->set_cursor_shape(Qt::PointingHandCursor);
    const QColor fill(0x15, 0x23, 0x2a);
    // An ultimate has the gold border even at rest; a passive turns gold on hover or press.
    const QColor rest = ultimate ? GOLD : QColor(0x52, 0x64, 0x6b);
    button->set_surface(Button::State::Normal, skill_surface(fill, rest));
    button->set_surface(Button::State::Disabled, skill_surface(fill, rest));
    button->set_surface(Button::State::Hover, skill_surface(fill, GOLD));
    button->set_surface(Button::State::Pressed, skill_surface(fill, GOLD));
    button->set_focus_surface(skill_surface(Qt::transparent, GOLD));
    const QImage art = _ability_art(id, kind);
    button->set_painter([art](QPainter& painter, const Control& self) {
        if (art.isNull()) return;
        const QRectF inner = self.local_rect().adjusted(2, 2, -2, -2);
        // Cover the square, proportions kept, the overflow clipped.
        const double scale = std::max(inner.width() / art.width(), inner.height() / art.height());
        // With an edge of 34 the inner square is 30. Art of 200 x 100 gets the scale max(0.15,
        // 0.3) = 0.3 and is drawn at 60 x 30 around the centre, so 15 units are cut off at each
        // side.
        const QSizeF drawn(art.width() * scale, art.height() * scale);
        const QRectF target(inner.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.save();
        painter.setClipRect(inner);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, art);
        painter.restore();
    });
    auto* marker = new Control;
    marker->setObjectName(QStringLiteral("Marker"));
    marker->set_mouse_filter(MouseFilter::Ignore);
    // Sits in the bottom right corner, computed from edge because the button has not been laid out
    // yet: for 34 it starts at (26, 23).
    marker->set_rect(QRectF(edge - 8, edge - 11, 8, 11));
    const QString letter = ultimate ? QStringLiteral("У") : QStringLiteral("П");
    marker->set_painter([letter](QPainter& painter, const Control& self) {
        painter.fillRect(self.local_rect(), QColor(0x10, 0x1b, 0x23));
        painter.setPen(QPen(GOLD, 1));
        // Insetting by half a unit keeps the one-unit outline inside the marker's rectangle, as a
        // pen is centred on its path.
        painter.drawRect(self.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setFont(MenuSkin::at_px(MenuSkin::font_weight(700), 7));
        painter.drawText(self.local_rect(), Qt::AlignCenter, letter);
    });
    button->add_child(marker);
    auto show = [this, id, kind, button] { _show_skill(id, kind, button); };
    connect(button, &Control::mouse_entered, this, show);
    connect(button, &DraftButton::focus_entered, this, show);
    connect(button, &Button::pressed, this, show);
    connect(button, &Control::mouse_exited, this, [this] { _hide_skill(); });
    connect(button, &DraftButton::focus_exited, this, [this] { _hide_skill(); });
    return button;
}

void ArenaDraftScreen::_refresh_reroll_button(int slot) {
    const auto it = _reroll_buttons.find(slot);
    // A slot without a live button is skipped entirely, the base call included. Otherwise the
    // caption is set first and the base refresh runs after it.
    if (it == _reroll_buttons.end() || !it->second) return;
    it->second->set_text(_reroll_is_free(slot) ? QStringLiteral("Обновить · бесплатно")
                                               : QStringLiteral("Обновить · 1 коин"));
    HeroSelectScreen::_refresh_reroll_button(slot);
}

// --- turning a hero by gesture ---

bool ArenaDraftScreen::_rotate_preview(QEvent* event, DraftActor* actor) {
    // No actor means nothing to turn, so the event goes on to the button as usual. False is also
    // the answer for any event that should still act as a normal click.
    if (!actor) return false;
    switch (event->type()) {
        case QEvent::GraphicsSceneWheel: {
            auto* wheel = static_cast<QGraphicsSceneWheelEvent*>(event);
            // Qt reports 120 for one notch of a common wheel, so a notch gives a factor of 1 and a
            // finer step of 60 gives 0.5. The sign comes from the direction: a positive delta
            // turns by a negative amount.
            const double factor = std::abs(wheel->delta()) / 120.0;
            actor->rotate_by(wheel->delta() > 0 ? -factor : factor);
            return true;
        }
        case QEvent::GraphicsSceneMousePress:
        case QEvent::GraphicsSceneMouseRelease: {
            auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            const bool pressed = event->type() == QEvent::GraphicsSceneMousePress;
            // Press and release are only noted, not consumed, so the button can still form its
            // click from them.
            _dragging = pressed;
            if (pressed) {
                // A new press starts clean; a flag left by an earlier turn would otherwise swallow
                // this click.
                _rotation_dragged = false;
                _drag_distance = 0.0;
            }
            return false;
        }
        case QEvent::GraphicsSceneMouseMove: {
            auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
            if (!_dragging || !(mouse->buttons() & Qt::LeftButton)) return false;
            const QPointF motion = mouse->pos() - mouse->lastPos();
            // Adds up the length of the path, not the distance from the start, and vertical
            // movement counts too. With two moves of 3 units sideways the total is 3 and then 6:
            // the first does nothing, the second passes the threshold of 5 and turns the hero by 3
            // * 0.012 = 0.036 radians. The movement below the threshold is not made up for.
            _drag_distance += std::hypot(motion.x(), motion.y());
            if (_drag_distance < DRAG_THRESHOLD) return false;
            _rotation_dragged = true;
            actor->set_target_yaw(actor->target_yaw() + motion.x() * DRAG_RADIANS);
            return true;
        }
        case QEvent::Gesture: {
            auto* gestures = static_cast<QGestureEvent*>(event);
            auto* pan = static_cast<QPanGesture*>(gestures->gesture(Qt::PanGesture));
            // A gesture event may carry other gestures than a pan; those are left unconsumed.
            if (!pan) return false;
            actor->rotate_by(pan->delta().y());
            return true;
        }
        case QEvent::KeyPress:
            // Clears the flag of an earlier turn, so that a press made from the keyboard picks the
            // hero instead of being swallowed.
            _clear_drag();
            return false;
        default:
            return false;
    }
}
