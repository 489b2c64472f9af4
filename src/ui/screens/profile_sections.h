#pragma once
// ProfileSections: the career pieces of the profile screen, drawn from a player record: the
// rank medal bound to its popover, the band of four figures, the mode filter, and the match
// history or hero table with its empty states. Static functions; the record is read with
// defaults, so another player's record without rating or history reads as well as the own.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

#include "core/dict.h"

class Button;
class Control;

class ProfileSections {
  public:
    // The medal button "RankMedal": the emblem of the record's rank when it has a rating,
    // else a grey "◇"; its popover is bound in the same parent.
    static Button* medal(Control* parent, const QRectF& rect, const Dict& player);
    // The four figures (matches, wins, win rate, best place) and the level at the right.
    static void summary(Control* parent, const QRectF& rect, const Dict& player);
    // The figures as shown: matches, wins, win rate, best place ("—" where unknown).
    static std::array<QString, 4> figures(const Dict& player);
    // "РЕЖИМ" and the drop-down of the three filters; the player's choice calls changed.
    static Control* filter(Control* parent, QPointF pos, const QString& selected,
                           std::function<void(const QString&)> changed);
    // The history table (or the hero table) filling rect: the heading row "CareerTableHeader"
    // and the list "CareerHistory".
    static Control* table(Control* parent, const QRectF& rect, const Dict& player, const QString& mode = "all",
                          bool heroes = false);
    // The title and note of an empty table.
    static std::pair<QString, QString> empty_texts(const Dict& player, const QString& mode, bool heroes);
};
