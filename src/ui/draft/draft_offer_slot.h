#pragma once
// OfferSlot: one of the draft's three offers. The card fills the slot's lowest 157 units; the
// area above it is where the backdrop stands the offered hero. It holds the pick button over
// the hero and the card's upper part, the name row, the stats and the action row (skills and
// reroll), which the draft screen fills, and lays them out whenever it is resized. It draws
// the card itself: a dark translucent gradient, a faint outline at rest, a thick gold one
// while hot, and a divider under the pick area. Made and freed by the draft screen on every
// offer change; lets the mouse through.

#include "ui/controls/control.h"

class DraftButton;
class Label;

class OfferSlot : public Control {
    Q_OBJECT
  public:
    static constexpr double CARD_HEIGHT = 157.0;
    static constexpr double PICK_DEPTH = 74.0;  // of the card, covered by the pick button

    OfferSlot(int index, const QString& hero_id, QGraphicsItem* parent = nullptr);

    // Places the children for the current size.
    void fit();
    // The top of the card in the slot's units.
    double card_top() const;
    bool hot() const { return hot_; }
    void set_hot(bool hot);

    const int index;
    const QString hero_id;
    DraftButton* choose = nullptr;
    Control* art_target = nullptr;
    Control* name_row = nullptr;
    Control* stats = nullptr;
    Control* actions = nullptr;
    Label* hint = nullptr;
    Label* arrow = nullptr;

  protected:
    void draw(QPainter& painter) override;

  private:
    bool hot_ = false;
};
