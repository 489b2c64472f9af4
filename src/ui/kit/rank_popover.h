#pragma once
// RankPopover: the panel of rank medals that opens from a player's medal (the menu's rank
// plate, the season page, the profile): the current league and rating, the way to the next
// league and the ladder of all five; Escape or a press outside it and its medal closes it. Made and bound to its medal by MenuCareer::bind_medal,
// it lives in the medal's parent and goes with the medal. Hover shows it, a press pins it; a
// hide scheduled on leaving waits 0.18 s and is void once anything newer happened.

#include <QPointer>

#include "core/dict.h"
#include "ui/kit/menu_panel.h"

class Button;
class PressOutside;

class RankPopover : public MenuPanel {
    Q_OBJECT
  public:
    static constexpr QSizeF SIZE{690.0, 440.0};
    static constexpr double HIDE_DELAY = 0.18;

    explicit RankPopover(QGraphicsItem* parent = nullptr);

    bool pinned = false;
    Button* anchor() const { return anchor_; }
    const Dict& player() const { return player_; }

    void show_for(Button* button, const Dict& data, bool pin = false);
    void schedule_hide();
    void hide_panel();
    // At once, without the closing animation (the menu closing its overlays).
    void hide_now();
    bool is_open() const { return isVisible(); }
    // The pointer came onto the popover: a scheduled hide is void.
    void pointer_entered() { ++counter_; }

    // Where the popover goes for a medal at `medal` in a parent of that size.
    static QPointF placement(const QRectF& medal, QSizeF parent);

  private:
    void _rebuild();

    QPointer<Button> anchor_;
    PressOutside* outside_ = nullptr;
    Dict player_ = Dict::object();
    int counter_ = 0;
};
