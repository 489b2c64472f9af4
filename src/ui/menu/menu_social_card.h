#pragma once
// MenuSocialCard: the small card over the main menu for a person of the party strip, shown
// while the pointer or the keyboard focus rests on the person's slot: picture, name,
// presence, relation to the party, rank, and two buttons (the profile, and the one party
// action that fits). The menu client creates exactly one on its stage and carries out its
// requests. A delayed hide waits 0.18 s and is void once the card was shown, closed or
// entered again since.

#include <QPointer>
#include <QSizeF>

#include "core/dict.h"
#include "ui/kit/menu_panel.h"

class ImageRect;
class PressOutside;

class MenuSocialCard : public MenuPanel {
    Q_OBJECT
  public:
    static constexpr QSizeF SIZE{300.0, 269.0};
    static constexpr double HIDE_DELAY = 0.18;
    static constexpr int Z = 125;

    explicit MenuSocialCard(QGraphicsItem* parent = nullptr);

    void show_for(Control* anchor, const Dict& player, bool can_manage, bool full);
    void hide_later();
    void close();
    bool is_open() const { return isVisible(); }
    const Dict& player() const { return player_; }
    Control* anchor() const { return anchor_; }

    // Where the card goes for an anchor rectangle in a parent of that size.
    static QPointF placement(const QRectF& anchor, QSizeF parent);
    // The party line: icon kind, relation and note for a record.
    struct PartyLine {
        QString icon, relation, note;
    };
    static PartyLine party_line(const Dict& player);
    // The party button: caption, action and whether it is enabled.
    struct PartyButton {
        QString caption, action;
        bool enabled = false;
    };
    static PartyButton party_button(const Dict& player, bool can_manage, bool full);

  signals:
    void profile_requested(const Dict& player);
    void action_requested(const QString& action, const Dict& player);

  private:
    void _rebuild(bool can_manage, bool full);

    ImageRect* gradient_ = nullptr;
    Control* shadow_ = nullptr;
    QPointer<Control> anchor_;
    Dict player_ = Dict::object();
    int counter_ = 0;
    PressOutside* outside_ = nullptr;
};
