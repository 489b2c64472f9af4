/*
 * Fills, places and animates a medal panel whose delayed actions are guarded by one shared number,
 * counter_. Showing, hiding, scheduling a hide and the pointer coming in each raise it, and a
 * waiting hide or the end of a closing fade acts only if the number it captured still stands.
 * show_for() rebuilds the contents from the player record before it places and fades in the panel;
 * the cross, Escape, a press outside and an expired wait all end in hide_panel().
 */
#include "ui/kit/rank_popover.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <algorithm>

#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/press_outside.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_career.h"
#include "ui/kit/menu_skin.h"

namespace {
constexpr int KEY_ORDER = 180;
}

RankPopover::RankPopover(QGraphicsItem* parent)
    : MenuPanel(MenuSkin::box(QColor(0x0b, 0x17, 0x1f, 245), QColor(0x4a, 0x5a, 0x5a)), parent) {
    setObjectName("RankMedalPopover");
    set_size(SIZE);
    set_z_index(120);
    // The pivot is the centre, so the change of scale between 0.96 and 1 grows and shrinks the
    // panel evenly about its middle.
    set_pivot(QPointF(SIZE.width() / 2, SIZE.height() / 2));
    setVisible(false);
    connect(this, &Control::mouse_entered, this, [this] { pointer_entered(); });
    connect(this, &Control::mouse_exited, this, [this] { schedule_hide(); });
    outside_ = new PressOutside(this, [this] { hide_panel(); });
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) {
        // is_open() stays true during the closing fade, so Escape counts as handled until the
        // panel is really hidden.
        if (event.key() != Qt::Key_Escape || !is_open()) return false;
        hide_panel();
        return true;
    });
}

QPointF RankPopover::placement(const QRectF& medal, QSizeF parent) {
    double x = medal.right() + 14;
    // The left side is used when the right one lacks room. In a parent 1920 wide, a medal from
    // 1200 to 1260 gives 1274, which would end at 1964, past 1908, so x becomes 1200 - 14 - 690 =
    // 496.
    if (x + SIZE.width() > parent.width() - 12) x = medal.left() - 14 - SIZE.width();
    // In a parent too small for the panel the upper bound would fall below 12, and std::clamp is
    // undefined for crossed bounds; the inner max prevents that and pins the panel at 12.
    x = std::clamp(x, 12.0, std::max(12.0, parent.width() - SIZE.width() - 12));
    const double y = std::clamp(medal.top(), 12.0, std::max(12.0, parent.height() - SIZE.height() - 12));
    return {x, y};
}

void RankPopover::show_for(Button* button, const Dict& data, bool pin) {
    // Raised first, so that a hide still waiting, or a fade still closing, cannot take away the
    // panel being opened.
    ++counter_;
    anchor_ = button;
    // The medal counts as inside, so pressing it does not close the panel through outside_.
    outside_->set_also_inside(button);
    player_ = data;
    pinned = pin;
    _rebuild();
    if (auto* parent = dynamic_cast<Control*>(parentItem()); parent && button) {
        // The medal is expressed in the parent's coordinates, the same ones set_position() uses.
        // Without a Control as parent, or without a button, the panel keeps its last position.
        const QRectF medal(parent->mapFromItem(button, QPointF(0, 0)), button->size());
        set_position(placement(medal, parent->size()));
    }
    setVisible(true);
    // The start values are set on each call, so the opening plays again even if the panel was
    // already visible.
    set_modulate(QColor(255, 255, 255, 0));
    setScale(0.96);
    Tween* open = FrameClock::create_tween(this);
    open->property(this, "modulate", QColor(255, 255, 255, 255), 0.16, QEasingCurve::InOutSine);
    open->parallel()->property(this, "scale", 1.0, 0.18, QEasingCurve::OutBack);
}

void RankPopover::schedule_hide() {
    if (pinned) return;
    const int mine = ++counter_;
    // If leaving makes the number 5 and the pointer returns after 0.1 s, it becomes 6 and the
    // timer does nothing. The pin is tested again because the field is public and setting it
    // directly does not raise the counter.
    FrameClock::after(HIDE_DELAY, this, [this, mine] {
        if (counter_ == mine && !pinned) hide_panel();
    });
}

void RankPopover::hide_panel() {
    // Raised even when the panel is already hidden, so a waiting hide is dropped in that case too.
    ++counter_;
    pinned = false;
    if (!isVisible()) return;
    const int mine = counter_;
    Tween* close = FrameClock::create_tween(this);
    close->property(this, "modulate", QColor(255, 255, 255, 0), 0.12, QEasingCurve::InOutSine);
    close->parallel()->property(this, "scale", 0.96, 0.12, QEasingCurve::InOutSine);
    close->callback([this, mine] {
        // Opening again within the 0.12 s fade raises the counter; without this test the end of
        // the old fade would hide the new panel.
        if (counter_ == mine) setVisible(false);
    });
}

void RankPopover::hide_now() {
    ++counter_;
    pinned = false;
    setVisible(false);
}

void RankPopover::_rebuild() {
    // The class keeps no pointers to the contents, so they can be cleared and made anew for each
    // player.
    MenuSkin::clear(this);
    Label* title = MenuSkin::label(this, "МЕДАЛИ РАНГА", QRectF(0, 18, SIZE.width(), 24), 15, MenuSkin::GOLD);
    title->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    MenuButton* cross = MenuSkin::button(this, "×", QRectF(SIZE.width() - 48, 10, 36, 36), [this] { hide_panel(); }, false, true);
    cross->setObjectName("RankPopoverClose");
    // Asked apart from the value, so that a rating of 0 still counts as rated and only a missing
    // key gives the unavailable text.
    const bool rated = dict::has(player_, "rating");
    const int rating = dict::get_int(player_, "rating");
    const int league = MenuCareer::rank_index(rating);
    if (rated) {
        const QString name = MenuCareer::rank_name(rating);
        MenuSkin::image(this, "", QRectF(52, 62, 84, 96))->set_image(MenuSkin::rank_emblem(name));
        MenuSkin::label(this, "ТЕКУЩАЯ МЕДАЛЬ", QRectF(156, 70, 300, 18), 11, MenuSkin::MUTED);
        MenuSkin::label(this, name, QRectF(156, 90, 400, 34), 26, MenuSkin::TEXT, true)->setObjectName("RankPopoverLeague");
        MenuSkin::label(this, QString("%1  рейтинга").arg(rating), QRectF(156, 128, 300, 20), 14, MenuSkin::MUTED)
            ->setObjectName("RankPopoverRating");
        // The last league has no successor; this test keeps RANKS[league + 1] inside the array.
        const bool top = league == int(MenuCareer::RANKS.size()) - 1;
        const QString way = top ? QString("Высшая лига") : QString("До лиги «%1»").arg(MenuCareer::RANKS[league + 1]);
        MenuSkin::label(this, way, QRectF(52, 176, 400, 18), 12, MenuSkin::TEXT)->setObjectName("RankPopoverWay");
        Label* counter = MenuSkin::label(this, MenuCareer::progress_counter(rating), QRectF(438, 176, 200, 18), 12, MenuSkin::GOLD);
        counter->setObjectName("RankPopoverCounter");
        counter->set_alignment(Qt::AlignRight | Qt::AlignTop);
        MenuSkin::line(this, QRectF(52, 200, 586, 4), QColor(0x1c, 0x2a, 0x33));
        // Drawn after the dark track and over it; a ratio of 0.5 gives 293 of the 586 units.
        MenuSkin::line(this, QRectF(52, 200, 586 * MenuCareer::progress_ratio(rating), 4), MenuSkin::GOLD)
            ->setObjectName("RankPopoverBar");
    } else {
        MenuSkin::label(this, "Ранг игрока пока недоступен", QRectF(52, 110, 586, 24), 17, MenuSkin::MUTED)
            ->setObjectName("RankPopoverWay");
    }
    for (int i = 0; i < int(MenuCareer::RANKS.size()); ++i) {
        // With five leagues the columns start at 52, 172, 292, 412 and 532; the last ends at 638,
        // level with the bar. The emblem, 58 wide and inset by 24, is centred in the 106 of its
        // column.
        const double x = 52 + i * 120;
        ImageRect* emblem = MenuSkin::image(this, "", QRectF(x + 24, 226, 58, 66));
        emblem->set_image(MenuSkin::rank_emblem(MenuCareer::RANKS[i]));
        emblem->setObjectName(QString("RankLadder_%1").arg(i));
        // Without a rating no emblem is highlighted, whatever index the fallback rating produced.
        emblem->set_modulate(QColor(255, 255, 255, rated && i == league ? 255 : 153));
        Label* name = MenuSkin::label(this, MenuCareer::RANKS[i], QRectF(x, 298, 106, 18), 12, MenuSkin::TEXT);
        name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        Label* range = MenuSkin::label(this, MenuCareer::rank_range(i), QRectF(x, 316, 106, 16), 11, MenuSkin::MUTED);
        range->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    MenuSkin::paragraph(this,
                        "Медаль отражает результаты рейтинговых игр. Зарабатывай рейтинг на арене, чтобы перейти в "
                        "следующую лигу.",
                        QRectF(52, 356, 586, 50), 12, MenuSkin::MUTED)
        ->set_wrap(true);
}
