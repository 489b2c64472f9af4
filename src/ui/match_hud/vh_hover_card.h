#pragma once
// VhHoverCard: the hover hero card beside the roster: who the pointed player's hero is, its
// abilities and talents, and the player's standing in every active style. It opens from a
// roster row, stays while the pointer is on the roster or the card, closes a moment after it
// leaves both (or on Escape, or a press elsewhere), and on a new match state is rebuilt only
// when its signature (the player's record, the active styles, the player's next damage)
// differs from the one it was built with. Owned by VhMatchHud.

#include <QString>

#include "core/dict.h"

class BoxContainer;
class Control;
class QEvent;
class QObject;
class VhMatchHud;

class VhHoverCard {
public:
    explicit VhHoverCard(VhMatchHud& hud) : hud_(hud) {}

    void build(Control* layer);
    // Builds the card for a player of the HUD's last state and opens it.
    void show(const QString& player_id);
    void queue_hide();
    void close();
    // Beside the roster row of the card's player, inside the stage.
    void position();
    // The intake's step while the card is open: closed when its player has gone, rebuilt when
    // its signature changed.
    void refresh(const Dict& state);

    Control* card() const { return card_; }
    Control* pointer() const { return pointer_; }
    BoxContainer* content() const { return box_; }
    int builds() const { return builds_; }
    void advance_generation() { ++generation_; }
    const QString& player() const { return player_; }

private:
    // The card's data for a player of a state.
    static Dict signature(const Dict& state, const Dict& player);
    // Escape and presses outside card and roster while the card is open.
    bool input(QEvent* event);

    VhMatchHud& hud_;
    Control* card_ = nullptr;
    Control* pointer_ = nullptr;
    Control* scroll_ = nullptr;
    BoxContainer* box_ = nullptr;
    Dict signature_;
    int builds_ = 0;
    QObject* guard_ = nullptr;
    QString player_;
    int generation_ = 0;
};
